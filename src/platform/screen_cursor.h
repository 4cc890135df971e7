// The text screen's cursor, the same whatever shows the screen: CR goes to
// column 1, LF one line down (at the bottom the screen scrolls up), BS one
// column left but never past column 1, BEL sounds the bell, and a glyph in
// the last column moves the cursor at once to column 1 of the next line. The
// terminal (ansi_screen.h) and the Windows console (cell_screen.h)
// keep only how they put out what it says.
#pragma once

#include <cstdint>
#include <span>

#include "screen_controls.h"

namespace report {

inline constexpr int DEFAULT_SCREEN_WIDTH = 80;

// Column and line from 0, from the screen's top left.
struct ScreenCursor {
  int width = DEFAULT_SCREEN_WIDTH;
  int height = 0;  // 0: no bottom to keep to, as a terminal scrolls by itself
  int column = 0;
  int line = 0;
};

// How the cursor moved.
enum class CursorMove : std::uint8_t {
  RETURN,           // CR
  DOWN,             // LF
  SCROLL,           // LF on the bottom line
  LEFT,             // BS
  WRAP,             // after a glyph in the last column
  WRAP_AND_SCROLL,  // the same on the bottom line
};

// Drives `output` through `bytes`: output.Glyph(byte) puts the byte's glyph
// at the cursor, which then moves on; output.Moved(move) follows every other
// move of the cursor, output.Bell() the bell. The cursor is up to date
// when each is called.
template <typename Output>
void DriveScreen(ScreenCursor& cursor, std::span<const std::uint8_t> bytes,
                 Output& output) {
  using screen_controls::BEL;
  using screen_controls::BS;
  using screen_controls::CR;
  using screen_controls::LF;
  // One line down; true when that scrolls the screen instead.
  const auto line_down = [&cursor] {
    if (cursor.height == 0 || cursor.line + 1 < cursor.height) {
      ++cursor.line;
      return false;
    }
    return true;
  };
  for (const std::uint8_t byte : bytes) {
    switch (byte) {
      case CR:
        cursor.column = 0;
        output.Moved(CursorMove::RETURN);
        break;
      case LF:  // down one line, same column
        output.Moved(line_down() ? CursorMove::SCROLL : CursorMove::DOWN);
        break;
      case BS:  // never past column 1
        if (cursor.column > 0) {
          --cursor.column;
          output.Moved(CursorMove::LEFT);
        }
        break;
      case BEL:
        output.Bell();
        break;
      default:
        output.Glyph(byte);
        if (++cursor.column >= cursor.width) {
          cursor.column = 0;
          output.Moved(line_down() ? CursorMove::WRAP_AND_SCROLL : CursorMove::WRAP);
        }
        break;
    }
  }
}

}  // namespace report
