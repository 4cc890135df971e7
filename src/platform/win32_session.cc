#include "win32_session.h"

#include <atomic>
#include <cstdlib>

#include "break_flag.h"
#include "setting_attempts.h"

namespace report {
namespace {

constexpr DWORD RUN_INPUT_OFF =
    ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT |
    ENABLE_VIRTUAL_TERMINAL_INPUT;  // keys as key events, not as sequences of characters
constexpr DWORD KEY_WAIT_INPUT_OFF = ENABLE_PROCESSED_INPUT;
constexpr DWORD RUN_OUTPUT_OFF = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING;

ConsoleSession session;
DWORD input_found = 0;
HANDLE main_thread = nullptr;  // whose blocking read a break cancels

std::atomic<bool> session_on{false};
std::atomic<bool> in_key_wait{false};
std::atomic<bool> control_c_key{false};  // Ctrl+C came as a control event in the wait

void RestoreModes() {
  if (session.input_is_console) (void)SetModeExactly(session.input, input_found);
  if (session.output_is_console)
    (void)SetModeExactly(session.output, session.output_found);
}

// On a thread of its own. Ctrl+C is a key during the wait: Windows gives it
// as one with processed input off, but a console may still send the event.
BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (event == CTRL_C_EVENT && in_key_wait) {
        control_c_key = true;
      } else {
        RequestBreak();
      }
      if (session.wake != nullptr) SetEvent(session.wake);
      if (main_thread != nullptr) CancelSynchronousIo(main_thread);
      return TRUE;
    default:  // the window closed, a log-off, a shutdown: the process ends
      if (session_on.exchange(false)) RestoreModes();
      return FALSE;
  }
}

void EndAtExit() { EndConsoleSession(); }

}  // namespace

bool SetModeExactly(HANDLE handle, DWORD wanted) {
  // A call that fails may take the next time: every failure is worth
  // another attempt.
  return SetUntilItTakes([&] {
    DWORD now = 0;
    const bool took = SetConsoleMode(handle, wanted) != 0 &&
                      GetConsoleMode(handle, &now) != 0 && now == wanted;
    return took ? SettingAttempt::TOOK : SettingAttempt::PARTLY;
  });
}

const ConsoleSession& BeginConsoleSession() {
  session.input = GetStdHandle(STD_INPUT_HANDLE);
  session.output = GetStdHandle(STD_OUTPUT_HANDLE);
  session.input_is_console = GetConsoleMode(session.input, &input_found) != 0;
  session.output_is_console = GetConsoleMode(session.output, &session.output_found) != 0;
  session.wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                  &main_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(OnControl, TRUE);
  session.input_run = (input_found & ~RUN_INPUT_OFF) | ENABLE_PROCESSED_INPUT;
  session.output_run = session.output_found & ~RUN_OUTPUT_OFF;
  (void)std::atexit(EndAtExit);
  session_on = true;
  // A mode the console does not take leaves the run as it can be: the
  // screen's writes check themselves, and the key wait reads key events
  // whatever the modes.
  if (session.input_is_console) (void)SetModeExactly(session.input, session.input_run);
  if (session.output_is_console) (void)SetModeExactly(session.output, session.output_run);
  return session;
}

void EndConsoleSession() {
  if (session_on.exchange(false)) RestoreModes();
}

bool ConsoleSessionIsOn() { return session_on; }

void EnterKeyWait() {
  in_key_wait = true;
  (void)SetModeExactly(session.input, session.input_run & ~KEY_WAIT_INPUT_OFF);
}

void LeaveKeyWait() {
  (void)SetModeExactly(session.input, session.input_run);
  in_key_wait = false;
}

bool ControlCKeyCame() { return control_c_key; }

}  // namespace report
