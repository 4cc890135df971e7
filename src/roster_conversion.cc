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
  std::string_view words;
  std::string_view instead;  // empty: remove it
};
// Letters of other languages, named before their U+ numbers: "the
// Ukrainian letter і (U+0456)".
constexpr LookAlike LETTERS[] = {
    {U'і', "the Ukrainian letter і", "Latin i"},
    {U'І', "the Ukrainian letter І", "Latin I"},
    {U'ґ', "the Ukrainian letter ґ", "г"},
    {U'Ґ', "the Ukrainian letter Ґ", "Г"},
};
constexpr LookAlike LOOK_ALIKES[] = {
    {0x200B, "a zero-width space, which editors do not show", ""},
    {0x200C, "a zero-width non-joiner, which editors do not show", ""},
    {0x200D, "a zero-width joiner, which editors do not show", ""},
    {0x2060, "a word joiner, which editors do not show", ""},
    {0x00AD, "a soft hyphen, which editors do not show", ""},
    {BYTE_ORDER_MARK, "a byte order mark inside the text, which editors do not show", ""},
    {0x2002, "an en space", "a blank"},
    {0x2003, "an em space", "a blank"},
    {0x2007, "a figure space", "a blank"},
    {0x2009, "a thin space", "a blank"},
    {0x202F, "a narrow no-break space", "a blank"},
    {0x201C, "a curly quote", "\""},
    {0x201D, "a curly quote", "\""},
    {0x201E, "a low curly quote", "\""},
    {0x00AB, "an angle quote", "\""},
    {0x00BB, "an angle quote", "\""},
    {0x2018, "a curly apostrophe", "'"},
    {0x2019, "a curly apostrophe", "'"},
    {0x2010, "a hyphen", "-"},
    {0x2011, "a no-break hyphen", "-"},
    {0x2012, "a figure dash", "-"},
    {0x2013, "an en dash", "-"},
    {0x2014, "an em dash", "-"},
    {0x2212, "a minus sign", "-"},
    {0x2026, "an ellipsis", "..."},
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
    line.Append(": error: ");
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
        Refusal(place, line)
            .Append(
                "the file is larger than any roster (64 KiB in code page 866); is it the "
                "right file?");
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
    const LookAlike* look = nullptr;
    for (const LookAlike& letter : LETTERS)
      if (letter.character == character) look = &letter;
    if (look != nullptr) {
      line.Append(look->words);
      line.Append(" (U+");
      line.AppendHex(character, 4);
      line.Append(")");
    } else {
      line.Append("the character U+");
      line.AppendHex(character, 4);  // four digits at least, as U+ names are written
      for (const LookAlike& sign : LOOK_ALIKES)
        if (sign.character == character) look = &sign;
      if (look != nullptr) {
        line.Append(", ");
        line.Append(look->words);
        line.Append(",");
      }
    }
    if (look == nullptr) {
      line.Append(" has no code page 866 form; write it another way");
    } else if (look->instead.empty()) {
      line.Append(" has no code page 866 form: remove it");
    } else {
      line.Append(" has no code page 866 form: write ");
      line.Append(look->instead);
      line.Append(" instead");
    }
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
    Refusal(holding ? held_place : at, line).Append("the accent U+");
    line.AppendHex(mark, 4);
    line.Append(
        " (a combining mark over the letter before it) has no code page 866 form; write "
        "the letter without it");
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
    Refusal(cr_place, line)
        .Append("a CR alone, with no LF after it; end the lines with LF or CR LF");
    Refuse(line);
  }

  void NotACharacter(std::span<const std::uint8_t> bytes, FilePlace at) {
    LineText line;
    Refusal(at, line).Append("the byte \\x");
    line.AppendHex(bytes[0], 2);  // whatever it is: it is not text
    switch (CharsetOf(charset).form) {
      case CharsetForm::UTF8:
        line.Append(
            " starts no UTF-8 character: the file is in another character set (name it "
            "with --from, or if it is code page 866 already, check it with "
            "student-report --check)");
        break;
      case CharsetForm::UTF32:
        line.Append(bytes.size() < 4
                        ? " is part of a UTF-32 character, at the end of the file"
                        : " starts no UTF-32 character");
        break;
      case CharsetForm::UTF16:
        line.Append(bytes.size() < 2
                        ? " is half a UTF-16 character, at the end of the file"
                        : " starts half a UTF-16 character (a surrogate alone)");
        break;
      default:
        line.Append(" stands for no character in ");
        line.Append(CharsetName(charset));
        break;
    }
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
  line.Append(": note: read as ");
  line.Append(CharsetWords(charset));
  line.Append(
      ", as its letters suggest; if they come out wrong in the report, convert it again "
      "with --from and the right name:");
  // The other sets the guess weighs, by the names --from takes first.
  std::size_t others = 0;
  for (const CharsetEntry& entry : Charsets())
    others += entry.guessed && entry.charset != charset ? 1 : 0;
  for (const CharsetEntry& entry : Charsets()) {
    if (!entry.guessed || entry.charset == charset) continue;
    line.Append(others == 1 ? " or " : " ");
    line.Append(entry.names[0]);
    if (--others > 1) line.Append(",");
  }
  return output.WriteLine(line.view());
}

bool HasHighBytes(std::span<const std::uint8_t> bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](std::uint8_t byte) { return byte >= 0x80; });
}

// A line for standard output that was lost, told as every writer tells it.
void TellLost(StandardError& errors, std::string_view what, const IoOutcome& lost) {
  TellLostWrite(errors, what, lost);
}

void NotWritten(StandardError& errors, const char* target, const char* source,
                std::string_view why) {
  LineText what;
  what.AppendArgument(target);
  what.Append(" is not written: ");
  what.AppendArgument(source);
  what.Append(why);
  WriteFailureLine(errors, what.view(), 0);
}

// Refuses the source as a whole, at `at`.
int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, std::string_view words, FilePlace at = {1, 1}) {
  LineText line;
  line.AppendPlace(std::string_view(source), at);
  line.Append(": error: ");
  line.Append(words);
  const IoOutcome shown = output.WriteLine(line.view());
  NotWritten(errors, target, source, " does not convert to code page 866");
  TellLost(errors, "cannot write the refusal", shown);
  return EXIT_CHECK_TROUBLE;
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
  return RefuseWhole(output, errors, source, target,
                     std::string_view(words.text, words.length), misread.place);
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
    refusal.Append("this is not a text file");
    if (!guess.file_kind.empty()) {
      refusal.Append(" but ");
      refusal.Append(guess.file_kind);
    }
    refusal.Append("; save the roster as plain text (from a spreadsheet, as CSV)");
    return false;
  }
  if (guess.encoding == RosterEncoding::OTHER_SINGLE_BYTE) {
    refusal.Append(
        "the letters fall where no character set that rosters are saved in puts them; "
        "name the file's character set with --from");
    return false;
  }
  if (guess.encoding == RosterEncoding::ONE_OF_TWO) {
    refusal.Append("the letters read about as well in ");
    refusal.Append(CharsetWords(guess.charset));
    refusal.Append(" as in ");
    refusal.Append(CharsetWords(guess.rival));
    refusal.Append(", and differently; name the one the file is in: --from ");
    refusal.Append(CharsetName(guess.charset));
    refusal.Append(" or --from ");
    refusal.Append(CharsetName(guess.rival));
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
  NotWritten(errors, target, conversion.source, " does not convert to code page 866");
  TellLost(errors, "cannot write the refusals", conversion.lost);
  return EXIT_CHECK_TROUBLE;
}

// The refusals of a table's rows and values.
int TellTableRefusals(StandardOutput& output, StandardError& errors, const char* source,
                      const char* target, const RosterFindings& refusals) {
  const IoOutcome shown = WriteFindings(output, source, refusals);
  NotWritten(errors, target, source, " does not convert to code page 866");
  TellLost(errors, "cannot write the refusals", shown);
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
      what.AppendArgument(target);
      what.Append(
          " is not a regular file (a directory, a FIFO, a device or a socket): it is "
          "left alone and nothing is written");
      WriteFailureLine(errors, what.view(), 0);
    } else {
      WriteFailureLine(errors, "cannot write ", target, written.system_error);
    }
    TellLost(errors, "cannot write the findings", shown);
    return false;
  }
  if (const IoOutcome shown = WriteFindingsAfter(output, source, findings, shown_before);
      !shown.ok()) {
    LineText what;
    what.AppendArgument(target);
    what.Append(" is written, but its findings are lost");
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
    NotWritten(errors, target, source,
               " has errors: mend them there, or write it all the same with --force");
    TellLost(errors, "cannot write the findings", shown);
    return EXIT_CHECK_TROUBLE;
  }
  if (!WriteTarget(files, target, roster, output, errors, source, findings, read_as))
    return EXIT_CHECK_TROUBLE;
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
    WriteFailureLine(errors, "cannot read ", source, file.ending.system_error);
    return EXIT_CHECK_TROUBLE;
  }
  if (file.larger) {
    return RefuseWhole(output, errors, source, target,
                       "the file is larger than any roster (64 KiB); is it the right "
                       "file?");
  }
  Charset charset = Charset::UTF8;
  bool guessed = false;
  LineText refusal;
  if (!ChooseCharset(file.view(), options, charset, guessed, refusal))
    return RefuseWhole(output, errors, source, target,
                       std::string_view(refusal.text, refusal.length));

  const std::span<const std::uint8_t> text = TextToConvert(file.view(), charset);
  if (const Misreading misread = FindMisreading(text, charset);
      misread.pairs >= FEWEST_MISREAD_PAIRS)
    return RefuseMisread(output, errors, source, target, misread);
  Conversion conversion(source, charset, converted, output);
  conversion.lines_end_in_cr = !HasLf(text, charset);
  conversion.Convert(text);
  if (conversion.refusals > 0) return TellRefusals(conversion, errors, target);
  if (conversion.lines_written == 0) {
    return RefuseWhole(output, errors, source, target,
                       "the file holds no roster line, only notes (lines that begin "
                       "with #) or nothing at all");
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
  what.AppendArgument(word);
  what.Append(" names ");
  what.AppendNumber(static_cast<unsigned>(matched.size()));
  what.Append(" files, and --convert takes one SOURCE:");
  for (std::size_t i = 0; i < matched.size(); ++i) {
    what.Append(" ");
    what.AppendArgument(matched[i]);
  }
  WriteFailureLine(errors, what.view(), 0);
  return EXIT_CHECK_TROUBLE;
}

}  // namespace report
