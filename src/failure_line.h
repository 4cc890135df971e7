// The plain words on a failure, for a person: one line on standard error,
// "student-report: " and what failed, then the system's own words on it.
// The run writes it besides the run-time error line, where standard error
// is not where the report goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/process.h"
#include "run_stop.h"

namespace report {

// A line of text in a buffer of its own; what does not fit is cut.
struct LineText {
  char text[512]{};
  std::size_t length = 0;

  void Append(std::span<const char> bytes) {
    for (const char byte : bytes) {
      if (length == sizeof text) return;
      text[length++] = byte;
    }
  }
  template <std::size_t N>
  void Append(const char (&literal)[N]) {
    Append(std::span<const char>(literal, N - 1));
  }
  void AppendNumber(unsigned value) {
    char digits[10];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Append(std::span<const char>(&digits[--count], 1));
  }
  std::span<const char> view() const { return {text, length}; }
};

void WriteFailureLine(StandardError& errors, std::span<const char> what,
                      std::uint32_t system_error);

// What stopped the run, in words: opening or reading input.txt, a mark that
// is not a number and where it stands, or writing the report.
void WriteRunFailureLine(StandardError& errors, const RunStop& stop);

}  // namespace report
