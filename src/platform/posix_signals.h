// The signals the program takes, all in one table in posix_signals.cc. SIGINT
// raises the break flag (break_flag.h); what the others do to the terminal
// is handed in by the place that wires the platform, so that this layer
// knows nothing of it.
#pragma once

#include <csignal>
#include <span>

namespace report {

// What the handlers do besides the signal's own effect. Each runs inside a
// handler, with the other signals held off, and must be async-signal-safe.
struct SignalActions {
  void (*before_stop)();     // Ctrl+Z: give the terminal back
  void (*after_continue)();  // continued: take it again, if it is ours
  void (*before_end)();      // an ending signal: give it back for good
};

// Takes every signal of the table that is at its default now. A signal found
// ignored stays ignored: nohup ignores SIGHUP, a non-interactive shell's
// background job SIGINT and SIGQUIT, and the caller means it. Without a
// terminal there is nothing to give back, and only the break and the
// signals of failed writes are taken: a stop, a continue and an end keep
// their defaults.
void TakeSignals(const SignalActions& actions, bool terminal);

// The signals of the table that end the program, their terminal given back
// first, in the table's order. The real-time signals, which end it too, are
// not among them: their numbers are known only at run time.
std::span<const int> EndingSignals();

// Every signal but the faults of the program itself (the table's, which
// run on a stack of their own): what a step that must not be cut short
// holds off, since a fault cannot wait.
sigset_t AllButFaults();

// Just the signals of the table that turn a failed write into a death
// (SIGPIPE, SIGXFSZ), ignored, so that such a write fails instead: for the
// help and the version, which take no other signal.
void TakeWriteSignals();

// The terminal has hung up under the key wait, which may see it before
// SIGHUP comes, or never get it (the pipe form, whose parent may be the
// session leader that does): ends the program by SIGHUP now, its terminal
// given back where the run changed it. Returns where the caller ignores it
// (nohup): the wait then ends as if a key came.
void EndByHangUp();

// Stops the process group, as a read of the terminal from the background
// would: the shell tells "Stopped (tty input)", and its `fg` continues the
// program with the terminal. Returns at once where nothing stops it: SIGTTIN
// ignored or held off by the caller, or a group that no shell is left to
// continue, whose stops the system drops.
void StopAsBackgroundReader();

// Holds off, while it lives, every signal whose handler touches the terminal
// but the faults of the program itself, and SIGTTOU, so that no change of
// the terminal's settings ever stops the program; then puts back the signal
// mask it found.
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
