/*
 * Puts bytes and words into the line's buffer as printable text, replacing controls on the way;
 * the quoted and placed forms are built on the two basic ones and so need no check of their own.
 */
#include "line_text.h"

#include "platform/cp866_glyphs.h"

namespace report {

void LineText::AppendFound(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    // The no-break space looks like a blank, which it is not.
    if (byte < 0x20 || byte == 0xFF) {
      Append("\\x");
      AppendHex(byte, 2);
      continue;
    }
    std::uint8_t glyph[MAX_GLYPH_UTF8_BYTES];
    // The glyph is made aside because its size is known only then. The first one without room ends
    // the whole call, so no shorter glyph after it slips in behind a gap.
    const std::size_t size = GlyphUtf8(byte, glyph);
    // A glyph is whole or not there at all.
    if (length + size > capacity) return;
    for (std::size_t i = 0; i < size; ++i) text[length++] = static_cast<char>(glyph[i]);
  }
}

void LineText::AppendQuoted(std::span<const std::uint8_t> bytes) {
  Append("\"");
  AppendFound(bytes);
  Append("\"");
}

void LineText::AppendArgument(std::string_view word) {
  constexpr std::size_t MAX_SHOWN_BYTES = 128;
  word = word.substr(0, MAX_SHOWN_BYTES);
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto value = static_cast<unsigned char>(word[i]);
    // C2 85, a C1 control, becomes one "?" for its two bytes; C2 A9 goes through unchanged.
    const bool c1 = value == 0xC2 && i + 1 < word.size() &&
                    static_cast<unsigned char>(word[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(word[i + 1]) <= 0x9F;
    if (value < 0x20 || value == 0x7F || c1) {
      Append("?");
      if (c1) ++i;
      continue;
    }
    Append(std::span<const char>(&word[i], 1));
  }
}

void LineText::AppendPlace(std::string_view name, FilePlace place) {
  AppendArgument(name);
  Append(":");
  AppendNumber(place.line);
  if (place.column == 0) return;  // a whole row of a table
  Append(":");
  AppendNumber(place.column);
}

}  // namespace report
