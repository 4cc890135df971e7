// The process on POSIX: standard input and output as the console, the
// current directory's files, the signals of posix_signals.cc.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    return WriteAll(STDOUT_FILENO, bytes);
  }
  IoOutcome WriteLine(std::span<const char> text) override {
    return WriteTextLine(STDOUT_FILENO, text);
  }
};

class PosixStandardError final : public StandardError {
 public:
  void WriteLine(std::span<const char> text) override {
    (void)WriteTextLine(STDERR_FILENO, text);
  }

  bool SharesStandardOutput() override {
    struct stat output {};
    struct stat error {};
    // Standard error not open shows nothing; standard output not open
    // (`>&-`) is apart from it.
    if (fstat(STDERR_FILENO, &error) != 0) return true;
    if (fstat(STDOUT_FILENO, &output) != 0) return false;
    if (output.st_dev == error.st_dev && output.st_ino == error.st_ino) return true;
    // One terminal under two names (/dev/tty and /dev/pts/3).
    return SameTerminal(STDOUT_FILENO, STDERR_FILENO);
  }

  std::span<const char> DescribeSystemError(std::uint32_t code) override {
    if (code == 0) return {};
    const char* words = std::strerror(static_cast<int>(code));
    return {words, std::strlen(words)};
  }
};

PosixStandardOutput standard_output;
PosixStandardError standard_error;
PosixConsole console(STDIN_FILENO, STDOUT_FILENO);
PosixFileSystem files;

}  // namespace

Platform StartPlatform() {
  console.Use(StartTerminalSession(STDIN_FILENO, STDOUT_FILENO));
  return {console, files, standard_output, standard_error};
}

void EndPlatform() { EndTerminalSession(); }

Streams StartStreams() {
  TakeWriteSignals();
  return {files, standard_output, standard_error};
}

// The system passes the words as they were typed, in the locale's set.
void StartProcess(int& /*argc*/, char**& /*argv*/) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: those below it are open.
    const int opened = open("/dev/null", O_RDONLY | O_NOCTTY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

PlatformHelp ThisPlatformHelp() {
  return {"the manual: man student-report", "convert it with student-report --convert",
          '\''};
}

// A terminal, or the page, stays when the program ends.
void HoldStreamsIfClosing(std::span<const char> /*why*/) {}

}  // namespace report
