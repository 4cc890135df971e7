// What the Windows console is told for the bytes of a write statement: each
// byte as its code page 866 glyph in UTF-16, and CR, LF, BS and BEL as the
// text screen's controls, carried out by moving the cursor. The immediate
// wrap at the window's width and the scroll at its bottom are the text
// screen's own, so the console's wrap and newline modes play no part: it is
// given runs of glyphs that never pass the last column, then the cursor.
//
// Pure logic, in bytes and cells, so that it is tested without a console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "screen_cursor.h"

namespace report {

// The window as the text screen sees it, counted from its top left.
using ConsoleScreen = ScreenCursor;

// What is done to the console, in order.
class ConsoleCells {
 public:
  // Glyphs at the cursor, left to right; they stay within the line.
  virtual void Glyphs(std::span<const char16_t> glyphs) = 0;
  virtual void MoveCursor(int column, int line) = 0;
  // The window's lines one up, a blank line at the bottom.
  virtual void ScrollUp() = 0;
  virtual void Beep() = 0;

 protected:
  ~ConsoleCells() = default;
};

void TranslateForConsole(ConsoleScreen& screen, std::span<const std::uint8_t> bytes,
                         ConsoleCells& cells);

// One key event of the console, as far as the key wait cares.
struct ConsoleKeyEvent {
  bool key_down = false;
  std::uint16_t virtual_key = 0;
  char16_t character = 0;  // 0 for a key that gives no character
};

// Whether the event ends the key wait, and with which key: the code page 866
// byte of its character, 0 for a key that gives none (arrows, F1...).
// Releases and modifier keys alone do not end it.
bool IsKeyPress(const ConsoleKeyEvent& event, std::uint8_t& key);

}  // namespace report
