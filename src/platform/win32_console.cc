#include "win32_console.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <iterator>

#include "break_flag.h"

namespace report {
namespace {

constexpr DWORD RUN_INPUT_OFF =
    ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_MOUSE_INPUT | ENABLE_WINDOW_INPUT |
    ENABLE_VIRTUAL_TERMINAL_INPUT;  // keys as key events, not as sequences of characters
constexpr DWORD KEY_WAIT_INPUT_OFF = ENABLE_PROCESSED_INPUT;
constexpr DWORD RUN_OUTPUT_OFF = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING;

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
std::atomic<bool> in_key_wait{false};
std::atomic<bool> control_c_key{false};  // Ctrl+C came as a control event in the wait

// SetConsoleMode may take only part of a change: read back, and try again
// a few times.
bool SetModeExactly(HANDLE handle, DWORD wanted) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD now = 0;
    if (SetConsoleMode(handle, wanted) != 0 && GetConsoleMode(handle, &now) != 0 &&
        now == wanted) {
      return true;
    }
  }
  return false;
}

void RestoreModes() {
  if (input_is_console) (void)SetModeExactly(input, input_found);
  if (output_is_console) (void)SetModeExactly(output, output_found);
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
      if (wake != nullptr) SetEvent(wake);
      if (main_thread != nullptr) CancelSynchronousIo(main_thread);
      return TRUE;
    default:  // the window closed, a log-off, a shutdown: the process ends
      if (session_on.exchange(false)) RestoreModes();
      return FALSE;
  }
}

void EndAtExit() { EndConsoleSession(); }

IoOutcome WriteTextLine(HANDLE handle, std::span<const char> text);

// All of `bytes` to `handle`; a write that fails, or takes nothing, is a
// write fault with the system's error code.
IoOutcome WriteBytes(HANDLE handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                  nullptr) == 0) {
      return {io_status::WRITE_FAULT, Break::NONE, GetLastError()};
    }
    if (written == 0) return {io_status::WRITE_FAULT, Break::NONE, ERROR_WRITE_FAULT};
    bytes = bytes.subspan(written);
  }
  return {};
}

// The console's cells, as the text screen drives them.
class WindowCells final : public ConsoleCells {
 public:
  WindowCells(short left, short top) : left_(left), top_(top) {}

  void Glyphs(std::span<const char16_t> glyphs) override {
    DWORD written = 0;
    Check(WriteConsoleW(output, reinterpret_cast<const wchar_t*>(glyphs.data()),
                        static_cast<DWORD>(glyphs.size()), &written, nullptr) != 0);
  }
  void MoveCursor(int column, int line) override {
    const COORD at{static_cast<SHORT>(left_ + column), static_cast<SHORT>(top_ + line)};
    Check(SetConsoleCursorPosition(output, at) != 0);
  }
  void ScrollUp() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!Check(GetConsoleScreenBufferInfo(output, &info) != 0)) return;
    // The window's lines but the first move to its top; the bottom line,
    // left behind, is filled with blanks in the current colours.
    const SMALL_RECT window = info.srWindow;
    const SMALL_RECT below_top{window.Left, static_cast<SHORT>(window.Top + 1),
                               window.Right, window.Bottom};
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = info.wAttributes;
    const COORD destination{window.Left, window.Top};
    Check(ScrollConsoleScreenBufferW(output, &below_top, &window, destination, &blank) !=
          0);
  }
  void Beep() override {
    DWORD written = 0;
    // Without processed output the bell would show as a glyph: no beep, then.
    if (SetModeExactly(output, output_run | ENABLE_PROCESSED_OUTPUT)) {
      WriteConsoleW(output, L"\a", 1, &written, nullptr);
    }
    Check(SetModeExactly(output, output_run));
  }

  bool ok = true;
  DWORD error = ERROR_SUCCESS;  // of the first call that failed

 private:
  // Keeps the error of the first call that failed, when it is told: the
  // calls after it have errors of their own.
  bool Check(bool succeeded) {
    if (!succeeded && ok) {
      ok = false;
      error = GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
    }
    return succeeded;
  }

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
  // A mode the console does not take leaves the run as it can be: the
  // screen's writes check themselves, and the key wait reads key events
  // whatever the modes.
  if (input_is_console) (void)SetModeExactly(input, input_run);
  if (output_is_console) (void)SetModeExactly(output, output_run);
}

void EndConsoleSession() {
  if (session_on.exchange(false)) RestoreModes();
}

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
  if (!output_is_console) return WriteBytes(output, bytes);
  WindowCells cells(left_, top_);
  TranslateForConsole(screen_, bytes, cells);
  if (cells.ok) return {};
  return {io_status::WRITE_FAULT, Break::NONE, cells.error};
}

IoOutcome Win32Console::Write(std::span<const std::uint8_t> statement) {
  IoOutcome outcome = Send(statement);
  if (BreakRequested()) outcome.broken = Break::WITH_CARET_C;
  return outcome;
}

IoOutcome Win32Console::WaitKey(std::uint8_t& key) {
  key = 0;
  const IoOutcome broken{io_status::NONE, Break::WITH_CARET_C};
  if (!input_is_console) {
    // A pipe or a file holds bytes, not key presses: one byte is the key. A
    // break cancels the read.
    if (BreakRequested()) return broken;
    DWORD got = 0;
    const bool read = ReadFile(input, &key, 1, &got, nullptr) != 0;
    if (BreakRequested()) return broken;
    if (!read || got == 0) key = 0;
    return {};
  }
  in_key_wait = true;
  // Should the console keep processed input on, Ctrl+C comes as a control
  // event, which the handler takes as the key.
  (void)SetModeExactly(input, input_run & ~KEY_WAIT_INPUT_OFF);
  IoOutcome outcome;
  for (;;) {
    if (BreakRequested()) {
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
  (void)SetModeExactly(input, input_run);
  in_key_wait = false;
  return outcome;
}

void Win32Console::DiscardTypedKeys() {
  if (input_is_console) FlushConsoleInputBuffer(input);
}

void Win32Console::HoldIfClosing(std::span<const char> why) {
  if (!input_is_console || !output_is_console) return;
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  // The line in the console's own modes, as the run-time error line was.
  (void)SetModeExactly(output, output_found);
  (void)WriteTextLine(output, why);
  (void)SetModeExactly(output, output_run);
  std::uint8_t key = 0;
  (void)WaitKey(key);
}

IoOutcome WriteStandardOutput(std::span<const std::uint8_t> bytes) {
  if (output == INVALID_HANDLE_VALUE) output = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool own_modes = output_is_console && session_on;
  if (own_modes) (void)SetModeExactly(output, output_found);
  const IoOutcome written = WriteBytes(output, bytes);
  if (own_modes) (void)SetModeExactly(output, output_run);
  return written;
}

namespace {

// One line of UTF-8 text and CR LF to `handle`: UTF-16 through the
// console's Unicode interface on a console, the UTF-8 bytes otherwise.
IoOutcome WriteTextLine(HANDLE handle, std::span<const char> text) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
    return {io_status::WRITE_FAULT, Break::NONE, ERROR_INVALID_HANDLE};
  char line[1024];
  std::size_t length = 0;
  for (const char byte : text) {
    if (length + 2 < sizeof line) line[length++] = byte;
  }
  line[length++] = '\r';
  line[length++] = '\n';
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) == 0)
    return WriteBytes(handle, {reinterpret_cast<const std::uint8_t*>(line), length});
  // Every UTF-8 byte gives at most one UTF-16 unit.
  wchar_t wide[sizeof line];
  const int count = MultiByteToWideChar(CP_UTF8, 0, line, static_cast<int>(length), wide,
                                        static_cast<int>(std::size(wide)));
  DWORD written = 0;
  if (count <= 0 ||
      WriteConsoleW(handle, wide, static_cast<DWORD>(count), &written, nullptr) == 0) {
    return {io_status::WRITE_FAULT, Break::NONE, GetLastError()};
  }
  return {};
}

}  // namespace

IoOutcome WriteStandardOutputLine(std::span<const char> text) {
  return WriteTextLine(GetStdHandle(STD_OUTPUT_HANDLE), text);
}

void WriteStandardErrorLine(std::span<const char> text) {
  (void)WriteTextLine(GetStdHandle(STD_ERROR_HANDLE), text);
}

bool StandardErrorSharesStandardOutput() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  // Standard error not there shows nothing; standard output not there is
  // apart from it.
  if (error == INVALID_HANDLE_VALUE || error == nullptr) return true;
  if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
  DWORD mode = 0;
  const bool out_console = GetConsoleMode(out, &mode) != 0;
  const bool error_console = GetConsoleMode(error, &mode) != 0;
  if (out_console || error_console) return out_console && error_console;
  if (GetFileType(out) != GetFileType(error)) return false;
  // One file, or one pipe, by its identity where the system gives one.
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  if (GetFileInformationByHandle(out, &a) != 0 &&
      GetFileInformationByHandle(error, &b) != 0 &&
      (a.nFileIndexHigh | a.nFileIndexLow) != 0) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  }
  // Otherwise one object, where Windows can tell (10 and later); where it
  // cannot, taken as one, so that nothing is added to the report.
  using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
  const HMODULE base = GetModuleHandleW(L"kernelbase.dll");
  const auto compare = base == nullptr
                           ? nullptr
                           : reinterpret_cast<Compare>(reinterpret_cast<void*>(
                                 GetProcAddress(base, "CompareObjectHandles")));
  return compare == nullptr || compare(out, error) != 0;
}

std::span<const char> DescribeWin32Error(std::uint32_t code) {
  // Up to three UTF-8 bytes for each of the UTF-16 units below.
  static char words[3 * 256];
  if (code == 0) return {};
  wchar_t wide[256];
  DWORD count =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, wide, static_cast<DWORD>(std::size(wide)), nullptr);
  while (count > 0 && (wide[count - 1] == L'\r' || wide[count - 1] == L'\n' ||
                       wide[count - 1] == L' ' || wide[count - 1] == L'.')) {
    --count;
  }
  if (count == 0) return {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(count), words,
                          static_cast<int>(sizeof words), nullptr, nullptr);
  return {words, length > 0 ? static_cast<std::size_t>(length) : 0};
}

}  // namespace report
