#include "run.h"

#include "check_sites.h"
#include "cp866.h"
#include "ranking.h"
#include "ranking_table.h"
#include "roster_reader.h"
#include "student_table.h"
#include "write_statement.h"

namespace report {
namespace {

constexpr auto TITLE = "PRUX Lab №4 var 6"_cp866;
static_assert(sizeof TITLE.bytes == 17);

RunStop Report(Console& console, FileSystem& files, TextSource& source, Roster& roster) {
  console.ClearScreen();
  RunStop stop;
  if ((stop = WriteStatement(console, sites::TITLE, TITLE, LINE_END))) return stop;
  if ((stop = LoadRoster(files, source, roster))) return stop;
  if ((stop = PrintStudentTable(console, roster))) return stop;
  if ((stop = PrintAverages(console, roster))) return stop;
  RankByAverage(roster);
  if ((stop = PrintRankingTable(console, roster))) return stop;
  if (console.WaitKey().broken) stop.kind = StopKind::BREAK_AT_WRITE;
  return stop;
}

}  // namespace

int Run(Console& console, FileSystem& files, StandardOutput& output) {
  // Both live for the whole run; input.txt stays open until the process ends.
  TextSource source;
  Roster roster;
  const RunStop stop = Report(console, files, source, roster);
  switch (stop.kind) {
    case StopKind::NONE:
      return 0;
    case StopKind::RUN_ERROR: {
      const RunErrorLine line = FormatRunErrorLine(stop.code, stop.site);
      output.Write({line.text, line.length});
      return stop.code;
    }
    case StopKind::BREAK_AT_WRITE:
      console.AcknowledgeBreak();
      return BREAK_STATUS;
    case StopKind::BREAK_AT_READ:
      return BREAK_STATUS;
  }
  return 0;
}

}  // namespace report
