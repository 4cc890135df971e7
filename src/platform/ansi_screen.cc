/*
 * Turns a statement's bytes into terminal bytes: DriveScreen walks them over the cursor and
 * reports glyphs, moves and bells to TerminalBytes, which appends to the caller's buffer. The
 * cursor carries the column between calls, so one cursor must follow all the output.
 */
#include "ansi_screen.h"

#include "cp866_glyphs.h"
#include "screen_controls.h"

namespace report {
namespace {

using screen_controls::BEL;
using screen_controls::BS;
using screen_controls::CR;
using screen_controls::LF;

// The terminal's bytes for each move of the cursor.
struct TerminalBytes {
  std::uint8_t* out;
  std::size_t length = 0;

  // Nothing here checks for room; the caller's buffer must hold the worst case.
  void Glyph(std::uint8_t byte) { length += GlyphUtf8(byte, out + length); }
  void Moved(CursorMove move) {
    switch (move) {
      case CursorMove::RETURN:
        out[length++] = CR;
        break;
      case CursorMove::DOWN:
      case CursorMove::SCROLL:
        out[length++] = LF;  // output post-processing is off: straight down
        break;
      case CursorMove::LEFT:
        out[length++] = BS;
        break;
      case CursorMove::WRAP:
      case CursorMove::WRAP_AND_SCROLL:
        // Without the CR, LF alone would go straight down and stay in the last column.
        out[length++] = CR;
        out[length++] = LF;
        break;
    }
  }
  void Bell() { out[length++] = BEL; }
};

}  // namespace

std::size_t TranslateForTerminal(ScreenCursor& screen,
                                 std::span<const std::uint8_t> bytes,
                                 std::span<std::uint8_t> out) {
  TerminalBytes terminal{out.data()};
  DriveScreen(screen, bytes, terminal);
  return terminal.length;
}

}  // namespace report
