#include "win32_console.h"

#include <string_view>

#include "break_flag.h"
#include "win32_signals.h"
#include "win32_stream.h"

namespace report {
namespace {

// The console's cells, as the text screen drives them.
class WindowCells final : public CellScreen {
 public:
  WindowCells(const SessionFacts& session, short left, short top)
      : output_(session.output),
        output_run_(session.output_run),
        left_(left),
        top_(top) {}

  void Glyphs(std::span<const char16_t> glyphs) override {
    DWORD written = 0;
    Check(WriteConsoleW(output_, reinterpret_cast<const wchar_t*>(glyphs.data()),
                        static_cast<DWORD>(glyphs.size()), &written, nullptr) != 0);
  }
  void MoveCursor(int column, int line) override {
    const COORD at{static_cast<SHORT>(left_ + column), static_cast<SHORT>(top_ + line)};
    Check(SetConsoleCursorPosition(output_, at) != 0);
  }
  void ScrollUp() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!Check(GetConsoleScreenBufferInfo(output_, &info) != 0)) return;
    // The window's lines but the first move to its top; the bottom line,
    // left behind, is filled with blanks in the current colours.
    const SMALL_RECT window = info.srWindow;
    const SMALL_RECT below_top{window.Left, static_cast<SHORT>(window.Top + 1),
                               window.Right, window.Bottom};
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = info.wAttributes;
    const COORD destination{window.Left, window.Top};
    Check(ScrollConsoleScreenBufferW(output_, &below_top, &window, destination, &blank) !=
          0);
  }
  void Beep() override {
    DWORD written = 0;
    // Without processed output the bell would show as a glyph: no beep, then.
    if (SetModeExactly(output_, output_run_ | ENABLE_PROCESSED_OUTPUT)) {
      WriteConsoleW(output_, L"\a", 1, &written, nullptr);
    }
    Check(SetModeExactly(output_, output_run_));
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

  HANDLE output_;
  DWORD output_run_;
  short left_;
  short top_;
};

}  // namespace

void Win32Console::ClearScreen() {
  const SessionFacts& session = *session_;
  if (!session.output_is_console) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(session.output, &info) == 0) return;
  const SMALL_RECT window = info.srWindow;
  left_ = window.Left;
  top_ = window.Top;
  screen_ =
      ScreenCursor{window.Right - window.Left + 1, window.Bottom - window.Top + 1, 0, 0};
  const auto width = static_cast<DWORD>(screen_.width);
  for (SHORT line = window.Top; line <= window.Bottom; ++line) {
    DWORD done = 0;
    FillConsoleOutputCharacterW(session.output, L' ', width, COORD{window.Left, line},
                                &done);
    FillConsoleOutputAttribute(session.output, info.wAttributes, width,
                               COORD{window.Left, line}, &done);
  }
  // A screen that cannot be written fails the title's statement right after.
  SetConsoleCursorPosition(session.output, COORD{window.Left, window.Top});
}

IoOutcome Win32Console::Send(std::span<const std::uint8_t> bytes) {
  if (!session_->output_is_console) return WriteAll(session_->output, bytes);
  WindowCells cells(*session_, left_, top_);
  TranslateForCells(screen_, bytes, cells);
  if (cells.ok) return {};
  return {io_status::WRITE_FAULT, Break::NONE, cells.error};
}

IoOutcome Win32Console::Write(std::span<const std::uint8_t> statement) {
  return AfterSend(Send(statement));
}

IoOutcome Win32Console::WaitKey(std::uint8_t& key) {
  const SessionFacts& session = *session_;
  key = 0;
  if (!session.input_is_console) {
    // A pipe or a file holds bytes, not key presses: one byte is the key. A
    // break cancels the read.
    if (BreakRequested()) return BROKEN_WAIT;
    DWORD got = 0;
    const bool read = ReadFile(session.input, &key, 1, &got, nullptr) != 0;
    if (BreakRequested()) return BROKEN_WAIT;
    if (!read || got == 0) key = 0;
    return {};
  }
  EnterKeyWait();
  IoOutcome outcome;
  for (;;) {
    if (BreakRequested()) {
      outcome = BROKEN_WAIT;
      break;
    }
    if (ControlCKeyCame()) {
      key = 3;
      break;
    }
    HANDLE waited[] = {session.input, BreakEvent()};
    const DWORD ready = WaitForMultipleObjects(2, waited, FALSE, INFINITE);
    if (ready == WAIT_OBJECT_0 + 1) {
      ResetEvent(BreakEvent());
      continue;
    }
    if (ready != WAIT_OBJECT_0) break;  // nothing left to wait on
    INPUT_RECORD record{};
    DWORD count = 0;
    if (ReadConsoleInputW(session.input, &record, 1, &count) == 0) break;
    if (count == 0 || record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const KeyEvent key_event{event.bKeyDown != 0, event.wVirtualKeyCode,
                             static_cast<char16_t>(event.uChar.UnicodeChar)};
    if (IsKeyPress(key_event, key)) break;
  }
  LeaveKeyWait();
  return outcome;
}

void Win32Console::DiscardTypedKeys() {
  if (session_->input_is_console) FlushConsoleInputBuffer(session_->input);
}

void Win32Console::HoldIfClosing(std::span<const char> why) {
  const SessionFacts& session = *session_;
  if (!session.input_is_console || !session.output_is_console) return;
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  {
    // The lines in the console's own modes, as the run-time error line was.
    const ModesFoundHold modes_found;
    std::string_view lines(why.data(), why.size());
    for (;;) {
      const std::size_t end = lines.find('\n');
      (void)WriteTextLine(session.output, lines.substr(0, end));
      if (end == std::string_view::npos) break;
      lines.remove_prefix(end + 1);
    }
  }
  std::uint8_t key = 0;
  (void)WaitKey(key);
}

}  // namespace report
