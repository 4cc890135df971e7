// The signals the program takes, all in one table in posix_signals.cc, and
// the break flag that SIGINT raises.
#pragma once

#include <csignal>

namespace report {

// Takes every signal of the table that is at its default now. A signal found
// ignored stays ignored: nohup ignores SIGHUP, a non-interactive shell's
// background job SIGINT and SIGQUIT, and the caller means it.
void TakeSignals();

// Just the signals of the table that turn a failed write into a death
// (SIGPIPE, SIGXFSZ), ignored, so that such a write fails instead: for the
// help and the version, which take no other signal.
void TakeWriteSignals();

// A break came: Ctrl+C at the terminal, or SIGINT from outside.
bool BreakRequested();

// Stops the process group, as a read of the terminal from the background
// would: the shell tells "Stopped (tty input)", and its `fg` continues the
// program with the terminal. Returns at once where nothing stops it: SIGTTIN
// ignored or held off by the caller, or a group that no shell is left to
// continue, whose stops the system drops.
void StopAsBackgroundReader();

// Holds off, while it lives, every signal whose handler touches the terminal,
// and SIGTTOU, so that no change of the terminal's settings ever stops the
// program; then puts back the signal mask it found.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t found_{};
};

}  // namespace report
