// The program's own words, in the reader's language: every text it adds of
// its own (the findings of the check, the refusals of the conversion and of
// the command line, the help, the words on a failure) is a key here, and
// each language has a table of them (words_en.h, words_ru.h) with the same
// keys and the same placeholders; words.cc holds the list of languages and
// checks the tables against English's as it compiles.
//
// A text's placeholders name facts in braces: "{count}" is filled in by the
// caller, and "{count:record|records}" is the plural form that agrees with
// the number `count` stands for, in as many forms as the language has.
//
// The language is asked of the platform (process.h) when the first word is
// written, not before: a run that writes none of its own words never asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "line_text.h"
#include "platform/words_set.h"

namespace report {

// The check's kinds of finding (check_finding.h) have their words first,
// in their own order.
enum class FindingKind : std::uint8_t;

// The texts besides the findings'.
enum class Word : std::uint16_t {
  // The facts of a finding.
  PART_NAME,  // a field's words, as record_layout.h's table gives them
  PART_SEX,
  PART_SCHOOL,
  PART_RESIDENCE,
  PART_SCHOLARSHIP,
  PART_BIRTH_DATE,
  PART_MARK,
  PART_ENTRY_POINTS,
  NAMED_NAME,
  NAMED_SEX,
  NAMED_SCHOOL,
  NAMED_RESIDENCE,
  NAMED_SCHOLARSHIP,
  NAMED_BIRTH_DATE,
  NAMED_MARK,
  NAMED_ENTRY_POINTS,
  NAMED_ALL_MARKS,
  CONVERT_DOES,
  QUOTED,  // bytes of a roster, quoted as the language quotes
  // How a finding, a refusal or a note is labelled after its place.
  LABEL_ERROR,
  LABEL_WARNING,
  LABEL_NOTE,
  FINDINGS_LEFT_OUT,
  // The character sets, in charsets.h's order, and what else a file is.
  CHARSET_CP866,
  CHARSET_UTF8,
  CHARSET_UTF16LE,
  CHARSET_UTF16BE,
  CHARSET_UTF32LE,
  CHARSET_UTF32BE,
  CHARSET_WINDOWS_1251,
  CHARSET_KOI8R,
  CHARSET_KOI8U,
  CHARSET_CP1125,
  CHARSET_MAC_CYRILLIC,
  OTHER_SINGLE_BYTE_SET,
  NO_TEXT,
  FILE_PNG,
  FILE_JPEG,
  FILE_GIF,
  FILE_PDF,
  FILE_ZIP,
  FILE_OLD_OFFICE,
  FILE_RTF,
  FILE_PROGRAM,
  FILE_GZIP,
  FILE_RAR,
  FILE_7ZIP,
  // What the help names on each platform (process.h's PlatformKind order).
  MANUAL_POSIX,
  MANUAL_WINDOWS,
  MANUAL_WEB,
  ADVICE_POSIX,
  ADVICE_WINDOWS,
  ADVICE_WEB,
  // The words on a failure.
  CANNOT_OPEN,
  CANNOT_READ,
  CANNOT_WRITE,
  CANNOT_READ_RECORD,
  BAD_MARK,
  CANNOT_WRITE_REPORT,
  CANNOT_WRITE_FINDINGS,
  CANNOT_WRITE_REFUSAL,
  CANNOT_WRITE_REFUSALS,
  CANNOT_WRITE_HELP,
  CANNOT_WRITE_VERSION,
  RUN_NOT_TEXT,
  RUN_LOOKS_LIKE,
  RUN_CHECK_TELLS_MORE,
  RUN_STOPPED,
  RUN_LOOKED_IN,
  DONE_PRESS_A_KEY,
  NO_ROSTER_IN_FOLDER,
  // The command line's refusals, as GNU programs say them, and the help,
  // BAD_OPERANDS to VERSION_TERMS: a build with no command line carries
  // them empty (words.cc).
  BAD_OPERANDS,
  AMBIGUOUS_OPTION,
  AMBIGUOUS_POSSIBILITY,
  BAD_CHARSET,
  VALID_CHARSETS,
  MISSING_ARGUMENT,
  CONVERT_ONLY,
  INVALID_LETTER,
  UNRECOGNIZED_OPTION,
  TRY_HELP,
  HELP,
  VERSION_TERMS,  // --version's lines after the name and the copyright
  // The conversion's refusals.
  CONVERTED_TOO_LARGE,
  NO_CP866_FORM,
  LOOK_ALIKE_REMOVE,
  LOOK_ALIKE_WRITE,
  LETTER_WRITE,
  ACCENT,
  LONE_CR,
  NOT_UTF8,
  HALF_UTF16_AT_END,
  HALF_UTF16,
  PART_UTF32_AT_END,
  NOT_UTF32,
  NOT_IN_SET,
  READ_AS,
  OR,
  NOT_WRITTEN_UNCONVERTED,
  NOT_WRITTEN_ERRORS,
  SOURCE_NOT_TEXT,
  SOURCE_NOT_TEXT_BUT,
  SOURCE_OTHER_SINGLE_BYTE,
  SOURCE_ONE_OF_TWO,
  SOURCE_TOO_LARGE,
  ONLY_NOTES,
  TARGET_NOT_REGULAR,
  FINDINGS_LOST,
  NAMES_FILES,
  MISREAD_PAIRS,
  // Characters with no code page 866 form, and what to write instead.
  ZERO_WIDTH_SPACE,
  ZERO_WIDTH_NON_JOINER,
  ZERO_WIDTH_JOINER,
  WORD_JOINER,
  SOFT_HYPHEN,
  INNER_BYTE_ORDER_MARK,
  EN_SPACE,
  EM_SPACE,
  FIGURE_SPACE,
  THIN_SPACE,
  NARROW_NO_BREAK_SPACE,
  CURLY_QUOTE,
  LOW_CURLY_QUOTE,
  ANGLE_QUOTE,
  CURLY_APOSTROPHE,
  HYPHEN,
  NO_BREAK_HYPHEN,
  FIGURE_DASH,
  EN_DASH,
  EM_DASH,
  MINUS_SIGN,
  ELLIPSIS,
  UKRAINIAN_I,
  UKRAINIAN_CAPITAL_I,
  UKRAINIAN_GHE,
  UKRAINIAN_CAPITAL_GHE,
  INSTEAD_BLANK,
  INSTEAD_QUOTE,
  INSTEAD_APOSTROPHE,
  INSTEAD_HYPHEN,
  INSTEAD_DOTS,
  INSTEAD_LATIN_I,
  INSTEAD_LATIN_CAPITAL_I,
  INSTEAD_GHE,
  INSTEAD_CAPITAL_GHE,
  TABLE_COLUMN,
  TABLE_COLUMN_OF,
  TABLE_VALUE_TOO_LONG,
  TABLE_NOT_A_NUMBER,
  TABLE_MARK_EMPTY,
  TABLE_MARKS_IN_ONE_CELL,
  TABLE_MARK_IN_ONE_CELL_NOT_A_NUMBER,
  TABLE_CELL_COUNT,
  TABLE_FIFTH_STUDENT,
  TABLE_NO_STUDENT,
  TABLE_LINE_END_IN_VALUE,
  TABLE_QUOTE_NEVER_CLOSED,
  // The page's form.
  FORM_STUDENT_EMPTY,
  NONE,
};

// What fills the placeholders of a text.
class Filling {
 public:
  // Appends the fact `name` stands for.
  virtual void Fill(LineText& text, std::string_view name) const = 0;
  // The number `name` stands for, which a plural form agrees with.
  virtual std::uint64_t Number(std::string_view name) const = 0;
  // The fact's bytes stay as they are whatever set the words are written
  // in: the user's own (a file's name, a word of the command line), or
  // words already written in the reader's set.
  virtual bool Kept(std::string_view /*name*/) const { return false; }

 protected:
  ~Filling() = default;
};

// One fact for Facts: a number, the program's words as a table has them,
// the program's words already written (by AppendWords), or a word of the
// user's own.
struct Fact {
  enum class Kind : std::uint8_t { NUMBER, WORDS, WRITTEN, USERS };
  std::string_view name;
  Kind kind = Kind::WORDS;
  std::string_view words;
  std::uint64_t number = 0;
};
constexpr Fact Number(std::string_view name, std::uint64_t number) {
  return {name, Fact::Kind::NUMBER, {}, number};
}
constexpr Fact Words(std::string_view name, std::string_view words) {
  return {name, Fact::Kind::WORDS, words, 0};
}
constexpr Fact Words(std::string_view name, std::span<const char> words) {
  return {name, Fact::Kind::WORDS, {words.data(), words.size()}, 0};
}
constexpr Fact Written(std::string_view name, std::span<const char> words) {
  return {name, Fact::Kind::WRITTEN, {words.data(), words.size()}, 0};
}
constexpr Fact Users(std::string_view name, std::string_view words) {
  return {name, Fact::Kind::USERS, words, 0};
}

// A few facts given by name, for the texts that need no more.
class Facts final : public Filling {
 public:
  Facts(std::initializer_list<Fact> facts) : facts_(facts) {}
  void Fill(LineText& text, std::string_view name) const override;
  std::uint64_t Number(std::string_view name) const override;
  bool Kept(std::string_view name) const override;

 private:
  const Fact* Find(std::string_view name) const;
  std::initializer_list<Fact> facts_;
};

// Appends the text of `word` in the reader's language, its placeholders
// filled in.
void AppendWords(LineText& text, Word word, const Filling& filling);
void AppendWords(LineText& text, Word word, std::initializer_list<Fact> facts = {});
void AppendWords(LineText& text, FindingKind kind, const Filling& filling);

// Code page 866 bytes from a file, as LineText::AppendFound gives them, in
// the language's quotes.
void AppendQuotedFound(LineText& text, std::span<const std::uint8_t> bytes);

// Whether `name` is a placeholder for one of the program's own numbers (the
// largest roster, the marks' range, an exit status, a row's cells), which the words fill
// in themselves; `number` is then the number.
bool IsOwnNumber(std::string_view name, std::uint32_t& number);

// The text of `word` as the table has it, placeholders and all.
std::string_view TextOf(Word word);

// Appends a text that holds placeholders, in the reader's language.
void AppendText(LineText& text, std::string_view words, const Filling& filling);

// The languages the program has words in, by their codes ("en", "ru"),
// English first; and the one the reader reads, asked of the platform once.
std::size_t LanguageCount();
std::string_view LanguageCode(std::size_t language);
// Chooses the language by its place in the list, and the character set
// its words are written in, instead of what the platform says: for the
// tests, which read the words of each.
void UseLanguage(std::size_t language, WordsSet set = WordsSet::UTF8);

}  // namespace report
