#include "win32_signals.h"

#include <atomic>

#include "break_flag.h"

namespace report {
namespace {

SignalActions taken{};
HANDLE break_event = nullptr;
HANDLE main_thread = nullptr;  // whose blocking read a break cancels

std::atomic<bool> control_c_is_key{false};
std::atomic<bool> control_c_key{false};  // Ctrl+C came as a control event as a key

// On a thread of its own. Ctrl+C is a key during the wait: Windows gives it
// as one with processed input off, but a console may still send the event.
BOOL WINAPI OnControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (event == CTRL_C_EVENT && control_c_is_key) {
        control_c_key = true;
      } else {
        RequestBreak();
      }
      if (break_event != nullptr) SetEvent(break_event);
      if (main_thread != nullptr) CancelSynchronousIo(main_thread);
      return TRUE;
    default:  // the window closed, a log-off, a shutdown: the process ends
      if (taken.before_end != nullptr) taken.before_end();
      return FALSE;
  }
}

BOOL WINAPI HoldBreaks(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

void TakeSignals(const SignalActions& actions) {
  taken = actions;
  break_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                  &main_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(OnControl, TRUE);
}

HANDLE BreakEvent() { return break_event; }

void TakeControlCAsKey(bool on) { control_c_is_key = on; }

bool ControlCKeyCame() { return control_c_key; }

SignalHold::SignalHold() { SetConsoleCtrlHandler(HoldBreaks, TRUE); }

SignalHold::~SignalHold() { SetConsoleCtrlHandler(HoldBreaks, FALSE); }

}  // namespace report
