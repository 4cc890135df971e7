// The built program on a pseudo-terminal, as an interactive shell would run
// it: in a session with the terminal as its controlling terminal, in the
// foreground process group of its own, with a parent in the same session so
// that Ctrl+Z really stops it. Like a shell, the parent takes the terminal
// back when the program stops, and gives it back on `fg`; unlike bash, it
// never touches the terminal's settings, so whatever the program leaves
// behind shows. The test plays the person at the keyboard and keeps a
// descriptor of the terminal to read its settings.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deadline.h"

namespace report::test_support {

struct TerminalOutcome {
  bool ended = false;  // false: still running at the time limit, then killed
  bool exited = false;
  int status = -1;
  int signal = 0;
};

// How the program is started.
struct TerminalStart {
  int columns = 80;
  int rows = 25;
  // Standard output goes here instead, as after `student-report > report.txt`.
  std::filesystem::path redirect;
  // Ignored before the start, as nohup or a non-interactive shell does.
  std::vector<int> ignored_signals;
  // Standard input is the terminal opened by its other name, /dev/tty.
  bool keyboard_as_dev_tty = false;
  // NAME=value settings added to the environment.
  std::vector<std::string> environment;
  // The largest file the program may write, in bytes (ulimit -f), when set.
  std::optional<rlim_t> file_size_limit;
  // The program's arguments.
  std::vector<std::string> arguments;
  // Standard output is a pipe that the test reads, as a pager at the other
  // end of `student-report | less` would: PipedOutput() has what came.
  bool output_to_pipe = false;
};

class TerminalProgram {
 public:
  TerminalProgram(const std::filesystem::path& directory, const TerminalStart& start);
  // Starts the program in `directory` on a fresh terminal of the given size;
  // its standard output goes to `redirect` instead when that is given, as
  // after `student-report > report.txt` at a prompt.
  explicit TerminalProgram(const std::filesystem::path& directory, int columns = 80,
                           int rows = 25, const std::filesystem::path& redirect = {});
  ~TerminalProgram();
  TerminalProgram(const TerminalProgram&) = delete;
  TerminalProgram& operator=(const TerminalProgram&) = delete;

  // The terminal's settings now, and as they were before the start.
  termios Settings() const;
  const termios& settings_at_start() const { return at_start_; }

  // Types bytes at the keyboard.
  void Type(std::string_view bytes) const;
  void Signal(int signal_number) const;
  // `fg`: the terminal to the program's process group, then SIGCONT.
  void Foreground() const;
  // bash's `fg` of a job that is running: the terminal, and no SIGCONT.
  void ForegroundWithoutContinue() const;
  // The program's process group has the terminal.
  bool HasForeground() const;

  // Waits until `condition` holds, reading the screen's bytes meanwhile.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds limit = PATIENCE);
  // Until the program waits for its key: signals are off only then.
  bool WaitForKeyWait();
  // Lets `wait` pass, reading the screen's bytes meanwhile.
  void Idle(std::chrono::milliseconds wait);
  bool WaitForOutput(const std::string& text);
  bool Stopped() const;
  // Asleep in a call: waiting for something (a key, the roster, the
  // terminal), not running nor stopped.
  bool Asleep() const;
  // `signal_number` has been sent to the program and not yet taken (a
  // signal it ignores is never pending: it goes as it is sent).
  bool Pending(int signal_number) const;
  // The kernel's word on the program's process (its state, whether it is
  // traced), for telling why it hangs.
  std::string KernelState() const;
  // The program has ended (the stand-in shell has told its wait status).
  bool Ended();

  // Waits for the end, then reads what is left of the screen's bytes.
  TerminalOutcome Wait();
  // Everything the program sent to the terminal so far.
  const std::string& output() const { return output_; }
  // Bytes typed but not read by anyone: what the shell would get.
  int UnreadInput() const;
  // The terminal closed, as when its window is: the master side goes.
  void HangUp();
  // Changes the terminal's settings as another program on it would (a pager).
  void SetSettings(const termios& settings) const;
  // What came through the output pipe of `output_to_pipe`.
  const std::string& PipedOutput();

 private:
  void Pump(std::chrono::milliseconds wait);

  int master_ = -1;
  int slave_ = -1;
  int piped_ = -1;  // the reading end of the output pipe
  std::string piped_output_;
  int report_ = -1;    // the stand-in shell tells the program's pid, then its wait status
  int commands_ = -1;  // to the stand-in shell: 'f' for fg, 'g' for fg without SIGCONT
  pid_t shell_ = -1;
  pid_t program_ = -1;
  termios at_start_{};
  std::string output_;
  bool ended_ = false;
  int wait_status_ = 0;
};

bool SameSettings(const termios& a, const termios& b);

// The program exited with `status`; on failure, says how it ended instead.
::testing::AssertionResult ExitedWith(const TerminalOutcome& outcome, int status);
// The program was ended by `signal_number`.
::testing::AssertionResult EndedBySignal(const TerminalOutcome& outcome,
                                         int signal_number);

// The terminal's settings equal those at the start; on failure, says which
// flags differ.
::testing::AssertionResult RestoredSettings(const TerminalProgram& program);

// An input.txt that blocks the program's open until the test writes the
// roster into it, so the test can act while the program has begun.
class RosterFifo {
 public:
  explicit RosterFifo(const std::filesystem::path& directory);
  // Blocks until the program opens the FIFO.
  void Deliver(const std::string& bytes) const;
  // Delivers if the program has the FIFO open now; false if not.
  bool TryDeliver(const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace report::test_support
