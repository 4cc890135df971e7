// The outcome of every I/O step of the program, and the I/O statuses a run
// can end with. With exit_status.h, the statuses that are no I/O's, this is
// the one table of them; the manual page and the README tell the same in
// words.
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
