// The roster check and the conversion of the built program: the findings of
// every faulty roster as the program prints them (the Windows build's under
// wine too), the statuses, what a conversion leaves in its directory, and a
// terminal left exactly as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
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
  // Read as code page 866, a note and no finding.
  EXPECT_EQ(longer.status, 0) << longer.output << longer.errors;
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
       "invalid argument 'latin-1' for '--from'\nValid arguments are:\n"
       "  - 'cp866', 'ibm866', '866'\n  - 'utf-8', 'utf8'\n"
       "  - 'utf-16', 'utf-16le', 'ucs-2'\n  - 'utf-16be'\n  - 'utf-32', 'utf-32le'\n"
       "  - 'utf-32be'\n  - 'windows-1251', 'cp1251', '1251'\n  - 'koi8-r'\n"
       "  - 'koi8-u'\n  - 'cp1125'\n"
       "  - 'mac-cyrillic', 'maccyrillic', 'x-mac-cyrillic'\n"},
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

// As in GNU tools, "-" is standard input, for --check and as the SOURCE of
// --convert, and ./- a file of that name; a short option after --check is
// an option, passed over or refused, never a file.
TEST(RosterCheck, StandardInputAndShortOptions) {
  ScratchDirectory dir;
  const std::string sample = test_support::Roster866(test_support::SampleLinesUtf8());
  dir.Write("-", sample);
  dir.Write("empty.txt", "");
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  struct Case {
    std::vector<std::string> words;
    const char* input;  // standard input, a file of the directory
    int status;
    std::string said;  // standard output, or standard error for a refusal
  };
  const std::string empty = "the file is empty: the run shows four empty records";
  const Case cases[] = {
      {{"--check", "-"}, "empty.txt", 1, "-:1:1: error: " + empty + "\n"},
      {{"--check", "./-", "-", "empty.txt"},
       "-",
       1,
       "empty.txt:1:1: error: " + empty + "\n"},
      {{"--check", "-V", "empty.txt", "-h"},
       "-",
       1,
       "empty.txt:1:1: error: " + empty + "\n"},
      {{"--check", "-x", "./-"}, "-", 254, "student-report: invalid option -- 'x'\n"},
      {{"--convert", "-", "made.txt"}, "roster.txt", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[1]);
    ProgramRun run;
    run.directory = dir.path();
    run.arguments = c.words;
    run.standard_input_path = (dir.path() / c.input).string();
    const ProgramOutcome outcome = test_support::RunProgram(run);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, c.status) << outcome.output << outcome.errors;
    const std::string said =
        WithoutCarriageReturns(c.status == 254 ? outcome.errors : outcome.output);
    EXPECT_EQ(said.substr(0, c.said.size()), c.said) << outcome.output << outcome.errors;
  }
  EXPECT_EQ(test_support::ReadFile(dir.path() / "made.txt"),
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
  dir.Write("short.txt", "x\r\n");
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

// `student-report --convert roster.txt` in `dir`, its output to /dev/null,
// killed by SIGKILL `after` its start unless it has ended by then (never,
// without `after`); how long it lived.
std::chrono::microseconds ConvertKilledAfter(
    const ScratchDirectory& dir, std::optional<std::chrono::microseconds> after) {
  std::string binary = test_support::ProgramUnderTest();
  std::string convert = "--convert";
  std::string source = "roster.txt";
  // Made before the fork: the child does nothing but what is safe after it.
  // cppcheck-suppress variableScope
  char* argv[] = {binary.data(), convert.data(), source.data(), nullptr};
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int nowhere = open("/dev/null", O_RDWR);
    if (chdir(dir.path().c_str()) != 0 || nowhere < 0) _exit(126);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere, fd);
    execv(argv[0], argv);
    _exit(127);
  }
  if (child < 0) return {};
  if (after) {
    std::this_thread::sleep_for(*after);  // the moment itself: nothing to wait for
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
}

// SIGKILL, which nothing holds off, at any moment of a conversion leaves
// the target the old one or the new one whole, and the new file is named
// only once whole: nothing is ever left beside a target that was not there,
// which the new file's link makes at once; beside one it replaces, only the
// new file whole, in the moment between its link and its rename, so rarely
// (a kill drawn during a write and its fsync would leave one in several).
// The moments are drawn over the run's whole life, for a second and a half.
TEST(RosterConversion, AKillAtAnyMomentLeavesNothingBeside) {
  SKIP_UNDER_A_RUNNER("the kill's moment is the program's own, not a runner's");
  ScratchDirectory dir;
  const std::string made = test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input.txt");
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  std::chrono::microseconds life{0};
  for (int run = 0; run < 5; ++run)
    life = std::max(life, ConvertKilledAfter(dir, std::nullopt));
  ASSERT_EQ(test_support::ReadFile(dir.path() / "input.txt"), made);

  const unsigned seed = std::random_device{}();
  std::mt19937 draw(seed);
  std::uniform_int_distribution<long> moment(0, life.count());
  int replacing = 0;
  int left_beside = 0;
  int old_kept = 0;
  int new_made = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  for (int trial = 0; trial < 1000 && std::chrono::steady_clock::now() < until; ++trial) {
    const bool replaces = trial % 2 == 0;
    std::error_code ignored;
    fs::remove(dir.path() / "input.txt", ignored);
    if (replaces) dir.Write("input.txt", "the old roster");
    replacing += replaces ? 1 : 0;
    ConvertKilledAfter(dir, std::chrono::microseconds(moment(draw)));
    const std::string where =
        "trial " + std::to_string(trial) + ", seed " + std::to_string(seed);
    for (const std::string& name : dir.Entries()) {
      if (name == "input.txt" || name == "roster.txt") continue;
      EXPECT_TRUE(replaces && name.starts_with(".student-report-"))
          << name << " left beside, " << where;
      EXPECT_EQ(test_support::ReadFile(dir.path() / name), made) << name << ", " << where;
      fs::remove(dir.path() / name, ignored);
      ++left_beside;
    }
    const bool target = fs::exists(dir.path() / "input.txt");
    const std::string now =
        target ? test_support::ReadFile(dir.path() / "input.txt") : "";
    const std::string old = replaces ? "the old roster" : "";
    ASSERT_TRUE(now == old || now == made) << where;
    (now == made ? new_made : old_kept) += 1;
    if (HasFailure()) break;
  }
  EXPECT_LE(left_beside * 20, replacing)
      << left_beside << " new files left beside the target in " << replacing
      << " kills, seed " << seed;
  // The moments fell before the end and after it.
  EXPECT_GT(old_kept, 0);
  EXPECT_GT(new_made, 0);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

bool UnderWine() {
  const std::vector<std::string> runner = test_support::ProgramRunner();
  return !runner.empty() && runner.front().find("wine") != std::string::npos;
}

// The path wine gives a file of this system: Z: and backslashes.
std::string WindowsPath(const fs::path& path) {
  std::string text = "Z:" + path.string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Windows takes the options in the form of its own tools, in any case, and
// a whole path alone, as Explorer passes a file dropped onto the program,
// is checked; on POSIX such words are no options, and the report runs.
TEST(CommandLine, TheWindowsFormsOfTheOptions) {
  ScratchDirectory dir;
  dir.Write("input.txt", test_support::Roster866(test_support::SampleLinesUtf8()));
  dir.Write("b.txt", "");
  dir.Write("roster.txt",
            test_support::ReadFile(fs::path(EXAMPLES_DIR) / "input-utf8.txt"));
  const std::string empty = "the file is empty";
  struct Case {
    std::vector<std::string> words;
    int status;
    std::string first_line;  // of standard output, a part of it
  };
  const bool windows = UnderWine();
  const std::vector<Case> cases = {
      {{"/check", "b.txt"}, windows ? 1 : 0, windows ? "b.txt:1:1: error: " + empty : ""},
      {{"/CHECK", "b.txt", "--", "/check"}, windows ? 2 : 0, windows ? "b.txt:1:1" : ""},
      {{"/Convert", "roster.txt", "/FROM", "utf-8", "/force", "new.txt"}, 0, ""},
      {{"/?"}, 0, windows ? "Usage: student-report" : ""},
      {{"/Help"}, 0, windows ? "Usage: student-report" : ""},
      {{"/VERSION"}, 0, windows ? "student-report " : ""},
      {{WindowsPath(dir.path() / "b.txt")},
       windows ? 1 : 0,
       windows ? WindowsPath(dir.path() / "b.txt") + ":1:1: error: " + empty : ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const ProgramOutcome outcome = RunIn(dir, c.words);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.status, c.status) << outcome.output << outcome.errors;
    const std::vector<std::string> lines = Lines(outcome.output);
    if (windows) {
      if (!c.first_line.empty()) {
        ASSERT_FALSE(lines.empty()) << outcome.errors;
        EXPECT_NE(lines[0].find(c.first_line), std::string::npos) << lines[0];
      }
    } else {
      // The report, run on input.txt.
      EXPECT_NE(outcome.output.find("PRUX Lab"), std::string::npos) << outcome.output;
    }
  }
  EXPECT_EQ(fs::exists(dir.path() / "new.txt"), windows);
}

// A folder stands for the input.txt in it and in each folder in it, in name
// order, each named by the path given; folders without one are passed
// over, and a folder with none at all is told. On Windows the program
// expands * and ? itself, as its shell does not; elsewhere a pattern is a
// name.
TEST(RosterCheck, AClassByItsFolderAndByPatterns) {
  ScratchDirectory dir;
  const std::string sample = test_support::Roster866(test_support::SampleLinesUtf8());
  const bool windows = UnderWine();
  const std::string s = windows ? "\\" : "/";
  for (const char* student : {"petrova", "Zaitsev", "sidorov", "Ivanov"}) {
    fs::create_directories(dir.path() / "class" / student);
  }
  fs::create_directories(dir.path() / "class" / "notes");
  fs::create_directories(dir.path() / "none" / "inner");
  dir.Write("class/Ivanov/input.txt", sample);
  dir.Write("class/Zaitsev/input.txt", "");
  dir.Write("class/petrova/input.txt", "");
  dir.Write("class/sidorov/input.txt", sample.substr(0, 60));
  dir.Write("a1.txt", "");
  dir.Write("a2.txt", "");
  const std::string petrova = "class" + s + "petrova" + s + "input.txt";
  const std::string sidorov = "class" + s + "sidorov" + s + "input.txt";
  const std::string zaitsev = "class" + s + "Zaitsev" + s + "input.txt";
  const std::string empty = ":1:1: error: the file is empty";

  ProgramOutcome outcome = RunIn(dir, {"--check", "class"});
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  std::vector<std::string> lines = Lines(outcome.output);
  // By name in any case: Z after s.
  ASSERT_GE(lines.size(), 3U) << outcome.output;
  EXPECT_TRUE(lines[0].starts_with(petrova + empty)) << lines[0];
  EXPECT_TRUE(lines[1].starts_with(sidorov + ":")) << lines[1];
  EXPECT_TRUE(lines.back().starts_with(zaitsev + empty)) << lines.back();
  EXPECT_EQ(outcome.errors, "");

  // A class with a folder of none: a file not read, status 2.
  outcome = RunIn(dir, {"--check", "class", "none"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(
      WithoutCarriageReturns(outcome.errors),
      "student-report: none: no input.txt in this folder or in the folders in it\n");

  outcome = RunIn(dir, {"--check", "a?.txt", "class" + s + "p*"});
  if (!windows) {
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(WithoutCarriageReturns(outcome.errors)
                    .starts_with("student-report: cannot open a?.txt: "))
        << outcome.errors;
    return;
  }
  EXPECT_EQ(outcome.status, 1) << outcome.errors;
  EXPECT_EQ(
      Lines(outcome.output),
      (std::vector<std::string>{"a1.txt" + empty + ": the run shows four empty records",
                                "a2.txt" + empty + ": the run shows four empty records",
                                petrova + empty + ": the run shows four empty records"}));
  outcome = RunIn(dir, {"--check", "*.xyz", "a1.txt"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(WithoutCarriageReturns(outcome.errors)
                  .starts_with("student-report: cannot open *.xyz: "))
      << outcome.errors;
  outcome = RunIn(dir, {"--convert", "a*.txt", "out.txt"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(
      WithoutCarriageReturns(outcome.errors),
      "student-report: a*.txt names 2 files, and --convert takes one SOURCE: a1.txt "
      "a2.txt\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out.txt"));
}

}  // namespace
}  // namespace report
