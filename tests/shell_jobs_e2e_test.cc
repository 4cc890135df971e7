// The program as a job of the shells people use, bash, dash, zsh, fish and
// mksh, typed at in tmux: started in the background and brought to the
// foreground, with and without a stop between, and run without job control
// at all by setsid; with its report going to less; with a paste at its key
// wait. However the program comes to have the terminal, its key wait takes
// one key without echo and without Enter, nothing typed or pasted there
// runs in the shell, and the shell gets its settings back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>

#include "child_process.h"
#include "fixtures.h"
#include "scratch_directory.h"
#include "tmux_screen.h"

namespace report {
namespace {

using test_support::ScratchDirectory;
using test_support::TmuxScreen;

// Where the program must have got before the shell's command line goes on
// from one of its gates ({go}).
enum class Gate : std::uint8_t {
  NONE,
  AT_KEY_WAIT,  // its report shown, waiting for the terminal: asleep or stopped
  STOPPED,
};

struct JobCase {
  const char* name;
  // What is typed at the prompt, with {} for the program and {go} for each
  // gate, where the shell waits for the test.
  const char* command;
  Gate gates[3];
};

// The shell's side of gate `number`: it tells the test its last background
// job's process and waits until the test says go, by files in its folder.
std::string GateCommand(int number) {
  const std::string n = std::to_string(number);
  return "echo $! >at." + n + "; until [ -e go." + n + " ]; do sleep 0.01; done";
}

// A process's state, once the program has got where `gate` says.
bool Reached(Gate gate, char state) {
  return gate == Gate::STOPPED ? state == 'T' : state == 'S' || state == 'T';
}

void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }

// A word for sh, whatever it holds.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Installed(const std::string& command) {
  const std::string path = "/bin/" + command;
  return access(path.c_str(), X_OK) == 0;
}

// An interactive shell in a tmux pane of its own, in `dir`, with no start-up
// files of its own and no history file: bash would write one as it ends,
// after the test has begun to remove its directory.
class ShellPane {
 public:
  ShellPane(const std::string& shell, const ScratchDirectory& dir)
      : screen_(dir.path(), "exec env -i PATH=/usr/bin:/bin TERM=xterm HISTFILE= HOME=" +
                                Quoted(dir.path().string()) +
                                " XDG_RUNTIME_DIR=" + Quoted(RuntimeDirectory(dir)) +
                                " TMPDIR=" + Quoted(dir.path().string()) + " PS1='$ ' " +
                                Interactive(shell)) {}

  bool Shows(const std::string& text,
             std::chrono::milliseconds limit = test_support::PATIENCE) const {
    return test_support::Eventually(
        [&] {
          const auto lines = screen_.Lines();
          return std::ranges::any_of(lines, [&](const std::string& line) {
            return line.find(text) != std::string::npos;
          });
        },
        limit);
  }
  // A line that is `text` and nothing else. The command lines print what is
  // looked for with printf and a %s, so that neither they nor their rest,
  // wrapped onto a line of its own, can be taken for it.
  bool ShowsLine(const std::string& text,
                 std::chrono::milliseconds limit = test_support::PATIENCE) const {
    return test_support::Eventually(
        [&] {
          const auto lines = screen_.Lines();
          return std::ranges::find(lines, text) != lines.end();
        },
        limit);
  }
  // A prompt: "$ " of the shells told so, or the one a shell keeps for
  // itself (fish's "user@host ~>", and as root "#" there and in mksh).
  bool Prompts() const {
    return test_support::Eventually([&] {
      const auto lines = screen_.Lines();
      return std::ranges::any_of(lines, [](const std::string& line) {
        return line.starts_with("$") || line.starts_with("#") || line.ends_with(">") ||
               line.ends_with("#");
      });
    });
  }
  // Types a command line and Enter.
  void Run(const std::string& line) const {
    screen_.SendKeys("-l " + Quoted(line));
    screen_.SendKeys("Enter");
  }
  const TmuxScreen& screen() const { return screen_; }
  // The screen, for a failure's message.
  std::string Shown() const {
    std::string shown;
    for (const std::string& line : screen_.Lines()) shown += line + "\n";
    return shown;
  }

 private:
  // Where a shell keeps what it runs on (fish's universal variables), which
  // would otherwise go to /tmp and stay there: the test's own, 0700 as fish
  // wants it.
  static std::string RuntimeDirectory(const ScratchDirectory& dir) {
    const std::filesystem::path runtime = dir.path() / "run";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    return runtime.string();
  }
  static std::string Interactive(const std::string& shell) {
    if (shell == "bash") return "bash --norc --noprofile -i";
    if (shell == "zsh") return "zsh -f -i";
    if (shell == "fish") return "fish --no-config -i";
    return shell + " -i";
  }
  TmuxScreen screen_;
};

// The program's path, quoted for any of the shells.
std::string Program() { return Quoted(test_support::ProgramUnderTest()); }

bool CanRun(const std::string& shell) {
  return test_support::HaveTmux() && Installed(shell) &&
         test_support::ProgramRunner().empty();
}

class ShellJob : public ::testing::TestWithParam<std::tuple<const char*, JobCase>> {};

TEST_P(ShellJob, KeyWaitTakesOneKeyAndTheShellGetsItsSettingsBack) {
  const std::string shell = std::get<0>(GetParam());
  const JobCase& job = std::get<1>(GetParam());
  if (!test_support::HaveTmux()) SKIP_FOR_MISSING_TOOL("tmux is not installed");
  if (!Installed(shell)) SKIP_FOR_MISSING_TOOL(shell + " is not installed");
  if (!test_support::ProgramRunner().empty()) GTEST_SKIP() << "POSIX job control only";

  ScratchDirectory dir;
  dir.Write("input.txt", test_support::SampleRoster());
  const ShellPane pane(shell, dir);
  const TmuxScreen& screen = pane.screen();
  std::string command = job.command;
  command.replace(command.find("{}"), 2, Program());
  for (int gate = 1; command.find("{go}") != std::string::npos; ++gate)
    command.replace(command.find("{go}"), 4, GateCommand(gate));
  const auto shows = [&](const std::string& text) { return pane.Shows(text); };
  ASSERT_TRUE(pane.Prompts()) << "no prompt";
  screen.SendKeys("-l " + Quoted("stty -g > before; " + command +
                                 "; echo status=$?; stty -g > after; "
                                 "cmp -s before after && printf 'settings-%s\\n' back"));
  screen.SendKeys("Enter");
  for (int gate = 1; gate <= static_cast<int>(std::size(job.gates)); ++gate) {
    const Gate wanted = job.gates[gate - 1];
    if (wanted == Gate::NONE) break;
    const std::filesystem::path at = dir.path() / ("at." + std::to_string(gate));
    ASSERT_TRUE(test_support::Eventually([&] {
      return std::filesystem::exists(at) && test_support::ReadFile(at).ends_with('\n');
    })) << "the shell did not come to gate "
        << gate;
    const pid_t job_pid = std::stoi(test_support::ReadFile(at));
    if (wanted == Gate::AT_KEY_WAIT) {
      ASSERT_TRUE(shows("╚══════════════════════╩══════════╝")) << "no report";
    }
    ASSERT_TRUE(test_support::Eventually([&] {
      return Reached(wanted, test_support::ProcessState(job_pid));
    })) << "gate "
        << gate << ": the program is '" << test_support::ProcessState(job_pid) << "'";
    dir.Write("go." + std::to_string(gate), "");
  }
  ASSERT_TRUE(shows("╚══════════════════════╩══════════╝")) << "no report";
  // At the wait, in the foreground by now, with its settings: one key, no
  // Enter.
  ASSERT_TRUE(test_support::Eventually([&] {
    const pid_t program = test_support::ProgramIn(dir.path());
    return program != -1 && test_support::KeyWaitSettings(program);
  })) << "the program did not come to its key wait:\n"
      << pane.Shown();
  screen.SendKeys("x");
  EXPECT_TRUE(pane.ShowsLine("status=0")) << "the key did not end the wait";
  EXPECT_TRUE(pane.ShowsLine("settings-back"))
      << "the shell's settings were not given back";
}

const JobCase JOBS[] = {
    // `fg` of a job still running sends it no SIGCONT.
    {"BackgroundThenForeground", "{} & {go}; fg", {Gate::AT_KEY_WAIT}},
    {"StoppedContinuedInTheBackgroundThenForeground",
     "{} & {go}; kill -TSTP %1; {go}; bg; {go}; fg",
     {Gate::AT_KEY_WAIT, Gate::STOPPED, Gate::AT_KEY_WAIT}},
    // A terminal that is not the program's controlling terminal.
    {"NewSessionWithoutJobControl", "setsid -w {}", {}},
};

INSTANTIATE_TEST_SUITE_P(Shells, ShellJob,
                         ::testing::Combine(::testing::Values("bash", "dash"),
                                            ::testing::ValuesIn(JOBS)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// `student-report | less`, then the keys that end both, in either order:
// whichever of the two takes a key, the pipeline ends, and the shell's
// settings are those it had before, every time.
class ShellPager : public ::testing::TestWithParam<std::tuple<const char*, bool>> {};

TEST_P(ShellPager, BothEndAndTheShellKeepsItsSettings) {
  const std::string shell = std::get<0>(GetParam());
  const bool pager_first = std::get<1>(GetParam());
  if (!CanRun(shell) || !Installed("less"))
    SKIP_FOR_MISSING_TOOL("needs tmux, less and " + shell);
  // Less as it comes; less that starts once the program waits for its key,
  // which is where it would save the program's settings for its own; and a
  // pager that only saves the settings as it starts and puts them back as it
  // ends, after the program, as less does, and reads no key.
  // The two that wait for the program's key wait hold at a gate until the
  // test, which sees the program there, says go.
  const std::string gate = "until [ -e go ]; do sleep 0.01; done; ";
  const std::string saving_pager = "sh -c '" + gate +
                                   "saved=$(stty -g </dev/tty); : >saved; " +
                                   "cat >/dev/null; stty \"$saved\" </dev/tty'";
  const std::string pagers[] = {"less", "sh -c '" + gate + "exec less'", saving_pager};

  for (const std::string& pager : pagers) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    const ShellPane pane(shell, dir);
    ASSERT_TRUE(pane.Prompts()) << "no prompt";
    pane.Run("stty -g > before; " + Program() + " | " + pager +
             "; stty -g > after; cmp -s before after && printf 'settings-%s\\n' back || "
             "printf 'settings-%s\\n' differ");
    if (pager.find(gate) != std::string::npos) {
      ASSERT_TRUE(test_support::Eventually([&] {
        const pid_t program = test_support::ProgramIn(dir.path());
        return program != -1 && test_support::ProcessState(program) == 'S';
      })) << "the program did not come to its key wait";
      dir.Write("go", "");
    }
    const bool less = pager.find("less") != std::string::npos;
    if (less) {
      ASSERT_TRUE(pane.Shows("PRUX")) << "less shows no report";
    } else {
      ASSERT_TRUE(test_support::Eventually([&] {
        return std::filesystem::exists(dir.path() / "saved");
      })) << "the pager did not save the settings";
    }
    // q for less, Enter for the program, however the two share the keys.
    bool ended = false;
    for (int key = 0; key < 8 && !ended; ++key) {
      pane.screen().SendKeys(less && (key % 2 == 0) == pager_first ? "q" : "Enter");
      ended = pane.ShowsLine("settings-back", std::chrono::milliseconds(700)) ||
              pane.ShowsLine("settings-differ", std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(ended) << pager << ": the pipeline did not end:\n" << pane.Shown();
    EXPECT_TRUE(pane.ShowsLine("settings-back", std::chrono::seconds(1)))
        << pager << ":\n"
        << pane.Shown();
  }
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellPager,
                         ::testing::Combine(::testing::Values("bash", "zsh", "fish"),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_PagerFirst" : "_KeyFirst");
                         });

// Two lines pasted at the key wait: the paste is the key, and none of it
// runs in the shell.
class ShellPaste : public ::testing::TestWithParam<const char*> {};

TEST_P(ShellPaste, RunsNothingInTheShell) {
  const std::string shell = GetParam();
  if (!CanRun(shell)) SKIP_FOR_MISSING_TOOL("needs tmux and " + shell);
  for (int trial = 0; trial < 3; ++trial) {
    ScratchDirectory dir;
    dir.Write("input.txt", test_support::SampleRoster());
    const ShellPane pane(shell, dir);
    ASSERT_TRUE(pane.Prompts()) << "no prompt";
    pane.Run(Program() + "; echo wait-ended");
    ASSERT_TRUE(pane.Shows("╚══════════════════════╩══════════╝")) << "no report";
    pane.screen().Paste("echo PASTED-ONE\necho PASTED-TWO\n");
    ASSERT_TRUE(pane.ShowsLine("wait-ended")) << "trial " << trial;
    EXPECT_FALSE(pane.Shows("PASTED", std::chrono::seconds(1)))
        << "trial " << trial << ": the paste ran";
  }
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellPaste,
                         ::testing::Values("bash", "zsh", "fish", "mksh", "dash"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace report
