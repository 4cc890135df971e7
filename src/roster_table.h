// A roster saved from a spreadsheet: a table of values parted by ";", ","
// or a Tab, quoted as spreadsheets quote them ("...", with "" for a quote
// inside), one student a row, in the columns of the roster's own order:
// name, sex, school, residence, scholarship, date of birth, the five marks
// (five cells, or one cell "4 4 5 3 4"), the entry points. A first row of
// headings, empty rows, empty cells after the last and the blanks around a
// value are left out.
//
// Each value is laid out into its field as examples/input.txt lays its
// fields out, so that nobody counts a column: text from the left, padded
// with blanks to the field's capacity; the date after two blanks; the marks
// one blank apart; the entry points after one blank. A value that does not
// fit is refused, named by its row and its column's letter.
//
// The table is read from the text the conversion made of the source: code
// page 866, one character a byte, every line ending in CR LF. Its rows are
// named by the lines of that text, which the conversion maps back to the
// source's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "check_finding.h"
#include "record_layout.h"
#include "table_cells.h"  // TableSeparator, which tells a table

namespace report {

// The most one student's line made from a row takes: the fields, five
// marks of a few characters, the entry points and CR LF.
inline constexpr std::size_t TABLE_LINE_BYTES = 128;
// The most characters a mark of the table takes: a sign and digits.
inline constexpr std::size_t MAX_MARK_CHARACTERS = 6;

// The most characters a value of part `slot` (a slot of check_finding.h)
// takes: its field's capacity but the blanks laid before it; for a mark,
// MAX_MARK_CHARACTERS.
std::size_t ValueRoom(std::size_t slot);

// One line made from a row: the row, and for each part of the record
// where it begins in the line and which column of the table it came from,
// so that a finding of the check on the line can be told in the table.
struct TableLine {
  std::uint32_t row = 0;
  std::uint8_t part_start[PART_SLOTS]{};   // from 0
  std::uint8_t part_column[PART_SLOTS]{};  // from 0, for A
};

struct RosterTable {
  std::uint8_t bytes[ROSTER_SIZE * TABLE_LINE_BYTES]{};
  std::size_t length = 0;
  TableLine lines[ROSTER_SIZE]{};
  std::size_t line_count = 0;
  std::uint32_t text_lines = 0;  // of the text the table was read from

  std::span<const std::uint8_t> view() const { return {bytes, length}; }
};

// Lays the rows of the table out as the lines of a roster, into `table`;
// false when a row or a value does not fit, each told in `refusals` at the
// line of `text` its row begins on.
bool LayOutTable(std::span<const std::uint8_t> text, std::uint8_t separator,
                 RosterTable& table, RosterFindings& refusals);

// The findings of the check of table.view(), moved to the lines of the text
// their rows begin on, each named by the column of the table it stands in.
void PlaceInTable(RosterFindings& findings, const RosterTable& table);

}  // namespace report
