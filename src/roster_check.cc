/*
 * Turns roster files into findings, printed one a line, and an exit status. CheckRosters expands
 * each name and sends folders through CheckFolder, other names straight to CheckOneFile, which
 * gathers a file's findings before writing them. The judging is in CheckBytes, shared by files and
 * rosters in memory: the encoding first, then a load through the run's reader under a watch, then
 * the roster as a whole. A CheckTally handed down brings findings, unread files and lost output
 * back to the exit status. The file and the name lists sit in static buffers, so file checks must
 * not run on two threads at once.
 */
#include "roster_check.h"

#include <algorithm>
#include <string_view>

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

// Strict: equal places give false both ways, which is what keeps SortByPlace from swapping them.
bool Before(FilePlace a, FilePlace b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// An insertion sort in place, stable, so findings at one place stay in the order they were told.
// Places 3:1, 1:5, 3:1 become 1:5 and then the two 3:1 in their old order.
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
  // Not text, or two bytes or more a character: nothing else said of it
  // would help.
  if (guess.encoding == RosterEncoding::NOT_TEXT ||
      (guess.encoding == RosterEncoding::IN_A_SET &&
       BytesACharacter(guess.charset) > 1)) {
    return;
  }
  if (LineNeverEnds(bytes)) {
    Tell(findings, FindingFacts{.kind = FindingKind::LINE_NEVER_ENDS, .place = {1, 1}});
    return;
  }
  const bool layout_known = !guess.IsIn(Charset::UTF8);
  RosterWatch watch(findings, bytes);
  // Set before LoadRoster, which is handed the watch and works with it during the load.
  watch.quiet_controls = !layout_known;

  Roster roster;
  MemorySource source(bytes, ending);
  const RunStop stop = LoadRoster(source, roster, &watch);
  // A stop at an invalid number is not a failure to read the file, so it is kept out of `failure`;
  // JudgeRoster still gets it through `stop`.
  if (stop && stop.outcome.status != io_status::INVALID_NUMBER) findings.failure = stop;
  // The source counts the bytes it handed out, some of which the reader had not used when it
  // stopped. With 200 handed and 3 unread ahead, `rest` begins at offset 197.
  const std::size_t consumed = source.handed() - watch.unread_ahead;
  JudgeRoster({.roster = roster,
               .watch = watch,
               .stop = stop,
               .file = bytes,
               .rest = bytes.subspan(consumed),
               .layout_known = layout_known},
              findings);
  // Findings come from the encoding, the watch and the judgement in turn, so their places are in
  // order only after this.
  SortByPlace(findings);
}

}  // namespace

void CheckRosterBytes(std::span<const std::uint8_t> bytes, RosterFindings& findings) {
  findings = {};
  CheckBytes(bytes, {}, findings);
}

void CheckRosterFile(FileSystem& files, const char* name, RosterFindings& findings) {
  findings = {};
  findings.file = name;
  // One file at a time is checked; its bytes need not be on the stack.
  constinit static RosterFile file;
  const IoOutcome opened = ReadRosterFile(files, name, file);
  // Only a file that could not be opened ends here. A read that broke off later is in
  // `file.ending`, and the bytes before it are still checked.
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
    // Noted before the write, so a finding whose line cannot be written has still been noted.
    NoteFinding({.file = file,
                 .line = finding.place.line,
                 .column = finding.place.column,
                 .error = finding.severity == Severity::ERROR,
                 .kind = static_cast<std::uint8_t>(finding.kind),
                 .charset = finding.charset});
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

namespace {

// What the files of one --check come to, so far.
struct CheckTally {
  bool found = false;    // findings in some file
  bool trouble = false;  // a file not read
  bool lost = false;     // findings that could not be written: the end
};

// Checks one file, its findings on standard output, a failure on standard
// error; in a folder, no file of that name is passed over (false).
bool CheckOneFile(FileSystem& files, const char* name, bool in_folder,
                  StandardOutput& output, StandardError& errors, CheckTally& tally) {
  RosterFindings findings;
  CheckRosterFile(files, name, findings);
  // Returns before anything is written or tallied, so CheckFolder can try a folder without the
  // file silently. Any other failure counts as a file that is there.
  if (in_folder && findings.failure &&
      findings.failure.outcome.status == io_status::FILE_NOT_FOUND)
    return false;
  // Findings go out before the failure is told, since a file that broke off partway can have both.
  if (const IoOutcome written = WriteFindings(output, name, findings); !written.ok()) {
    TellLostWrite(errors, Word::CANNOT_WRITE_FINDINGS, written);
    tally.lost = true;
    return true;
  }
  tally.found = tally.found || findings.count > 0;
  if (findings.failure) {
    tally.trouble = true;
    WriteFileFailureLine(errors, name, findings.failure);
  }
  return true;
}

// A folder stands for the input.txt in it and in each of its folders, in
// name order; one without any is told.
void CheckFolder(FileSystem& files, const char* folder, StandardOutput& output,
                 StandardError& errors, CheckTally& tally) {
  // One folder is listed at a time; its names need not be on the stack.
  constinit static NameList folders;
  // Room for the longest listed name and the file name; `sizeof` counts the terminating zero too.
  constinit static char path[NameList::MAX_TEXT + sizeof INPUT_FILE_NAME]{};
  files.ListFolderAndSubfolders(folder, folders);
  bool any = false;
  for (std::size_t i = 0; i < folders.size() && !tally.lost; ++i) {
    const std::string_view head = folders[i];
    std::copy(head.begin(), head.end(), path);
    // Copies the terminating zero as well, which cuts off what a longer path left in the buffer.
    // No separator is put in between, so the listed names must already end in one where it is
    // needed.
    std::copy_n(INPUT_FILE_NAME, sizeof INPUT_FILE_NAME, path + head.size());
    // The call stands left of `||` on purpose: with `any` first, the files after the first one
    // found would be skipped.
    any = CheckOneFile(files, path, true, output, errors, tally) || any;
  }
  if (any || tally.lost) return;
  tally.trouble = true;
  LineText what;
  AppendWords(
      what, Word::NO_ROSTER_IN_FOLDER,
      {Users("folder", folder), Words("file", std::string_view(INPUT_FILE_NAME))});
  WriteFailureLine(errors, what.view(), 0);
}

}  // namespace

int CheckRosters(FileSystem& files, std::span<const char* const> names,
                 StandardOutput& output, StandardError& errors) {
  static constexpr const char* const DEFAULT_NAMES[] = {INPUT_FILE_NAME};
  if (names.empty()) names = DEFAULT_NAMES;
  // One word is expanded at a time.
  constinit static NameList matched;
  CheckTally tally;
  for (const char* word : names) {
    // A word that fails to expand marks trouble, but the words after it are still checked.
    if (const IoOutcome expanded = files.ExpandPattern(word, matched); !expanded.ok()) {
      tally.trouble = true;
      WriteFileFailureLine(errors, word, CheckIo(expanded, sites::OPEN));
      continue;
    }
    for (std::size_t i = 0; i < matched.size() && !tally.lost; ++i) {
      // The name for standard input is compared first, so the platform is never asked whether it
      // is a folder.
      if (std::string_view(matched[i]) != STANDARD_INPUT_NAME &&
          files.IsFolder(matched[i])) {
        // CheckFolder lists into its own NameList, so `matched` is intact when this loop goes on.
        CheckFolder(files, matched[i], output, errors, tally);
      } else {
        (void)CheckOneFile(files, matched[i], false, output, errors, tally);
      }
    }
    if (tally.lost) return EXIT_CHECK_TROUBLE;
  }
  // Trouble outranks findings: one file with findings and one unreadable give EXIT_CHECK_TROUBLE.
  if (tally.trouble) return EXIT_CHECK_TROUBLE;
  return tally.found ? EXIT_CHECK_FINDINGS : EXIT_CHECK_CLEAN;
}

}  // namespace report
