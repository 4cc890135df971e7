// The console session of a Windows process, as posix_terminal.h is the
// terminal session of POSIX: which of standard input and output are
// consoles, and their modes as found and as the run wants them. Started by
// one call, which also takes the control events (win32_signals.h).
//
// For the run the console's processed output, wrap and virtual-terminal
// modes are off, so that no byte acts on the console by itself; echo and
// line input are off for the whole run. The modes found come back at the end
// of the run, at exit, and when the window is closed.
#pragma once

#include <windows.h>

namespace report {

// What the session found and set, for the console to work with.
struct SessionFacts {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool input_is_console = false;
  bool output_is_console = false;
  DWORD output_found = 0;  // the output mode the console had
  DWORD input_run = 0;     // the modes of the run
  DWORD output_run = 0;
};

// Finds the consoles, takes the control events and sets the run's modes,
// in that order. Called once.
const SessionFacts& StartSession();
// Puts the modes found back; harmless when repeated.
void EndSession();

// While it lives, the output console has the modes it was found with, and
// the run's again after: for a line a person reads as the console shows
// it. Nothing while the session is off.
class ModesFoundHold {
 public:
  ModesFoundHold();
  ~ModesFoundHold();
  ModesFoundHold(const ModesFoundHold&) = delete;
  ModesFoundHold& operator=(const ModesFoundHold&) = delete;

 private:
  bool held_ = false;
};

// The console's mode `wanted`, read back and set again a few times
// (setting_attempts.h). False when it would not take.
bool SetModeExactly(HANDLE handle, DWORD wanted);

// The key wait: while it lasts, Ctrl+C is a key, with processed input off
// or, should the console keep it on, as the control event the handler takes
// for it (ControlCKeyCame, win32_signals.h).
void EnterKeyWait();
void LeaveKeyWait();

}  // namespace report
