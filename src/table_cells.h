// The cells of a spreadsheet's export: rows of values parted by one
// separator, a value quoted when it holds the separator, a quote or a line
// end ("...", with "" for a quote inside), read from the code page 866 text
// the conversion made of the source (a byte a character, CR LF line ends).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "record_layout.h"
#include "text_source.h"  // CR, LF and BLANK

namespace report {

namespace table_bytes {
inline constexpr std::uint8_t TAB = 0x09;
inline constexpr std::uint8_t QUOTE = '"';
}  // namespace table_bytes

// A student's row: the six fields, then the five marks in five cells and
// the entry points, or the marks in one cell.
inline constexpr std::size_t CELLS_MARKS_APART = LINE_FIELDS + MARK_COUNT + 1;
inline constexpr std::size_t CELLS_MARKS_TOGETHER = LINE_FIELDS + 2;
// Cells of a row kept to be read; a row with more is refused all the same.
inline constexpr std::size_t MAX_CELLS = 64;
// The most of a value kept, to be laid out or shown.
inline constexpr std::size_t MAX_VALUE_BYTES = 256;

// A cell of a row: where its text stands in the text read, quotes and all.
struct Cell {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool quoted = false;
  bool line_end = false;  // a quoted line end inside it
  bool unclosed = false;  // its quote runs to the end of the text
};

struct Row {
  std::uint32_t line = 0;  // where it begins
  Cell cells[MAX_CELLS];
  std::size_t count = 0;  // may be more than MAX_CELLS
};

// A value as the spreadsheet shows it: its quotes taken off, "" as one
// quote, the blanks around it left out; `length` counts it whole, the
// bytes keep MAX_VALUE_BYTES of it.
struct Value {
  std::uint8_t bytes[MAX_VALUE_BYTES]{};
  std::size_t length = 0;
  std::span<const std::uint8_t> view() const {
    return {bytes, length < MAX_VALUE_BYTES ? length : MAX_VALUE_BYTES};
  }
};

void ReadValue(std::span<const std::uint8_t> text, const Cell& cell, Value& value);

// Reads the rows of the text one after another.
struct Scanner {
  std::span<const std::uint8_t> text;
  std::uint8_t separator = 0;
  std::size_t at = 0;
  std::uint32_t line = 1;  // of the text, where `at` stands

  bool AtEnd() const { return at >= text.size(); }
  void ReadRow(Row& row);

 private:
  void PassLineEnd();
  bool ReadCell(Cell& cell);
};

// The separator of the table `text` holds, or 0 when its first line that
// is not empty is not a table's row: of ";", "," and Tab, the one that parts
// that line into the most cells, when they are five or more.
std::uint8_t TableSeparator(std::span<const std::uint8_t> text);

// The cells of the row that count: the empty ones after the last left out,
// as long as the row keeps one of a student's forms; 0 for an empty row.
std::size_t CountedCells(std::span<const std::uint8_t> text, const Row& row);

// Whether the row is the table's headings: its name's or its sex's column
// begins with a word a heading has ("ФИО", "Пол", "Name", "Sex", ...).
bool IsHeadings(std::span<const std::uint8_t> text, const Row& row);

// A whole number as the run reads a mark: a sign, if any, and digits.
bool IsNumber(std::span<const std::uint8_t> value);

}  // namespace report
