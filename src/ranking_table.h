// The averages line and the ranking table: each student's average in input
// order, then the names and averages in ranked order.
#pragma once

#include "platform/console.h"
#include "run_stop.h"
#include "student_record.h"

namespace report {

// The sentence, the averages in slot order and the ranking table's heading.
// Called before RankByAverage, so the averages come in input order.
RunStop PrintAverages(Console& console, const Roster& roster);

// The four ranked lines and the closing line.
RunStop PrintRankingTable(Console& console, const Roster& roster);

}  // namespace report
