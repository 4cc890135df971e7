// The break flag: set by whatever receives a break (SIGINT on POSIX, the
// console's control handler on Windows, a thread of its own there), and
// looked at by the console after each write statement and during the key
// wait, and by the file adapter after the open and each read. What a break
// does to the step it came in is said here once, for every platform.
#pragma once

#include "io_status.h"

namespace report {

// Async-signal-safe, and safe from another thread.
void RequestBreak();
bool BreakRequested();

// A break that cut the open or a read of input.txt short: the run ends
// without another word.
inline constexpr IoOutcome BROKEN_READ{io_status::NONE, Break::WITHOUT_CARET_C};

// A break that ended the key wait, or a write held until it came: the run
// answers it with "^C".
inline constexpr IoOutcome BROKEN_WAIT{io_status::NONE, Break::WITH_CARET_C};

// A write statement sent, with a break that came meanwhile told: the
// statement goes out whole, then the run answers the break with "^C".
inline IoOutcome AfterSend(IoOutcome sent) {
  if (BreakRequested()) sent.broken = Break::WITH_CARET_C;
  return sent;
}

}  // namespace report
