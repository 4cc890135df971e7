// The console session of a Windows process, as posix_terminal.h is the
// terminal's: which of standard input and output are consoles, their modes
// as found and as the run wants them, and the console control handler that
// stands for the signals of POSIX.
//
// For the run the console's processed output, wrap and virtual-terminal
// modes are off, so that no byte acts on the console by itself; echo and
// line input are off for the whole run. The modes found come back at the end
// of the run, at exit, and when the window is closed.
//
// Ctrl+C and Ctrl+Break come to the control handler, on a thread of its own:
// they raise the break flag and wake the key wait, except Ctrl+C in the key
// wait, which is a key there.
#pragma once

#include <windows.h>

namespace report {

// What the session found and set, for the console to work with.
struct ConsoleSession {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  bool input_is_console = false;
  bool output_is_console = false;
  DWORD output_found = 0;  // the output mode the console had
  DWORD input_run = 0;     // the modes of the run
  DWORD output_run = 0;
  HANDLE wake = nullptr;  // set by the control handler, for the key wait
};

// Takes the console modes and the control handler for the run. Called once.
const ConsoleSession& BeginConsoleSession();
// Puts the modes found back; harmless when repeated.
void EndConsoleSession();
// Between the two: the run's modes are the console's.
bool ConsoleSessionIsOn();

// The console's mode `wanted`, read back and set again a few times
// (setting_attempts.h). False when it would not take.
bool SetModeExactly(HANDLE handle, DWORD wanted);

// The key wait: while it lasts, Ctrl+C is a key, with processed input off
// or, should the console keep it on, as the control event the handler takes
// for it. ControlCKeyCame tells whether such an event came.
void EnterKeyWait();
void LeaveKeyWait();
bool ControlCKeyCame();

}  // namespace report
