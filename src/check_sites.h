// Every place whose I/O check can stop the run, with the location that the
// run-time error line prints for it. One segment per source file, the
// offsets in the order of the statements; no two sites share a location.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "record_layout.h"
#include "run_stop.h"

namespace report::sites {

// run.cc
inline constexpr CheckSite TITLE{0x0000, 0x0031};
// The key read: only a break can stop the run there.
inline constexpr CheckSite KEY{0x0000, 0x00A4};

// roster_reader.cc
inline constexpr CheckSite OPEN{0x0001, 0x0022};
// The read of each field stands at the site the table of the fields
// (record_layout.h) gives it.

// The checks of the roster reader, which reads input.txt.
constexpr bool ReadsInputFile(CheckSite site) { return site.segment == OPEN.segment; }

// student_table.cc
inline constexpr CheckSite STUDENT_HEADING{0x0002, 0x0034};
inline constexpr CheckSite STUDENT_LINE_START{0x0002, 0x00B0};
inline constexpr CheckSite STUDENT_LINE_MIDDLE{0x0002, 0x0152};
inline constexpr CheckSite STUDENT_LINE_END{0x0002, 0x01F1};
inline constexpr CheckSite STUDENT_CLOSING{0x0002, 0x0226};

// ranking_table.cc
inline constexpr CheckSite EMPTY_LINE_BEFORE{0x0003, 0x0013};
inline constexpr CheckSite SENTENCE{0x0003, 0x003F};
inline constexpr CheckSite AVERAGES_PREFIX{0x0003, 0x006B};
inline constexpr CheckSite AVERAGE_ITEM{0x0003, 0x00A8};
inline constexpr CheckSite AVERAGES_SUFFIX{0x0003, 0x00D9};
inline constexpr CheckSite EMPTY_LINE_AFTER{0x0003, 0x00F6};
inline constexpr CheckSite RANKING_HEADING{0x0003, 0x0122};
inline constexpr CheckSite RANKED_LINE{0x0003, 0x01C3};
inline constexpr CheckSite RANKING_CLOSING{0x0003, 0x01F8};

// clang-format off
inline constexpr CheckSite ALL[] = {
    TITLE,           KEY,                 OPEN,
    STUDENT_HEADING, STUDENT_LINE_START,  STUDENT_LINE_MIDDLE,
    STUDENT_LINE_END, STUDENT_CLOSING,
    EMPTY_LINE_BEFORE, SENTENCE,          AVERAGES_PREFIX,  AVERAGE_ITEM,
    AVERAGES_SUFFIX, EMPTY_LINE_AFTER,    RANKING_HEADING,  RANKED_LINE,
    RANKING_CLOSING,
};
// clang-format on

consteval bool AllDistinct() {
  CheckSite every[std::size(ALL) + RECORD_PARTS];
  std::size_t count = 0;
  for (const CheckSite& site : ALL) every[count++] = site;
  for (const FieldTraits& field : RECORD_FIELDS) every[count++] = field.site;
  for (const CheckSite& a : every) {
    int same = 0;
    for (const CheckSite& b : every) same += a == b ? 1 : 0;
    if (same != 1) return false;
  }
  return true;
}
static_assert(AllDistinct(), "two check sites share a location");

static_assert(std::all_of(std::begin(RECORD_FIELDS), std::end(RECORD_FIELDS),
                          [](const FieldTraits& field) {
                            return ReadsInputFile(field.site);
                          }),
              "a field's read is the roster reader's");

}  // namespace report::sites
