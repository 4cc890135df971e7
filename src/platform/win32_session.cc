#include "win32_session.h"

#include <atomic>
#include <cstdlib>

#include "setting_attempts.h"
#include "win32_signals.h"

namespace report {
namespace {

constexpr DWORD RUN_INPUT_OFF =
    ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT |
    ENABLE_VIRTUAL_TERMINAL_INPUT;  // keys as key events, not as sequences of characters
constexpr DWORD KEY_WAIT_INPUT_OFF = ENABLE_PROCESSED_INPUT;
constexpr DWORD RUN_OUTPUT_OFF = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING;

SessionFacts session;
DWORD input_found = 0;

std::atomic<bool> session_on{false};

void RestoreModes() {
  if (session.input_is_console) (void)SetModeExactly(session.input, input_found);
  if (session.output_is_console)
    (void)SetModeExactly(session.output, session.output_found);
}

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

const SessionFacts& StartSession() {
  session.input = GetStdHandle(STD_INPUT_HANDLE);
  session.output = GetStdHandle(STD_OUTPUT_HANDLE);
  session.input_is_console = GetConsoleMode(session.input, &input_found) != 0;
  session.output_is_console = GetConsoleMode(session.output, &session.output_found) != 0;
  // The window closed, a log-off, a shutdown: the modes found go back
  // before the process ends.
  TakeSignals({EndSession});
  session.input_run = (input_found & ~RUN_INPUT_OFF) | ENABLE_PROCESSED_INPUT;
  session.output_run = session.output_found & ~RUN_OUTPUT_OFF;
  (void)std::atexit(EndSession);
  session_on = true;
  // A mode the console does not take leaves the run as it can be: the
  // screen's writes check themselves, and the key wait reads key events
  // whatever the modes.
  if (session.input_is_console) (void)SetModeExactly(session.input, session.input_run);
  if (session.output_is_console) (void)SetModeExactly(session.output, session.output_run);
  return session;
}

void EndSession() {
  if (session_on.exchange(false)) RestoreModes();
}

ModesFoundHold::ModesFoundHold() : held_(session_on && session.output_is_console) {
  if (held_) (void)SetModeExactly(session.output, session.output_found);
}

ModesFoundHold::~ModesFoundHold() {
  if (held_) (void)SetModeExactly(session.output, session.output_run);
}

void EnterKeyWait() {
  TakeControlCAsKey(true);
  (void)SetModeExactly(session.input, session.input_run & ~KEY_WAIT_INPUT_OFF);
}

void LeaveKeyWait() {
  (void)SetModeExactly(session.input, session.input_run);
  TakeControlCAsKey(false);
}

}  // namespace report
