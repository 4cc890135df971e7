// Where a student line's fields were written, set against where the run
// reads them. The run reads each field at its capacity; a student who gave
// one field more or fewer characters moves every field after it. The line
// is laid out again with each field in turn at every other width, each
// layout weighed by how much its pieces read as a name, a sex, a school, a
// residence, a scholarship, a date of birth, and after them five marks and
// the entry points (read by the run's own number reader). When a layout of
// the same characters reads better than the run's, that field was written
// at the other width, and what the run reads differently is told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "record_layout.h"

namespace report {

// The places of a line the judgement compares are the record's slots
// (record_layout.h): the fields before the marks, the five marks, the entry
// points.

struct LayoutJudgement {
  // The run's own layout reads as a right student line; `fields_right`,
  // whatever notes follow the entry points.
  bool reads_right = false;
  bool fields_right = false;
  // Some field, as the run reads it, cannot be what a student writes there:
  // a blank sex or scholarship, letters or a mark in the date.
  bool misread = false;
  // A layout with `field` at `width` reads better than the run's.
  bool moved = false;
  std::size_t field = 0;
  std::size_t width = 0;
  // The first slot the run reads otherwise than it was written, with its
  // bytes as read and as written (slices of the line); without a better
  // layout, the field that cannot be what was written.
  std::size_t differs = 0;
  std::span<const std::uint8_t> read_as{};
  std::span<const std::uint8_t> written_as{};
};

// From the bytes of one student line (code page 866), from its first byte;
// the line ends at its first CR or LF, or at a Ctrl-Z, where the run's
// reads stop too.
LayoutJudgement JudgeLayout(std::span<const std::uint8_t> line);

}  // namespace report
