// The fields of one student line of input.txt, in one table: what each is,
// how many bytes it holds, the check of its read statement, and the words
// that name it. Everything that goes by the fields (the record, the reader
// and its check sites, the roster check's slots and layouts, the words, the
// spreadsheet's import, the guess of the character set) takes them from
// here, in the table's order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "run_stop.h"
#include "words.h"

namespace report {

inline constexpr std::size_t ROSTER_SIZE = 4;
inline constexpr std::size_t MARK_COUNT = 5;
// The marks a student is given; the run reads any number, and averages it.
inline constexpr int LOWEST_MARK = 1;
inline constexpr int HIGHEST_MARK = 5;

// How the reader takes a field, and so what the check looks for in it.
enum class FieldKind : std::uint8_t {
  TEXT,      // its capacity of bytes, padded with blanks after the text
  ONE_BYTE,  // one character
  DATE,      // a text field holding a date, a blank in its last place
  MARKS,     // MARK_COUNT numbers, parted by blanks
  POINTS,    // a text field after the marks; the rest of the line is skipped
};

// The read statements of one record, in the order they read the line.
enum class RecordPart : std::uint8_t {
  FULL_NAME,
  SEX,
  SCHOOL,
  RESIDENCE,
  GRANT,
  BIRTH_DATE,
  MARK,
  ENTRY_POINTS,
};

struct FieldTraits {
  RecordPart part;
  FieldKind kind;
  std::size_t capacity;  // bytes; none for the marks, which are numbers
  // Its name where a name of letters is wanted: the page's form keys its
  // inputs and their words by it.
  std::string_view name;
  // Where the run-time error line places a failed read of it.
  CheckSite site;
  // Its words in the findings ("the school", "mark {number}"), and the
  // name a spreadsheet's column is given in a refusal ("column C (school)").
  Word words;
  Word named;
  // The blanks before the value where the spreadsheet's import writes it,
  // as examples/input.txt has them: the date stands two blanks from the
  // scholarship.
  std::size_t lead = 0;
};

// clang-format off
inline constexpr FieldTraits RECORD_FIELDS[] = {
    {RecordPart::FULL_NAME,     FieldKind::TEXT,      22, "full_name",  {0x0001, 0x005B},
     Word::PART_NAME,         Word::NAMED_NAME},
    {RecordPart::SEX,           FieldKind::ONE_BYTE,   1, "sex",        {0x0001, 0x0079},
     Word::PART_SEX,          Word::NAMED_SEX},
    {RecordPart::SCHOOL,        FieldKind::TEXT,       6, "school",     {0x0001, 0x00A0},
     Word::PART_SCHOOL,       Word::NAMED_SCHOOL},
    {RecordPart::RESIDENCE,     FieldKind::TEXT,       6, "residence",  {0x0001, 0x00C7},
     Word::PART_RESIDENCE,    Word::NAMED_RESIDENCE},
    {RecordPart::GRANT,         FieldKind::ONE_BYTE,   1, "grant",      {0x0001, 0x00E5},
     Word::PART_SCHOLARSHIP,  Word::NAMED_SCHOLARSHIP},
    {RecordPart::BIRTH_DATE,    FieldKind::DATE,      13, "birth_date", {0x0001, 0x010C},
     Word::PART_BIRTH_DATE,   Word::NAMED_BIRTH_DATE, 2},
    {RecordPart::MARK,          FieldKind::MARKS,      0, "mark",       {0x0001, 0x0145},
     Word::PART_MARK,         Word::NAMED_MARK},
    {RecordPart::ENTRY_POINTS,  FieldKind::POINTS,     3, "entry_points", {0x0001, 0x0176},
     Word::PART_ENTRY_POINTS, Word::NAMED_ENTRY_POINTS, 1},
};
// clang-format on

inline constexpr std::size_t RECORD_PARTS = std::size(RECORD_FIELDS);

consteval bool InTheOrderOfRecordPart() {
  for (std::size_t i = 0; i < RECORD_PARTS; ++i)
    if (static_cast<std::size_t>(RECORD_FIELDS[i].part) != i) return false;
  return true;
}
static_assert(InTheOrderOfRecordPart(),
              "the table of the fields is in RecordPart's order");

constexpr const FieldTraits& TraitsOf(RecordPart part) {
  return RECORD_FIELDS[static_cast<std::size_t>(part)];
}
constexpr std::size_t CapacityOf(RecordPart part) { return TraitsOf(part).capacity; }

// The fields of the line before the marks, which the reader takes at their
// capacities one after another.
inline constexpr std::size_t LINE_FIELDS = static_cast<std::size_t>(RecordPart::MARK);
static_assert(LINE_FIELDS + 2 == RECORD_PARTS &&
                  TraitsOf(RecordPart::MARK).kind == FieldKind::MARKS,
              "the marks and then the entry points end the line");

inline constexpr std::array<std::size_t, LINE_FIELDS> LINE_FIELD_CAPACITIES = [] {
  std::array<std::size_t, LINE_FIELDS> capacities{};
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) capacities[f] = RECORD_FIELDS[f].capacity;
  return capacities;
}();

// Where a field of the line begins, counted from 0, when every field before
// it is full; the marks begin after the last.
constexpr std::size_t OffsetOf(std::size_t field) {
  std::size_t offset = 0;
  for (std::size_t f = 0; f < field && f < LINE_FIELDS; ++f)
    offset += RECORD_FIELDS[f].capacity;
  return offset;
}
constexpr std::size_t OffsetOf(RecordPart part) {
  return OffsetOf(static_cast<std::size_t>(part));
}

inline constexpr std::size_t FULL_NAME_CAPACITY = CapacityOf(RecordPart::FULL_NAME);
inline constexpr std::size_t SEX_CAPACITY = CapacityOf(RecordPart::SEX);
inline constexpr std::size_t SCHOOL_CAPACITY = CapacityOf(RecordPart::SCHOOL);
inline constexpr std::size_t RESIDENCE_CAPACITY = CapacityOf(RecordPart::RESIDENCE);
inline constexpr std::size_t GRANT_CAPACITY = CapacityOf(RecordPart::GRANT);
inline constexpr std::size_t BIRTH_DATE_CAPACITY = CapacityOf(RecordPart::BIRTH_DATE);
inline constexpr std::size_t ENTRY_POINTS_CAPACITY = CapacityOf(RecordPart::ENTRY_POINTS);

inline constexpr std::size_t FULL_NAME_OFFSET = OffsetOf(RecordPart::FULL_NAME);
inline constexpr std::size_t SEX_OFFSET = OffsetOf(RecordPart::SEX);
inline constexpr std::size_t SCHOOL_OFFSET = OffsetOf(RecordPart::SCHOOL);
inline constexpr std::size_t RESIDENCE_OFFSET = OffsetOf(RecordPart::RESIDENCE);
inline constexpr std::size_t GRANT_OFFSET = OffsetOf(RecordPart::GRANT);
inline constexpr std::size_t BIRTH_DATE_OFFSET = OffsetOf(RecordPart::BIRTH_DATE);
// The marks follow, separated by blanks; then the entry points.
inline constexpr std::size_t FIRST_MARK_OFFSET = OffsetOf(RecordPart::MARK);
static_assert(FIRST_MARK_OFFSET == 49);

// The read statements of a record, a slot each, as the roster check keeps
// them: the fields of the line, the five marks, the entry points.
constexpr std::size_t SlotOf(RecordPart part, std::size_t mark = 0) {
  const auto index = static_cast<std::size_t>(part);
  return index <= LINE_FIELDS ? index + mark : index + MARK_COUNT - 1;
}
inline constexpr std::size_t NAME_SLOT = SlotOf(RecordPart::FULL_NAME);
inline constexpr std::size_t FIRST_MARK_SLOT = SlotOf(RecordPart::MARK);
inline constexpr std::size_t ENTRY_POINTS_SLOT = SlotOf(RecordPart::ENTRY_POINTS);
inline constexpr std::size_t PART_SLOTS = ENTRY_POINTS_SLOT + 1;

// The field a slot is a read of: a mark's slot is the marks'.
constexpr const FieldTraits& TraitsOfSlot(std::size_t slot) {
  if (slot < FIRST_MARK_SLOT) return RECORD_FIELDS[slot];
  return TraitsOf(slot < ENTRY_POINTS_SLOT ? RecordPart::MARK : RecordPart::ENTRY_POINTS);
}

// Each read statement has a slot of its own, and its slot leads back to it.
consteval bool EachReadItsSlot() {
  std::size_t next = 0;
  for (const FieldTraits& field : RECORD_FIELDS) {
    const std::size_t reads = field.kind == FieldKind::MARKS ? MARK_COUNT : 1;
    for (std::size_t k = 0; k < reads; ++k) {
      const std::size_t slot = SlotOf(field.part, k);
      if (slot != next++ || TraitsOfSlot(slot).part != field.part) return false;
    }
  }
  return next == PART_SLOTS;
}
static_assert(EachReadItsSlot(), "the slots are the record's read statements, in order");

}  // namespace report
