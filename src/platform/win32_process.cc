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
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    return WriteStandardOutput(bytes);
  }
  IoOutcome WriteLine(std::span<const char> text) override {
    return WriteStandardOutputLine(text);
  }
};

class Win32StandardError final : public StandardError {
 public:
  void WriteLine(std::span<const char> text) override { WriteStandardErrorLine(text); }
  bool SharesStandardOutput() override { return StandardErrorSharesStandardOutput(); }
  std::span<const char> DescribeSystemError(std::uint32_t code) override {
    return DescribeWin32Error(code);
  }
};

Win32StandardOutput standard_output;
Win32StandardError standard_error;
Win32Console console;
Win32FileSystem files;

}  // namespace

Platform StartPlatform() {
  BeginConsoleSession();
  return {console, files, standard_output, standard_error};
}

void EndPlatform() { EndConsoleSession(); }

StandardOutput& ProcessStandardOutput() { return standard_output; }

StandardError& ProcessStandardError() { return standard_error; }

FileSystem& ProcessFileSystem() { return files; }

PlatformHelp ThisPlatformHelp() {
  return {"HOW-TO-RUN.txt, beside student-report.exe", "/?"};
}

}  // namespace report
