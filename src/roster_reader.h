// LoadRoster: fills the roster from input.txt, one positional field per read
// statement, each statement checked.
#pragma once

#include "platform/file.h"
#include "run_stop.h"
#include "student_record.h"

namespace report {

inline constexpr char INPUT_FILE_NAME[] = "input.txt";

// Opens input.txt, which stays open for the rest of the run, and reads the
// four records with their averages. Returns the first check that failed; the
// records read so far are then of no further use.
RunStop LoadRoster(FileSystem& files, Roster& roster);

}  // namespace report
