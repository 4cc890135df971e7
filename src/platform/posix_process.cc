// The process on POSIX: standard input and output as the console, the
// current directory's files, the signals of posix_signals.cc.
#include <unistd.h>

#include "posix_console.h"
#include "posix_descriptor.h"
#include "posix_file.h"
#include "posix_signals.h"
#include "posix_terminal.h"
#include "process.h"

namespace report {
namespace {

class PosixStandardOutput final : public StandardOutput {
 public:
  void Write(std::span<const char> bytes) override {
    // Nothing is left to report a failure to; the exit status carries it.
    (void)WriteAll(STDOUT_FILENO,
                   {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
};

PosixStandardOutput standard_output;
PosixConsole console(STDIN_FILENO, STDOUT_FILENO);
PosixFileSystem files;

}  // namespace

Platform StartPlatform() {
  // The handlers must be in place before the terminal is changed, so that no
  // way out leaves it changed.
  TakeSignals();
  BeginTerminalSession(STDIN_FILENO, STDOUT_FILENO);
  return {console, files, standard_output};
}

void EndPlatform() { EndTerminalSession(); }

StandardOutput& ProcessStandardOutput() { return standard_output; }

}  // namespace report
