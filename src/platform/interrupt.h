// The break request: Ctrl+C on the terminal, or SIGINT sent from outside. The
// signal only raises a flag; the console looks at it after each write
// statement and after the key read, and the file adapter after a block read.
#pragma once

namespace report {

// Catches SIGINT from now on, without restarting interrupted calls, so that a
// blocking read returns and the flag is seen at once.
void InstallBreakHandler();

bool BreakRequested();

}  // namespace report
