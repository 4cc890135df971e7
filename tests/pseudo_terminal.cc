#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace report::test_support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void WriteInt(int fd, int value) {
  if (write(fd, &value, sizeof value) != sizeof value) _exit(125);
}

// The stand-in shell, in the first child: a session on the terminal, the
// program in a foreground process group of its own, and its wait status
// reported back through `report`. It takes the terminal back when the
// program stops, and gives it back when told 'f' through `commands`, with a
// SIGCONT, or 'g', without one, as bash's `fg` of a job that is running.
[[noreturn]] void RunShell(const std::string& binary, int slave, int report, int commands,
                           int piped, const std::filesystem::path& directory,
                           const TerminalStart& start) {
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(125);
  (void)signal(SIGTTOU, SIG_IGN);  // it changes the foreground from the background
  const pid_t program = fork();
  if (program < 0) _exit(125);
  if (program == 0) {
    setpgid(0, 0);
    tcsetpgrp(slave, getpgrp());
    (void)signal(SIGTTOU, SIG_DFL);
    for (const int number : start.ignored_signals) (void)signal(number, SIG_IGN);
#ifdef STUDENT_REPORT_SANITIZED
    // LeakSanitizer's check at exit stops the process with a tracer of its
    // own, which signals arriving at that moment can leave hanging. The
    // program allocates nothing on the heap; its leak check is off here.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    // The terminal is an xterm's, whatever the caller's own: a case that
    // means another says so.
    setenv("TERM", "xterm", 1);
    for (const std::string& setting : start.environment) {
      const std::size_t equals = setting.find('=');
      setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    const int keyboard = start.keyboard_as_dev_tty ? open("/dev/tty", O_RDWR) : slave;
    if (keyboard < 0 || dup2(keyboard, STDIN_FILENO) < 0) _exit(126);
    if (piped >= 0) {
      if (dup2(piped, STDOUT_FILENO) < 0) _exit(126);
    } else if (start.redirect.empty()) {
      dup2(slave, STDOUT_FILENO);
    } else {
      const int file = open(start.redirect.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (file < 0 || dup2(file, STDOUT_FILENO) < 0) _exit(126);
    }
    dup2(slave, STDERR_FILENO);
    if (start.file_size_limit) {
      const rlimit limit{*start.file_size_limit, *start.file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    std::vector<char*> argv{const_cast<char*>("student-report")};
    for (const std::string& argument : start.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  setpgid(program, program);
  // A hang-up of the terminal, which a test may make, must leave the
  // stand-in shell there to tell how the program ended.
  (void)signal(SIGHUP, SIG_IGN);
  WriteInt(report, program);
  int status = 0;
  for (;;) {
    const pid_t changed = waitpid(program, &status, WNOHANG | WUNTRACED);
    if (changed == program && WIFSTOPPED(status)) {
      tcsetpgrp(slave, getpgrp());
      continue;
    }
    if (changed == program) break;
    pollfd command{commands, POLLIN, 0};
    if (poll(&command, 1, 2) > 0) {
      char what = 0;
      if (read(commands, &what, 1) != 1) _exit(0);  // the test has gone
      if (what == 'f' || what == 'g') tcsetpgrp(slave, program);
      if (what == 'f') kill(-program, SIGCONT);
    }
  }
  WriteInt(report, status);
  _exit(0);
}

}  // namespace

::testing::AssertionResult ExitedWith(const TerminalOutcome& outcome, int status) {
  if (!outcome.ended) return ::testing::AssertionFailure() << "still running";
  if (!outcome.exited)
    return ::testing::AssertionFailure() << "signal " << outcome.signal;
  if (outcome.status != status) {
    return ::testing::AssertionFailure() << "status " << outcome.status;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EndedBySignal(const TerminalOutcome& outcome,
                                         int signal_number) {
  if (!outcome.ended) return ::testing::AssertionFailure() << "still running";
  if (outcome.exited)
    return ::testing::AssertionFailure() << "exited with " << outcome.status;
  if (outcome.signal != signal_number)
    return ::testing::AssertionFailure() << "signal " << outcome.signal;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RestoredSettings(const TerminalProgram& program) {
  const termios now = program.Settings();
  const termios& then = program.settings_at_start();
  if (SameSettings(now, then)) return ::testing::AssertionSuccess();
  char text[160];
  (void)std::snprintf(text, sizeof text, "lflag %o -> %o, iflag %o -> %o, oflag %o -> %o",
                      then.c_lflag, now.c_lflag, then.c_iflag, now.c_iflag, then.c_oflag,
                      now.c_oflag);
  return ::testing::AssertionFailure() << "terminal settings not restored: " << text;
}

RosterFifo::RosterFifo(const std::filesystem::path& directory)
    : path_(directory / "input.txt") {
  if (mkfifo(path_.c_str(), 0600) != 0) Fail("mkfifo");
}

void RosterFifo::Deliver(const std::string& bytes) const {
  // A program that has died never opens it: give up after a while.
  if (!WaitFor([&] { return TryDeliver(bytes); }, Nap)) {
    throw std::runtime_error("nobody opened the roster FIFO");
  }
}

bool RosterFifo::TryDeliver(const std::string& bytes) const {
  // Without a reader, a non-blocking open for writing fails at once.
  const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  fcntl(fd, F_SETFL, 0);
  (void)!write(fd, bytes.data(), bytes.size());
  close(fd);
  return true;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

TerminalProgram::TerminalProgram(const std::filesystem::path& directory, int columns,
                                 int rows, const std::filesystem::path& redirect)
    : TerminalProgram(directory,
                      TerminalStart{columns, rows, redirect, {}, false, {}, {}, {}}) {}

TerminalProgram::TerminalProgram(const std::filesystem::path& directory,
                                 const TerminalStart& start) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(start.columns);
  size.ws_row = static_cast<unsigned short>(start.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) Fail("openpty");
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  at_start_ = Settings();

  const std::string binary = ProgramUnderTest();
  int pipe_fds[2];
  int command_fds[2];
  int output_fds[2] = {-1, -1};
  if (pipe2(pipe_fds, O_CLOEXEC) != 0 || pipe2(command_fds, O_CLOEXEC) != 0 ||
      (start.output_to_pipe && pipe2(output_fds, O_CLOEXEC) != 0)) {
    Fail("pipe");
  }
  shell_ = fork();
  if (shell_ < 0) Fail("fork");
  if (shell_ == 0) {
    close(pipe_fds[0]);
    close(command_fds[1]);
    if (output_fds[0] >= 0) close(output_fds[0]);
    // The test's side of the terminal is the test's alone: closing it is a
    // hang-up.
    close(master_);
    RunShell(binary, slave_, pipe_fds[1], command_fds[0], output_fds[1], directory,
             start);
  }
  close(pipe_fds[1]);
  close(command_fds[0]);
  if (output_fds[1] >= 0) close(output_fds[1]);
  piped_ = output_fds[0];
  report_ = pipe_fds[0];
  commands_ = command_fds[1];
  if (read(report_, &program_, sizeof program_) != sizeof program_) Fail("start");
}

TerminalProgram::~TerminalProgram() {
  if (!ended_ && program_ > 0) {
    kill(program_, SIGKILL);
    kill(program_, SIGCONT);
  }
  close(commands_);
  if (shell_ > 0) waitpid(shell_, nullptr, 0);
  close(report_);
  if (master_ >= 0) close(master_);
  close(slave_);
  if (piped_ >= 0) close(piped_);
}

void TerminalProgram::HangUp() {
  close(master_);
  master_ = -1;
}

void TerminalProgram::SetSettings(const termios& settings) const {
  if (tcsetattr(slave_, TCSANOW, &settings) != 0) Fail("tcsetattr");
}

const std::string& TerminalProgram::PipedOutput() {
  if (piped_ < 0) return piped_output_;
  fcntl(piped_, F_SETFL, fcntl(piped_, F_GETFL) | O_NONBLOCK);
  char block[4096];
  ssize_t count = 0;
  while ((count = read(piped_, block, sizeof block)) > 0)
    piped_output_.append(block, static_cast<std::size_t>(count));
  return piped_output_;
}

termios TerminalProgram::Settings() const {
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) Fail("tcgetattr");
  return settings;
}

void TerminalProgram::Type(std::string_view bytes) const {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    Fail("type");
  }
}

void TerminalProgram::Signal(int signal_number) const { kill(program_, signal_number); }

std::string TerminalProgram::KernelState() const {
  std::ifstream status("/proc/" + std::to_string(program_) + "/status");
  std::string state;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("State:") || line.starts_with("TracerPid:") ||
        line.starts_with("Threads:")) {
      state += line + "; ";
    }
  }
  return state;
}

void TerminalProgram::Foreground() const {
  // The shell is gone once the program has ended; there is nothing to do.
  if (write(commands_, "f", 1) != 1 && errno != EPIPE) Fail("fg");
}

void TerminalProgram::ForegroundWithoutContinue() const {
  if (write(commands_, "g", 1) != 1 && errno != EPIPE) Fail("fg");
}

bool TerminalProgram::HasForeground() const { return tcgetpgrp(master_) == program_; }

void TerminalProgram::Pump(std::chrono::milliseconds wait) {
  if (master_ < 0) {  // hung up: only the time passes
    std::this_thread::sleep_for(wait);
    return;
  }
  pollfd readable{master_, POLLIN, 0};
  int timeout = static_cast<int>(wait.count());
  while (poll(&readable, 1, timeout) > 0) {
    char block[4096];
    const ssize_t count = read(master_, block, sizeof block);
    if (count <= 0) break;
    output_.append(block, static_cast<std::size_t>(count));
    timeout = 0;
  }
}

bool TerminalProgram::WaitUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds limit) {
  return WaitFor(
      condition, [this] { Pump(std::chrono::milliseconds(5)); }, limit);
}

void TerminalProgram::Idle(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < until) Pump(std::chrono::milliseconds(5));
}

bool TerminalProgram::WaitForKeyWait() {
  return WaitUntil([this] { return (Settings().c_lflag & ISIG) == 0; });
}

bool TerminalProgram::WaitForOutput(const std::string& text) {
  return WaitUntil([this, &text] { return output_.find(text) != std::string::npos; });
}

bool TerminalProgram::Stopped() const { return ProcessState(program_) == 'T'; }

bool TerminalProgram::Asleep() const { return ProcessState(program_) == 'S'; }

bool TerminalProgram::Pending(int signal_number) const {
  return SignalPending(program_, signal_number);
}

bool TerminalProgram::Ended() {
  pollfd ready{report_, POLLIN, 0};
  if (!ended_ && poll(&ready, 1, 0) > 0) {
    ended_ = read(report_, &wait_status_, sizeof wait_status_) == sizeof wait_status_;
  }
  return ended_;
}

TerminalOutcome TerminalProgram::Wait() {
  TerminalOutcome outcome;
  if (!WaitUntil([this] { return Ended(); })) return outcome;
  Pump(std::chrono::milliseconds(50));
  outcome.ended = ended_;
  outcome.exited = WIFEXITED(wait_status_);
  outcome.status = outcome.exited ? WEXITSTATUS(wait_status_) : -1;
  outcome.signal = WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0;
  return outcome;
}

int TerminalProgram::UnreadInput() const {
  // A terminal in line mode counts only complete lines as readable; count
  // every byte, as a program reading raw after this one would get them.
  const termios settings = Settings();
  termios raw = settings;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(slave_, TCSANOW, &raw);
  int count = 0;
  const int result = ioctl(slave_, FIONREAD, &count);
  tcsetattr(slave_, TCSANOW, &settings);
  if (result != 0) Fail("FIONREAD");
  return count;
}

}  // namespace report::test_support
