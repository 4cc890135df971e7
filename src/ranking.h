// Ranking the roster by average, highest first.
#pragma once

#include "student_record.h"

namespace report {

// A bubble sort over the four slots that moves whole records. Equal averages
// are never exchanged, so equal students keep their input order.
void RankByAverage(Roster& roster);

}  // namespace report
