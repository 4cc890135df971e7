#include "run.h"

#include "check_sites.h"
#include "cp866.h"
#include "failure_line.h"
#include "number_format.h"
#include "ranking.h"
#include "ranking_table.h"
#include "roster_encoding.h"
#include "roster_reader.h"
#include "student_table.h"
#include "write_statement.h"

#include "words.h"

namespace report {
namespace {

constexpr auto TITLE = "PRUX Lab №4 var 6"_cp866;
static_assert(sizeof TITLE.bytes == 17);
constexpr auto BREAK_MARK = "^C"_cp866;

// Each student of the report as data, in input order, with the line of the
// ranking table the student goes to: told before the ranking reorders them.
// Keeping is no const act of the console's, though its default does nothing.
// cppcheck-suppress constParameter
void KeepReportRows(Console& console, const Roster& roster) {
  std::size_t places[ROSTER_SIZE];
  RankPlaces(roster, places);
  for (std::size_t slot = 0; slot < ROSTER_SIZE; ++slot) {
    const StudentRecord& record = roster.slots[slot];
    char average[AVERAGE_TEXT_CAPACITY];
    const std::size_t length = FormatAverage(SumOfMarks(record), MARK_COUNT, average);
    console.KeepReportRow({.record = slot + 1,
                           .rank = places[slot],
                           .full_name = record.full_name.view(),
                           .marks = record.marks,
                           .average = {average, length}});
  }
}

RunStop ShowReport(Console& console, FileSystem& files, Roster& roster) {
  console.ClearScreen();
  RunStop stop;
  if ((stop = WriteStatement(console, sites::TITLE, TITLE, LINE_END))) return stop;
  if ((stop = LoadRoster(files, roster))) return stop;
  if ((stop = PrintStudentTable(console, roster))) return stop;
  if ((stop = PrintAverages(console, roster))) return stop;
  KeepReportRows(console, roster);
  RankByAverage(roster);
  if ((stop = PrintRankingTable(console, roster))) return stop;
  std::uint8_t key = 0;  // any key ends the run; which one does not matter
  return CheckIo(console.WaitKey(key), sites::KEY);
}

}  // namespace

int Run(Console& console, FileSystem& files, StandardOutput& output,
        StandardError& errors) {
  // The roster lives for the whole run.
  Roster roster;
  const RunStop stop = ShowReport(console, files, roster);
  switch (stop.outcome.broken) {
    case Break::WITH_CARET_C:
      // The keys typed so far go with the rest of the run. The status tells
      // of the break, whatever becomes of the mark.
      console.DiscardTypedKeys();
      (void)WriteItems(console, BREAK_MARK, LINE_END);
      return EXIT_BROKEN_OFF;
    case Break::WITHOUT_CARET_C:
      return EXIT_BROKEN_OFF;
    case Break::NONE:
      break;
  }
  if (stop.outcome.status == io_status::NONE) return EXIT_COMPLETE;
  const RunErrorLine line = FormatRunErrorLine(stop.outcome.status, stop.site);
  const std::span<const char> shown = line.view();
  NoteRunError(stop.outcome.status, stop.site.segment, stop.site.offset,
               shown.first(shown.size() - 2));  // without its CR LF
  // Nothing is left to report a lost line to; the status tells all the same.
  (void)output.Write(line.bytes());
  // Said again in words where a person sees it and the report does not.
  if (!errors.SharesStandardOutput()) {
    const std::size_t records_read = stop.record != 0 ? stop.record : ROSTER_SIZE;
    WriteRunFailureLine(errors, stop, GuessEncoding(roster, records_read));
  }
  // Lines within 80 columns, the folder on one of its own: a student who
  // started the program in the wrong folder sees which.
  LineText stopped;
  DescribeStop(stopped, INPUT_FILE_NAME, stop);
  LineText looked_in;
  if (const std::string_view folder = files.CurrentFolder(); !folder.empty())
    AppendWords(looked_in, Word::RUN_LOOKED_IN, {Users("folder", folder)});
  console.KeepReportStop(stop.outcome.status, stopped.view());
  LineText why;
  AppendWords(why, Word::RUN_STOPPED,
              {Written("why", stopped.view()), Written("looked_in", looked_in.view())});
  console.HoldIfClosing(why.view());
  return stop.outcome.status;
}

}  // namespace report
