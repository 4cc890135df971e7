// The exit statuses besides an I/O status (platform/io_status.h), one for
// each way a command ends; the manual page and the README tell them in
// words.
#pragma once

namespace report {

// The run: complete, broken off, or not run for a command line the program
// does not know. No run can end with EXIT_USAGE: it lies above every error
// number that POSIX systems give and names no failure that opening or
// reading a file gives on Windows.
inline constexpr int EXIT_COMPLETE = 0;
inline constexpr int EXIT_BROKEN_OFF = 255;
inline constexpr int EXIT_USAGE = 254;

// The roster check's and the conversion's, as checking tools end: nothing
// found; findings (the conversion wrote its file all the same, or wrote it
// and lost its findings); a file that could not be read, the check's
// findings lost, or for the conversion nothing written.
inline constexpr int EXIT_CHECK_CLEAN = 0;
inline constexpr int EXIT_CHECK_FINDINGS = 1;
inline constexpr int EXIT_CHECK_TROUBLE = 2;

}  // namespace report
