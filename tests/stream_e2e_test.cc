// The built program end to end in its stream form: standard output a pipe or
// a file, standard input /dev/null unless a case says otherwise, in a fresh
// directory of its own.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "fakes.h"
#include "process.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::ProgramOutcome;
using testing::ProgramRun;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::Utf8;

const std::string TITLE_LINE = Cp866("PRUX Lab №4 var 6\r\n");
// Title, ten table lines, empty line, two lines of averages, empty line,
// eight ranking lines.
constexpr int REPORT_LINES = 23;

ProgramOutcome RunIn(const ScratchDirectory& dir, ProgramRun run = {}) {
  run.directory = dir.path();
  return testing::RunProgram(run);
}

int LineEnds(const std::string& text) {
  int count = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos;
       at = text.find("\r\n", at + 2)) {
    ++count;
  }
  return count;
}

void ExpectCompleteRun(const ProgramOutcome& outcome) {
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal
                              << (outcome.timed_out ? ", hung" : "");
  EXPECT_EQ(outcome.status, 0) << Utf8(outcome.output);
  EXPECT_EQ(outcome.output.substr(0, TITLE_LINE.size()), TITLE_LINE);
  EXPECT_EQ(LineEnds(outcome.output), REPORT_LINES) << Utf8(outcome.output);
}

TEST(StreamRun, SampleWritesTheTranscriptAndEndsWithZero) {
  ScratchDirectory dir;
  dir.Write("input.txt", testing::SampleRoster());
  const ProgramOutcome outcome = RunIn(dir);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  const std::string expected = testing::SampleReport();
  EXPECT_EQ(outcome.output, expected) << "got:\n" << Utf8(outcome.output);
}

TEST(StreamRun, TranscriptToAFileAndTheKeyFromAFile) {
  ScratchDirectory dir;
  dir.Write("input.txt", testing::SampleRoster());
  const fs::path report = dir.Write("report.txt", "");
  ProgramRun run;
  run.standard_output_path = report;
  run.standard_input_path = dir.Write("key.txt", "q");
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(ReadFile(report), testing::SampleReport());
}

// Input files that are no student roster at all still give the complete
// report, of empty records.
struct LoadingCase {
  const char* name;
  std::function<void(const ScratchDirectory&)> prepare;
};

void PrintTo(const LoadingCase& c, std::ostream* out) { *out << c.name; }

class LoadsAnyway : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadsAnyway, CompleteReport) {
  ScratchDirectory dir;
  GetParam().prepare(dir);
  ExpectCompleteRun(RunIn(dir));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LoadsAnyway,
    ::testing::Values(
        LoadingCase{"EmptyFile",
                    [](const ScratchDirectory& d) { d.Write("input.txt", ""); }},
        LoadingCase{"DevNull",
                    [](const ScratchDirectory& d) {
                      fs::create_symlink("/dev/null", d.path() / "input.txt");
                    }},
        // The first record's line end is never found: the rest of the file
        // is skipped, in 128-byte blocks, and the other records are empty.
        LoadingCase{"SixtyFourMegabytesWithoutCr",
                    [](const ScratchDirectory& d) {
                      const std::string sample = testing::SampleRoster();
                      std::string first = sample.substr(0, sample.find('\r'));
                      std::string data = first + "\n";
                      data.resize(64u << 20, 'x');
                      for (std::size_t i = first.size() + 80; i < data.size(); i += 80) {
                        data[i] = '\n';
                      }
                      d.Write("input.txt", data);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamRun, FifoWhoseWriterClosesIsReadToItsEnd) {
  ScratchDirectory dir;
  const fs::path fifo = dir.path() / "input.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Blocks until the program opens its end, then hands over the roster.
    const std::string sample = testing::SampleRoster();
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
  EXPECT_EQ(outcome.output, testing::SampleReport());
}

// Runs that stop with a run-time error: the title, then the error line, then
// the end, without waiting for a key.
struct StopCase {
  const char* name;
  std::function<void(const ScratchDirectory&)> prepare;
  int status;
  const char* error_line;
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
}

std::string WithFirstMark(const std::string& mark) {
  std::string data = testing::SampleRoster();
  // The first mark follows the 22 + 1 + 6 + 6 + 1 + 13 bytes before it.
  data.replace(49, 1, mark);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StopsWithRunError,
    ::testing::Values(StopCase{"Missing", [](const ScratchDirectory&) {}, 2,
                               "Runtime error 002 at 0001:0022.\r\n"},
                      StopCase{"DanglingSymlink",
                               [](const ScratchDirectory& d) {
                                 fs::create_symlink("nowhere.txt",
                                                    d.path() / "input.txt");
                               },
                               2, "Runtime error 002 at 0001:0022.\r\n"},
                      StopCase{"SymlinkLoop",
                               [](const ScratchDirectory& d) {
                                 fs::create_symlink("input.txt", d.path() / "input.txt");
                               },
                               3, "Runtime error 003 at 0001:0022.\r\n"},
                      StopCase{"Directory",
                               [](const ScratchDirectory& d) {
                                 fs::create_directory(d.path() / "input.txt");
                               },
                               5, "Runtime error 005 at 0001:0022.\r\n"},
                      StopCase{"LetterForAMark",
                               [](const ScratchDirectory& d) {
                                 d.Write("input.txt", WithFirstMark("x"));
                               },
                               106, "Runtime error 106 at 0001:0145.\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamRun, UnreadableFileIsAccessDenied) {
  ScratchDirectory dir;
  ProgramRun run;
  if (geteuid() == 0) {
    // Root reads any file: run as nobody, with a copy of the program that
    // nobody can reach.
    if (access("/usr/bin/setpriv", X_OK) != 0) {
      GTEST_SKIP() << "running as root without setpriv: cannot provoke access denied";
    }
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    fs::copy_file(run.binary, dir.path() / "student-report");
    run.binary = dir.path() / "student-report";
    run.prefix = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
  }
  dir.Write("input.txt", testing::SampleRoster());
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
  dir.Write("input.txt", testing::SampleRoster());
  ProgramRun run;
  run.held_output = std::chrono::milliseconds(300);
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, testing::SampleReport());
}

// --help and --version answer and end, whether there is an input.txt or not;
// other arguments are ignored and the report runs.
TEST(CommandLine, HelpAndVersionAnswerWithoutARun) {
  ScratchDirectory dir;
  ProgramRun run;
  run.arguments = {"--help"};
  const ProgramOutcome help = RunIn(dir, run);
  ASSERT_TRUE(help.exited);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: student-report")) << help.output;
  EXPECT_NE(help.output.find("input.txt"), std::string::npos);
  EXPECT_NE(help.output.find("man student-report"), std::string::npos);

  run.arguments = {"extra", "--version", "--help"};
  const ProgramOutcome version = RunIn(dir, run);
  ASSERT_TRUE(version.exited);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "student-report " STUDENT_REPORT_VERSION "\n");
}

TEST(CommandLine, OtherArgumentsAreIgnored) {
  ScratchDirectory dir;
  dir.Write("input.txt", testing::SampleRoster());
  ProgramRun run;
  run.arguments = {"report", "-x", "--", "--help"};
  const ProgramOutcome outcome = RunIn(dir, run);
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, testing::SampleReport());
}

// A transcript that cannot be written stops the run at the first write, with
// its own status, rather than by a signal: a full disk, a reader gone, and a
// file grown past the size limit (`ulimit -f`), where SIGXFSZ would end it.
TEST(StreamRun, FailedWritesStopWith101) {
  ScratchDirectory dir;
  dir.Write("input.txt", testing::SampleRoster());

  ProgramRun full;
  full.standard_output_path = "/dev/full";
  ProgramRun closed;
  closed.standard_output_closed = true;
  ProgramRun too_large;
  too_large.standard_output_path = dir.Write("report.txt", "");
  too_large.file_size_limit = 0;
  for (const ProgramRun& run : {full, closed, too_large}) {
    // Under wine the limit falls on wine's own writes.
    if (run.file_size_limit && !testing::ProgramRunner().empty()) continue;
    const ProgramOutcome outcome = RunIn(dir, run);
    ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 101) << run.standard_output_path;
  }
  EXPECT_EQ(testing::ReadFile(too_large.standard_output_path), "");
}

}  // namespace
}  // namespace report
