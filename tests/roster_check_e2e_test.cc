// The roster check and the conversion of the built program: the findings of
// every faulty roster as the program prints them (the Windows build's under
// wine too), the statuses, what a conversion leaves in its directory, and a
// terminal left exactly as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "faulty_rosters.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using test_support::FaultyRoster;
using test_support::ProgramOutcome;
using test_support::ProgramRun;
using test_support::ScratchDirectory;

// Windows ends its text lines in CR LF.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(WithoutCarriageReturns(text));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ProgramOutcome RunIn(const ScratchDirectory& dir, std::vector<std::string> arguments) {
  ProgramRun run;
  run.directory = dir.path();
  run.arguments = std::move(arguments);
  return test_support::RunProgram(run);
}

class CheckRun : public ::testing::TestWithParam<FaultyRoster> {};

// `student-report --check` in the roster's directory: input.txt, its
// findings one a line in the form of compilers, and the status.
TEST_P(CheckRun, PrintsTheFindingsOfTheMistake) {
  ScratchDirectory dir;
  dir.Write("input.txt", GetParam().bytes);
  const ProgramOutcome outcome = RunIn(dir, {"--check"});
  ASSERT_TRUE(outcome.exited) << "signal " << outcome.signal;
  EXPECT_EQ(outcome.status, GetParam().findings.empty() ? 0 : 1);
  EXPECT_EQ(outcome.errors, "");
  const std::vector<std::string> lines = Lines(outcome.output);
  ASSERT_EQ(lines.size(), GetParam().findings.size()) << outcome.output;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const test_support::ExpectedFinding& expected = GetParam().findings[i];
    const std::string head = "input.txt:" + std::to_string(expected.line) + ":" +
                             std::to_string(expected.column) +
                             (expected.error ? ": error: " : ": warning: ");
    EXPECT_TRUE(lines[i].starts_with(head)) << lines[i];
    EXPECT_NE(lines[i].find(expected.phrase), std::string::npos) << lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(RosterCheck, CheckRun,
                         ::testing::ValuesIn(test_support::FaultyRosters()),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole class in one run: a file that cannot be read is told on standard
// error and the others are checked all the same.
TEST(RosterCheck, ManyFilesOneUnreadable) {
  ScratchDirectory dir;
  dir.Write("a.txt", test_support::Roster866(test_support::SampleLinesUtf8()));
  dir.Write("b.txt", "");
  const ProgramOutcome outcome = RunIn(dir, {"--check", "a.txt", "missing.txt", "b.txt"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(Lines(outcome.output),
            std::vector<std::string>{
                "b.txt:1:1: error: the file is empty: the run shows four empty records"});
  EXPECT_TRUE(WithoutCarriageReturns(outcome.errors)
                  .starts_with("student-report: cannot open missing.txt: "))
      << outcome.errors;
}

// The sample in UTF-8 under its ruler, as a student writes it, becomes the
// sample's input.txt byte for byte; nothing else is left in the directory.
TEST(RosterConversion, TheUtf8SampleBecomesTheSample) {
  ScratchDirectory dir;
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  dir.Write("input.txt", "the old roster");
  const ProgramOutcome outcome = RunIn(dir, {"--convert", "roster.txt"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(test_support::ReadFile(dir.path() / "input.txt"),
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input.txt"));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"input.txt", "roster.txt"}));
}

// What does not convert is shown, and nothing is written: an input.txt there
// stays as it was, and no file is left beside it.
TEST(RosterConversion, ARefusalWritesNothing) {
  ScratchDirectory dir;
  dir.Write("roster.txt", test_support::Roster866(test_support::SampleLinesUtf8()));
  dir.Write("input.txt", "the old roster");
  const ProgramOutcome outcome =
      RunIn(dir, {"--convert", "roster.txt", "--from=UTF-8", "input.txt"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(Lines(outcome.output)
                  .front()
                  .starts_with("roster.txt:1:1: error: the byte \\x91 starts no UTF-8"))
      << outcome.output;
  EXPECT_EQ(test_support::ReadFile(dir.path() / "input.txt"), "the old roster");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"input.txt", "roster.txt"}));
}

// What people do on Windows as anywhere: convert a roster onto itself, and
// name files in Russian, or long (as long as Windows takes in a whole path
// without long paths turned on, the scratch directory's included); the
// findings name them in UTF-8.
TEST(RosterConversion, OntoItselfAndUnderAnyName) {
  ScratchDirectory dir;
  const std::string sample = test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input.txt");
  const std::string utf8 =
      test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt");
  dir.Write("same.txt", utf8);
  const ProgramOutcome same = RunIn(dir, {"--convert", "same.txt", "same.txt"});
  EXPECT_EQ(same.status, 0) << same.output << same.errors;
  EXPECT_EQ(test_support::ReadFile(dir.path() / "same.txt"), sample);

  const std::string russian = "список группы.txt";
  const std::string target = "ввод.txt";
  std::string faulty = utf8;
  faulty.replace(faulty.find("4 4 5 3 4"), 9, "4 7 5 3 4");
  dir.Write(russian, faulty);
  const ProgramOutcome named = RunIn(dir, {"--convert", russian, target});
  EXPECT_EQ(named.status, 1) << named.output << named.errors;
  EXPECT_TRUE(
      Lines(named.output).at(0).starts_with(russian + ":16:52: warning: mark 2 is 7"))
      << named.output;
  EXPECT_TRUE(fs::exists(dir.path() / fs::u8path(target)));

  const std::string longest(180, 'n');
  dir.Write(longest, sample);
  const ProgramOutcome longer = RunIn(dir, {"--convert", "same.txt", longest});
  EXPECT_EQ(longer.status, 1) << longer.output << longer.errors;  // read as code page 866
  EXPECT_EQ(test_support::ReadFile(dir.path() / longest), sample);
  EXPECT_EQ(dir.Entries().size(), 4U);
}

TEST(RosterConversion, NeedsASourceAndAtMostOneTargetAndKnownOptions) {
  ScratchDirectory dir;
  for (const auto& words :
       {std::vector<std::string>{"--convert"}, {"--convert", "a", "b", "c"}}) {
    const ProgramOutcome outcome = RunIn(dir, words);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, 254);
    EXPECT_TRUE(WithoutCarriageReturns(outcome.errors)
                    .starts_with("student-report: --convert takes a SOURCE"))
        << outcome.errors;
  }
  // The refusals of --convert's own options, in the form of GNU programs.
  const std::pair<std::vector<std::string>, std::string> refusals[] = {
      {{"--c"}, "option '--c' is ambiguous; possibilities: '--check' '--convert'\n"},
      {{"--convert", "a", "--f=x"},
       "option '--f=x' is ambiguous; possibilities: '--from' '--force'\n"},
      {{"--convert", "a", "--from", "latin-1"},
       "invalid argument 'latin-1' for '--from'\nValid arguments are: 'utf-8', "
       "'utf-16le', 'utf-16be', 'windows-1251', 'koi8-r', 'cp866'\n"},
      {{"--convert", "a", "--from"}, "option '--from' requires an argument\n"},
      {{"--check", "--force"}, "option '--force' goes with --convert only\n"},
  };
  for (const auto& [words, said] : refusals) {
    const ProgramOutcome outcome = RunIn(dir, words);
    EXPECT_EQ(outcome.status, 254);
    EXPECT_EQ(WithoutCarriageReturns(outcome.errors),
              "student-report: " + said +
                  "Try 'student-report --help' for more information.\n");
  }
  EXPECT_TRUE(dir.Entries().empty());
}

// --convert's own options may stand anywhere before "--", as often as the
// writer likes; the last --from holds.
TEST(RosterConversion, TakesItsOwnOptionsAnyNumberOfTimes) {
  ScratchDirectory dir;
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  std::vector<std::string> words = {"--from", "koi8-r", "--convert", "roster.txt"};
  for (int i = 0; i < 12; ++i) words.emplace_back(i % 2 == 0 ? "--force" : "--fo");
  words.insert(words.end(), {"--from=utf-8", "out.txt"});
  const ProgramOutcome outcome = RunIn(dir, words);
  EXPECT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
  EXPECT_EQ(test_support::ReadFile(dir.path() / "out.txt"),
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input.txt"));
}

// A target that is no regular file is refused and left as it is; the
// check ends on a device that never ends.
TEST(TargetsThatAreNoFiles, AreLeftAlone) {
  SKIP_UNDER_A_RUNNER("FIFOs and devices are POSIX's");
  ScratchDirectory dir;
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const char* target : {"fifo", "."}) {
    const ProgramOutcome outcome = RunIn(dir, {"--convert", "roster.txt", target});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errors,
              std::string("student-report: ") + target +
                  " is not a regular file (a directory, a FIFO, a device "
                  "or a socket): it is left alone and nothing is written\n");
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"fifo", "roster.txt"}));

  const ProgramOutcome zero = RunIn(dir, {"--check", "/dev/zero"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(Lines(zero.output),
            std::vector<std::string>{"/dev/zero:1:1: error: the file is larger than any "
                                     "roster (64 KiB): it is not a roster; is it the "
                                     "right file?"});
}

// The words in the language and the set the environment chooses: the
// check of a file that is not there, and a roster cut short.
TEST(CheckWords, AreInTheLanguageTheEnvironmentChooses) {
  SKIP_UNDER_A_RUNNER("the environment of a program under a runner is the runner's");
  ScratchDirectory dir;
  dir.Write("short.txt", "\r\n");
  struct Case {
    std::vector<std::string> environment;
    std::string errors;
    std::string output;
  };
  const Case cases[] = {
      {{"LANGUAGE=ru:en", "LANG=C"},
       "student-report: cannot open none.txt: ",
       "short.txt:2:1: error: the file ends after 1 record, not four"},
      {{"LANG=ru_RU.UTF-8"},
       "student-report: не удаётся открыть none.txt: ",
       "short.txt:2:1: ошибка: файл кончается после 1 записи, а не после четырёх"},
      {{"LC_ALL=C", "LANG=ru_RU.UTF-8"},
       "student-report: cannot open none.txt: ",
       "short.txt:2:1: error: the file ends after 1 record"},
      {{"LANGUAGE=de:ru", "LANG=ru_RU.UTF-8"},
       "student-report: не удаётся открыть none.txt: ",
       "short.txt:2:1: ошибка: файл кончается после 1 записи"},
      // "не удаётся открыть", "ошибка: файл" in KOI8-R.
      {{"LANG=ru_RU.KOI8-R"},
       "student-report: \xCE\xC5 \xD5\xC4\xC1\xA3\xD4\xD3\xD1 "
       "\xCF\xD4\xCB\xD2\xD9\xD4\xD8 "
       "none.txt: ",
       "short.txt:2:1: \xCF\xDB\xC9\xC2\xCB\xC1: \xC6\xC1\xCA\xCC "},
      // No letters for Russian in ISO-8859-1: English.
      {{"LANG=ru_RU.ISO-8859-1"},
       "student-report: cannot open none.txt: ",
       "short.txt:2:1: error: "},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.directory = dir.path();
    run.prefix = {"env",         "-u", "LANGUAGE", "-u", "LC_ALL", "-u",
                  "LC_MESSAGES", "-u", "LC_CTYPE", "-u", "LANG"};
    run.prefix.insert(run.prefix.end(), c.environment.begin(), c.environment.end());
    run.arguments = {"--check", "none.txt", "short.txt"};
    const ProgramOutcome outcome = test_support::RunProgram(run);
    SCOPED_TRACE(c.environment.front());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.errors.starts_with(c.errors)) << outcome.errors;
    EXPECT_NE(outcome.output.find(c.output), std::string::npos) << outcome.output;
  }
}

}  // namespace
}  // namespace report
