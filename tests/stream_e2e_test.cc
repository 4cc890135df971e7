// The built program end to end in its stream form: standard output a pipe or
// a file, standard input /dev/null unless a case says otherwise, in a fresh
// directory of its own.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "code_page.h"
#include "fixtures.h"
#include "record_layout.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using test_support::Cp866;
using test_support::ProgramOutcome;
using test_support::ProgramRun;
using test_support::ReadFile;
using test_support::ScratchDirectory;
using test_support::Utf8;

const std::string TITLE_LINE = Cp866("PRUX Lab №4 var 6\r\n");

ProgramOutcome RunIn(const ScratchDirectory& dir, ProgramRun run = {}) {
  run.directory = dir.path();
  return test_support::RunProgram(run);
}

// Windows ends standard error's lines in CR LF.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(StreamRun, SampleWritesTheTranscriptAndEndsWithZero) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  const ProgramOutcome outcome = RunIn(dir);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  const std::string expected = test_support::SampleReport();
  EXPECT_EQ(outcome.output, expected) << "got:\n" << Utf8(outcome.output);
}

TEST(StreamRun, TranscriptToAFileAndTheKeyFromAFile) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  const fs::path report = dir.Write("report.txt", "");
  ProgramRun run;
  run.standard_output_path = report;
  run.standard_input_path = dir.Write("key.txt", "q");
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile(report), test_support::SampleReport());
}

// Input files that are no student roster at all still give the complete
// report, of empty records.
struct LoadingCase {
  const char* name;
  std::function<void(const ScratchDirectory&)> prepare;
  const char* transcript;  // its fixture, from the tests' fixtures directory
};

void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.name; }

class LoadsAnyway : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadsAnyway, CompleteReport) {
  ScratchDirectory dir;
  GetParam().prepare(dir);
  const ProgramOutcome outcome = RunIn(dir);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal
                              << (outcome.timed_out ? ", hung" : "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test_support::ReadFixture(GetParam().transcript))
      << Utf8(outcome.output);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LoadsAnyway,
    ::testing::Values(
        LoadingCase{"EmptyFile",
                    [](const ScratchDirectory& d) { d.Write("input.txt", ""); },
                    "empty_roster_report.txt"},
        LoadingCase{"DevNull",
                    [](const ScratchDirectory& d) {
                      fs::create_symlink("/dev/null", d.path() / "input.txt");
                    },
                    "empty_roster_report.txt"},
        // The first record's line end is never found: the rest of the file
        // is skipped, in 128-byte blocks, and the other records are empty.
        LoadingCase{"SixtyFourMegabytesWithoutCr",
                    [](const ScratchDirectory& d) {
                      const std::string sample = test_support::SampleRoster();
                      std::string first = sample.substr(0, sample.find('\r'));
                      std::string data = first + "\n";
                      data.resize(64u << 20, 'x');
                      for (std::size_t i = first.size() + 80; i < data.size(); i += 80) {
                        data[i] = '\n';
                      }
                      d.Write("input.txt", data);
                    },
                    "../../examples/mistakes/lf-line-ends/report.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamRun, FifoWhoseWriterClosesIsReadToItsEnd) {
  SKIP_UNDER_A_RUNNER("a FIFO written by a child of the test is POSIX's");
  ScratchDirectory dir;
  const fs::path fifo = dir.path() / "input.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Blocks until the program opens its end, then hands over the roster.
    const std::string sample = test_support::SampleRoster();
    FILE* out = std::fopen(fifo.c_str(), "wb");
    if (out == nullptr) _exit(1);
    const bool written =
        std::fwrite(sample.data(), 1, sample.size(), out) == sample.size();
    _exit(std::fclose(out) == 0 && written ? 0 : 1);
  }
  const ProgramOutcome outcome = RunIn(dir);
  int writer_status = 0;
  waitpid(writer, &writer_status, 0);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test_support::SampleReport());
}

// Runs that stop with a run-time error: the title, then the error line, then
// the end, without waiting for a key. Standard error, apart from the report,
// says the same in words: what failed, then the system's own words, if any.
struct StopCase {
  const char* name;
  std::function<void(const ScratchDirectory&)> prepare;
  int status;
  const char* error_line;
  const char* words;  // how standard error's line begins
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopsWithRunError : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopsWithRunError, TitleThenTheErrorLine) {
  ScratchDirectory dir;
  GetParam().prepare(dir);
  const ProgramOutcome outcome = RunIn(dir);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_EQ(outcome.output, TITLE_LINE + GetParam().error_line) << Utf8(outcome.output);
  const std::string errors = WithoutCarriageReturns(outcome.errors);
  EXPECT_TRUE(errors.starts_with(GetParam().words)) << errors;
  EXPECT_TRUE(errors.ends_with("\n") && errors.find('\n') == errors.size() - 1) << errors;
}

std::string WithFirstMark(const std::string& mark) {
  std::string data = test_support::SampleRoster();
  data.replace(FIRST_MARK_OFFSET, 1, mark);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StopsWithRunError,
    ::testing::Values(
        StopCase{"Missing", [](const ScratchDirectory&) {}, 2,
                 "Runtime error 002 at 0001:0022.\r\n",
                 "student-report: cannot open input.txt: "},
        StopCase{"DanglingSymlink",
                 [](const ScratchDirectory& d) {
                   fs::create_symlink("nowhere.txt", d.path() / "input.txt");
                 },
                 2, "Runtime error 002 at 0001:0022.\r\n",
                 "student-report: cannot open input.txt: "},
        StopCase{"SymlinkLoop",
                 [](const ScratchDirectory& d) {
                   fs::create_symlink("input.txt", d.path() / "input.txt");
                 },
                 3, "Runtime error 003 at 0001:0022.\r\n",
                 "student-report: cannot open input.txt: "},
        // A path through a file is a path that does not exist.
        StopCase{"PathThroughAFile",
                 [](const ScratchDirectory& d) {
                   d.Write("plain-file", "");
                   fs::create_symlink("plain-file/x", d.path() / "input.txt");
                 },
                 3, "Runtime error 003 at 0001:0022.\r\n",
                 "student-report: cannot open input.txt: "},
        StopCase{"Directory",
                 [](const ScratchDirectory& d) {
                   fs::create_directory(d.path() / "input.txt");
                 },
                 5, "Runtime error 005 at 0001:0022.\r\n",
                 "student-report: cannot open input.txt: "},
        StopCase{
            "LetterForAMark",
            [](const ScratchDirectory& d) { d.Write("input.txt", WithFirstMark("x")); },
            106, "Runtime error 106 at 0001:0145.\r\n",
            "student-report: input.txt:1:50: mark 1 of record 1 is not a number: \"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamRun, UnreadableFileIsAccessDenied) {
  SKIP_UNDER_A_RUNNER("another user's run is POSIX's");
  ScratchDirectory dir;
  ProgramRun run;
  if (geteuid() == 0) {
    // Root reads any file: run as nobody, with a copy of the program that
    // nobody can reach.
    if (access("/usr/bin/setpriv", X_OK) != 0) {
      SKIP_FOR_MISSING_TOOL(
          "running as root without setpriv: cannot provoke access denied");
    }
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::copy_file(run.binary, dir.path() / "student-report");
    run.binary = dir.path() / "student-report";
    run.prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
  }
  dir.Write("input.txt", test_support::SampleRoster());
  fs::permissions(dir.path() / "input.txt", fs::perms::none);
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 5);
  EXPECT_EQ(outcome.output, TITLE_LINE + "Runtime error 005 at 0001:0022.\r\n");
}

// Standard output non-blocking and full for a while, as a pipe whose reader
// starts late: the program waits for room and loses nothing.
TEST(StreamRun, HeldOutputIsWaitedForAndNothingIsLost) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  ProgramRun run;
  run.held_output = std::chrono::milliseconds(300);
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test_support::SampleReport());
}

// Lines ended in CR LF, as LF alone; a line ended by LF alone, or not
// ended, is marked so that it shows.
std::string TextLinesOfWindows(const std::string& text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos || text.find('\n', at) < end)
      return lines + "(not ended in CR LF:)" + text.substr(at);
    lines += text.substr(at, end - at) + "\n";
    at = end + 2;
  }
  return lines;
}

// --help and --version answer and end, whether there is an input.txt or not;
// other arguments are ignored and the report runs.
TEST(CommandLine, HelpAndVersionAnswerWithoutARun) {
  ScratchDirectory dir;
  ProgramRun run;
  // Each platform names the manual it has; Windows takes its own /? too,
  // and ends every line of text in CR LF, as its text files do.
  const std::vector<std::string> runner = test_support::ProgramRunner();
  const bool windows =
      !runner.empty() && runner.front().find("wine") != std::string::npos;
  std::vector<std::vector<std::string>> asking = {{"--help"}, {"-h"}, {"--he"}};
  if (windows) asking.push_back({"/?"});
  for (const auto& words : asking) {
    run.arguments = words;
    ProgramOutcome help = RunIn(dir, run);
    ASSERT_TRUE(help.exited);
    if (windows) help.output = TextLinesOfWindows(help.output);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: student-report")) << help.output;
    EXPECT_NE(help.output.find("input.txt"), std::string::npos);
    EXPECT_NE(help.output.find("--check"), std::string::npos);
    EXPECT_NE(help.output.find(windows ? "HOW-TO-RUN.txt" : "man student-report"),
              std::string::npos)
        << help.output;
  }

  for (const auto& words :
       {std::vector<std::string>{"extra", "--version", "--help"}, {"-V"}, {"--vers"}}) {
    run.arguments = words;
    ProgramOutcome version = RunIn(dir, run);
    ASSERT_TRUE(version.exited);
    if (windows) version.output = TextLinesOfWindows(version.output);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("student-report " STUDENT_REPORT_VERSION "\n"))
        << version.output;
    EXPECT_NE(version.output.find("NO WARRANTY"), std::string::npos);
  }
}

// Help that cannot be written is a failure like a report that cannot be.
TEST(CommandLine, LostHelpFailsWith101) {
  ScratchDirectory dir;
  ProgramRun full;
  full.standard_output_path = "/dev/full";
  ProgramRun closed;
  closed.standard_output_closed = true;
  for (ProgramRun run : {full, closed}) {
    for (const char* option : {"--help", "--version"}) {
      run.arguments = {option};
      const ProgramOutcome outcome = RunIn(dir, run);
      ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
      EXPECT_EQ(outcome.status, 101) << option;
      EXPECT_TRUE(outcome.errors.starts_with("student-report: cannot write the "))
          << outcome.errors;
    }
  }
}

TEST(CommandLine, WordsThatAreNoOptionsAreIgnored) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  ProgramRun run;
  run.arguments = {"report", "-", "--", "--help", "-x"};
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, test_support::SampleReport());
}

// An option the program does not know: one line naming it and one pointing
// to --help on standard error, nothing on standard output, input.txt not
// touched (a FIFO that a run would wait on), and the usage status.
struct RefusedOption {
  const char* name;
  std::vector<std::string> words;
  std::string refusal;
};

void PrintTo(const RefusedOption& option, std::ostream* out) { *out << option.name; }

class UnknownOption : public ::testing::TestWithParam<RefusedOption> {};

TEST_P(UnknownOption, IsRefusedWithTheUsageStatus) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo((dir.path() / "input.txt").c_str(), 0600), 0);
  ProgramRun run;
  run.arguments = GetParam().words;
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.status, 254);
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(WithoutCarriageReturns(outcome.errors),
            "student-report: " + GetParam().refusal +
                "\nTry 'student-report --help' for more information.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, UnknownOption,
    ::testing::Values(
        RefusedOption{"LongMisspelt", {"--hlep"}, "unrecognized option '--hlep'"},
        RefusedOption{"LongUnknown", {"--verbose"}, "unrecognized option '--verbose'"},
        RefusedOption{"ShortAfterAWord", {"report", "-x"}, "invalid option -- 'x'"},
        RefusedOption{"ShortEscape", {"-\x1b[2J"}, "invalid option -- '?'"},
        RefusedOption{"LongEscape", {"--\x1b[2J"}, "unrecognized option '--?[2J'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard error where the report goes (2>&1): the transcript stays exactly
// the report, with no plain words in it.
TEST(StreamRun, ErrorsWhereTheReportGoesAddNothing) {
  const std::vector<std::string> runner = test_support::ProgramRunner();
  if (!runner.empty() && runner.front().find("wine") != std::string::npos) {
    // Wine gives the two channels objects of their own, with nothing that
    // says they are one pipe; Windows tells one object from two.
    GTEST_SKIP() << "wine cannot tell one pipe under two handles";
  }
  ScratchDirectory dir;
  ProgramRun run;
  run.errors_to_output = true;
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.output, TITLE_LINE + "Runtime error 002 at 0001:0022.\r\n");
}

// A transcript that cannot be written stops the run at the first write, with
// its own status, rather than by a signal: a full disk, a reader gone, and a
// file grown past the size limit (`ulimit -f`), where SIGXFSZ would end it.
TEST(StreamRun, FailedWritesStopWith101) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());

  ProgramRun full;
  full.standard_output_path = "/dev/full";
  ProgramRun closed;
  closed.standard_output_closed = true;
  ProgramRun too_large;
  too_large.standard_output_path = dir.Write("report.txt", "");
  too_large.file_size_limit = 0;
  for (const ProgramRun& run : {full, closed, too_large}) {
    // Under wine the limit falls on wine's own writes.
    if (run.file_size_limit && !test_support::ProgramRunner().empty()) continue;
    const ProgramOutcome outcome = RunIn(dir, run);
    ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 101) << run.standard_output_path;
  }
  EXPECT_EQ(test_support::ReadFile(too_large.standard_output_path), "");
}

// A write that takes nothing and says nothing (write() returning 0, as a
// broken driver or file system may) is a failed write for every writer:
// the report, the help and the check's findings on standard output, and the
// target of --convert. None of them waits for it for ever.
TEST(StreamRun, AWriteThatTakesNothingFails) {
  SKIP_UNDER_A_RUNNER("the write is the POSIX C library's, preloaded");
#ifdef STUDENT_REPORT_SANITIZED
  GTEST_SKIP() << "the sanitizers must come first among the preloaded libraries";
#endif
  struct Case {
    const char* zero_on;  // STUDENT_REPORT_ZERO_WRITE of zero_write.cc
    std::vector<std::string> arguments;
    int status;
  };
  const std::string utf8 =
      test_support::ReadFile(std::filesystem::path(EXAMPLES_DIR) / "input-utf8.txt");
  for (const Case& taken : {Case{"output", {}, 101}, Case{"output", {"--help"}, 101},
                            Case{"output", {"--check", "empty.txt"}, 2},
                            Case{"files", {"--convert", "roster.txt"}, 2}}) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    dir.Write("empty.txt", "");
    dir.Write("roster.txt", utf8);
    ProgramRun run;
    run.prefix = {"/usr/bin/env", std::string("LD_PRELOAD=") + ZERO_WRITE_LIBRARY,
                  std::string("STUDENT_REPORT_ZERO_WRITE=") + taken.zero_on};
    run.arguments = taken.arguments;
    const ProgramOutcome outcome = RunIn(dir, run);
    const std::string words = taken.arguments.empty() ? "the run" : taken.arguments[0];
    EXPECT_FALSE(outcome.timed_out) << words << " spins on the write";
    if (outcome.timed_out) continue;
    EXPECT_TRUE(outcome.exited) << words << ": signal " << outcome.signal;
    EXPECT_EQ(outcome.status, taken.status) << words << ": " << outcome.errors;
    EXPECT_EQ(ReadFile(dir.path() / "input.txt"), test_support::SampleRoster()) << words;
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"empty.txt", "input.txt", "roster.txt"}))
        << words;
  }
}

// One rule for a write that is lost, whoever writes: lost on standard
// output (>/dev/full), the status says so, and standard error says what was
// lost, in the system's words; lost on standard error (2>/dev/full),
// nothing changes, there being nowhere else to tell it; both lost (>/dev/full
// 2>&1), the status alone. A target is written whatever became of its words.
TEST(LostWrites, OneRuleForEveryWriter) {
  struct Case {
    std::vector<std::string> words;
    int status;                     // standard output lost
    int status_kept;                // as when nothing is lost
    std::vector<std::string> told;  // the lines' beginnings, before the system's words
  };
  const std::string not_written =
      "student-report: out.txt is not written: empty.txt does not convert";
  const Case cases[] = {
      {{}, 101, 0, {"student-report: cannot write the report"}},
      {{"--help"}, 101, 0, {"student-report: cannot write the help"}},
      {{"--version"}, 101, 0, {"student-report: cannot write the version"}},
      {{"--check", "empty.txt"}, 2, 1, {"student-report: cannot write the findings"}},
      {{"--convert", "empty.txt", "out.txt"},
       2,
       2,
       {not_written, "student-report: cannot write the refusal"}},
      // Read as code page 866, which it says in a note, and nothing else.
      {{"--convert", "input.txt", "out.txt"},
       0,
       0,
       {"student-report: out.txt is written, but its findings are lost"}},
  };
  for (const Case& taken : cases) {
    const std::string words = taken.words.empty() ? "the run" : taken.words[0];
    for (const char* lost : {"output", "errors", "both"}) {
      ScratchDirectory dir;
      dir.Write("input.txt", test_support::SampleRoster());
      dir.Write("empty.txt", "");
      ProgramRun run;
      run.arguments = taken.words;
      const std::string where = words + ", " + lost + " lost";
      if (std::string(lost) == "errors") {
        run.standard_error_path = "/dev/full";
      } else {
        run.standard_output_path = "/dev/full";
        run.errors_to_output = std::string(lost) == "both";
      }
      const ProgramOutcome outcome = RunIn(dir, run);
      ASSERT_TRUE(outcome.exited) << where << ": signal " << outcome.signal;
      EXPECT_EQ(outcome.status,
                std::string(lost) == "errors" ? taken.status_kept : taken.status)
          << where << ": " << outcome.errors;
      if (std::string(lost) == "output") {
        std::istringstream errors(WithoutCarriageReturns(outcome.errors));
        std::vector<std::string> lines;
        for (std::string line; std::getline(errors, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), taken.told.size()) << where << ": " << outcome.errors;
        for (std::size_t i = 0; i < lines.size(); ++i)
          EXPECT_TRUE(lines[i].starts_with(taken.told[i])) << where << ": " << lines[i];
      }
      if (words == "--convert") {
        EXPECT_EQ(std::filesystem::exists(dir.path() / "out.txt"), taken.status_kept != 2)
            << where;
      }
    }
  }
}

}  // namespace
}  // namespace report
