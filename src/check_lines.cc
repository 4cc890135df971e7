#include "check_lines.h"

#include <algorithm>

#include "field_widths.h"
#include "text_source.h"

namespace report {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint8_t TAB = 0x09;

// The separators spreadsheets part a row's values by. A row of the roster's
// twelve values has eleven; a name or a date may hold one or two.
constexpr std::uint8_t SEPARATORS[] = {';', ',', TAB};
constexpr std::size_t FEW_SEPARATORS = 5;

bool IsBlankLine(Bytes line) {
  return std::all_of(line.begin(), line.end(),
                     [](std::uint8_t byte) { return byte == BLANK; });
}

// Numbers standing apart, as a date's parts and the marks do: a student's
// line has eight at least.
std::size_t CountNumbers(Bytes line) {
  std::size_t numbers = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    const bool starts = i == 0 || !(line[i - 1] >= '0' && line[i - 1] <= '9');
    if (digit && starts) ++numbers;
  }
  return numbers;
}
constexpr std::size_t FEWEST_NUMBERS = 3;

// The offset after the line end of the line at `offset`.
std::size_t NextLine(Bytes file, std::size_t offset) {
  std::size_t i = offset + LineAt(file, offset).size();
  if (i < file.size() && file[i] == CR) ++i;
  if (i < file.size() && file[i] == LF) ++i;
  return i;
}

// The first separator of the line when it parts the values as a
// spreadsheet's does; the line's size when none does.
std::size_t FirstSeparator(Bytes line) {
  for (const std::uint8_t separator : SEPARATORS) {
    std::size_t count = 0;
    std::size_t first = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != separator) continue;
      if (count++ == 0) first = i;
    }
    if (count >= FEW_SEPARATORS) return first;
  }
  return line.size();
}

}  // namespace

Bytes LineAt(Bytes file, std::size_t offset) {
  if (offset > file.size()) offset = file.size();
  std::size_t end = offset;
  while (end < file.size() && file[end] != CR && file[end] != LF && file[end] != CTRL_Z)
    ++end;
  return file.subspan(offset, end - offset);
}

FindingKind JudgeWholeLine(Bytes file, std::size_t offset, std::size_t record,
                           FilePlace place, FindingFacts& facts) {
  const Bytes line = LineAt(file, offset);
  const std::size_t end = offset + line.size();
  const bool ended = end < file.size() && (file[end] == CR || file[end] == LF);
  facts = {.place = place, .record = record};
  // Separators in notes after a line the run reads right are the notes'.
  if (const std::size_t at = FirstSeparator(line);
      at < line.size() && !JudgeLayout(line).fields_right) {
    facts.place.column += static_cast<std::uint32_t>(at);
    facts.text = line.subspan(at, 1);
    return line[at] == TAB ? FindingKind::SPREADSHEET_ROW_TABS
                           : FindingKind::SPREADSHEET_ROW;
  }
  if (ended && IsBlankLine(line)) return FindingKind::EMPTY_LINE;
  // Not a student's line, where the next one is: a heading, a ruler.
  const Bytes next = LineAt(file, NextLine(file, offset));
  if (ended && CountNumbers(line) < FEWEST_NUMBERS && JudgeLayout(next).reads_right) {
    facts.text = line;
    return FindingKind::NOT_A_RECORD;
  }
  return FindingKind::NONE;
}

FindingKind JudgeLostLetters(Bytes line, FilePlace place, FindingFacts& facts) {
  std::size_t start = 0;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const std::size_t capacity = LINE_FIELD_CAPACITIES[f];
    const std::size_t begin = std::min(start, line.size());
    const Bytes piece =
        line.subspan(begin, std::min(start + capacity, line.size()) - begin);
    for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
      if (piece[i] != '?' || piece[i + 1] != '?') continue;
      facts = {.place = place, .part = f, .text = piece};
      facts.place.column += static_cast<std::uint32_t>(start + i);
      return FindingKind::LETTERS_LOST;
    }
    start += capacity;
  }
  return FindingKind::NONE;
}

}  // namespace report
