// The process on Windows: standard input and output as the console, the
// current directory's files, Ctrl+C and Ctrl+Break through the console's
// control handler.
#include "process.h"
#include "win32_console.h"
#include "win32_file.h"

namespace report {
namespace {

class Win32StandardOutput final : public StandardOutput {
 public:
  void Write(std::span<const char> bytes) override {
    // Nothing is left to report a failure to; the exit status carries it.
    (void)WriteStandardOutput(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
};

Win32StandardOutput standard_output;
Win32Console console;
Win32FileSystem files;

}  // namespace

Platform StartPlatform() {
  BeginConsoleSession();
  return {console, files, standard_output};
}

void EndPlatform() { EndConsoleSession(); }

StandardOutput& ProcessStandardOutput() { return standard_output; }

}  // namespace report
