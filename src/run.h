// The whole run of the program, from the cleared screen to the exit status.
#pragma once

#include "exit_status.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/process.h"

namespace report {

// Title, roster, student table, averages, ranking, then one key. Returns the
// exit status: EXIT_COMPLETE after a complete run, the I/O status after a
// run-time error (its line written to `output`, and its plain words to
// `errors` when that is not where `output` goes), EXIT_BROKEN_OFF after a
// break.
int Run(Console& console, FileSystem& files, StandardOutput& output,
        StandardError& errors);

}  // namespace report
