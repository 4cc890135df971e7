#include "terminal_screen.h"

#include "cp866_glyphs.h"

namespace report {
namespace {

using screen_controls::BEL;
using screen_controls::BS;
using screen_controls::CR;
using screen_controls::LF;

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

}  // namespace

std::size_t TranslateForTerminal(TerminalScreen& screen,
                                 std::span<const std::uint8_t> bytes, std::uint8_t* out) {
  std::size_t length = 0;
  for (const std::uint8_t byte : bytes) {
    switch (byte) {
      case CR:
        out[length++] = CR;
        screen.column = 0;
        break;
      case LF:  // down one line, same column (output post-processing is off)
        out[length++] = LF;
        break;
      case BS:  // never past column 1
        if (screen.column > 0) {
          out[length++] = BS;
          --screen.column;
        }
        break;
      case BEL:
        out[length++] = BEL;
        break;
      default:
        length += EncodeUtf8(CP866_GLYPHS[byte], out + length);
        if (++screen.column >= screen.width) {
          out[length++] = CR;
          out[length++] = LF;
          screen.column = 0;
        }
        break;
    }
  }
  return length;
}

}  // namespace report
