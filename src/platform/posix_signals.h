// The signals the program takes, all in one table in posix_signals.cc, and
// the break flag that SIGINT raises.
#pragma once

#include <csignal>

namespace report {

// Takes every signal of the table that is at its default now. A signal found
// ignored stays ignored: nohup ignores SIGHUP, a non-interactive shell's
// background job SIGINT and SIGQUIT, and the caller means it.
void TakeSignals();

// A break came: Ctrl+C at the terminal, or SIGINT from outside.
bool BreakRequested();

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
