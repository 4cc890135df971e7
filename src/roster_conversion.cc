#include "roster_conversion.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "check_sites.h"
#include "conversion_lines.h"
#include "conversion_refusals.h"
#include "conversion_target.h"
#include "failure_line.h"
#include "line_text.h"
#include "misreading.h"
#include "platform/process.h"
#include "roster_check.h"
#include "roster_encoding.h"
#include "roster_file.h"
#include "roster_table.h"
#include "text_source.h"
#include "words.h"

namespace report {
namespace {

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

// The source without UTF-8's mark before text in a single-byte set, which an
// editor added. A byte order mark in any of the sets that have one is the
// first character, U+FEFF, which the conversion drops.
std::span<const std::uint8_t> TextToConvert(std::span<const std::uint8_t> bytes,
                                            Charset charset) {
  if (IsSingleByte(charset) && BeginsWithUtf8Mark(bytes))
    return bytes.subspan(UTF8_MARK_SIZE);
  return bytes;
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
  if (AppendGuessRefusal(refusal, guess)) return false;
  charset = guess.charset;
  guessed = IsSingleByte(charset) && HasHighBytes(bytes);
  return true;
}

struct Checked {
  bool refused = false;  // a table that does not fit: the findings are why
  bool has_errors = false;
};

// Checks the roster the conversion made, its findings moved to the lines of
// the source. A spreadsheet's table is first laid out into the roster's
// fixed columns, and `roster` is then what it makes.
Checked CheckMade(std::span<const std::uint8_t>& roster, RosterFindings& findings,
                  std::span<const std::uint8_t> text, const LineConversion& conversion) {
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

// What was made is checked before anything is written, and told by the
// lines of the source, which is the file its writer mends.
int CheckAndWrite(FileSystem& files, const char* source, const char* target,
                  const ConversionOptions& options, StandardOutput& output,
                  StandardError& errors, std::span<const std::uint8_t> roster,
                  std::span<const std::uint8_t> text, const LineConversion& conversion,
                  bool guessed) {
  RosterFindings findings;
  const Checked checked = CheckMade(roster, findings, text, conversion);
  if (checked.refused) return EndTableRefused(output, errors, source, target, findings);
  const IoOutcome read_as =
      guessed ? WriteReadAs(output, source, conversion.charset) : IoOutcome{};
  const int status =
      WriteTarget(files, source, target, options.force,
                  {roster, findings, checked.has_errors, read_as}, output, errors);
  // EXIT_CHECK_TROUBLE is the one status under which nothing was written.
  if (status != EXIT_CHECK_TROUBLE) {
    NoteConverted(CharsetName(conversion.charset), CharsetWords(conversion.charset),
                  target, roster.size());
  }
  return status;
}

}  // namespace

int ConvertRoster(FileSystem& files, const char* source, const char* target,
                  const ConversionOptions& options, StandardOutput& output,
                  StandardError& errors) {
  // One conversion a process: the source and the roster made need not be on
  // the stack.
  constinit static RosterFile file;
  constinit static std::uint8_t converted[MAX_ROSTER_FILE_BYTES]{};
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
  LineConversion conversion(source, charset, converted, output);
  conversion.lines_end_in_cr = !HasLf(text, charset);
  conversion.Convert(text);
  if (conversion.refusals > 0)
    return EndRefused(output, errors, source, target, conversion.refusals,
                      conversion.lost);
  if (conversion.lines_written == 0) {
    return RefuseWhole(output, errors, source, target, Word::ONLY_NOTES);
  }

  return CheckAndWrite(files, source, target, options, output, errors,
                       {converted, conversion.length}, text, conversion, guessed);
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
