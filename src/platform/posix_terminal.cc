#include "posix_terminal.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "ansi_screen.h"
#include "posix_signals.h"
#include "posix_stream.h"
#include "setting_attempts.h"

namespace report {
namespace {

// The flags the run owns; everything else of the settings stays the
// terminal's.
constexpr tcflag_t RUN_LFLAGS = ECHO | ICANON;
constexpr tcflag_t KEY_WAIT_LFLAGS = ISIG | IEXTEN;
constexpr tcflag_t KEY_WAIT_IFLAGS = IXON | ICRNL | INLCR | IGNCR;
constexpr tcflag_t RUN_OFLAGS = OPOST;

// Bracketed paste, for the key wait: a paste comes framed, and is read as
// one key instead of running in the shell after it.
constexpr std::string_view PASTE_ON = "\x1b[?2004h";
constexpr std::string_view PASTE_OFF = "\x1b[?2004l";

// One descriptor that is a terminal, its settings as found, and the
// settings the run last put on it.
struct Terminal {
  int fd = -1;
  termios found{};
  termios applied{};
};

// The terminal as the session found it and holds it, in one place:
// written before the session begins, read by the signal handlers after.
struct TerminalState {
  Terminal keyboard;  // standard input's terminal
  Terminal screen;    // fd -1 when it is the keyboard's descriptor or device
  int columns = DEFAULT_SCREEN_WIDTH;  // the screen's width, as found
  bool dumb = false;                   // TERM=dumb: no escape sequence is sent
  bool keyboard_is_terminal = false;
  bool screen_is_terminal = false;
  bool screen_is_keyboard = false;  // one device: its changes go through `keyboard`
  // The report goes into a pipe, to a program that may share the terminal
  // (a pager): the keyboard's settings are left as they are.
  bool keyboard_as_found = false;
  int screen_out = -1;                        // where the screen's controls go
  volatile std::sig_atomic_t session_on = 0;  // begun and not yet ended
  volatile std::sig_atomic_t applied = 0;     // the run's settings are in force
  volatile std::sig_atomic_t key_wait = 0;    // the key wait's settings are asked for
  volatile std::sig_atomic_t paste_on = 0;    // bracketed paste sent, its end not yet
};
TerminalState state;

int AnyFd() { return state.keyboard.fd >= 0 ? state.keyboard.fd : state.screen.fd; }

bool InForeground(int fd) { return OwnerOfTerminal(fd) == TerminalOwner::US; }

bool SameOwnedFlags(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// The run's owned flags as `wanted` has them; an interrupted call is made
// again, and is no attempt of its own.
void SetExactly(int fd, const termios& wanted) {
  (void)SetUntilItTakes([&] {
    while (tcsetattr(fd, TCSANOW, &wanted) != 0) {
      if (errno != EINTR) return SettingAttempt::REFUSED;
    }
    termios now{};
    if (tcgetattr(fd, &now) != 0) return SettingAttempt::REFUSED;
    return SameOwnedFlags(now, wanted) ? SettingAttempt::TOOK : SettingAttempt::PARTLY;
  });
}

// The run's flags on top of the settings `now`.
termios WithRunFlags(const Terminal& terminal, termios now, bool keyboard_part,
                     bool screen_part) {
  const termios& found = terminal.found;
  if (keyboard_part) {
    const tcflag_t kept_lflags =
        state.key_wait != 0 ? 0 : found.c_lflag & KEY_WAIT_LFLAGS;
    const tcflag_t kept_iflags =
        state.key_wait != 0 ? 0 : found.c_iflag & KEY_WAIT_IFLAGS;
    now.c_lflag = (now.c_lflag & ~(RUN_LFLAGS | KEY_WAIT_LFLAGS)) | kept_lflags;
    now.c_iflag = (now.c_iflag & ~KEY_WAIT_IFLAGS) | kept_iflags;
    now.c_cc[VMIN] = 1;
    now.c_cc[VTIME] = 0;
  }
  if (screen_part) now.c_oflag &= ~RUN_OFLAGS;
  return now;
}

// The run's flags on top of what the terminal has now.
void ApplyRunFlags(Terminal& terminal, bool keyboard_part, bool screen_part) {
  termios now{};
  if (tcgetattr(terminal.fd, &now) != 0) return;
  terminal.applied = WithRunFlags(terminal, now, keyboard_part, screen_part);
  SetExactly(terminal.fd, terminal.applied);
}

// The flags of `owned` that still have the value the run gave them, put back
// as found: another program's change to the same terminal meanwhile (a pager
// that took it over) stays.
tcflag_t Restored(tcflag_t now, tcflag_t applied, tcflag_t found, tcflag_t owned) {
  const tcflag_t ours = owned & ~(now ^ applied);
  return (now & ~ours) | (found & ours);
}

void RestoreFound(const Terminal& terminal) {
  termios now{};
  if (tcgetattr(terminal.fd, &now) != 0) return;
  termios back = now;
  back.c_lflag = Restored(now.c_lflag, terminal.applied.c_lflag, terminal.found.c_lflag,
                          RUN_LFLAGS | KEY_WAIT_LFLAGS);
  back.c_iflag = Restored(now.c_iflag, terminal.applied.c_iflag, terminal.found.c_iflag,
                          KEY_WAIT_IFLAGS);
  back.c_oflag =
      Restored(now.c_oflag, terminal.applied.c_oflag, terminal.found.c_oflag, RUN_OFLAGS);
  for (const int index : {VMIN, VTIME}) {
    if (now.c_cc[index] == terminal.applied.c_cc[index])
      back.c_cc[index] = terminal.found.c_cc[index];
  }
  SetExactly(terminal.fd, back);
}

// One attempt, never a wait: with the signals held off, a write held by
// Ctrl+S must not hold the program. Async-signal-safe.
void SendControl(std::string_view sequence) {
  if (WritableNow(state.screen_out))
    (void)!write(state.screen_out, sequence.data(), sequence.size());
}

// For the key wait, once its settings are in force: only where the keys
// come from the screen's own terminal, which understands sequences. Its end
// goes with every restore.
void StartPaste() {
  if (state.key_wait == 0 || state.applied == 0 || !state.screen_is_keyboard ||
      state.dumb || state.paste_on != 0)
    return;
  state.paste_on = 1;
  SendControl(PASTE_ON);
}

void EndPaste() {
  if (state.paste_on == 0) return;
  state.paste_on = 0;
  SendControl(PASTE_OFF);
}

bool RunFlagsInForce(const Terminal& terminal, bool keyboard_part, bool screen_part) {
  termios now{};
  if (tcgetattr(terminal.fd, &now) != 0) return true;  // nothing to put right
  return SameOwnedFlags(now, WithRunFlags(terminal, now, keyboard_part, screen_part));
}

// With the signals held off.
void Apply() {
  if (state.session_on == 0 || AnyFd() < 0 || !InForeground(AnyFd())) return;
  if (state.keyboard.fd >= 0) {
    ApplyRunFlags(state.keyboard, true, state.screen_is_keyboard);
  }
  if (state.screen.fd >= 0) ApplyRunFlags(state.screen, false, true);
  state.applied = 1;
}

// With the signals held off. The run's settings are on the terminal, so they
// come off even when the process has lost the foreground meanwhile; SIGTTOU
// is held off, so that cannot stop it.
void Restore() {
  EndPaste();
  if (state.applied == 0) return;
  if (state.keyboard.fd >= 0) RestoreFound(state.keyboard);
  if (state.screen.fd >= 0) RestoreFound(state.screen);
  state.applied = 0;
}

int WidthOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return DEFAULT_SCREEN_WIDTH;
  return size.ws_col;
}

void EndAtExit() { EndTerminalSession(); }

// Looks at the two descriptors and keeps the settings found of whichever
// are terminals. True when the run will change a terminal's settings, so
// that the signals must give them back.
bool FindTerminals(int keyboard_fd, int screen_fd) {
  state.screen_out = screen_fd;
  state.keyboard_is_terminal = IsTerminal(keyboard_fd);
  state.screen_is_terminal = IsTerminal(screen_fd);
  struct stat output {};
  state.keyboard_as_found = state.keyboard_is_terminal && !state.screen_is_terminal &&
                            fstat(screen_fd, &output) == 0 &&
                            (S_ISFIFO(output.st_mode) || S_ISSOCK(output.st_mode));
  if (state.keyboard_is_terminal && !state.keyboard_as_found &&
      tcgetattr(keyboard_fd, &state.keyboard.found) == 0) {
    state.keyboard.fd = keyboard_fd;
  }
  state.screen_is_keyboard = state.screen_is_terminal && state.keyboard.fd >= 0 &&
                             SameTerminal(state.keyboard.fd, screen_fd);
  if (state.screen_is_terminal && !state.screen_is_keyboard &&
      tcgetattr(screen_fd, &state.screen.found) == 0) {
    state.screen.fd = screen_fd;
  }
  if (state.screen_is_terminal) {
    state.columns = WidthOf(screen_fd);
    const char* term = std::getenv("TERM");
    state.dumb = term != nullptr && std::string_view(term) == "dumb";
  }
  return AnyFd() >= 0;
}

// Applies the run's settings to the terminals found, once the signals are
// taken.
void BeginTerminalSession() {
  if (AnyFd() < 0) return;
  const SignalHold hold;
  (void)std::atexit(EndAtExit);
  state.session_on = 1;
  Apply();
}

}  // namespace

TerminalFacts StartTerminalSession(int keyboard_fd, int screen_fd) {
  const bool changes_a_terminal = FindTerminals(keyboard_fd, screen_fd);
  TakeSignals({SuspendTerminalSession, ResumeTerminalSession, AbandonTerminalSession},
              changes_a_terminal);
  BeginTerminalSession();
  return {state.keyboard_is_terminal, state.keyboard_as_found, state.screen_is_terminal,
          state.dumb, state.columns};
}

// Async-signal-safe, and errno is the handlers' to save.
TerminalOwner OwnerOfTerminal(int fd) {
  const pid_t group = tcgetpgrp(fd);
  if (group >= 0) {
    return group == getpgrp() ? TerminalOwner::US : TerminalOwner::ANOTHER_GROUP;
  }
  // Not the controlling terminal: no job control stands between the program
  // and it, so it is the program's alone.
  return errno == ENOTTY ? TerminalOwner::US : TerminalOwner::NOBODY;
}

void FollowForeground() {
  if (state.session_on == 0 || state.applied != 0) return;
  const SignalHold hold;
  Apply();
}

void KeepRunSettings() {
  if (state.session_on == 0) return;
  const SignalHold hold;
  const bool in_force =
      state.applied != 0 &&
      (state.keyboard.fd < 0 ||
       RunFlagsInForce(state.keyboard, true, state.screen_is_keyboard)) &&
      (state.screen.fd < 0 || RunFlagsInForce(state.screen, false, true));
  if (!in_force) Apply();  // which looks at the foreground itself
}

void EnterKeyWait() {
  const SignalHold hold;
  state.key_wait = 1;
  Apply();
  StartPaste();
}

void LeaveKeyWait() {
  const SignalHold hold;
  state.key_wait = 0;
  EndPaste();
  Apply();
}

bool TerminalHungUp(int fd) {
  termios now{};
  return tcgetattr(fd, &now) != 0 && errno == EIO;
}

void DiscardTerminalInput() {
  const SignalHold hold;
  if (state.keyboard.fd >= 0 && InForeground(state.keyboard.fd))
    tcflush(state.keyboard.fd, TCIFLUSH);
}

void EndTerminalSession() {
  const SignalHold hold;
  state.session_on = 0;
  Restore();
}

void SuspendTerminalSession() { Restore(); }

void ResumeTerminalSession() {
  // Continued in the background (`bg`, or after a SIGSTOP the program could
  // not see): the terminal is the shell's, and gets the settings found.
  if (AnyFd() >= 0 && !InForeground(AnyFd())) {
    Restore();
    return;
  }
  Apply();
  StartPaste();  // stopped at the key wait: its paste mode again
}

void AbandonTerminalSession() {
  state.session_on = 0;
  Restore();
}

}  // namespace report
