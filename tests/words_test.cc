// The program's words in each language: every text filled in, the plural
// forms that agree with their numbers, the help, the version and a refusal
// in Russian and English, and the words written in the reader's single-byte set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "check_words.h"
#include "command_answers.h"
#include "command_line.h"
#include "fakes.h"
#include "words.h"
#include "words_en.h"
#include "words_ru.h"

namespace report {
namespace {

// EN and RU are the numbers UseLanguage takes. The tests pair them by hand with the ENGLISH and
// RUSSIAN tables, so a changed order of languages must be changed here too.
constexpr std::size_t EN = 0;
constexpr std::size_t RU = 1;

// Each fact as "<name>", each number as `number`.
class NamedFilling final : public Filling {
 public:
  explicit NamedFilling(std::uint64_t number) : number_(number) {}
  void Fill(LineText& text, std::string_view name) const override {
    text.Append("<");
    text.Append(name);
    text.Append(">");
  }
  // The name is ignored: two numbers in one text are the same number, and all its plurals follow
  // from that one.
  std::uint64_t Number(std::string_view /*name*/) const override { return number_; }

 private:
  std::uint64_t number_;
};

class Words : public testing::Test {
 protected:
  // The language is state shared by the whole process, and the tests leave it at whatever they
  // used last. Going back to English keeps one test from deciding the words of the next.
  void TearDown() override { UseLanguage(EN); }

  // A line at a time, as the help is written.
  static std::string Rendered(std::string_view text, std::uint64_t number = 2) {
    // Newlines come out just as they went in: "a\nb" gives two lines with one newline between
    // them, "a\n" keeps its last newline, and an empty text gives an empty string.
    std::string rendered;
    for (std::size_t end = 0; !text.empty(); text.remove_prefix(end + 1)) {
      // The last line may have no newline; find then gives npos, which min turns into the length
      // of what is left.
      end = std::min(text.find('\n'), text.size());
      LineText line;
      AppendText(line, text.substr(0, end), NamedFilling(number));
      rendered.append(line.text, line.length);
      // Must come before the loop's remove_prefix(end + 1), which would cut one character more
      // than the text has.
      if (end == text.size()) break;
      rendered += '\n';
    }
    return rendered;
  }
  // Switches the language and leaves it switched. The findings start empty, so the one just told
  // is item 0; its text is copied by length into the result before the findings go out of scope.
  static std::string Told(std::size_t language, const FindingFacts& facts) {
    UseLanguage(language);
    RosterFindings findings;
    Tell(findings, facts);
    return {findings.items[0].text.text, findings.items[0].text.length};
  }
};

// Searching single bytes is enough, because D0 and D1 are never continuation bytes in UTF-8. The
// quotes « and » begin with C2, so they alone do not count as Russian.
bool HasCyrillic(std::string_view text) {
  // Every Cyrillic letter of Russian begins with D0 or D1 in UTF-8.
  return text.find('\xD0') != std::string_view::npos ||
         text.find('\xD1') != std::string_view::npos;
}

// Texts that are the same words in Russian: the names of two sets.
bool SameInRussian(std::size_t key) {
  // Names of sets, and letters to write instead of others.
  return key == WordKey(Word::CHARSET_UTF8).index ||
         key == WordKey(Word::CHARSET_UTF32LE).index ||
         key == WordKey(Word::CHARSET_KOI8R).index ||
         key == WordKey(Word::CHARSET_KOI8U).index ||
         key == WordKey(Word::INSTEAD_GHE).index ||
         key == WordKey(Word::INSTEAD_CAPITAL_GHE).index;
}

// Leaves only the words of a text: "{count} records" becomes " records".
std::string WithoutPlaceholders(std::string_view text) {
  std::string words;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The jump lands on the closing brace, and the loop's own ++i then steps past it.
    if (text[i] == '{')
      i = text.find('}', i);
    else
      words += text[i];
  }
  return words;
}

TEST_F(Words, EveryTextOfEachLanguageIsFilledInWhole) {
  for (const std::size_t language : {EN, RU}) {
    // AppendText is given no language, so the plural rule it follows is that of the language in
    // use. It has to be the one whose table is read below.
    UseLanguage(language);
    const Language& table = language == EN ? ENGLISH : RUSSIAN;
    for (std::size_t key = 0; key < WORD_COUNT; ++key) {
      // English is the reference in both rounds: the facts it names are looked for in the Russian
      // text as well, so a translation that drops one fails.
      const std::string_view english = ENGLISH.texts[key].text;
      const std::string text = Rendered(table.texts[key].text);
      SCOPED_TRACE(text);
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text.find_first_of("{}"), std::string::npos);
      // Every fact English names is in the words.
      for (std::size_t open = english.find('{'); open != std::string_view::npos;
           open = english.find('{', open + 1)) {
        // The name ends at ':' or '}', whichever comes first: for "{file}" it is "file".
        const std::string_view name =
            english.substr(open + 1, english.find_first_of(":}", open) - open - 1);
        // A colon right after the name marks a plural. It picks a word form by its number, so no
        // "<name>" is looked for on its account.
        const bool plural = english[open + 1 + name.size()] == ':';
        std::uint32_t own = 0;
        // Some names stand for a number that IsOwnNumber supplies, not the filling. For these the
        // digits must be in the text, not the name in angle brackets.
        if (IsOwnNumber(name, own)) {
          EXPECT_NE(text.find(std::to_string(own)), std::string::npos) << name;
        } else if (!plural) {
          EXPECT_NE(text.find("<" + std::string(name) + ">"), std::string::npos);
        }
      }
      if (language == RU && !SameInRussian(key)) {
        // Both texts are filled with the same names and the same number, so they can be equal only
        // if the words are.
        EXPECT_NE(text, Rendered(english)) << "not translated";
        // Of the words of its own, not of its facts.
        const bool letters = WithoutPlaceholders(english).find_first_of(
                                 "abcdefghijklmnopqrstuvwxyz") != std::string::npos;
        // A text of placeholders and punctuation alone has nothing to put into Cyrillic. Without
        // the placeholders taken out first, the letters of their names would count as words.
        // Capitals by themselves do not count either.
        if (letters) {
          EXPECT_TRUE(HasCyrillic(text)) << "no Russian in it";
        }
      }
    }
  }
}

// A finding is one line of MAX_TEXT_LINE_BYTES with its place, its label
// and its facts (a field's name, the advice, roster text): its own words
// leave room for them in every language, or the line is cut.
TEST_F(Words, EveryFindingLeavesRoomForItsPlaceAndFacts) {
  // In bytes, as the limit is. Cyrillic letters take two bytes each in UTF-8, so a Russian text
  // reaches the limit with about half the letters. The short "<name>" fillings are counted in the
  // text, on top of this room.
  constexpr std::size_t ROOM = 160;
  for (const std::size_t language : {EN, RU}) {
    UseLanguage(language);
    const Language& table = language == EN ? ENGLISH : RUSSIAN;
    // The findings' texts come first in each table, so the keys below FINDING_KIND_COUNT are
    // theirs.
    for (std::size_t key = 0; key < FINDING_KIND_COUNT; ++key) {
      const std::string text = Rendered(table.texts[key].text);
      EXPECT_LE(text.size() + ROOM, MAX_TEXT_LINE_BYTES) << text;
    }
  }
}

TEST_F(Words, RussianNumbersTakeOneOfThreeForms) {
  struct Case {
    std::uint64_t number;
    std::size_t form;
  };
  // The last digit decides: 1, 21 and 101 take form 0; 2, 4 and 22 form 1; 0, 5, 25 and 100 form
  // 2. Numbers ending in 11 to 14 are the exception and take form 2, so 111 differs from 101.
  for (const Case c : {Case{1, 0},
                       {2, 1},
                       {4, 1},
                       {5, 2},
                       {11, 2},
                       {12, 2},
                       {14, 2},
                       {21, 0},
                       {22, 1},
                       {25, 2},
                       {100, 2},
                       {101, 0},
                       {111, 2},
                       {0, 2}}) {
    EXPECT_EQ(RussianPluralForm(c.number), c.form) << c.number;
  }
  // English has two forms, and only 1 itself takes the first: 21 is plural here, though Russian
  // treats it like 1.
  EXPECT_EQ(EnglishPluralForm(1), 0U);
  EXPECT_EQ(EnglishPluralForm(0), 1U);
  EXPECT_EQ(EnglishPluralForm(21), 1U);
}

TEST_F(Words, NumbersAgreeWithTheirNounsInTheFindings) {
  struct Case {
    std::size_t count;
    std::string_view english;
    std::string_view russian;
  };
  // One count for each Russian form. After «после» the noun is in the genitive, so 2 and 5 both
  // give «записей» and only 1 stands apart.
  const Case cases[] = {
      {1, "the file ends after 1 record, not four", "файл кончается после 1 записи,"},
      {2, "the file ends after 2 records, not four", "файл кончается после 2 записей,"},
      {5, "the file ends after 5 records, not four", "файл кончается после 5 записей,"},
  };
  for (const Case& c : cases) {
    FindingFacts facts;
    facts.kind = FindingKind::TOO_FEW_RECORDS;
    facts.count = c.count;
    EXPECT_TRUE(Told(EN, facts).starts_with(c.english)) << Told(EN, facts);
    EXPECT_TRUE(Told(RU, facts).starts_with(c.russian)) << Told(RU, facts);
  }
  // The width a field has and the one it needs, in both directions: its
  // count, and the capacity it is made to.
  struct Width {
    std::size_t count;
    std::size_t capacity;
    std::string_view english;
    std::string_view english_end;
    std::string_view russian;
    std::string_view russian_end;
  };
  // Each number in a sentence must agree by itself. With 21 of 22 the count takes «символ», while
  // the capacity after «до» takes the genitive «символов». With 22 of 21 the count takes «символа»
  // and the capacity «символ».
  const Width widths[] = {
      {1, 2, "the sex is 1 character, 1 fewer than its 2", "to 2 characters",
       "в поле «пол» 1 символ, на 1 меньше", "до 2 символов"},
      {2, 1, "the sex is 2 characters, 1 more than its 1", "exactly 1 character",
       "в поле «пол» 2 символа, на 1 больше", "ровно 1 символ"},
      {5, 11, "the sex is 5 characters, 6 fewer than its 11", "to 11 characters",
       "в поле «пол» 5 символов, на 6 меньше", "до 11 символов"},
      {21, 22, "the sex is 21 characters, 1 fewer than its 22", "to 22 characters",
       "в поле «пол» 21 символ, на 1 меньше", "до 22 символов"},
      {22, 21, "the sex is 22 characters, 1 more than its 21", "exactly 21 characters",
       "в поле «пол» 22 символа, на 1 больше", "ровно 21 символ"},
      {23, 21, "the sex is 23 characters, 2 more than its 21", "exactly 21 characters",
       "в поле «пол» 23 символа, на 2 больше", "ровно 21 символ"},
  };
  // Only the count and the capacity are given; the difference in the words is worked out from
  // them. 5 against 11 is too short, "6 fewer"; 23 against 21 is too long, "2 more".
  for (const Width& w : widths) {
    FindingFacts facts;
    facts.kind =
        w.count > w.capacity ? FindingKind::FIELD_TOO_LONG : FindingKind::FIELD_TOO_SHORT;
    facts.part = 1;
    facts.misread = 2;
    facts.count = w.count;
    facts.capacity = w.capacity;
    const std::string english = Told(EN, facts);
    const std::string russian = Told(RU, facts);
    EXPECT_TRUE(english.starts_with(w.english)) << english;
    EXPECT_TRUE(english.ends_with(w.english_end)) << english;
    EXPECT_TRUE(russian.starts_with(w.russian)) << russian;
    EXPECT_TRUE(russian.ends_with(w.russian_end)) << russian;
  }
}

// Every Russian text with a plural form, its noun after 1, 2, 5, 11 and 21
// (each fact rendered as "<name>", every number as the one given).
TEST_F(Words, EveryRussianPluralAgreesWithOneTwoFiveElevenAndTwentyOne) {
  struct Case {
    WordKey key;
    std::string_view forms[5];  // after 1, 2, 5, 11, 21
  };
  // Each form includes what follows the noun, a comma or the next word. Without it «символ» would
  // also be found at the start of «символа» and «символов», and a wrong ending would pass.
  const Case cases[] = {
      {FindingKind::LINE_ENDS_IN_FIELD,
       {"<count> символ из", "<count> символа из", "<count> символов из",
        "<count> символов из", "<count> символ из"}},
      {FindingKind::TOO_FEW_RECORDS,
       {"после <count> записи,", "после <count> записей,", "после <count> записей,",
        "после <count> записей,", "после <count> записи,"}},
      {Word::NAMES_FILES,
       {"<count> файл,", "<count> файла,", "<count> файлов,", "<count> файлов,",
        "<count> файл,"}},
      {Word::TABLE_VALUE_TOO_LONG,
       {"<count> символ,", "<count> символа,", "<count> символов,", "<count> символов,",
        "<count> символ,"}},
      {Word::TABLE_MARKS_IN_ONE_CELL,
       {"<count> оценка,", "<count> оценки,", "<count> оценок,", "<count> оценок,",
        "<count> оценка,"}},
      {Word::TABLE_CELL_COUNT,
       {"<count> ячейка,", "<count> ячейки,", "<count> ячеек,", "<count> ячеек,",
        "<count> ячейка,"}},
  };
  // In the order of Case::forms, which is read with the same index. 11 repeats the form of 5, and
  // 21 that of 1.
  constexpr std::uint64_t NUMBERS[] = {1, 2, 5, 11, 21};
  UseLanguage(RU);
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < std::size(NUMBERS); ++i) {
      const std::string text = Rendered(RUSSIAN.texts[c.key.index].text, NUMBERS[i]);
      EXPECT_NE(text.find(c.forms[i]), std::string::npos) << NUMBERS[i] << ": " << text;
    }
  }
}

TEST_F(Words, TheNoteOnFindingsLeftOutAgrees) {
  struct Case {
    std::uint64_t count;
    std::string_view english;
    std::string_view russian;
  };
  // In Russian the verb changes with the noun: «не показаны» after 2, «не показано» after the
  // other numbers here.
  const Case cases[] = {
      {1, "1 more findings are not shown", "ещё 1 замечание не показано"},
      {2, "2 more findings are not shown", "ещё 2 замечания не показаны"},
      {5, "5 more findings are not shown", "ещё 5 замечаний не показано"},
      {11, "11 more findings are not shown", "ещё 11 замечаний не показано"},
      {21, "21 more findings are not shown", "ещё 21 замечание не показано"},
  };
  for (const Case& c : cases) {
    for (const std::size_t language : {EN, RU}) {
      UseLanguage(language);
      LineText line;
      // A real fact is passed here, not a NamedFilling, so the digits themselves are in the line
      // and all of it can be compared.
      AppendWords(line, Word::FINDINGS_LEFT_OUT, {Number("count", c.count)});
      EXPECT_EQ(std::string_view(line.text, line.length),
                language == EN ? c.english : c.russian);
    }
  }
}

TEST_F(Words, TheHelpTheVersionAndARefusalAreInTheReadersLanguage) {
  struct Case {
    std::size_t language;
    std::string_view first_line;
    std::string_view last_line;
    std::string_view refusal;
    std::string_view version_terms;  // after the name and the copyright
  };
  const Case cases[] = {
      {EN, "Usage: student-report [--help | --version]\n",
       "statuses are in the manual: man student-report.\n",
       "student-report: unrecognized option '--bad'\n"
       "Try 'student-report --help' for more information.\n",
       "\nLicense MIT: <https://opensource.org/licenses/MIT>\nThis is free software"},
      {RU, "Использование: student-report [--help | --version]\n",
       "и коды завершения описаны в руководстве: man student-report.\n",
       "student-report: нераспознанный параметр «--bad»\n"
       "По команде «student-report --help» можно получить дополнительную информацию.\n",
       "\nЛицензия MIT: <https://opensource.org/licenses/MIT>\nЭто свободная программа"},
  };
  for (const Case& c : cases) {
    UseLanguage(c.language);
    test_support::MemoryOutput output;
    test_support::MemoryErrors errors;
    EXPECT_EQ(AnswerCommandLine({Request::HELP}, output, errors), EXIT_COMPLETE);
    EXPECT_TRUE(output.text.starts_with(c.first_line)) << output.text;
    EXPECT_TRUE(output.text.ends_with(c.last_line)) << output.text;
    // The full stop keeps the status from matching the beginning of a longer number.
    const std::string status = std::to_string(EXIT_USAGE) + ".";
    EXPECT_NE(output.text.find((c.language == EN ? "status " : "с кодом ") + status),
              std::string::npos);
    // The program's name counts as an argument, hence the 2 passed with this array.
    const char* const argv[] = {"student-report", "--bad"};
    test_support::MemoryOutput none;
    EXPECT_EQ(AnswerCommandLine(ReadCommandLine(2, argv), none, errors), EXIT_USAGE);
    // The help was answered with the same errors object, so an exact match also shows that it
    // wrote nothing there.
    EXPECT_EQ(errors.text, c.refusal);
    test_support::MemoryOutput version;
    EXPECT_EQ(AnswerCommandLine({Request::VERSION}, version, errors), EXIT_COMPLETE);
    // The name, the version and the copyright read the same in any language.
    EXPECT_TRUE(version.text.starts_with("student-report ")) << version.text;
    EXPECT_NE(version.text.find("\nCopyright "), std::string::npos) << version.text;
    EXPECT_NE(version.text.find(c.version_terms), std::string::npos) << version.text;
  }
}

TEST_F(Words, SingleByteSetsTakeTheLettersTheyHave) {
  struct Case {
    WordsSet set;
    std::string_view bytes;
  };
  // "ошибка", then «пол» with the quotes each set has, and a file's name
  // as it came.
  const Case cases[] = {
      {WordsSet::KOI8R, "\xCF\xDB\xC9\xC2\xCB\xC1 \"\xD0\xCF\xCC\" \xE9.txt"},
      {WordsSet::WINDOWS_1251, "\xEE\xF8\xE8\xE1\xEA\xE0 \xAB\xEF\xEE\xEB\xBB \xE9.txt"},
      {WordsSet::UTF8, "ошибка «пол» \xE9.txt"},
  };
  // The expected bytes differ in the quotes too: KOI8-R has no « and », so plain ones stand in,
  // while Windows-1251 has them as AB and BB.
  for (const Case& c : cases) {
    UseLanguage(RU, c.set);
    LineText line;
    AppendWords(line, Word::LABEL_ERROR);
    line.Append(" ");
    AppendWords(line, Word::PART_SEX);
    line.Append(" ");
    // A file's name is the user's own bytes and is not converted: E9 comes out as E9 in all three
    // sets, even in UTF-8, where that byte alone is not a character.
    AppendText(line, "{file}", Facts{Users("file", "\xE9.txt")});
    EXPECT_EQ(std::string_view(line.text, line.length), c.bytes);
  }
  // English stays as it is in any set.
  UseLanguage(EN, WordsSet::KOI8R);
  LineText line;
  AppendWords(line, Word::LABEL_ERROR);
  // These letters are ASCII, which has the same bytes in KOI8-R as in UTF-8.
  EXPECT_EQ(std::string_view(line.text, line.length), "error");
}

}  // namespace
}  // namespace report
