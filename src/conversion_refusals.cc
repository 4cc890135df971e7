/*
 * Words the reasons why a source does not convert, and ends a conversion that is refused.
 * StartRefusal opens a line with the place and the error label, and the Append functions add the
 * reason to a line they are given. The functions that return an exit status first write or
 * complete the refusals on standard output, then say on standard error that the target was not
 * written, then report on the outcome of the first write. They return EXIT_CHECK_TROUBLE whatever
 * that outcome was.
 */
#include "conversion_refusals.h"

#include "exit_status.h"
#include "failure_line.h"
#include "roster_check.h"
#include "words.h"

namespace report {
namespace {

// In a conversion only a mark further inside the text gets this far: LineConversion::Character
// drops one that is the first character.
constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

// Characters that look like others, or like nothing, and have no code page
// 866 form: named in words, with what to write instead.
struct LookAlike {  // NOLINT(clang-analyzer-optin.performance.Padding): a table
  char32_t character;
  Word words;
  Word instead;  // NONE: remove it
};
// Letters of other languages, named before their U+ numbers: "the
// Ukrainian letter і (U+0456)".
constexpr LookAlike LETTERS[] = {
    {U'і', Word::UKRAINIAN_I, Word::INSTEAD_LATIN_I},
    {U'І', Word::UKRAINIAN_CAPITAL_I, Word::INSTEAD_LATIN_CAPITAL_I},
    {U'ґ', Word::UKRAINIAN_GHE, Word::INSTEAD_GHE},
    {U'Ґ', Word::UKRAINIAN_CAPITAL_GHE, Word::INSTEAD_CAPITAL_GHE},
};
// A character belongs in one of the two tables only: found in both, it would take its words from
// this one but still be worded as a letter.
constexpr LookAlike LOOK_ALIKES[] = {
    {0x200B, Word::ZERO_WIDTH_SPACE, Word::NONE},
    {0x200C, Word::ZERO_WIDTH_NON_JOINER, Word::NONE},
    {0x200D, Word::ZERO_WIDTH_JOINER, Word::NONE},
    {0x2060, Word::WORD_JOINER, Word::NONE},
    {0x00AD, Word::SOFT_HYPHEN, Word::NONE},
    {BYTE_ORDER_MARK, Word::INNER_BYTE_ORDER_MARK, Word::NONE},
    {0x2002, Word::EN_SPACE, Word::INSTEAD_BLANK},
    {0x2003, Word::EM_SPACE, Word::INSTEAD_BLANK},
    {0x2007, Word::FIGURE_SPACE, Word::INSTEAD_BLANK},
    {0x2009, Word::THIN_SPACE, Word::INSTEAD_BLANK},
    {0x202F, Word::NARROW_NO_BREAK_SPACE, Word::INSTEAD_BLANK},
    {0x201C, Word::CURLY_QUOTE, Word::INSTEAD_QUOTE},
    {0x201D, Word::CURLY_QUOTE, Word::INSTEAD_QUOTE},
    {0x201E, Word::LOW_CURLY_QUOTE, Word::INSTEAD_QUOTE},
    {0x00AB, Word::ANGLE_QUOTE, Word::INSTEAD_QUOTE},
    {0x00BB, Word::ANGLE_QUOTE, Word::INSTEAD_QUOTE},
    {0x2018, Word::CURLY_APOSTROPHE, Word::INSTEAD_APOSTROPHE},
    {0x2019, Word::CURLY_APOSTROPHE, Word::INSTEAD_APOSTROPHE},
    {0x2010, Word::HYPHEN, Word::INSTEAD_HYPHEN},
    {0x2011, Word::NO_BREAK_HYPHEN, Word::INSTEAD_HYPHEN},
    {0x2012, Word::FIGURE_DASH, Word::INSTEAD_HYPHEN},
    {0x2013, Word::EN_DASH, Word::INSTEAD_HYPHEN},
    {0x2014, Word::EM_DASH, Word::INSTEAD_HYPHEN},
    {0x2212, Word::MINUS_SIGN, Word::INSTEAD_HYPHEN},
    {0x2026, Word::ELLIPSIS, Word::INSTEAD_DOTS},
};

// Four digits at least, as U+ names are written.
LineText CodeOf(char32_t character) {
  LineText code;
  code.AppendHex(character, 4);
  return code;
}

}  // namespace

// Returns the same line it was given, so that the call can stand as the first argument of the
// function that adds the reason.
LineText& StartRefusal(LineText& line, std::string_view source, FilePlace at) {
  line.AppendPlace(source, at);
  line.Append(": ");
  AppendWords(line, Word::LABEL_ERROR);
  line.Append(": ");
  return line;
}

// Picks the sentence by where the character is found. U+0456 is in LETTERS and gets LETTER_WRITE;
// U+2013 is a look-alike with a replacement and gets LOOK_ALIKE_WRITE; U+200B has none and gets
// LOOK_ALIKE_REMOVE; a character in neither table, such as U+4E2D, is named by its code alone.
void AppendNoCp866Form(LineText& line, char32_t character) {
  const LineText code = CodeOf(character);
  const LookAlike* look = nullptr;
  bool letter = false;
  for (const LookAlike& other : LETTERS) {
    if (other.character != character) continue;
    look = &other;
    letter = true;
  }
  for (const LookAlike& sign : LOOK_ALIKES)
    if (sign.character == character) look = &sign;
  if (look == nullptr) {
    AppendWords(line, Word::NO_CP866_FORM, {Words("code", code.view())});
    return;
  }
  // The final AppendWords takes views of code, words and instead, so all three have to live until
  // it returns. For a character to be removed, instead stays empty.
  LineText words;
  AppendWords(words, look->words);
  LineText instead;
  if (look->instead != Word::NONE) AppendWords(instead, look->instead);
  Word says = Word::LOOK_ALIKE_WRITE;
  if (letter) {
    says = Word::LETTER_WRITE;
  } else if (look->instead == Word::NONE) {
    says = Word::LOOK_ALIKE_REMOVE;
  }
  AppendWords(line, says,
              {Words("code", code.view()), Written("character", words.view()),
               Written("instead", instead.view())});
}

void AppendLoneAccent(LineText& line, char32_t mark) {
  const LineText code = CodeOf(mark);
  AppendWords(line, Word::ACCENT, {Words("code", code.view())});
}

// The bytes must not be empty, since the first one is read at once. Only that one is named, even
// when the sequence refused is longer.
void AppendNotACharacter(LineText& line, std::span<const std::uint8_t> bytes,
                         Charset charset) {
  LineText byte;
  byte.AppendHex(bytes[0], 2);  // whatever it is: it is not text
  // Stands for the sets whose form has no case below.
  Word words = Word::NOT_IN_SET;
  switch (CharsetOf(charset).form) {
    case CharsetForm::UTF8:
      words = Word::NOT_UTF8;
      break;
    case CharsetForm::UTF32:
      // A UTF-32 character takes four bytes, so fewer means that the file ends inside one: a file
      // of 10 bytes leaves 2 after two whole characters.
      words = bytes.size() < 4 ? Word::PART_UTF32_AT_END : Word::NOT_UTF32;
      break;
    case CharsetForm::UTF16:
      // A single byte is the odd one at the end of the file; a full two-byte unit that is no
      // character is one half of a surrogate pair without the other.
      words = bytes.size() < 2 ? Word::HALF_UTF16_AT_END : Word::HALF_UTF16;
      break;
    default:
      break;
  }
  AppendWords(line, words,
              {Words("byte", byte.view()), Words("charset", CharsetName(charset))});
}

// Returns true when the guess rules the conversion out and its reason has been added; for any
// other guess it returns false and leaves the line as it was, so a caller has to look at the
// result before writing the line.
bool AppendGuessRefusal(LineText& line, const EncodingGuess& guess) {
  switch (guess.encoding) {
    case RosterEncoding::NOT_TEXT:
      if (guess.file_kind == Word::NONE) {
        AppendWords(line, Word::SOURCE_NOT_TEXT);
      } else {
        AppendWords(line, Word::SOURCE_NOT_TEXT_BUT,
                    {Words("file_kind", TextOf(guess.file_kind))});
      }
      return true;
    case RosterEncoding::OTHER_SINGLE_BYTE:
      AppendWords(line, Word::SOURCE_OTHER_SINGLE_BYTE);
      return true;
    case RosterEncoding::ONE_OF_TWO:
      // Both sets are given in two forms, the words that describe them and their names, as the
      // sentence has a separate place for each.
      AppendWords(line, Word::SOURCE_ONE_OF_TWO,
                  {Words("charset", CharsetWords(guess.charset)),
                   Words("rival", CharsetWords(guess.rival)),
                   Words("from", CharsetName(guess.charset)),
                   Words("rival_from", CharsetName(guess.rival))});
      return true;
    default:
      return false;
  }
}

void TellNotWritten(StandardError& errors, const char* target, const char* source,
                    Word why) {
  LineText what;
  AppendWords(what, why, {Users("target", target), Users("source", source)});
  WriteFailureLine(errors, what.view(), 0);
}

int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, std::span<const char> words, FilePlace at) {
  LineText line;
  StartRefusal(line, std::string_view(source), at).Append(words);
  // The outcome is kept and not acted on yet, so the line about the target is still told when
  // standard output fails.
  const IoOutcome shown = output.WriteLine(line.view());
  TellNotWritten(errors, target, source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLostWrite(errors, Word::CANNOT_WRITE_REFUSAL, shown);
  return EXIT_CHECK_TROUBLE;
}

// For a reason that concerns the source as a whole: no place is passed, so the default of the
// declaration stands.
int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, Word word) {
  LineText line;
  AppendWords(line, word);
  return RefuseWhole(output, errors, source, target, line.view());
}

// Unlike a refusal of the whole source, this one points at the place where the misreading was
// found.
int RefuseMisread(StandardOutput& output, StandardError& errors, const char* source,
                  const char* target, const Misreading& misread) {
  LineText words;
  DescribeMisreading(misread, words);
  return RefuseWhole(output, errors, source, target, words.view(), misread.place);
}

// The refusals themselves were already written during the conversion by LineConversion::Refuse;
// this adds what comes after them. refusals is the full count, shown or not, and lost the first
// write that failed, if one did.
int EndRefused(StandardOutput& output, StandardError& errors, const char* source,
               const char* target, std::size_t refusals, IoOutcome lost) {
  // If MAX_FINDINGS were 20, 23 refusals would give a note of 3 left out, and exactly 20 no note.
  // After a lost write the note is skipped, which also keeps the first failure as the one
  // reported.
  if (lost.ok() && refusals > MAX_FINDINGS)
    lost = WriteLeftOutNote(output, source, refusals - MAX_FINDINGS);
  TellNotWritten(errors, target, source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLostWrite(errors, Word::CANNOT_WRITE_REFUSALS, lost);
  return EXIT_CHECK_TROUBLE;
}

// Here the refusals were collected and not yet shown, so they are all written now, before standard
// error is told about the target.
int EndTableRefused(StandardOutput& output, StandardError& errors, const char* source,
                    const char* target, const RosterFindings& refusals) {
  const IoOutcome shown = WriteFindings(output, source, refusals);
  TellNotWritten(errors, target, source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLostWrite(errors, Word::CANNOT_WRITE_REFUSALS, shown);
  return EXIT_CHECK_TROUBLE;
}

}  // namespace report
