// The break flag: set by whatever receives a break (SIGINT on POSIX, the
// console's control handler on Windows, a thread of its own there), and
// looked at by the console after each write statement and during the key
// wait, and by the file adapter after the open and each read.
#pragma once

namespace report {

// Async-signal-safe, and safe from another thread.
void RequestBreak();
bool BreakRequested();

}  // namespace report
