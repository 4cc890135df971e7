#include "win32_console.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace report {
namespace {

constexpr DWORD RUN_INPUT_OFF =
    ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT |
    ENABLE_VIRTUAL_TERMINAL_INPUT;  // keys as key events, not as sequences of characters
constexpr DWORD KEY_WAIT_INPUT_OFF = ENABLE_PROCESSED_INPUT;
constexpr DWORD RUN_OUTPUT_OFF = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING;
constexpr std::uint8_t BREAK_MARK[] = {'^', 'C', '\r', '\n'};

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE output = INVALID_HANDLE_VALUE;
bool input_is_console = false;
bool output_is_console = false;
DWORD input_found = 0;
DWORD output_found = 0;
DWORD input_run = 0;
DWORD output_run = 0;
HANDLE wake = nullptr;         // set by the control handler
HANDLE main_thread = nullptr;  // whose blocking read a break cancels

std::atomic<bool> session_on{false};
std::atomic<bool> break_requested{false};
std::atomic<bool> in_key_wait{false};
std::atomic<bool> control_c_key{false};  // Ctrl+C came as a control event in the wait

void RestoreModes() {
  if (input_is_console) SetConsoleMode(input, input_found);
  if (output_is_console) SetConsoleMode(output, output_found);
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
        break_requested = true;
      }
      if (wake != nullptr) SetEvent(wake);
      if (main_thread != nullptr) CancelSynchronousIo(main_thread);
      return TRUE;
    default:  // the window closed, a log-off, a shutdown: the process ends
      if (session_on.exchange(false)) RestoreModes();
      return FALSE;
  }
}

void EndAtExit() { EndConsoleSession(); }

bool WriteBytes(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(output, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                  nullptr) == 0) {
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

// The console's cells, as the text screen drives them.
class WindowCells final : public ConsoleCells {
 public:
  WindowCells(short left, short top) : left_(left), top_(top) {}

  void Glyphs(std::span<const char16_t> glyphs) override {
    DWORD written = 0;
    ok = WriteConsoleW(output, reinterpret_cast<const wchar_t*>(glyphs.data()),
                       static_cast<DWORD>(glyphs.size()), &written, nullptr) != 0 &&
         ok;
  }
  void MoveCursor(int column, int line) override {
    const COORD at{static_cast<SHORT>(left_ + column), static_cast<SHORT>(top_ + line)};
    ok = SetConsoleCursorPosition(output, at) != 0 && ok;
  }
  void ScrollUp() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) == 0) {
      ok = false;
      return;
    }
    // The window's lines but the first move to its top; the bottom line,
    // left behind, is filled with blanks in the current colours.
    const SMALL_RECT window = info.srWindow;
    const SMALL_RECT below_top{window.Left, static_cast<SHORT>(window.Top + 1),
                               window.Right, window.Bottom};
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = info.wAttributes;
    const COORD destination{window.Left, window.Top};
    ok = ScrollConsoleScreenBufferW(output, &below_top, &window, destination, &blank) !=
             0 &&
         ok;
  }
  void Beep() override {
    DWORD written = 0;
    SetConsoleMode(output, output_run | ENABLE_PROCESSED_OUTPUT);
    WriteConsoleW(output, L"\a", 1, &written, nullptr);
    SetConsoleMode(output, output_run);
  }

  bool ok = true;

 private:
  short left_;
  short top_;
};

}  // namespace

void BeginConsoleSession() {
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  input_is_console = GetConsoleMode(input, &input_found) != 0;
  output_is_console = GetConsoleMode(output, &output_found) != 0;
  wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                  &main_thread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(OnControl, TRUE);
  input_run = (input_found & ~RUN_INPUT_OFF) | ENABLE_PROCESSED_INPUT;
  output_run = output_found & ~RUN_OUTPUT_OFF;
  (void)std::atexit(EndAtExit);
  session_on = true;
  if (input_is_console) SetConsoleMode(input, input_run);
  if (output_is_console) SetConsoleMode(output, output_run);
}

void EndConsoleSession() {
  if (session_on.exchange(false)) RestoreModes();
}

bool BreakRequested() { return break_requested; }

void Win32Console::ClearScreen() {
  if (!output_is_console) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info) == 0) return;
  const SMALL_RECT window = info.srWindow;
  left_ = window.Left;
  top_ = window.Top;
  screen_ =
      ConsoleScreen{window.Right - window.Left + 1, window.Bottom - window.Top + 1, 0, 0};
  const auto width = static_cast<DWORD>(screen_.width);
  for (SHORT line = window.Top; line <= window.Bottom; ++line) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(output, L' ', width, COORD{window.Left, line}, &done);
    FillConsoleOutputAttribute(output, info.wAttributes, width, COORD{window.Left, line},
                               &done);
  }
  // A screen that cannot be written fails the title's statement right after.
  SetConsoleCursorPosition(output, COORD{window.Left, window.Top});
}

IoOutcome Win32Console::Send(std::span<const std::uint8_t> bytes) {
  if (!output_is_console) {
    return {WriteBytes(bytes) ? io_status::NONE : io_status::WRITE_FAULT};
  }
  WindowCells cells(left_, top_);
  TranslateForConsole(screen_, bytes, cells);
  return {cells.ok ? io_status::NONE : io_status::WRITE_FAULT};
}

IoOutcome Win32Console::Write(std::span<const std::uint8_t> statement) {
  IoOutcome outcome = Send(statement);
  if (break_requested) outcome.broken = Break::WITH_CARET_C;
  return outcome;
}

IoOutcome Win32Console::WaitKey(std::uint8_t& key) {
  key = 0;
  const IoOutcome broken{io_status::NONE, Break::WITH_CARET_C};
  if (!input_is_console) {
    // A pipe or a file holds bytes, not key presses: one byte is the key. A
    // break cancels the read.
    if (break_requested) return broken;
    DWORD got = 0;
    const bool read = ReadFile(input, &key, 1, &got, nullptr) != 0;
    if (break_requested) return broken;
    if (!read || got == 0) key = 0;
    return {};
  }
  in_key_wait = true;
  SetConsoleMode(input, input_run & ~KEY_WAIT_INPUT_OFF);
  IoOutcome outcome;
  for (;;) {
    if (break_requested) {
      outcome = broken;
      break;
    }
    if (control_c_key) {
      key = 3;
      break;
    }
    HANDLE waited[] = {input, wake};
    const DWORD ready = WaitForMultipleObjects(2, waited, FALSE, INFINITE);
    if (ready == WAIT_OBJECT_0 + 1) {
      ResetEvent(wake);
      continue;
    }
    if (ready != WAIT_OBJECT_0) break;  // nothing left to wait on
    INPUT_RECORD record{};
    DWORD count = 0;
    if (ReadConsoleInputW(input, &record, 1, &count) == 0) break;
    if (count == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const ConsoleKeyEvent key_event{event.bKeyDown != 0, event.wVirtualKeyCode,
                                    static_cast<char16_t>(event.uChar.UnicodeChar)};
    if (IsKeyPress(key_event, key)) break;
  }
  SetConsoleMode(input, input_run);
  in_key_wait = false;
  return outcome;
}

void Win32Console::WriteBreakMark() {
  if (input_is_console) FlushConsoleInputBuffer(input);
  (void)Send(BREAK_MARK);  // the status 255 tells of the break either way
}

IoOutcome WriteStandardOutput(std::span<const std::uint8_t> bytes) {
  if (output == INVALID_HANDLE_VALUE) output = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool own_modes = output_is_console && session_on;
  if (own_modes) SetConsoleMode(output, output_found);
  const bool written = WriteBytes(bytes);
  if (own_modes) SetConsoleMode(output, output_run);
  return {written ? io_status::NONE : io_status::WRITE_FAULT};
}

}  // namespace report
