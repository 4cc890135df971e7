// The roster check: reads a roster file through the run's own reader, and
// says where it is likely not what its writer meant, in the form of
// compilers and checkers, "FILE:LINE:COLUMN: error: TEXT".
//
// An error is a mistake that makes the run read something other than what
// was written, or stop; a warning is something the run reads as written but
// that is very likely not meant. Every finding says what the run will read
// and what to change. The check reads the whole file, up to the largest a
// roster can be, and reads the records in it through the run's own reader;
// it never touches the screen or the keyboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "check_finding.h"
#include "exit_status.h"
#include "line_text.h"
#include "platform/file.h"
#include "platform/process.h"
#include "read_place.h"
#include "run_stop.h"

namespace report {

// Checks one roster file; the findings in the order of their places.
void CheckRosterFile(FileSystem& files, const char* name, RosterFindings& findings);
// The same for a roster in memory, as the conversion has made it.
void CheckRosterBytes(std::span<const std::uint8_t> bytes, RosterFindings& findings);

// "NAME: note: N more findings are not shown", for the findings past
// MAX_FINDINGS of a file, or nothing when there are none.
IoOutcome WriteLeftOutNote(StandardOutput& output, const char* name,
                           std::size_t left_out);

// Writes the findings of `name`, one a line; the outcome of the write that
// failed, if one did.
IoOutcome WriteFindings(StandardOutput& output, const char* name,
                        const RosterFindings& findings);

// The --check run over `names` (input.txt when there are none): each word
// as the platform expands it (FileSystem::ExpandPattern), a folder for the
// input.txt in it and in each folder in it, in name order (one with none
// at all is a file not read); each file's findings on standard output, a
// file that cannot be read in words on standard error. Returns
// EXIT_CHECK_CLEAN, EXIT_CHECK_FINDINGS or EXIT_CHECK_TROUBLE.
int CheckRosters(FileSystem& files, std::span<const char* const> names,
                 StandardOutput& output, StandardError& errors);

}  // namespace report
