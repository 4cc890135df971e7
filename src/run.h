// The whole run of the program, from the cleared screen to the exit status.
#pragma once

#include <cstdint>
#include <span>

#include "platform/console.h"
#include "platform/file.h"

namespace report {

// The process's standard output channel, which carries the run-time error
// line past the console.
class StandardOutput {
 public:
  virtual void Write(std::span<const char> bytes) = 0;

 protected:
  ~StandardOutput() = default;
};

inline constexpr int BREAK_STATUS = 255;

// Title, roster, student table, averages, ranking, then one key. Returns the
// exit status: 0 after a complete run, the I/O status after a run-time error
// (its line written to `output`), BREAK_STATUS after a break.
int Run(Console& console, FileSystem& files, StandardOutput& output);

}  // namespace report
