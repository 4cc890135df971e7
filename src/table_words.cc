#include "table_words.h"

#include <string_view>

#include "check_words.h"
#include "words.h"

namespace report {
namespace {

constexpr std::size_t LETTERS = 26;

// A column's letter as a spreadsheet shows it: A to Z, then AA, AB, ...
void AppendColumnLetters(LineText& text, std::size_t column) {
  if (column >= LETTERS) AppendColumnLetters(text, column / LETTERS - 1);
  text.Append(static_cast<char>('A' + column % LETTERS));
}

// The facts of a refusal by the names its words give them (words_en.h):
//   {column}    the column's letter and the part it holds: "column C (school)"
//   {value}     the cell's value, in quotes
//   {count}, {capacity}: those numbers
class TableFilling final : public Filling {
 public:
  explicit TableFilling(const TableFacts& facts) : facts_(facts) {}

  void Fill(LineText& text, std::string_view name) const override {
    if (name == "column") {
      AppendTableColumn(text, facts_.column, facts_.part);
    } else if (name == "value") {
      AppendQuotedFound(text, facts_.value);
    } else if (name == "count" || name == "capacity") {
      text.AppendNumber(static_cast<unsigned>(Number(name)));
    }
  }

  std::uint64_t Number(std::string_view name) const override {
    if (name == "count") return facts_.count;
    if (name == "capacity") return facts_.capacity;
    return 0;
  }

 private:
  const TableFacts& facts_;
};

static_assert(static_cast<std::size_t>(Word::TABLE_QUOTE_NEVER_CLOSED) -
                      static_cast<std::size_t>(Word::TABLE_VALUE_TOO_LONG) + 1 ==
                  static_cast<std::size_t>(TableRefusal::NONE),
              "each refusal of a table has its words, in order");

}  // namespace

void AppendTableColumn(LineText& text, std::size_t column, std::size_t part) {
  LineText letters;
  AppendColumnLetters(letters, column);
  if (part == NO_PART) {
    AppendWords(text, Word::TABLE_COLUMN, {Words("letter", letters.view())});
    return;
  }
  LineText named;
  if (part == ALL_MARKS_PART) {
    AppendWords(named, Word::NAMED_ALL_MARKS);
  } else {
    AppendPartName(named, part);
  }
  AppendWords(text, Word::TABLE_COLUMN_OF,
              {Words("letter", letters.view()), Written("part", named.view())});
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
  // The refusals' words follow the first's in the order of TableRefusal.
  const auto word =
      static_cast<Word>(static_cast<std::size_t>(Word::TABLE_VALUE_TOO_LONG) +
                        static_cast<std::size_t>(facts.kind));
  AppendWords(refusal.text, word, TableFilling(facts));
}

}  // namespace report
