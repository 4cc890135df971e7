#include "table_cells.h"

#include <iterator>

#include "cp866.h"

namespace report {

using table_bytes::QUOTE;
using table_bytes::TAB;

namespace {

constexpr std::uint8_t SEPARATORS[] = {';', TAB, ','};
// A first line parted into fewer cells is a line of fixed columns.
constexpr std::size_t MIN_TABLE_CELLS = 5;

// The words a heading of the name's or of the sex's column begins with, in
// small letters, each after a "|": a first row whose name's or sex's cell
// begins with one is the table's headings.
constexpr auto NAME_HEADINGS =
    "|фио|ф.и.о|фамилия|имя|студент|ученик|учащийся|name|full name|student|surname"_cp866;
constexpr auto SEX_HEADINGS = "|пол|sex|gender"_cp866;
constexpr std::uint8_t WORD_MARK = '|';

// A code page 866 letter in small: А-П, Р-Я, Ё and A-Z.
constexpr std::uint8_t Small(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<std::uint8_t>(byte + 0x20);
  if (byte >= 0x80 && byte <= 0x8F) return static_cast<std::uint8_t>(byte + 0x20);
  if (byte >= 0x90 && byte <= 0x9F) return static_cast<std::uint8_t>(byte + 0x50);
  if (byte == 0xF0) return 0xF1;
  return byte;
}

constexpr bool IsLetter(std::uint8_t byte) {
  const std::uint8_t small = Small(byte);
  return (small >= 'a' && small <= 'z') || (small >= 0xA0 && small <= 0xAF) ||
         (small >= 0xE0 && small <= 0xEF) || small == 0xF1;
}

bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// Whether `value` begins with the word, in small letters or capitals, and
// the word ends there.
bool BeginsWithWord(std::span<const std::uint8_t> value,
                    std::span<const std::uint8_t> word) {
  if (value.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Small(value[i]) != word[i]) return false;
  }
  return value.size() == word.size() || !IsLetter(value[word.size()]);
}

// Whether the cell's value begins with one of `words`.
bool IsHeading(std::span<const std::uint8_t> text, const Cell& cell,
               std::span<const std::uint8_t> words) {
  Value value;
  ReadValue(text, cell, value);
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = at + 1;
    while (end < words.size() && words[end] != WORD_MARK) ++end;
    if (BeginsWithWord(value.view(), words.subspan(at + 1, end - at - 1))) return true;
    at = end;
  }
  return false;
}

bool IsLineEnd(std::uint8_t byte) { return byte == CR || byte == LF; }

// How many of each separator a line holds.
struct SeparatorCounts {
  std::size_t counts[std::size(SEPARATORS)]{};

  void Count(std::uint8_t byte) {
    for (std::size_t i = 0; i < std::size(SEPARATORS); ++i) {
      if (byte == SEPARATORS[i]) ++counts[i];
    }
  }
  // The one that parts the line into the most cells, when they are enough
  // for a table; 0 for none.
  std::uint8_t Separator() const {
    std::size_t most = 0;
    for (std::size_t i = 1; i < std::size(SEPARATORS); ++i) {
      if (counts[i] > counts[most]) most = i;
    }
    return counts[most] + 1 >= MIN_TABLE_CELLS ? SEPARATORS[most] : 0;
  }
};

bool IsEmpty(std::span<const std::uint8_t> text, const Cell& cell) {
  Value value;
  ReadValue(text, cell, value);
  return value.length == 0;
}

}  // namespace

void ReadValue(std::span<const std::uint8_t> text, const Cell& cell, Value& value) {
  value.length = 0;
  std::size_t kept = 0;  // up to the last byte that is no blank
  bool in_quotes = cell.quoted;
  for (std::size_t at = cell.begin; at < cell.end; ++at) {
    const std::uint8_t byte = text[at];
    if (in_quotes && byte == QUOTE) {
      if (at + 1 == cell.end || text[at + 1] != QUOTE) {
        in_quotes = false;
        continue;
      }
      ++at;  // "" is one quote
    }
    if (byte == BLANK && value.length == 0) continue;
    if (value.length < MAX_VALUE_BYTES) value.bytes[value.length] = byte;
    ++value.length;
    if (byte != BLANK) kept = value.length;
  }
  value.length = kept;
}

// Passes the line end at `at`, CR LF or either alone.
void Scanner::PassLineEnd() {
  if (text[at] == CR && at + 1 < text.size() && text[at + 1] == LF) ++at;
  ++at;
  ++line;
}

// Reads one cell; true when another cell of the row follows.
bool Scanner::ReadCell(Cell& cell) {
  cell = {};
  bool in_quotes = at < text.size() && text[at] == QUOTE;
  cell.quoted = in_quotes;
  cell.begin = at + (in_quotes ? 1 : 0);
  at = cell.begin;
  while (at < text.size()) {
    const std::uint8_t byte = text[at];
    if (byte == QUOTE && cell.quoted) {
      in_quotes = !in_quotes;
    } else if (in_quotes && (byte == CR || byte == LF)) {
      cell.line_end = true;
      if (byte == LF || at + 1 == text.size() || text[at + 1] != LF) ++line;
    } else if (!in_quotes && (byte == separator || byte == CR || byte == LF)) {
      cell.end = at;
      if (byte == separator) {
        ++at;
        return true;
      }
      PassLineEnd();
      return false;
    }
    ++at;
  }
  cell.end = at;
  cell.unclosed = in_quotes;
  return false;
}

void Scanner::ReadRow(Row& row) {
  row.line = line;
  row.count = 0;
  Cell cell;
  bool more = true;
  while (more) {
    more = ReadCell(cell);
    if (row.count < MAX_CELLS) row.cells[row.count] = cell;
    ++row.count;
  }
}

std::size_t CountedCells(std::span<const std::uint8_t> text, const Row& row) {
  std::size_t count = row.count;
  if (count > MAX_CELLS) return count;
  std::size_t filled = count;
  while (filled > 0 && IsEmpty(text, row.cells[filled - 1])) --filled;
  if (filled == 0) return 0;
  for (const std::size_t form : {CELLS_MARKS_APART, CELLS_MARKS_TOGETHER}) {
    while (count > form && IsEmpty(text, row.cells[count - 1])) --count;
    if (count == form) return count;
  }
  while (count > 0 && IsEmpty(text, row.cells[count - 1])) --count;
  return count;
}

bool IsHeadings(std::span<const std::uint8_t> text, const Row& row) {
  // The columns are in the order of the line: the name's first, the sex's
  // second.
  return IsHeading(text, row.cells[0], NAME_HEADINGS.view()) ||
         (row.count > 1 && IsHeading(text, row.cells[1], SEX_HEADINGS.view()));
}

bool IsNumber(std::span<const std::uint8_t> value) {
  std::size_t at = 0;
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) at = 1;
  if (at == value.size()) return false;
  for (; at < value.size(); ++at) {
    if (!IsDigit(value[at])) return false;
  }
  return true;
}

std::uint8_t TableSeparator(std::span<const std::uint8_t> text) {
  std::size_t at = 0;
  while (at < text.size() && IsLineEnd(text[at])) ++at;
  // The separators outside quotes, up to the end of the row; and all of
  // them up to the end of the line, for a row whose quote is never closed.
  SeparatorCounts row;
  SeparatorCounts line;
  bool in_quotes = false;
  bool line_ended = false;
  for (; at < text.size(); ++at) {
    const std::uint8_t byte = text[at];
    line_ended = line_ended || IsLineEnd(byte);
    if (byte == QUOTE) in_quotes = !in_quotes;
    if (!in_quotes && IsLineEnd(byte)) break;
    if (!in_quotes) row.Count(byte);
    if (!line_ended) line.Count(byte);
  }
  return (in_quotes ? line : row).Separator();
}

}  // namespace report
