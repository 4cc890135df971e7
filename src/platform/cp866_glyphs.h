// Code page 866 glyphs: what the screen shows for each byte. Both the report's
// own texts (the _cp866 literals of cp866.h) and every byte read from
// input.txt reach the screen through this table alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace report {

// The glyph the text screen shows for each byte. 0x00 to 0x1F and 0x7F are the
// glyphs the PC's text screen showed for those bytes (code page 437's: a
// smiling face for 0x01, an arrow for ESC; NUL shows as a blank), so that no byte
// from a file can reach a terminal as a control of its own.
// clang-format off
inline constexpr char32_t CP866_GLYPHS[256] = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•',
    U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨',
    U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'',
    U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',
    U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G',
    U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W',
    U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g',
    U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w',
    U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З',
    U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч',
    U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    // 0xA0
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з',
    U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖',
    U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    // 0xC0
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟',
    U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫',
    U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч',
    U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў',
    U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};
// clang-format on

// The byte of code page 866 that stands for `character`: ASCII for itself,
// controls included, anything else one of the upper 128 glyphs; -1 for a
// character with no such byte. The glyphs of the control bytes are not
// theirs to take: a smiling face in a text is no control.
constexpr int Cp866ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (CP866_GLYPHS[byte] == character) return byte;
  }
  return -1;
}

// The most bytes a glyph takes in UTF-8: every one is in the Basic
// Multilingual Plane.
inline constexpr std::size_t MAX_GLYPH_UTF8_BYTES = 3;

// The glyph of `byte` in UTF-8, into `out`; returns how many bytes it took.
constexpr std::size_t GlyphUtf8(std::uint8_t byte, std::uint8_t* out) {
  const char32_t glyph = CP866_GLYPHS[byte];
  if (glyph < 0x80) {
    out[0] = static_cast<std::uint8_t>(glyph);
    return 1;
  }
  if (glyph < 0x800) {
    out[0] = static_cast<std::uint8_t>(0xC0 | (glyph >> 6));
    out[1] = static_cast<std::uint8_t>(0x80 | (glyph & 0x3F));
    return 2;
  }
  out[0] = static_cast<std::uint8_t>(0xE0 | (glyph >> 12));
  out[1] = static_cast<std::uint8_t>(0x80 | ((glyph >> 6) & 0x3F));
  out[2] = static_cast<std::uint8_t>(0x80 | (glyph & 0x3F));
  return 3;
}
static_assert(std::all_of(std::begin(CP866_GLYPHS), std::end(CP866_GLYPHS),
                          [](char32_t glyph) { return glyph < 0x10000; }),
              "a glyph takes more than three bytes in UTF-8");

}  // namespace report
