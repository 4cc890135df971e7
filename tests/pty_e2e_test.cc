// The built program on a pseudo-terminal: its keys, its break, and the
// terminal settings it leaves behind on every way out.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "child_process.h"
#include "code_page.h"
#include "fixtures.h"
#include "pseudo_terminal.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::RestoredSettings;
using test_support::RosterFifo;
using test_support::ScratchDirectory;
using test_support::TerminalOutcome;
using test_support::TerminalProgram;

const std::string TITLE = "PRUX Lab №4 var 6";

// Ways the key wait ends: what is done at the keyboard or to the process,
// and how the program ends.
struct WaitEnding {
  const char* name;
  const char* typed;  // nullptr: a signal instead
  int signal_number;
  int status;      // when it exits
  int end_signal;  // when a signal ends it
};

void PrintTo(const WaitEnding& c, std::ostream* out) { *out << c.name; }

class KeyWait : public ::testing::TestWithParam<WaitEnding> {};

TEST_P(KeyWait, EndsAsExpectedWithTheSettingsRestored) {
  const WaitEnding& c = GetParam();
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  TerminalProgram program(dir.path());
  ASSERT_TRUE(program.WaitForKeyWait()) << program.output();
  if (c.typed != nullptr) {
    program.Type(c.typed);
  } else {
    program.Signal(c.signal_number);
  }
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.ended);
  if (c.end_signal != 0) {
    EXPECT_EQ(outcome.signal, c.end_signal);
  } else {
    ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.status, c.status);
  }
  EXPECT_TRUE(RestoredSettings(program));
  // Nothing of the key press is left for the shell.
  EXPECT_EQ(program.UnreadInput(), 0);
  const bool broke = c.status == 255;
  EXPECT_EQ(program.output().ends_with("^C\r\n"), broke) << program.output();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, KeyWait,
    ::testing::Values(
        WaitEnding{"PlainKey", "x", 0, 0, 0}, WaitEnding{"Enter", "\r", 0, 0, 0},
        WaitEnding{"CyrillicLetter", "ж", 0, 0, 0},
        WaitEnding{"CtrlCIsAKey", "\x03", 0, 0, 0},
        WaitEnding{"ArrowKey", "\x1b[A", 0, 0, 0},
        WaitEnding{"FunctionKey", "\x1bOP", 0, 0, 0},
        WaitEnding{"CtrlRight", "\x1b[1;5C", 0, 0, 0},
        WaitEnding{"F5", "\x1b[15~", 0, 0, 0}, WaitEnding{"LoneEsc", "\x1b", 0, 0, 0},
        WaitEnding{"LinuxConsoleF1", "\x1b[[A", 0, 0, 0},
        WaitEnding{"AltArrow", "\x1b\x1b[A", 0, 0, 0},
        WaitEnding{"ShiftF1AsSs3", "\x1bO2P", 0, 0, 0},
        WaitEnding{"LongControlSequence", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16~",
                   0, 0, 0},
        WaitEnding{"X10MouseClick", "\x1b[M !!\x1b[M#!!", 0, 0, 0},
        WaitEnding{"SgrMouseClick", "\x1b[<0;10;10M\x1b[<0;10;10m", 0, 0, 0},
        WaitEnding{"BracketedPaste", "\x1b[200~echo pasted\r\x1b[201~", 0, 0, 0},
        WaitEnding{"SigintIsABreak", nullptr, SIGINT, 255, 0},
        WaitEnding{"Sigterm", nullptr, SIGTERM, 0, SIGTERM},
        WaitEnding{"Sighup", nullptr, SIGHUP, 0, SIGHUP},
        WaitEnding{"Sigquit", nullptr, SIGQUIT, 0, SIGQUIT}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard error is the screen here: the screen shows exactly the title and
// the error line after the cleared screen, and no plain words besides.
TEST(Terminal, RunErrorShowsItsLineAloneAndRestoresTheSettings) {
  ScratchDirectory dir;
  TerminalProgram program(dir.path());
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(program.output(),
            "\x1b[H\x1b[2J" + TITLE + "\r\nRuntime error 002 at 0001:0022.\r\n");
  EXPECT_TRUE(RestoredSettings(program));
}

// `student-report > report.txt` with no input.txt: the file has the error
// line, and the terminal the plain words, which nothing else would show.
TEST(Terminal, RunErrorWithTheReportRedirectedSaysSoOnTheTerminal) {
  ScratchDirectory dir;
  const fs::path report = dir.path() / "report.txt";
  TerminalProgram program(dir.path(), 80, 25, report);
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(ReadFile(report),
            test_support::Cp866(TITLE) + "\r\nRuntime error 002 at 0001:0022.\r\n");
  EXPECT_EQ(program.output(),
            "student-report: cannot open input.txt: No such file or directory\r\n");
  EXPECT_TRUE(RestoredSettings(program));
}

TEST(Terminal, RedirectedOutputGetsTheTranscriptAndTheKeyComesFromTheTerminal) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  const fs::path report = dir.path() / "report.txt";
  TerminalProgram program(dir.path(), 80, 25, report);
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type("x");
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile(report), test_support::SampleReport());
  EXPECT_EQ(program.output(), "") << "the terminal got bytes of its own";
  EXPECT_TRUE(RestoredSettings(program));
}

// The program started with its roster still to come: it has shown the title
// and waits in the open of input.txt until the test delivers the roster.
class RosterPending : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.WaitForOutput(TITLE)) << program.output(); }

  ScratchDirectory dir;
  RosterFifo roster{dir.path()};
  TerminalProgram program{dir.path()};
};

TEST_F(RosterPending, KeyTypedBeforeTheWaitIsNeitherShownNorLostAndEndsItAtOnce) {
  program.Type("k");
  roster.Deliver(test_support::SampleRoster());
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(program.output().find('k'), std::string::npos) << "the key was echoed";
  EXPECT_TRUE(RestoredSettings(program));
}

TEST_F(RosterPending, BreakWhileOpeningTheRosterEndsWith255AndNoLine) {
  program.Type("\x03");  // Ctrl+C while the tables are yet to come
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(program.output().find("Runtime error"), std::string::npos);
  EXPECT_TRUE(RestoredSettings(program));
}

TEST_F(RosterPending, CtrlZSuspendsWithTheSettingsRestoredAndResumesWithTheRunsOwn) {
  const termios run_settings = program.Settings();
  ASSERT_EQ(run_settings.c_lflag & ECHO, 0u);

  program.Type("\x1a");
  ASSERT_TRUE(program.WaitUntil([&] { return program.Stopped(); }));
  EXPECT_TRUE(RestoredSettings(program));

  program.Foreground();
  ASSERT_TRUE(program.WaitUntil(
      [&] { return test_support::SameSettings(program.Settings(), run_settings); }));
  roster.Deliver(test_support::SampleRoster());
  ASSERT_TRUE(program.WaitForKeyWait());
  program.Type(" ");
  const TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(RestoredSettings(program));
}

// On a terminal the check is a line printer like any other: no screen
// cleared, no key waited for, the settings as they were.
TEST(RosterCheck, LeavesTheTerminalAsItFoundIt) {
  ScratchDirectory dir;
  dir.Write("input.txt", "");
  test_support::TerminalStart start;
  start.arguments = {"--check"};
  test_support::TerminalProgram program(dir.path(), start);
  const test_support::TerminalOutcome outcome = program.Wait();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(
      program.output(),
      "input.txt:1:1: error: the file is empty: the run shows four empty records\r\n");
  EXPECT_TRUE(test_support::RestoredSettings(program));
}

}  // namespace
}  // namespace report
