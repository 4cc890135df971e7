#include "roster_check.h"

#include "check_judgement.h"
#include "check_sites.h"
#include "check_watch.h"
#include "check_words.h"
#include "failure_line.h"
#include "roster_encoding.h"
#include "roster_file.h"
#include "roster_reader.h"

#include "words.h"

namespace report {
namespace {

bool Before(FilePlace a, FilePlace b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

void SortByPlace(RosterFindings& findings) {
  for (std::size_t i = 1; i < findings.count; ++i) {
    for (std::size_t j = i;
         j > 0 && Before(findings.items[j].place, findings.items[j - 1].place); --j) {
      const Finding moved = findings.items[j];
      findings.items[j] = findings.items[j - 1];
      findings.items[j - 1] = moved;
    }
  }
}

void CheckBytes(std::span<const std::uint8_t> bytes, IoOutcome ending,
                RosterFindings& findings) {
  const EncodingGuess guess = DetectEncoding(bytes);
  JudgeEncoding(guess, findings);
  // Not text, or two bytes a character: nothing else said of it would help.
  if (guess.encoding == RosterEncoding::NOT_TEXT || guess.IsIn(Charset::UTF16LE) ||
      guess.IsIn(Charset::UTF16BE)) {
    return;
  }
  if (LineNeverEnds(bytes)) {
    Tell(findings, FindingFacts{.kind = FindingKind::LINE_NEVER_ENDS, .place = {1, 1}});
    return;
  }
  const bool layout_known = !guess.IsIn(Charset::UTF8);
  RosterWatch watch(findings);
  watch.quiet_controls = !layout_known;

  Roster roster;
  MemorySource source(bytes, ending);
  const RunStop stop = LoadRoster(source, roster, &watch);
  if (stop && stop.outcome.status != io_status::INVALID_NUMBER) findings.failure = stop;
  const std::size_t consumed = source.handed() - watch.unread_ahead;
  JudgeRoster({.roster = roster,
               .watch = watch,
               .stop = stop,
               .file = bytes,
               .rest = bytes.subspan(consumed),
               .layout_known = layout_known},
              findings);
  SortByPlace(findings);
}

}  // namespace

void CheckRosterBytes(std::span<const std::uint8_t> bytes, RosterFindings& findings) {
  findings = {};
  CheckBytes(bytes, {}, findings);
}

void CheckRosterFile(FileSystem& files, const char* name, RosterFindings& findings) {
  findings = {};
  // One file at a time is checked; its bytes need not be on the stack.
  constinit static RosterFile file;
  const IoOutcome opened = ReadRosterFile(files, name, file);
  if (!opened.ok()) {
    findings.failure = CheckIo(opened, sites::OPEN);
    return;
  }
  if (file.larger) {
    Tell(findings,
         FindingFacts{.kind = FindingKind::LARGER_THAN_A_ROSTER, .place = {1, 1}});
    return;
  }
  CheckBytes(file.view(), file.ending, findings);
}

IoOutcome WriteFindings(StandardOutput& output, const char* name,
                        const RosterFindings& findings) {
  const std::string_view file = name;
  for (std::size_t i = 0; i < findings.count; ++i) {
    const Finding& finding = findings.items[i];
    LineText line;
    line.AppendPlace(file, finding.place);
    line.Append(": ");
    AppendWords(line, finding.severity == Severity::ERROR ? Word::LABEL_ERROR
                                                          : Word::LABEL_WARNING);
    line.Append(": ");
    line.Append(finding.text.view());
    if (const IoOutcome written = output.WriteLine(line.view()); !written.ok())
      return written;
  }
  return WriteLeftOutNote(output, name, findings.left_out);
}

IoOutcome WriteLeftOutNote(StandardOutput& output, const char* name,
                           std::size_t left_out) {
  if (left_out == 0) return {};
  LineText line;
  line.AppendArgument(name);
  line.Append(": ");
  AppendWords(line, Word::LABEL_NOTE);
  line.Append(": ");
  AppendWords(line, Word::FINDINGS_LEFT_OUT, {Number("count", left_out)});
  return output.WriteLine(line.view());
}

int CheckRosters(FileSystem& files, std::span<const char* const> names,
                 StandardOutput& output, StandardError& errors) {
  static constexpr const char* const DEFAULT_NAMES[] = {INPUT_FILE_NAME};
  if (names.empty()) names = DEFAULT_NAMES;
  bool found = false;
  bool trouble = false;
  for (const char* name : names) {
    RosterFindings findings;
    CheckRosterFile(files, name, findings);
    if (const IoOutcome written = WriteFindings(output, name, findings); !written.ok()) {
      WriteFailureLine(errors, Word::CANNOT_WRITE_FINDINGS, written.system_error);
      return EXIT_CHECK_TROUBLE;
    }
    found = found || findings.count > 0;
    if (findings.failure) {
      trouble = true;
      WriteFileFailureLine(errors, name, findings.failure);
    }
  }
  if (trouble) return EXIT_CHECK_TROUBLE;
  return found ? EXIT_CHECK_FINDINGS : EXIT_CHECK_CLEAN;
}

}  // namespace report
