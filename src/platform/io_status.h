// The outcome of every I/O step of the program, and every status and exit
// code it can end with. This is the one table of them; the manual page and
// the README tell the same in words.
#pragma once

#include <cstdint>

namespace report {

// The pending input/output error code, 0 when none.
using IoStatus = std::uint16_t;

namespace io_status {

inline constexpr IoStatus NONE = 0;
// Opening input.txt.
inline constexpr IoStatus FILE_NOT_FOUND = 2;
inline constexpr IoStatus PATH_NOT_FOUND =
    3;  // a link loop, a name too long, no directory
inline constexpr IoStatus TOO_MANY_OPEN_FILES = 4;
inline constexpr IoStatus ACCESS_DENIED = 5;  // input.txt a directory, too
// The screen or the transcript could not be written (disk full, closed pipe).
inline constexpr IoStatus WRITE_FAULT = 101;
// A mark that is not a number.
inline constexpr IoStatus INVALID_NUMBER = 106;
// Device failures are 150 and the device's error number.
inline constexpr IoStatus DRIVE_NOT_READY = 152;
inline constexpr IoStatus HARDWARE_FAILURE = 162;
// Anything else is the operating system's own error number.

// A file to be replaced is there but is no regular file. Never a run's
// status: only the conversion, which writes files, meets it.
inline constexpr IoStatus NOT_A_REGULAR_FILE = 0xFFFF;

}  // namespace io_status

// The process's exit status besides an I/O status: a complete run, a run
// broken off, and a command line the program does not know. No run can end
// with EXIT_USAGE: it lies above every error number that POSIX systems give
// and names no failure that opening or reading a file gives on Windows.
inline constexpr int EXIT_COMPLETE = 0;
inline constexpr int EXIT_BROKEN_OFF = 255;
inline constexpr int EXIT_USAGE = 254;

// The roster check's and the conversion's, as checking tools end: nothing
// found; findings (the conversion wrote its file all the same); a file that
// could not be read or written (the conversion wrote nothing).
inline constexpr int EXIT_CHECK_CLEAN = 0;
inline constexpr int EXIT_CHECK_FINDINGS = 1;
inline constexpr int EXIT_CHECK_TROUBLE = 2;

// How a break ended an I/O step, named by how the run answers it.
enum class Break : std::uint8_t {
  NONE,
  // Held until a console write statement or the key read ended: the run
  // writes "^C" and a line end, then ends with EXIT_BROKEN_OFF.
  WITH_CARET_C,
  // Cut the open or a read of input.txt short: the run ends with
  // EXIT_BROKEN_OFF and writes nothing more.
  WITHOUT_CARET_C,
};

// What one I/O step gave: the pending code, or a break. A failure the system
// reported also keeps the system's own error code (errno, or a Win32 error),
// for its own words on it.
struct IoOutcome {
  IoStatus status = io_status::NONE;
  Break broken = Break::NONE;
  std::uint32_t system_error = 0;
  bool ok() const { return status == io_status::NONE && broken == Break::NONE; }
};

}  // namespace report
