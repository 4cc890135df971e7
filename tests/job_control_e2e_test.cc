// The built program on a pseudo-terminal under job control and signals: the
// dispositions it inherits, a stopped job killed, stops close together,
// signals after its last restore, the terminal under two names, and a dumb
// terminal. After each, the terminal has the settings it was found with.
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/posix_signals.h"
#include "pseudo_terminal.h"
#include "scratch_directory.h"

namespace report {
namespace {

using test_support::ExitedWith;
using test_support::RestoredSettings;
using test_support::RosterFifo;
using test_support::ScratchDirectory;
using test_support::TerminalOutcome;
using test_support::TerminalProgram;
using test_support::TerminalStart;

const std::string TITLE = "PRUX Lab №4 var 6";

std::string SignalName(int number) {
  const char* abbreviation = sigabbrev_np(number);
  return abbreviation != nullptr ? abbreviation : "SIG" + std::to_string(number);
}

// A signal the caller set to be ignored stays ignored: sent while the roster
// is read and during the key wait, it changes nothing.
class IgnoredAtStart : public ::testing::TestWithParam<int> {};

TEST_P(IgnoredAtStart, ChangesNothing) {
  const int number = GetParam();
  ScratchDirectory dir;
  RosterFifo roster(dir.path());
  TerminalStart start;
  start.ignored_signals = {number};
  TerminalProgram program(dir.path(), start);
  ASSERT_TRUE(program.WaitForOutput(TITLE)) << program.output();
  program.Signal(number);
  roster.Deliver(test_support::SampleRoster());
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Signal(number);
  // Ignored, it goes as it is sent; taken, it would be delivered, and its
  // handler run, before the program reads the key.
  ASSERT_TRUE(program.WaitUntil([&] { return !program.Pending(number); }));
  program.Type("x");
  const TerminalOutcome outcome = program.Wait();
  EXPECT_TRUE(ExitedWith(outcome, 0));
  EXPECT_EQ(program.output().find("^C"), std::string::npos);
  EXPECT_TRUE(RestoredSettings(program));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart,
                         ::testing::Values(SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1,
                                           SIGALRM),
                         [](const auto& info) { return SignalName(info.param); });

// The program started with its roster still to come.
class Pending : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.WaitForOutput(TITLE)) << program.output(); }

  // Ctrl+Z; the shell takes the terminal back.
  void Suspend() {
    program.Type("\x1a");
    ASSERT_TRUE(program.WaitUntil([&] { return program.Stopped(); }));
    ASSERT_TRUE(program.WaitUntil([&] { return !program.HasForeground(); }));
  }

  ScratchDirectory dir;
  RosterFifo roster{dir.path()};
  TerminalProgram program{dir.path()};
};

// `kill %1` of a stopped job: SIGTERM, then SIGCONT in the background. The
// program must end by SIGTERM, not stop again on touching the terminal.
TEST_F(Pending, StoppedJobEndsOnKill) {
  Suspend();
  program.Signal(SIGTERM);
  program.Signal(SIGCONT);
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.ended) << "did not end";
  EXPECT_EQ(outcome.signal, SIGTERM);
  EXPECT_TRUE(RestoredSettings(program));
}

// Continued in the background (`bg`), the program leaves the terminal to the
// shell until it is brought back.
TEST_F(Pending, ContinuedInTheBackgroundLeavesTheShellsSettings) {
  Suspend();
  program.Signal(SIGCONT);
  // Its continue taken and done, back in its wait for the roster.
  ASSERT_TRUE(
      program.WaitUntil([&] { return !program.Pending(SIGCONT) && program.Asleep(); }));
  EXPECT_TRUE(RestoredSettings(program));
  program.Foreground();
  ASSERT_TRUE(
      program.WaitUntil([&] { return (program.Settings().c_lflag & ECHO) == 0; }));
  roster.Deliver(test_support::SampleRoster());
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type("x");
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  EXPECT_TRUE(RestoredSettings(program));
}

TEST_F(Pending, TwoStopsCloseTogetherHandTheShellItsOwnSettings) {
  for (int trial = 0; trial < 5; ++trial) {
    program.Signal(SIGTSTP);
    program.Signal(SIGTSTP);
    ASSERT_TRUE(program.WaitUntil([&] { return program.Stopped(); }));
    EXPECT_TRUE(RestoredSettings(program)) << "trial " << trial;
    program.Foreground();
    // The second Ctrl+Z may stop it again right after the continue, faster
    // than a look can see it run: then, still stopped with the shell holding
    // the terminal well after the `fg`, it has the shell's settings and is
    // brought back once more.
    auto brought_back = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.WaitUntil([&] {
      if (!program.Stopped()) return true;
      const auto now = std::chrono::steady_clock::now();
      if (!program.HasForeground() &&
          now - brought_back > std::chrono::milliseconds(200)) {
        EXPECT_TRUE(RestoredSettings(program)) << "trial " << trial << ", stopped again";
        program.Foreground();
        brought_back = now;
      }
      return false;
    }));
  }
  // A second stop may still come after the first continue: none can once
  // the program is stopped, or asleep with no SIGTSTP left to take.
  ASSERT_TRUE(program.WaitUntil([&] {
    return program.Stopped() || (!program.Pending(SIGTSTP) && program.Asleep());
  }));
  if (program.Stopped()) {
    EXPECT_TRUE(RestoredSettings(program));
    program.Foreground();
  }
  roster.Deliver(test_support::SampleRoster());
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type("x");
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  EXPECT_TRUE(RestoredSettings(program));
}

// SIGTERM, SIGHUP or SIGQUIT followed at once by SIGCONT, as `timeout` and
// `kill` of a job send them.
class EndThenContinue : public ::testing::TestWithParam<int> {};

TEST_P(EndThenContinue, EndsByTheSignalWithTheSettingsRestored) {
  for (int trial = 0; trial < 10; ++trial) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    TerminalProgram program(dir.path());
    ASSERT_TRUE(program.WaitForKeyWait());
    program.Signal(GetParam());
    program.Signal(SIGCONT);
    program.Signal(SIGCONT);
    const TerminalOutcome outcome = program.Wait();
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.signal, GetParam());
    ASSERT_TRUE(RestoredSettings(program)) << "trial " << trial;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndThenContinue,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT),
                         [](const auto& info) { return SignalName(info.param); });

// Every signal whose default ends the process, a crash among them, sent at
// the key wait: the terminal comes back first, then the end by that signal,
// as the caller expects of it.
class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalThenEndsByIt) {
  const rlimit no_core{0, 0};  // the crash signals would leave core files
  setrlimit(RLIMIT_CORE, &no_core);
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  TerminalProgram program(dir.path());
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Signal(GetParam());
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.ended);
  EXPECT_FALSE(outcome.exited) << "status " << outcome.status;
  EXPECT_EQ(outcome.signal, GetParam());
  EXPECT_TRUE(RestoredSettings(program));
}

// Every ending signal of the program's own table, and the first and last
// real-time signals.
std::vector<int> EndingSignalsAndRealTime() {
  const std::span<const int> table = EndingSignals();
  std::vector<int> signals(table.begin(), table.end());
  signals.push_back(SIGRTMIN);
  signals.push_back(SIGRTMAX);
  return signals;
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::ValuesIn(EndingSignalsAndRealTime()),
                         [](const auto& info) { return SignalName(info.param); });

// A file grown past its size limit (`ulimit -f 0; student-report >
// report.txt`) is a failed write: the run stops with 101, and the terminal,
// the keyboard here, is given back.
TEST(FileSizeLimit, FailedWriteGivesTheTerminalBack) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  TerminalStart start;
  start.redirect = dir.path() / "report.txt";
  start.file_size_limit = 0;
  TerminalProgram program(dir.path(), start);
  EXPECT_TRUE(ExitedWith(program.Wait(), 101));
  EXPECT_TRUE(RestoredSettings(program));
}

// A stop or a continue that comes after the final restore, while the program
// is on its way out (slowed down on purpose here), must not put the run's
// settings back on the shell's terminal.
class AfterTheEnd : public ::testing::TestWithParam<int> {};

TEST_P(AfterTheEnd, SignalsLeaveTheSettingsAsFound) {
#ifdef STUDENT_REPORT_SANITIZED
  GTEST_SKIP() << "the sanitizers must come first among the preloaded libraries";
#endif
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  TerminalStart start;
  start.environment = {std::string("LD_PRELOAD=") + SLOW_RESTORE_LIBRARY};
  TerminalProgram program(dir.path(), start);
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type("x");
  ASSERT_TRUE(program.WaitUntil([&] { return RestoredSettings(program); }));
  program.Signal(GetParam());
  if (GetParam() == SIGTSTP) {
    ASSERT_TRUE(program.WaitUntil([&] { return program.Stopped(); }));
    EXPECT_TRUE(RestoredSettings(program));
    program.Foreground();
  }
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  EXPECT_TRUE(RestoredSettings(program));
}

INSTANTIATE_TEST_SUITE_P(Signals, AfterTheEnd, ::testing::Values(SIGTSTP, SIGCONT),
                         [](const auto& info) { return SignalName(info.param); });

// Standard input given as /dev/tty is the same terminal as standard output
// under another name: echo is off all the same, so a key typed while the
// tables are to come neither shows nor breaks them.
TEST(TerminalNames, KeyboardAsDevTtyHasEchoOffToo) {
  ScratchDirectory dir;
  RosterFifo roster(dir.path());
  TerminalStart start;
  start.keyboard_as_dev_tty = true;
  TerminalProgram program(dir.path(), start);
  ASSERT_TRUE(program.WaitForOutput(TITLE)) << program.output();
  program.Type("k");
  roster.Deliver(test_support::SampleRoster());
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  EXPECT_EQ(program.output().find('k'), std::string::npos) << "the key was echoed";
  EXPECT_TRUE(RestoredSettings(program));
}

// Help and a refused option answer on the terminal without clearing it or
// changing its settings.
TEST(CommandLine, AnswersLeaveTheScreenAndTheSettingsAlone) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  const struct {
    const char* argument;
    int status;
    const char* shown;
  } cases[] = {
      {"--help", 0, "Usage: student-report"},
      {"--hlep", 254,
       "student-report: unrecognized option '--hlep'\r\n"
       "Try 'student-report --help' for more information.\r\n"},
  };
  for (const auto& c : cases) {
    TerminalStart start;
    start.arguments = {c.argument};
    TerminalProgram program(dir.path(), start);
    EXPECT_TRUE(ExitedWith(program.Wait(), c.status)) << c.argument;
    EXPECT_TRUE(program.output().starts_with(c.shown)) << program.output();
    EXPECT_EQ(program.output().find('\x1b'), std::string::npos)
        << "the screen was touched";
    EXPECT_TRUE(RestoredSettings(program));
  }
}

TEST(DumbTerminal, GetsNoEscapeSequence) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  TerminalStart start;
  start.environment = {"TERM=dumb"};
  TerminalProgram program(dir.path(), start);
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type("x");
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  EXPECT_EQ(program.output().find('\x1b'), std::string::npos);
  EXPECT_TRUE(program.output().starts_with(TITLE + "\r\n")) << program.output();
  EXPECT_TRUE(RestoredSettings(program));
}

}  // namespace
}  // namespace report
