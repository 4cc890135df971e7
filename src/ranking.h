// Ranking the roster by average, highest first.
#pragma once

#include <cstddef>

#include "student_record.h"

namespace report {

// A bubble sort over the four slots that moves whole records. Equal averages
// are never exchanged, so equal students keep their input order.
void RankByAverage(Roster& roster);

// The line of the ranking table each slot of `roster` goes to when it is
// ranked, from 1, by the same sort; the roster itself stays as it is.
void RankPlaces(const Roster& roster, std::size_t (&places)[ROSTER_SIZE]);

}  // namespace report
