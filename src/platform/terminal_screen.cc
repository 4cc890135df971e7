/*
 * Turns the program's screen bytes into what a terminal is sent. DriveScreen walks the bytes and
 * moves the cursor kept in `screen`, so columns carry over from call to call; TerminalBytes
 * appends the output for each step.
 */
#include "terminal_screen.h"

#include "cp866_glyphs.h"

namespace report {
namespace {

using screen_controls::BEL;
using screen_controls::BS;
using screen_controls::CR;
using screen_controls::LF;

// Holds for characters up to U+FFFF, three bytes at most: U+0416 gives D0 96, U+2588 gives E2 96
// 88.
std::size_t EncodeUtf8(char32_t character, std::uint8_t* out) {
  if (character < 0x80) {
    out[0] = static_cast<std::uint8_t>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<std::uint8_t>(0xC0 | (character >> 6));
    out[1] = static_cast<std::uint8_t>(0x80 | (character & 0x3F));
    return 2;
  }
  out[0] = static_cast<std::uint8_t>(0xE0 | (character >> 12));
  out[1] = static_cast<std::uint8_t>(0x80 | ((character >> 6) & 0x3F));
  out[2] = static_cast<std::uint8_t>(0x80 | (character & 0x3F));
  return 3;
}

// The terminal's bytes for each move of the cursor.
struct TerminalBytes {
  std::uint8_t* out;
  std::size_t length = 0;

  void Glyph(std::uint8_t byte) {
    length += EncodeUtf8(CP866_GLYPHS[byte], out + length);
  }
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
        // Terminals commonly hold the cursor in the last column until another glyph comes, so the
        // wrap is sent outright.
        out[length++] = CR;
        out[length++] = LF;
        break;
    }
  }
  void Bell() { out[length++] = BEL; }
};

}  // namespace

// `out` needs room for three bytes a glyph and two more at each wrap; its size is not checked
// here.
std::size_t TranslateForTerminal(TerminalScreen& screen,
                                 std::span<const std::uint8_t> bytes,
                                 std::span<std::uint8_t> out) {
  TerminalBytes terminal{out.data()};
  DriveScreen(screen, bytes, terminal);
  return terminal.length;
}

}  // namespace report
