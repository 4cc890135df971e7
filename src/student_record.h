// The student record, read from one line of input.txt, and the roster of the
// four students that the whole run works on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "record_layout.h"
#include "short_text.h"

namespace report {

// Only the marks are interpreted; every other field goes from the file to the
// screen byte for byte.
struct StudentRecord {
  ShortText<FULL_NAME_CAPACITY> full_name;
  std::uint8_t sex = 0;
  ShortText<SCHOOL_CAPACITY> school;
  ShortText<RESIDENCE_CAPACITY> residence;
  std::uint8_t grant = 0;
  ShortText<BIRTH_DATE_CAPACITY> birth_date;
  std::int16_t marks[MARK_COUNT]{};
  ShortText<ENTRY_POINTS_CAPACITY> entry_points;
  double average = 0.0;
};

// `visit(part, field)` with each field of the line before the marks, in
// its order, as a ShortText or a byte: the reader fills them so, and the
// guess of the character set reads them so.
template <typename Record, typename Visit>
constexpr void VisitLineFields(Record& record, const Visit& visit) {
  visit(RecordPart::FULL_NAME, record.full_name);
  visit(RecordPart::SEX, record.sex);
  visit(RecordPart::SCHOOL, record.school);
  visit(RecordPart::RESIDENCE, record.residence);
  visit(RecordPart::GRANT, record.grant);
  visit(RecordPart::BIRTH_DATE, record.birth_date);
}

// A member holds its field as the table of the fields says: a byte for a
// one-byte field, its capacity for a text.
constexpr bool Holds(const FieldTraits& field, const std::uint8_t& /*byte*/) {
  return field.kind == FieldKind::ONE_BYTE && field.capacity == 1;
}
template <std::size_t N>
constexpr bool Holds(const FieldTraits& field, const ShortText<N>& /*text*/) {
  return (field.kind == FieldKind::TEXT || field.kind == FieldKind::DATE) &&
         field.capacity == N;
}
consteval bool VisitsEachLineField() {
  const StudentRecord record;
  std::size_t next = 0;
  bool right = true;
  VisitLineFields(record, [&](RecordPart part, const auto& field) {
    right =
        right && static_cast<std::size_t>(part) == next++ && Holds(TraitsOf(part), field);
  });
  return right && next == LINE_FIELDS;
}
static_assert(VisitsEachLineField(), "the record's fields are the table's, in its order");

// The bytes of a field of the line as read.
inline std::span<const std::uint8_t> FieldBytes(const std::uint8_t& byte) {
  return {&byte, 1};
}
template <std::size_t N>
std::span<const std::uint8_t> FieldBytes(const ShortText<N>& text) {
  return text.view();
}

// Slots in input order after loading, in ranked order after ranking.
struct Roster {
  StudentRecord slots[ROSTER_SIZE];
};

// The sum of the five marks, taken in 16-bit arithmetic: it wraps
// silently, so very large marks can give a negative sum.
std::int16_t SumOfMarks(const StudentRecord& record);

// The mean of the five marks, SumOfMarks over MARK_COUNT.
double ComputeAverage(const StudentRecord& record);

}  // namespace report
