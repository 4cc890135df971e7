// How a run ends early. Every read and write statement is followed by a
// check; a check that finds a pending I/O status or a break returns a RunStop,
// which travels up to the run, and only the run ends the process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/io_status.h"
#include "read_place.h"
#include "text_buffer.h"

namespace report {

// A place in the program whose check can stop the run, printed as its
// location in the run-time error line. Each check site has its own value.
struct CheckSite {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend constexpr bool operator==(CheckSite, CheckSite) = default;
};

struct RunStop {
  IoOutcome outcome;  // what stopped the run: a break, or else the I/O status
  CheckSite site{};   // the check that found it
  // Where in input.txt a read stopped it, counted from 1: the record, and
  // the mark when it was a mark's read; 0 elsewhere.
  std::uint8_t record = 0;
  std::uint8_t mark = 0;
  // Where that read began, and for a mark, the number as it was found.
  FilePlace place;
  NumberFound number;
  explicit operator bool() const { return !outcome.ok(); }
};

// The check after a read or write statement and after the open of input.txt.
inline RunStop CheckIo(IoOutcome outcome, CheckSite site) {
  RunStop stop;
  stop.outcome = outcome;
  stop.site = site;
  return stop;
}

// "Runtime error NNN at SSSS:OOOO." and CR LF: the code in at least three
// decimal digits, the location in uppercase hexadecimal.
using RunErrorLine = TextBuffer<40>;
RunErrorLine FormatRunErrorLine(IoStatus code, CheckSite site);

}  // namespace report
