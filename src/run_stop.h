// How a run ends early. Every read and write statement is followed by a
// check; a check that finds a pending I/O status or a break returns a RunStop,
// which travels up to the run, and only the run ends the process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "text_source.h"

namespace report {

// A place in the program whose check can stop the run, printed as its
// location in the run-time error line. Each check site has its own value.
struct CheckSite {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  friend constexpr bool operator==(CheckSite, CheckSite) = default;
};

enum class StopKind : std::uint8_t {
  NONE,
  RUN_ERROR,       // an I/O status: the run-time error line, then exit
  BREAK_AT_WRITE,  // a break seen after a write statement or the key read
  BREAK_AT_READ,   // a break that interrupted the reading of input.txt
};

struct RunStop {
  StopKind kind = StopKind::NONE;
  std::uint16_t code = 0;  // the I/O status of a RUN_ERROR
  CheckSite site{};        // where a RUN_ERROR was found
  explicit operator bool() const { return kind != StopKind::NONE; }
};

// The check after a read statement or the open of input.txt.
RunStop CheckIo(const TextSource& source, CheckSite site);

// The check after a write statement.
RunStop CheckIo(WriteResult result, CheckSite site);

// "Runtime error NNN at SSSS:OOOO." and CR LF: the code in at least three
// decimal digits, the location in uppercase hexadecimal.
struct RunErrorLine {
  char text[40]{};
  std::size_t length = 0;
};
RunErrorLine FormatRunErrorLine(std::uint16_t code, CheckSite site);

}  // namespace report
