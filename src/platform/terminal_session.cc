#include "platform/terminal_session.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace report {
namespace {

// One terminal the program has changed. The keyboard and the screen are
// usually one terminal, and then only `keyboard` is used.
struct TerminalState {
  int fd = -1;
  termios found{};    // as at start
  termios current{};  // what the program has applied now
};

// Shared with the signal handlers, which only read them.
TerminalState keyboard;
TerminalState screen;
volatile std::sig_atomic_t changed = 0;

void ApplyCurrent() {
  if (keyboard.fd >= 0) tcsetattr(keyboard.fd, TCSANOW, &keyboard.current);
  if (screen.fd >= 0) tcsetattr(screen.fd, TCSANOW, &screen.current);
}

void RestoreFound() {
  if (changed == 0) return;
  if (keyboard.fd >= 0) tcsetattr(keyboard.fd, TCSANOW, &keyboard.found);
  if (screen.fd >= 0) tcsetattr(screen.fd, TCSANOW, &screen.found);
}

void Unblock(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void Catch(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

// SIGTERM, SIGHUP, SIGQUIT: restore, then end by the same signal.
void OnFatalSignal(int signal_number) {
  RestoreFound();
  (void)signal(signal_number, SIG_DFL);
  Unblock(signal_number);
  (void)raise(signal_number);
}

// Ctrl+Z: restore, stop; once resumed, take the terminal again.
void OnStopSignal(int signal_number) {
  const int saved_errno = errno;
  RestoreFound();
  (void)signal(signal_number, SIG_DFL);
  Unblock(signal_number);
  (void)raise(signal_number);  // returns once the process is resumed
  // cppcheck-suppress unreachableCode
  Catch(signal_number, OnStopSignal);
  ApplyCurrent();
  errno = saved_errno;
}

// Resumed after a stop the program could not see (SIGSTOP).
void OnContinue(int /*signal_number*/) {
  const int saved_errno = errno;
  ApplyCurrent();
  errno = saved_errno;
}

bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 &&
         first.st_rdev == second.st_rdev;
}

void SetMode(TerminalState& state) { tcsetattr(state.fd, TCSANOW, &state.current); }

void RestoreAtExit() { TerminalSession::Restore(); }

}  // namespace

TerminalSession::TerminalSession(int keyboard_fd, int screen_fd) {
  if (isatty(keyboard_fd) && tcgetattr(keyboard_fd, &keyboard.found) == 0) {
    keyboard.fd = keyboard_fd;
  }
  if (isatty(screen_fd) && tcgetattr(screen_fd, &screen.found) == 0) {
    screen.fd = screen_fd;
  }
  if (keyboard.fd < 0 && screen.fd < 0) return;

  keyboard.current = keyboard.found;
  screen.current = screen.found;
  if (keyboard.fd >= 0) {
    keyboard.current.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    keyboard.current.c_cc[VMIN] = 1;
    keyboard.current.c_cc[VTIME] = 0;
  }
  if (screen.fd >= 0) {
    screen.current.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (keyboard.fd >= 0 && SameTerminal(keyboard.fd, screen.fd)) {
      keyboard.current.c_oflag = screen.current.c_oflag;
      screen.fd = -1;
    }
  }

  // The handlers must find the settings in place before they can run.
  Catch(SIGTERM, OnFatalSignal);
  Catch(SIGHUP, OnFatalSignal);
  Catch(SIGQUIT, OnFatalSignal);
  Catch(SIGTSTP, OnStopSignal);
  Catch(SIGCONT, OnContinue);
  (void)std::atexit(RestoreAtExit);
  changed = 1;
  ApplyCurrent();
}

TerminalSession::~TerminalSession() { Restore(); }

// The settings are the process's, kept where the signal handlers reach them,
// but only the session that took them changes them.
// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void TerminalSession::EnterKeyWait() {
  if (keyboard.fd < 0) return;
  termios& mode = keyboard.current;
  mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  SetMode(keyboard);
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static)
void TerminalSession::LeaveKeyWait() {
  if (keyboard.fd < 0) return;
  termios& mode = keyboard.current;
  const termios& found = keyboard.found;
  mode.c_lflag |= found.c_lflag & static_cast<tcflag_t>(ISIG | IEXTEN);
  mode.c_iflag |= found.c_iflag & static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  SetMode(keyboard);
}

void TerminalSession::Restore() {
  RestoreFound();
  changed = 0;
}

}  // namespace report
