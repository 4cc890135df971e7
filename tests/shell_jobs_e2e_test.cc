// The program as a job of the shells people use, bash and dash, typed at in
// tmux: started in the background and brought to the foreground, with and
// without a stop between, and run without job control at all by setsid.
// However the program comes to have the terminal, its key wait takes one key
// without echo and without Enter, and the shell gets its settings back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "child_process.h"
#include "fixtures.h"
#include "scratch_directory.h"
#include "tmux_screen.h"

namespace report {
namespace {

using testing::ScratchDirectory;
using testing::TmuxScreen;

struct JobCase {
  const char* name;
  // What is typed at the prompt, with {} for the program.
  const char* command;
};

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

class ShellJob : public ::testing::TestWithParam<std::tuple<const char*, JobCase>> {};

TEST_P(ShellJob, KeyWaitTakesOneKeyAndTheShellGetsItsSettingsBack) {
  const std::string shell = std::get<0>(GetParam());
  const JobCase& job = std::get<1>(GetParam());
  if (!testing::HaveTmux()) SKIP_FOR_MISSING_TOOL("tmux is not installed");
  if (!Installed(shell)) SKIP_FOR_MISSING_TOOL(shell + " is not installed");
  if (!testing::ProgramRunner().empty()) GTEST_SKIP() << "POSIX job control only";

  ScratchDirectory dir;
  dir.Write("input.txt", testing::SampleRoster());
  const std::string interactive =
      shell == "bash" ? "bash --norc --noprofile -i" : shell + " -i";
  // No history file: bash would write one as it ends, after the test has
  // begun to remove its directory.
  TmuxScreen screen(dir.path(),
                    "exec env -i PATH=/usr/bin:/bin TERM=xterm HISTFILE= HOME=" +
                        Quoted(dir.path().string()) + " PS1='$ ' " + interactive);
  std::string command = job.command;
  command.replace(command.find("{}"), 2, Quoted(testing::ProgramUnderTest()));
  const auto shows = [&](const std::string& text) {
    return testing::Eventually([&] {
      const auto lines = screen.Lines();
      return std::ranges::any_of(lines, [&](const std::string& line) {
        return line.find(text) != std::string::npos;
      });
    });
  };
  ASSERT_TRUE(shows("$")) << "no prompt";
  screen.SendKeys("-l " + Quoted("stty -g > before; " + command +
                                 "; echo status=$?; stty -g > after; "
                                 "cmp -s before after && echo settings-back"));
  screen.SendKeys("Enter");
  ASSERT_TRUE(shows("╚══════════════════════╩══════════╝")) << "no report";
  // At the wait, in the foreground by now: one key, no Enter.
  screen.SendKeys("x");
  EXPECT_TRUE(shows("status=0")) << "the key did not end the wait";
  EXPECT_TRUE(shows("settings-back")) << "the shell's settings were not given back";
}

const JobCase JOBS[] = {
    // `fg` of a job still running sends it no SIGCONT.
    {"BackgroundThenForeground", "{} & sleep 1; fg"},
    {"StoppedContinuedInTheBackgroundThenForeground",
     "{} & sleep 1; kill -TSTP %1; sleep 0.5; bg; sleep 0.5; fg"},
    // A terminal that is not the program's controlling terminal.
    {"NewSessionWithoutJobControl", "setsid -w {}"},
};

INSTANTIATE_TEST_SUITE_P(Shells, ShellJob,
                         ::testing::Combine(::testing::Values("bash", "dash"),
                                            ::testing::ValuesIn(JOBS)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace report
