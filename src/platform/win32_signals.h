// The console control events of a Windows process, which stand for the
// signals of POSIX (posix_signals.h), in one handler. Ctrl+C and Ctrl+Break
// come on a thread of their own: they raise the break flag (break_flag.h),
// set the break event and cancel the main thread's blocking read, except
// Ctrl+C while it is a key (the key wait). The window closed, a log-off or a
// shutdown end the process; what they do to the console first is handed in
// by the console session, so that this layer knows nothing of it.
#pragma once

#include <windows.h>

namespace report {

struct SignalActions {
  void (*before_end)();  // the process is about to end: give the console back
};

// Takes the control events for the rest of the process. Called once.
void TakeSignals(const SignalActions& actions);

// Set by every Ctrl+C and Ctrl+Break, for a wait to wake on; whoever waits
// resets it.
HANDLE BreakEvent();

// While on, Ctrl+C is a key, not a break: ControlCKeyCame tells whether
// one came as a control event.
void TakeControlCAsKey(bool on);
bool ControlCKeyCame();

// Holds off, while it lives, Ctrl+C and Ctrl+Break, which wait until it
// ends: a step that must not be cut short (a new file between its creation
// and its move or removal).
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
};

}  // namespace report
