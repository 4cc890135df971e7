#include "roster_conversion.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "check_sites.h"
#include "failure_line.h"
#include "line_text.h"
#include "misreading.h"
#include "platform/cp866_glyphs.h"
#include "roster_check.h"
#include "roster_encoding.h"
#include "roster_file.h"
#include "roster_table.h"
#include "text_source.h"
#include "words.h"

namespace report {
namespace {

constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

// Letters that editors may keep as a base letter and a combining mark,
// which code page 866 has composed.
struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composed;
};
constexpr char32_t BREVE = 0x0306;
constexpr char32_t DIAERESIS = 0x0308;
constexpr Composition COMPOSITIONS[] = {
    {U'и', BREVE, U'й'},     {U'И', BREVE, U'Й'},     {U'е', DIAERESIS, U'ё'},
    {U'Е', DIAERESIS, U'Ё'}, {U'у', BREVE, U'ў'},     {U'У', BREVE, U'Ў'},
    {U'і', DIAERESIS, U'ї'}, {U'І', DIAERESIS, U'Ї'},
};

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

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

struct Conversion {
  Conversion(const char* name, Charset from, std::span<std::uint8_t> into,
             StandardOutput& to)
      : source(name), charset(from), converted(into), output(to) {}

  const char* source;
  Charset charset;
  std::span<std::uint8_t> converted;
  StandardOutput& output;
  // Only counts lines, to find the source line of a line written
  // (SourceLineOf): nothing is written or refused.
  bool counting_lines = false;
  std::uint32_t wanted_line = 0;
  std::uint32_t found_line = 0;

  std::size_t length = 0;    // of `converted`
  std::size_t refusals = 0;  // the first MAX_FINDINGS are shown, the rest counted
  bool too_large = false;
  IoOutcome lost;                // the write of a refusal that failed, if one did
  bool lines_end_in_cr = false;  // CR alone ends the lines: the file has no LF
  std::uint32_t lines_written = 0;
  std::uint32_t last_source_line = 0;  // of the last line written
  // Where the next character stands in the source: the column in characters.
  FilePlace place;
  bool at_line_start = true;
  bool in_note = false;  // a line of notes, left out
  bool first_character = true;
  std::size_t pending_crs = 0;  // CRs, waiting to see whether an LF follows
  FilePlace cr_place;
  // The last character, kept until the next shows whether it is a base
  // letter whose accent follows.
  bool holding = false;
  char32_t held = 0;
  FilePlace held_place;

  LineText& Refusal(FilePlace at, LineText& line) const {
    line.AppendPlace(std::string_view(source), at);
    line.Append(": ");
    AppendWords(line, Word::LABEL_ERROR);
    line.Append(": ");
    return line;
  }
  void Refuse(const LineText& line) {
    if (counting_lines) return;
    if (refusals++ < MAX_FINDINGS && lost.ok()) lost = output.WriteLine(line.view());
  }

  void Emit(std::uint8_t byte) {
    if (counting_lines) return;
    if (length == converted.size()) {
      if (!too_large) {
        LineText line;
        AppendWords(Refusal(place, line), Word::CONVERTED_TOO_LARGE);
        Refuse(line);
      }
      too_large = true;
      return;
    }
    converted[length++] = byte;
  }

  void EndLine() {
    Release();
    if (!in_note) {
      Emit(CR);
      Emit(LF);
      ++lines_written;
      last_source_line = place.line;
      if (counting_lines && lines_written == wanted_line) found_line = place.line;
    }
    ++place.line;
    place.column = 1;
    at_line_start = true;
    in_note = false;
  }

  // The character held is written: it has no accent to take.
  void Release() {
    if (!holding) return;
    holding = false;
    const int byte = Cp866ByteOf(held);
    if (byte >= 0) {
      Emit(static_cast<std::uint8_t>(byte));
      return;
    }
    RefuseCharacter(held, held_place);
  }

  void RefuseCharacter(char32_t character, FilePlace at) {
    LineText line;
    Refusal(at, line);
    LineText code;
    code.AppendHex(character, 4);  // four digits at least, as U+ names are written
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
      Refuse(line);
      return;
    }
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
    Refuse(line);
  }

  void Accent(char32_t mark, FilePlace at) {
    if (holding) {
      for (const Composition& c : COMPOSITIONS) {
        if (c.base == held && c.mark == mark) {
          held = c.composed;
          return;
        }
      }
    }
    LineText line;
    LineText code;
    code.AppendHex(mark, 4);
    AppendWords(Refusal(holding ? held_place : at, line), Word::ACCENT,
                {Words("code", code.view())});
    Refuse(line);
  }

  void Character(char32_t character, FilePlace at) {
    const bool first = first_character;
    first_character = false;
    if (character == BYTE_ORDER_MARK && first) return;
    if (pending_crs > 0 && character != CR) {
      const bool line_end = character == LF;
      if (!line_end) RefuseLoneCr();
      pending_crs = 0;
      if (line_end) {
        EndLine();
        return;
      }
    }
    if (character == CR) {
      if (lines_end_in_cr) {
        EndLine();
        return;
      }
      if (pending_crs++ == 0) cr_place = at;
      return;
    }
    if (character == LF) {
      EndLine();
      return;
    }
    if (at_line_start && character == '#') in_note = true;
    at_line_start = false;
    if (in_note) return;
    if (IsCombiningMark(character)) {
      Accent(character, at);
      return;
    }
    ++place.column;
    Release();
    holding = true;
    held = character;
    held_place = at;
  }

  void RefuseLoneCr() {
    LineText line;
    AppendWords(Refusal(cr_place, line), Word::LONE_CR);
    Refuse(line);
  }

  void NotACharacter(std::span<const std::uint8_t> bytes, FilePlace at) {
    LineText line;
    LineText byte;
    byte.AppendHex(bytes[0], 2);  // whatever it is: it is not text
    Word words = Word::NOT_IN_SET;
    switch (CharsetOf(charset).form) {
      case CharsetForm::UTF8:
        words = Word::NOT_UTF8;
        break;
      case CharsetForm::UTF32:
        words = bytes.size() < 4 ? Word::PART_UTF32_AT_END : Word::NOT_UTF32;
        break;
      case CharsetForm::UTF16:
        words = bytes.size() < 2 ? Word::HALF_UTF16_AT_END : Word::HALF_UTF16;
        break;
      default:
        break;
    }
    AppendWords(Refusal(at, line), words,
                {Words("byte", byte.view()), Words("charset", CharsetName(charset))});
    Refuse(line);
  }

  void Convert(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size() && !too_large;) {
      const CharacterStep next = DecodeCharacter(bytes.subspan(i), charset);
      if (next.valid) {
        Character(next.character, place);
      } else if (!in_note) {
        Release();
        NotACharacter(bytes.subspan(i, next.size), place);
        ++place.column;
        at_line_start = false;
      }
      i += next.size;
    }
    if (pending_crs > 0) {
      pending_crs = 0;
      RefuseLoneCr();
    }
    if (!at_line_start) EndLine();
    Release();
  }
};

// Whether any CR of the file is followed by an LF: if none is, the lines end
// in CR alone, as old editors saved them, and the run reads them so.
bool HasLf(std::span<const std::uint8_t> bytes, Charset charset) {
  for (std::size_t i = 0; i < bytes.size();) {
    const CharacterStep next = DecodeCharacter(bytes.subspan(i), charset);
    if (next.valid && next.character == LF) return true;
    i += next.size;
  }
  return false;
}

// The source line that line `line` of the roster made comes from.
std::uint32_t SourceLineOf(std::uint32_t line, std::span<const std::uint8_t> bytes,
                           const Conversion& made) {
  Conversion counting(made.source, made.charset, {}, made.output);
  counting.counting_lines = true;
  counting.lines_end_in_cr = made.lines_end_in_cr;
  counting.wanted_line = line;
  counting.Convert(bytes);
  if (counting.found_line != 0) return counting.found_line;
  // Past the last line written: the lines that would follow it.
  return made.last_source_line + (line - made.lines_written);
}

// The set a guess read, told as a note: the guess is sure, or the source
// is refused, so it is no finding, and the status stays that of the roster.
IoOutcome WriteReadAs(StandardOutput& output, const char* source, Charset charset) {
  LineText line;
  line.AppendArgument(source);
  line.Append(": ");
  AppendWords(line, Word::LABEL_NOTE);
  line.Append(": ");
  // The other sets the guess weighs, by the names --from takes first.
  LineText names;
  std::size_t others = 0;
  for (const CharsetEntry& entry : Charsets())
    others += entry.guessed && entry.charset != charset ? 1 : 0;
  for (const CharsetEntry& entry : Charsets()) {
    if (!entry.guessed || entry.charset == charset) continue;
    if (others == 1) {
      AppendWords(names, Word::OR);
    } else {
      names.Append(" ");
    }
    names.Append(entry.names[0]);
    if (--others > 1) names.Append(",");
  }
  AppendWords(line, Word::READ_AS,
              {Words("charset", CharsetWords(charset)), Written("names", names.view())});
  return output.WriteLine(line.view());
}

bool HasHighBytes(std::span<const std::uint8_t> bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](std::uint8_t byte) { return byte >= 0x80; });
}

// A line for standard output that was lost, told as every writer tells it.
void TellLost(StandardError& errors, Word what, const IoOutcome& lost) {
  TellLostWrite(errors, what, lost);
}

void NotWritten(StandardError& errors, const char* target, const char* source, Word why) {
  LineText what;
  AppendWords(what, why, {Users("target", target), Users("source", source)});
  WriteFailureLine(errors, what.view(), 0);
}

// Refuses the source as a whole, at `at`, in `words` already written.
int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, std::span<const char> words, FilePlace at = {1, 1}) {
  LineText line;
  line.AppendPlace(std::string_view(source), at);
  line.Append(": ");
  AppendWords(line, Word::LABEL_ERROR);
  line.Append(": ");
  line.Append(words);
  const IoOutcome shown = output.WriteLine(line.view());
  NotWritten(errors, target, source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLost(errors, Word::CANNOT_WRITE_REFUSAL, shown);
  return EXIT_CHECK_TROUBLE;
}

int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, Word words) {
  LineText line;
  AppendWords(line, words);
  return RefuseWhole(output, errors, source, target, line.view());
}

// The source without UTF-8's mark before text in a single-byte set, which an
// editor added. A byte order mark in any of the sets that have one is the
// first character, U+FEFF, which the conversion drops.
std::span<const std::uint8_t> TextToConvert(std::span<const std::uint8_t> bytes,
                                            Charset charset) {
  if (IsSingleByte(charset) && BeginsWithUtf8Mark(bytes))
    return bytes.subspan(UTF8_MARK_SIZE);
  return bytes;
}

// A source that a wrong reading made is refused once, where it shows first.
int RefuseMisread(StandardOutput& output, StandardError& errors, const char* source,
                  const char* target, const Misreading& misread) {
  LineText words;
  DescribeMisreading(misread, words);
  return RefuseWhole(output, errors, source, target, words.view(), misread.place);
}

// The character set to read the source in: the one named, or the one its
// bytes show; false, with the refusal written, when there is none.
bool ChooseCharset(std::span<const std::uint8_t> bytes, const ConversionOptions& options,
                   Charset& charset, bool& guessed, LineText& refusal) {
  guessed = false;
  if (options.charset_named) {
    charset = InByteOrderOf(options.charset, bytes);
    return true;
  }
  const EncodingGuess guess = DetectEncoding(bytes);
  if (guess.encoding == RosterEncoding::NOT_TEXT) {
    if (guess.file_kind == Word::NONE) {
      AppendWords(refusal, Word::SOURCE_NOT_TEXT);
    } else {
      AppendWords(refusal, Word::SOURCE_NOT_TEXT_BUT,
                  {Words("file_kind", TextOf(guess.file_kind))});
    }
    return false;
  }
  if (guess.encoding == RosterEncoding::OTHER_SINGLE_BYTE) {
    AppendWords(refusal, Word::SOURCE_OTHER_SINGLE_BYTE);
    return false;
  }
  if (guess.encoding == RosterEncoding::ONE_OF_TWO) {
    AppendWords(refusal, Word::SOURCE_ONE_OF_TWO,
                {Words("charset", CharsetWords(guess.charset)),
                 Words("rival", CharsetWords(guess.rival)),
                 Words("from", CharsetName(guess.charset)),
                 Words("rival_from", CharsetName(guess.rival))});
    return false;
  }
  charset = guess.charset;
  guessed = IsSingleByte(charset) && HasHighBytes(bytes);
  return true;
}

// The end of a conversion that refused lines of the source, each told
// where it stands.
int TellRefusals(Conversion& conversion, StandardError& errors, const char* target) {
  if (conversion.lost.ok() && conversion.refusals > MAX_FINDINGS) {
    conversion.lost = WriteLeftOutNote(conversion.output, conversion.source,
                                       conversion.refusals - MAX_FINDINGS);
  }
  NotWritten(errors, target, conversion.source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLost(errors, Word::CANNOT_WRITE_REFUSALS, conversion.lost);
  return EXIT_CHECK_TROUBLE;
}

// The refusals of a table's rows and values.
int TellTableRefusals(StandardOutput& output, StandardError& errors, const char* source,
                      const char* target, const RosterFindings& refusals) {
  const IoOutcome shown = WriteFindings(output, source, refusals);
  NotWritten(errors, target, source, Word::NOT_WRITTEN_UNCONVERTED);
  TellLost(errors, Word::CANNOT_WRITE_REFUSALS, shown);
  return EXIT_CHECK_TROUBLE;
}

// The findings of the roster made, moved to the lines of the source they
// come from; whether any is an error.
bool PlaceInSource(RosterFindings& findings, std::span<const std::uint8_t> text,
                   const Conversion& conversion) {
  bool has_errors = false;
  for (std::size_t i = 0; i < findings.count; ++i) {
    Finding& finding = findings.items[i];
    finding.place.line = SourceLineOf(finding.place.line, text, conversion);
    has_errors = has_errors || finding.severity == Severity::ERROR;
  }
  return has_errors;
}

struct Checked {
  bool refused = false;  // a table that does not fit: the findings are why
  bool has_errors = false;
};

// Checks the roster the conversion made, its findings moved to the lines of
// the source. A spreadsheet's table is first laid out into the roster's
// fixed columns, and `roster` is then what it makes.
Checked CheckMade(std::span<const std::uint8_t>& roster, RosterFindings& findings,
                  std::span<const std::uint8_t> text, const Conversion& conversion) {
  constinit static RosterTable table;
  const std::uint8_t separator = TableSeparator(roster);
  if (separator != 0) {
    if (!LayOutTable(roster, separator, table, findings)) {
      PlaceInSource(findings, text, conversion);
      return {.refused = true};
    }
    roster = table.view();
  }
  CheckRosterBytes(roster, findings);
  if (separator != 0) PlaceInTable(findings, table);
  return {.has_errors = PlaceInSource(findings, text, conversion)};
}

// The findings, after the lines already `shown` of them; the first loss.
IoOutcome WriteFindingsAfter(StandardOutput& output, const char* source,
                             const RosterFindings& findings, const IoOutcome& shown) {
  const IoOutcome written = WriteFindings(output, source, findings);
  return shown.ok() ? written : shown;
}

// Writes the roster checked, then its findings, after those `shown`
// already; false, with the reason on standard error, when the target is not
// written.
bool WriteTarget(FileSystem& files, const char* target,
                 std::span<const std::uint8_t> roster, StandardOutput& output,
                 StandardError& errors, const char* source,
                 const RosterFindings& findings, const IoOutcome& shown_before) {
  const IoOutcome written = files.ReplaceWholeFile(target, roster);
  if (!written.ok()) {
    const IoOutcome shown = WriteFindingsAfter(output, source, findings, shown_before);
    if (written.status == io_status::NOT_A_REGULAR_FILE) {
      LineText what;
      AppendWords(what, Word::TARGET_NOT_REGULAR, {Users("target", target)});
      WriteFailureLine(errors, what.view(), 0);
    } else {
      WriteFailureLine(errors, Word::CANNOT_WRITE, target, written.system_error);
    }
    TellLost(errors, Word::CANNOT_WRITE_FINDINGS, shown);
    return false;
  }
  if (const IoOutcome shown = WriteFindingsAfter(output, source, findings, shown_before);
      !shown.ok()) {
    LineText what;
    AppendWords(what, Word::FINDINGS_LOST, {Users("target", target)});
    TellLostWrite(errors, what.view(), shown);
  }
  return true;
}

// What was made is checked before anything is written, and told by the
// lines of the source, which is the file its writer mends.
int CheckAndWrite(FileSystem& files, const char* source, const char* target,
                  const ConversionOptions& options, StandardOutput& output,
                  StandardError& errors, std::span<const std::uint8_t> roster,
                  std::span<const std::uint8_t> text, const Conversion& conversion,
                  bool guessed, Charset charset) {
  RosterFindings findings;
  const Checked checked = CheckMade(roster, findings, text, conversion);
  if (checked.refused) return TellTableRefusals(output, errors, source, target, findings);
  const IoOutcome read_as = guessed ? WriteReadAs(output, source, charset) : IoOutcome{};
  if (checked.has_errors && !options.force) {
    const IoOutcome shown = WriteFindingsAfter(output, source, findings, read_as);
    NotWritten(errors, target, source, Word::NOT_WRITTEN_ERRORS);
    TellLost(errors, Word::CANNOT_WRITE_FINDINGS, shown);
    return EXIT_CHECK_TROUBLE;
  }
  if (!WriteTarget(files, target, roster, output, errors, source, findings, read_as))
    return EXIT_CHECK_TROUBLE;
  NoteConverted(CharsetName(charset), CharsetWords(charset), target, roster.size());
  return findings.count > 0 ? EXIT_CHECK_FINDINGS : EXIT_CHECK_CLEAN;
}

}  // namespace

int ConvertRoster(FileSystem& files, const char* source, const char* target,
                  const ConversionOptions& options, StandardOutput& output,
                  StandardError& errors) {
  // One conversion a process: the source and the roster made need not be on
  // the stack.
  constinit static RosterFile file;
  constinit static std::uint8_t converted[MAX_CONVERTED_BYTES]{};
  const IoOutcome opened = ReadRosterFile(files, source, file);
  if (!opened.ok()) {
    WriteFileFailureLine(errors, source, CheckIo(opened, sites::OPEN));
    return EXIT_CHECK_TROUBLE;
  }
  if (!file.ending.ok()) {
    WriteFailureLine(errors, Word::CANNOT_READ, source, file.ending.system_error);
    return EXIT_CHECK_TROUBLE;
  }
  if (file.larger) {
    return RefuseWhole(output, errors, source, target, Word::SOURCE_TOO_LARGE);
  }
  Charset charset = Charset::UTF8;
  bool guessed = false;
  LineText refusal;
  if (!ChooseCharset(file.view(), options, charset, guessed, refusal))
    return RefuseWhole(output, errors, source, target, refusal.view());

  const std::span<const std::uint8_t> text = TextToConvert(file.view(), charset);
  if (const Misreading misread = FindMisreading(text, charset);
      misread.pairs >= FEWEST_MISREAD_PAIRS)
    return RefuseMisread(output, errors, source, target, misread);
  Conversion conversion(source, charset, converted, output);
  conversion.lines_end_in_cr = !HasLf(text, charset);
  conversion.Convert(text);
  if (conversion.refusals > 0) return TellRefusals(conversion, errors, target);
  if (conversion.lines_written == 0) {
    return RefuseWhole(output, errors, source, target, Word::ONLY_NOTES);
  }

  return CheckAndWrite(files, source, target, options, output, errors,
                       {converted, conversion.length}, text, conversion, guessed,
                       charset);
}

int ConvertRosterNamed(FileSystem& files, const char* word, const char* target,
                       const ConversionOptions& options, StandardOutput& output,
                       StandardError& errors) {
  // One word a process.
  constinit static NameList matched;
  if (const IoOutcome expanded = files.ExpandPattern(word, matched); !expanded.ok()) {
    WriteFileFailureLine(errors, word, CheckIo(expanded, sites::OPEN));
    return EXIT_CHECK_TROUBLE;
  }
  if (matched.size() == 1)
    return ConvertRoster(files, matched[0], target, options, output, errors);
  LineText what;
  LineText names;
  for (std::size_t i = 0; i < matched.size(); ++i) {
    names.Append(" ");
    names.AppendArgument(matched[i]);
  }
  AppendWords(what, Word::NAMES_FILES,
              {Users("word", word), Number("count", matched.size()),
               Written("files", names.view())});
  WriteFailureLine(errors, what.view(), 0);
  return EXIT_CHECK_TROUBLE;
}

}  // namespace report
