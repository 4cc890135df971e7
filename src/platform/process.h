// The process the program runs in: its standard output, and the console and
// file system of the platform it was built for, set up for one run and put
// back at its end. posix_process.cc and win32_process.cc realise it.
#pragma once

#include <span>

#include "console.h"
#include "file.h"

namespace report {

// The process's standard output channel, which carries the run-time error
// line past the console.
class StandardOutput {
 public:
  virtual void Write(std::span<const char> bytes) = 0;

 protected:
  ~StandardOutput() = default;
};

struct Platform {
  Console& console;
  FileSystem& files;
  StandardOutput& output;
};

// Takes the signals (on Windows, the console's control events) and the
// terminal or console the run needs. Called once.
Platform StartPlatform();

// Gives the terminal or console back as it was found. Harmless when
// repeated; the platform also does it on the ways out that skip it.
void EndPlatform();

// Standard output, usable without starting the platform.
StandardOutput& ProcessStandardOutput();

}  // namespace report
