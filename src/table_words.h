// The words of a roster made from a spreadsheet's table: why a row or a
// value does not go into the roster, in the table's own terms (its rows, and
// its columns by letter), and the column a finding of the check stands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "check_finding.h"
#include "line_text.h"

namespace report {

enum class TableRefusal : std::uint8_t {
  VALUE_TOO_LONG,
  NOT_A_NUMBER,
  MARK_EMPTY,
  MARKS_IN_ONE_CELL,
  MARK_IN_ONE_CELL_NOT_A_NUMBER,
  CELL_COUNT,
  FIFTH_STUDENT,
  NO_STUDENT,
  LINE_END_IN_VALUE,
  QUOTE_NEVER_CLOSED,
  NONE,
};

// The part of the roster one cell holding all five marks is: no slot of
// its own.
inline constexpr std::size_t ALL_MARKS_PART = PART_SLOTS;
// A column past the roster's own, which holds no part.
inline constexpr std::size_t NO_PART = PART_SLOTS + 1;

// The facts of a refusal; each kind's words say which they use.
struct TableFacts {
  TableRefusal kind = TableRefusal::NONE;
  std::uint32_t row = 0;                  // the line of the text the row begins on
  std::size_t column = 0;                 // of the table, from 0 (A)
  std::size_t part = 0;                   // a slot, or ALL_MARKS_PART
  std::span<const std::uint8_t> value{};  // code page 866, quoted
  std::size_t count = 0;                  // characters, marks, cells
  std::size_t capacity = 0;               // of a field
};

// Puts the refusal in its words at the end of `refusals`, as an error at
// the row; past MAX_FINDINGS, it is only counted.
void TellTable(RosterFindings& refusals, const TableFacts& facts);

// "column G (mark 1)": where in the table a refusal or a finding stands.
void AppendTableColumn(LineText& text, std::size_t column, std::size_t part);

}  // namespace report
