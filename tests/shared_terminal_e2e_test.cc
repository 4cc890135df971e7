// The terminal shared with others and held: a pager at the other end of the
// report's pipe, a paste at the key wait, a break while a write is held, a
// hang-up, and a fault while the terminal's settings are being changed. Each
// on a pseudo-terminal under the stand-in shell, which never touches the
// settings, so that whatever the program leaves behind shows.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "child_process.h"
#include "fixtures.h"
#include "pseudo_terminal.h"

namespace report {
namespace {

using test_support::EndedBySignal;
using test_support::ExitedWith;
using test_support::RestoredSettings;
using test_support::RosterFifo;
using test_support::ScratchDirectory;
using test_support::TerminalOutcome;
using test_support::TerminalProgram;
using test_support::TerminalStart;

const std::string PASTE_ON = "\x1b[?2004h";
const std::string PASTE_OFF = "\x1b[?2004l";

// `student-report | less`: the report goes into the pager's pipe at once,
// and the terminal's settings are never the program's to change, so the
// pager, which saves them as it starts, can only save the shell's. What the
// pager sets meanwhile stays, and the key comes in the pager's mode: a key
// where it reads keys, a line where it reads lines, taken whole.
TEST(Pager, TheTerminalIsLeftAsThePagerHasIt) {
  for (const bool pager_raw : {true, false}) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    TerminalStart start;
    start.output_to_pipe = true;
    TerminalProgram program(dir.path(), start);
    ASSERT_TRUE(program.WaitUntil(
        [&] { return program.PipedOutput() == test_support::SampleReport(); }));
    // At its key wait, where a program that took the terminal would have.
    ASSERT_TRUE(program.WaitUntil([&] { return program.Asleep(); }));
    EXPECT_TRUE(RestoredSettings(program)) << "the program changed the settings";
    termios pager = program.Settings();
    if (pager_raw) pager.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    program.SetSettings(pager);
    program.Type("q");
    if (!pager_raw) {
      // The terminal has taken the key (its echo shows it) and the program
      // sleeps on: a program that read it as a key would have woken and
      // ended, leaving the Enter below unread.
      ASSERT_TRUE(program.WaitUntil([&] {
        return program.output().find('q') != std::string::npos && program.Asleep();
      }));
      EXPECT_FALSE(program.Ended()) << "a line is read whole, up to its Enter";
      program.Type("\r");
    }
    EXPECT_TRUE(ExitedWith(program.Wait(), 0));
    EXPECT_TRUE(test_support::SameSettings(program.Settings(), pager))
        << "the pager's settings were not left as they were";
    EXPECT_EQ(program.UnreadInput(), 0);
    EXPECT_EQ(program.output(), pager_raw ? "" : "q\r\n") << "only the terminal's echo";
  }
}

// Bracketed paste is on for the wait alone, and off again however it ends;
// a paste the terminal sends bare is taken with the key, so that none of it
// runs in the shell.
TEST(Paste, OnForTheWaitAloneAndNothingOfItLeft) {
  struct Ending {
    const char* typed;  // nullptr: SIGTERM instead
    int status;
  };
  for (const Ending ending :
       {Ending{"echo PASTED-ONE\recho PASTED-TWO\r", 0},
        Ending{"\x1b[200~echo ONE\recho TWO\r\x1b[201~", 0}, Ending{nullptr, -1}}) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    TerminalProgram program(dir.path());
    ASSERT_TRUE(program.WaitForKeyWait());
    ASSERT_TRUE(program.WaitForOutput(PASTE_ON));
    if (ending.typed != nullptr) {
      program.Type(ending.typed);
    } else {
      program.Signal(SIGTERM);
    }
    const TerminalOutcome outcome = program.Wait();
    if (ending.typed != nullptr) {
      EXPECT_TRUE(ExitedWith(outcome, 0));
    } else {
      EXPECT_TRUE(EndedBySignal(outcome, SIGTERM));
    }
    const std::string& out = program.output();
    EXPECT_EQ(out.find(PASTE_ON), out.rfind(PASTE_ON)) << "turned on more than once";
    EXPECT_NE(out.rfind(PASTE_OFF), std::string::npos);
    EXPECT_GT(out.rfind(PASTE_OFF), out.rfind(PASTE_ON)) << "left on";
    EXPECT_EQ(program.UnreadInput(), 0) << "left for the shell";
    EXPECT_TRUE(RestoredSettings(program));
  }
}

// A break ends the run promptly wherever a write of the report is held: on
// a terminal whose output Ctrl+S has stopped; the "^C" mark is not written
// where it would wait too.
TEST(HeldWrite, ABreakEndsItWhenCtrlSHasStoppedTheTerminal) {
  ScratchDirectory dir;
  const RosterFifo fifo(dir.path());
  TerminalProgram program(dir.path());
  ASSERT_TRUE(program.WaitForOutput("PRUX"));
  program.Type("\x13");  // Ctrl+S
  // The terminal takes the Ctrl+S as it processes its input and says
  // nothing of it when it has: a moment for it, before the report comes.
  program.Idle(std::chrono::milliseconds(50));
  fifo.Deliver(test_support::SampleRoster());
  // That the program stays in its write, with no end, for a while is what
  // shows the write held: an absence, which only time can show.
  program.Idle(std::chrono::milliseconds(300));
  ASSERT_FALSE(program.Ended()) << "the output was not held";
  const auto sent = std::chrono::steady_clock::now();
  program.Signal(SIGINT);
  ASSERT_TRUE(
      program.WaitUntil([&] { return program.Ended(); }, std::chrono::seconds(3)));
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
  EXPECT_TRUE(ExitedWith(program.Wait(), 255));
  program.Type("\x11");  // Ctrl+Q, for what is still held
  EXPECT_TRUE(RestoredSettings(program));
}

// And in a pipe that is full, whose reader does not read.
TEST(HeldWrite, ABreakEndsItWhenThePipeIsFull) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  test_support::ProgramRun run;
  run.directory = dir.path();
  run.held_output = std::chrono::seconds(3);
  run.held_output_blocks = true;
  run.interrupt_after = std::chrono::milliseconds(300);
  const test_support::ProgramOutcome outcome = test_support::RunProgram(run);
  EXPECT_TRUE(outcome.ended_while_held) << "still held after the break";
  EXPECT_EQ(outcome.status, 255);
}

// A break that comes at any moment of the start, up to and in an open of
// input.txt that waits (a FIFO no one writes to), is never lost.
TEST(HeldOpen, ABreakAtAnyMomentOfTheStartEndsTheRun) {
  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  for (int trial = 0; trial < 50; ++trial) {
    ScratchDirectory dir;
    ASSERT_EQ(mkfifo((dir.path() / "input.txt").c_str(), 0600), 0);
    test_support::ProgramRun run;
    run.directory = dir.path();
    run.interrupt_after = std::chrono::milliseconds(random() % 30);
    const test_support::ProgramOutcome outcome = test_support::RunProgram(run);
    ASSERT_FALSE(outcome.timed_out) << "trial " << trial << ", seed " << seed;
    // A break before the program has taken SIGINT ends it by the signal.
    EXPECT_TRUE((outcome.exited && outcome.status == 255) || outcome.signal == SIGINT)
        << "trial " << trial << ", seed " << seed << ": status " << outcome.status
        << ", signal " << outcome.signal;
  }
}

// The terminal closed under the key wait ends the run by SIGHUP, the
// settings given back first; the wait's read may see the end before the
// signal comes, every time alike. So it does in the pipe form
// (`student-report | less`), which takes no SIGHUP of its own and changes
// no settings. Where the caller ignores SIGHUP (nohup), the wait ends with
// 0 as if a key came.
TEST(HangUp, AtTheKeyWaitEndsTheRunBySighup) {
  for (int trial = 0; trial < 10; ++trial) {
    for (const bool piped : {false, true}) {
      for (const bool ignored : {false, true}) {
        ScratchDirectory dir;
        dir.Write("input.txt", test_support::SampleRoster());
        TerminalStart start;
        start.output_to_pipe = piped;
        if (ignored) start.ignored_signals = {SIGHUP};
        TerminalProgram program(dir.path(), start);
        // The pipe form's key wait changes nothing to be seen: the report
        // all through the pipe is as near as it shows.
        ASSERT_TRUE(piped ? program.WaitUntil([&] {
          return program.PipedOutput() == test_support::SampleReport();
        })
                          : program.WaitForKeyWait());
        program.HangUp();
        const TerminalOutcome outcome = program.Wait();
        const std::string form = piped ? "piped, trial " : "trial ";
        if (ignored) {
          EXPECT_TRUE(ExitedWith(outcome, 0)) << form << trial;
        } else {
          EXPECT_TRUE(EndedBySignal(outcome, SIGHUP)) << form << trial;
        }
      }
    }
  }
}

// A fault of the program inside a change of the terminal's settings, where
// its other signals are held off, still gives the settings back, a stack
// overflow too; then the program ends by the fault.
TEST(Fault, InsideAChangeOfTheSettingsStillRestoresThem) {
#ifdef STUDENT_REPORT_SANITIZED
  GTEST_SKIP() << "the sanitizers must come first among the preloaded libraries";
#endif
  for (const char* how : {"segv", "overflow"}) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    TerminalStart start;
    start.environment = {std::string("LD_PRELOAD=") + FAULT_IN_HOLD_LIBRARY,
                         std::string("STUDENT_REPORT_FAULT=") + how};
    TerminalProgram program(dir.path(), start);
    const TerminalOutcome outcome = program.Wait();
    EXPECT_TRUE(EndedBySignal(outcome, SIGSEGV)) << how;
    EXPECT_TRUE(RestoredSettings(program)) << how;
  }
}

}  // namespace
}  // namespace report
