/*
 * Decides whether a checked roster replaces its target, and turns what happened into an exit
 * status. WriteTarget stops at errors unless forced; otherwise Replace writes the file first and
 * the findings after it. On each path the findings go to standard output, and a loss among them is
 * told on standard error after the fate of the target.
 */
#include "conversion_target.h"

#include "conversion_refusals.h"
#include "exit_status.h"
#include "failure_line.h"
#include "line_text.h"
#include "roster_check.h"
#include "words.h"

namespace report {
namespace {

// The findings, after the lines already `shown` of them; the first loss.
IoOutcome WriteFindingsAfter(StandardOutput& output, const char* source,
                             const RosterFindings& findings, const IoOutcome& shown) {
  const IoOutcome written = WriteFindings(output, source, findings);
  // The findings are written even when earlier lines were lost, but the earlier loss is the one
  // reported.
  return shown.ok() ? written : shown;
}

// Replaces the target with the roster, then shows its findings; false, with
// the reason on standard error, when the target is not written.
bool Replace(FileSystem& files, const char* source, const char* target,
             const CheckedRoster& roster, StandardOutput& output, StandardError& errors) {
  const IoOutcome written = files.ReplaceWholeFile(target, roster.bytes);
  if (!written.ok()) {
    const IoOutcome shown =
        WriteFindingsAfter(output, source, roster.findings, roster.shown_before);
    if (written.status == io_status::NOT_A_REGULAR_FILE) {
      LineText what;
      AppendWords(what, Word::TARGET_NOT_REGULAR, {Users("target", target)});
      // Zero, not written.system_error: this refusal is told by its status, in words of its own.
      WriteFailureLine(errors, what.view(), 0);
    } else {
      WriteFailureLine(errors, Word::CANNOT_WRITE, target, written.system_error);
    }
    TellLostWrite(errors, Word::CANNOT_WRITE_FINDINGS, shown);
    return false;
  }
  if (const IoOutcome shown =
          WriteFindingsAfter(output, source, roster.findings, roster.shown_before);
      !shown.ok()) {
    LineText what;
    AppendWords(what, Word::FINDINGS_LOST, {Users("target", target)});
    TellLostWrite(errors, what.view(), shown);
  }
  // Lost findings still count as success here, for the target is already replaced.
  return true;
}

}  // namespace

int WriteTarget(FileSystem& files, const char* source, const char* target, bool force,
                const CheckedRoster& roster, StandardOutput& output,
                StandardError& errors) {
  if (roster.has_errors && !force) {
    const IoOutcome shown =
        WriteFindingsAfter(output, source, roster.findings, roster.shown_before);
    TellNotWritten(errors, target, source, Word::NOT_WRITTEN_ERRORS);
    TellLostWrite(errors, Word::CANNOT_WRITE_FINDINGS, shown);
    return EXIT_CHECK_TROUBLE;
  }
  if (!Replace(files, source, target, roster, output, errors)) return EXIT_CHECK_TROUBLE;
  // A forced roster with errors ends here too: with one finding or more it gives 1, not 2.
  return roster.findings.count > 0 ? EXIT_CHECK_FINDINGS : EXIT_CHECK_CLEAN;
}

}  // namespace report
