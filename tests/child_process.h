// Running the built program as a child process, for the end-to-end tests.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scratch_directory.h"

namespace report::test_support {

// The program the end-to-end tests run: the one built beside them, or the
// one STUDENT_REPORT_UNDER_TEST names (the Windows build, say).
std::string ProgramUnderTest();

// What runs the program, when it is not run directly: the words of
// STUDENT_REPORT_RUNNER (wine, say), empty otherwise.
std::vector<std::string> ProgramRunner();

// For a case that has no form where the program runs under another system
// (a FIFO or another user for wine, a terminal of POSIX's): it skips itself
// there, saying why, so that a runner can run every case of a binary.
#define SKIP_UNDER_A_RUNNER(why) \
  if (!::report::test_support::ProgramRunner().empty()) GTEST_SKIP() << (why)

struct ProgramRun {
  std::filesystem::path directory;  // the current directory of the program
  std::string standard_input_path = "/dev/null";
  // Empty: standard output is a pipe whose bytes come back in `output`.
  std::string standard_output_path;
  // Standard output is a pipe whose reading end is closed before the start.
  bool standard_output_closed = false;
  // Standard error goes where standard output goes (2>&1); otherwise it is a
  // pipe of its own whose bytes come back in `errors`, or this file when
  // one is named (2>/dev/full).
  bool errors_to_output = false;
  std::string standard_error_path;
  // Standard output is a non-blocking pipe, nearly full at the start, which
  // is read only after this long: a slow reader, as after Ctrl+S.
  std::chrono::milliseconds held_output{0};
  // The held pipe blocks, as most pipes do: a write into it waits.
  bool held_output_blocks = false;
  // SIGINT to the program this long after its start, when set.
  std::optional<std::chrono::milliseconds> interrupt_after;
  // The largest file the program may write, in bytes (ulimit -f), when set.
  std::optional<rlim_t> file_size_limit;
  // After the program on its command line.
  std::vector<std::string> arguments;
  // Put before the program on its command line (setpriv and its options).
  std::vector<std::string> prefix;
  std::string binary = ProgramUnderTest();
};

struct ProgramOutcome {
  bool exited = false;            // false: ended by a signal, or killed when hung
  int status = -1;                // the exit status when `exited`
  int signal = 0;                 // the ending signal otherwise
  bool timed_out = false;         // still running after the time limit; killed
  bool ended_while_held = false;  // before its held output was read at all
  std::string output;             // after the bytes that filled a held pipe
  std::string errors;             // standard error's bytes, when it was apart
};

ProgramOutcome RunProgram(const ProgramRun& run);

// A test that cannot run for want of a tool skips, except where every tool
// is meant to be there (CI sets STUDENT_REPORT_REQUIRE_TOOLS): then it
// fails, so that no test is lost quietly.
bool ToolsRequired();
#define SKIP_FOR_MISSING_TOOL(why)                                \
  do {                                                            \
    if (::report::test_support::ToolsRequired()) FAIL() << (why); \
    GTEST_SKIP() << (why);                                        \
  } while (false)

// The whole of a file, as bytes.
std::string ReadFile(const std::filesystem::path& path);

// What the kernel says of process `pid` (Linux's /proc), so that a test can
// wait for the program to get somewhere rather than for a time: its state
// ('R' running, 'S' asleep in a call, 'T' stopped, ...; 0 once it is gone),
// and whether `signal_number` has been sent to it and not yet taken.
char ProcessState(pid_t pid);
bool SignalPending(pid_t pid, int signal_number);
// The terminal the process reads (its standard input) has its signal keys
// off, which the program's key wait alone does.
bool KeyWaitSettings(pid_t pid);
// How far into `file` any process has read: the furthest offset of any
// descriptor open on it (0 when none is), whatever runs the program (wine).
std::uint64_t ReadPosition(const std::filesystem::path& file);
// The process of the program under test whose working directory is `dir`
// (a test's scratch directory), when there is one; -1 otherwise.
pid_t ProgramIn(const std::filesystem::path& dir);

}  // namespace report::test_support
