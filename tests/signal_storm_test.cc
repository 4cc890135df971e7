// Random bursts of signals at the program on a pseudo-terminal, while the
// machine is busy: at the open of input.txt, while the tables print and at
// the key wait. Whatever the burst, the program never hangs, ends in one of
// its documented ways, and the terminal has the settings it was found with
// at every stop it could see and after the end. A job continued in the
// background gets the terminal back as bash gives it, without a SIGCONT.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"
#include "pseudo_terminal.h"
#include "scratch_directory.h"

namespace report {
namespace {

using test_support::RestoredSettings;
using test_support::RosterFifo;
using test_support::ScratchDirectory;
using test_support::TerminalProgram;

constexpr int MAX_TRIALS = 300;
constexpr auto TIME_BUDGET = std::chrono::seconds(45);
const int SIGNALS[] = {SIGINT, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT, SIGSTOP};

// Busy processes beside the test, for the time it runs: enough to keep the
// scheduler interleaving the program with something else, niced a little so
// that the trials still get through.
class Load {
 public:
  explicit Load(int workers) {
    for (int i = 0; i < workers; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A worker that stays at its priority only loads the machine more.
        if (nice(5) == -1) errno = 0;
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) workers_.push_back(pid);
    }
  }
  ~Load() {
    for (const pid_t pid : workers_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

 private:
  std::vector<pid_t> workers_;
};

enum class Moment { OPEN, TABLES, KEY_WAIT };

// One trial; failures name the trial and its burst.
void Trial(std::mt19937& random, int number) {
  const auto moment = static_cast<Moment>(random() % 3);
  ScratchDirectory dir;
  std::optional<RosterFifo> fifo;
  if (moment == Moment::OPEN) {
    fifo.emplace(dir.path());
  } else {
    dir.Write("input.txt", test_support::SampleRoster());
  }
  TerminalProgram program(dir.path());
  // Before the title the program may not have taken its signals yet, and a
  // signal at its default ends any program.
  ASSERT_TRUE(program.WaitForOutput("PRUX")) << "trial " << number;
  if (moment == Moment::KEY_WAIT) {
    ASSERT_TRUE(program.WaitForKeyWait()) << "trial " << number;
  }

  std::string burst;
  bool uncatchable_stop = false;
  const int count = 1 + static_cast<int>(random() % 6);
  // At the key wait the key itself may come amid the burst, so that signals
  // also land on the program's way out.
  const int key_at = moment == Moment::KEY_WAIT ? static_cast<int>(random() % 8) : -1;
  bool typed = false;
  for (int i = 0; i < count; ++i) {
    if (i == key_at) {
      program.Type("x");
      typed = true;
      burst += "key ";
    }
    const int signal_number = SIGNALS[random() % std::size(SIGNALS)];
    uncatchable_stop = uncatchable_stop || signal_number == SIGSTOP;
    burst += std::string(sigabbrev_np(signal_number)) + " ";
    program.Signal(signal_number);
    // Mostly close together, sometimes with a little room between: the
    // spacing is the storm itself, not a wait for anything.
    const unsigned gap = random() % 4 == 0 ? random() % 2000 : random() % 50;
    std::this_thread::sleep_for(std::chrono::microseconds(gap));
  }
  const std::string about = "trial " + std::to_string(number) + ", burst " + burst;

  // Play the shell and the person at the keyboard until the program ends.
  const auto deadline = std::chrono::steady_clock::now() + test_support::PATIENCE;
  bool delivered = moment != Moment::OPEN;
  while (!program.Ended()) {
    if (std::chrono::steady_clock::now() > deadline) {
      const std::string& output = program.output();
      FAIL() << "hung: " << about << "at moment " << static_cast<int>(moment)
             << (program.Stopped() ? ", stopped" : ", running")
             << (program.HasForeground() ? " in the foreground" : " in the background")
             << ", " << program.KernelState() << "lflag " << std::oct
             << program.Settings().c_lflag << std::dec << ", screen ends with "
             << ::testing::PrintToString(output.substr(
                    output.size() - std::min<std::size_t>(output.size(), 40)));
    }
    if (program.Stopped()) {
      // A SIGSTOP stops it where it is, with no chance to restore.
      if (!uncatchable_stop) {
        ASSERT_TRUE(program.WaitUntil([&] { return !program.HasForeground(); }));
        ASSERT_TRUE(RestoredSettings(program)) << "at a stop, " << about;
      }
      program.Foreground();
    } else if (!program.HasForeground()) {
      // Continued in the background by the burst: bash's `fg` sends a job
      // that is running no SIGCONT, and the program must see by itself that
      // it has the terminal again.
      program.ForegroundWithoutContinue();
    }
    if (!delivered) delivered = fifo->TryDeliver(test_support::SampleRoster());
    // One key for the wait; more would pile up unread behind a stopped job.
    if (!typed && (program.Settings().c_lflag & ISIG) == 0) {
      program.Type("x");
      typed = true;
    }
    // The step of this wait for the end, which acts between its looks.
    program.Idle(std::chrono::milliseconds(5));
  }
  const test_support::TerminalOutcome outcome = program.Wait();
  if (outcome.exited) {
    EXPECT_TRUE(outcome.status == 0 || outcome.status == 255)
        << "status " << outcome.status << ", " << about;
  } else {
    EXPECT_TRUE(outcome.signal == SIGTERM || outcome.signal == SIGHUP ||
                outcome.signal == SIGQUIT)
        << "signal " << outcome.signal << ", " << about;
  }
  ASSERT_TRUE(RestoredSettings(program)) << "after the end, " << about;
}

TEST(SignalStorm, TheTerminalSurvivesRandomBursts) {
  const rlimit no_core{0, 0};  // SIGQUIT would leave core files
  setrlimit(RLIMIT_CORE, &no_core);
  // The stand-in shell may be gone when the test tells it to continue.
  (void)std::signal(SIGPIPE, SIG_IGN);
  // A failing run prints its seed; giving it back replays the same bursts.
  const char* replay = std::getenv("STUDENT_REPORT_STORM_SEED");
  const unsigned seed = replay != nullptr
                            ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10))
                            : std::random_device{}();
  std::mt19937 random(seed);
  const Load load(2);
  const auto start = std::chrono::steady_clock::now();
  int trials = 0;
  while (trials < MAX_TRIALS && std::chrono::steady_clock::now() - start < TIME_BUDGET) {
    Trial(random, trials++);
    if (::testing::Test::HasFatalFailure()) break;
  }
  std::printf(
      "signal storm: %d trials in %.1f s, seed %u\n", trials,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
      seed);
}

}  // namespace
}  // namespace report
