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

// What is done to the console, in order.
class CellScreen {
 public:
  // Glyphs at the cursor, left to right; they stay within the line.
  virtual void Glyphs(std::span<const char16_t> glyphs) = 0;
  virtual void MoveCursor(int column, int line) = 0;
  // The window's lines one up, a blank line at the bottom.
  virtual void ScrollUp() = 0;
  virtual void Beep() = 0;

 protected:
  ~CellScreen() = default;
};

void TranslateForCells(ScreenCursor& screen, std::span<const std::uint8_t> bytes,
                       CellScreen& cells);

}  // namespace report
