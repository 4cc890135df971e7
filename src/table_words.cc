#include "table_words.h"

#include <iterator>
#include <string_view>

#include "check_words.h"

namespace report {
namespace {

struct RefusalWords {
  TableRefusal kind;
  // The text; a name in braces stands for a fact:
  //   {column}    the column's letter and the part it holds: "column C (school)"
  //   {value}     the cell's value, in quotes
  //   {count}, {capacity}: those numbers; {s} an "s" unless {count} is 1
  std::string_view text;
};

// clang-format off
constexpr RefusalWords WORDS[] = {
    {TableRefusal::VALUE_TOO_LONG,
     "{column}: {value} is {count} character{s}, the field holds {capacity}"},
    {TableRefusal::NOT_A_NUMBER,
     "{column}: {value} is not a mark: write it in digits"},
    {TableRefusal::MARK_EMPTY,
     "{column} is empty: write the mark in digits"},
    {TableRefusal::MARKS_IN_ONE_CELL,
     "{column}: {value} holds {count} mark{s}: one cell of marks holds all five, one "
     "blank apart"},
    {TableRefusal::MARK_IN_ONE_CELL_NOT_A_NUMBER,
     "{column}: mark {count} of {value} is not a number: write the five marks in "
     "digits, one blank apart"},
    {TableRefusal::CELL_COUNT,
     "the row has {count} cell{s}: a student's row has 12 (name, sex, school, "
     "residence, scholarship, date of birth, the five marks and the entry points), or "
     "8 with the five marks in one cell"},
    {TableRefusal::FIFTH_STUDENT,
     "a fifth student: a roster holds four; save the others as a roster of their own"},
    {TableRefusal::NO_STUDENT,
     "the table holds no student's row, only its headings"},
    {TableRefusal::LINE_END_IN_VALUE,
     "{column}: the value holds a line end, and a field of the roster is one line: "
     "join its lines"},
    {TableRefusal::QUOTE_NEVER_CLOSED,
     "{column}: the quote that opens the value is never closed, so the rest of the "
     "file is taken into it; close it with \""},
};
// clang-format on

consteval bool InTheOrderOfTheKinds() {
  for (std::size_t i = 0; i < std::size(WORDS); ++i) {
    if (static_cast<std::size_t>(WORDS[i].kind) != i) return false;
  }
  return std::size(WORDS) == static_cast<std::size_t>(TableRefusal::NONE);
}
static_assert(InTheOrderOfTheKinds(), "each refusal has its words, in order");

constexpr std::string_view ALL_MARKS = "marks";
constexpr std::size_t LETTERS = 26;

// A column's letter as a spreadsheet shows it: A to Z, then AA, AB, ...
void AppendColumnLetters(LineText& text, std::size_t column) {
  if (column >= LETTERS) AppendColumnLetters(text, column / LETTERS - 1);
  text.Append(static_cast<char>('A' + column % LETTERS));
}

void AppendFact(LineText& text, std::string_view name, const TableFacts& facts) {
  if (name == "column") {
    AppendTableColumn(text, facts.column, facts.part);
  } else if (name == "value") {
    text.AppendQuoted(facts.value);
  } else if (name == "count") {
    text.AppendNumber(static_cast<unsigned>(facts.count));
  } else if (name == "s") {
    if (facts.count != 1) text.Append("s");
  } else if (name == "capacity") {
    text.AppendNumber(static_cast<unsigned>(facts.capacity));
  }
}

}  // namespace

void AppendTableColumn(LineText& text, std::size_t column, std::size_t part) {
  text.Append("column ");
  AppendColumnLetters(text, column);
  if (part == NO_PART) return;
  text.Append(" (");
  if (part == ALL_MARKS_PART) {
    text.Append(ALL_MARKS);
  } else {
    AppendPartName(text, part);
  }
  text.Append(")");
}

void TellTable(RosterFindings& refusals, const TableFacts& facts) {
  if (refusals.count == MAX_FINDINGS) {
    ++refusals.left_out;
    return;
  }
  Finding& refusal = refusals.items[refusals.count++];
  refusal.place = {facts.row, 0};
  refusal.severity = Severity::ERROR;
  refusal.text.length = 0;
  // Taken apart by hand: substr would bring the C++ library's exceptions.
  std::string_view words = WORDS[static_cast<std::size_t>(facts.kind)].text;
  while (!words.empty()) {
    const std::size_t open = words.find('{');
    if (open == std::string_view::npos) {
      refusal.text.Append(words);
      return;
    }
    const std::size_t close = words.find('}', open);
    refusal.text.Append(std::string_view(words.data(), open));
    AppendFact(refusal.text, std::string_view(words.data() + open + 1, close - open - 1),
               facts);
    words.remove_prefix(close + 1);
  }
}

}  // namespace report
