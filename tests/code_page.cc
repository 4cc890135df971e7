#include "code_page.h"

#include <stdexcept>

#include "cp866.h"

namespace report::testing {

std::string Cp866(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t character = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
      character = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      character = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      character = lead & 0x1F;
    }
    for (std::size_t k = 1; k < length; ++k) {
      character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (character < 0x80) {
      out += static_cast<char>(character);
      continue;
    }
    int found = -1;
    for (int byte = 0x80; byte < 0x100 && found < 0; ++byte) {
      if (CP866_GLYPHS[byte] == character) found = byte;
    }
    if (found < 0) throw std::invalid_argument("not in code page 866: " + utf8);
    out += static_cast<char>(found);
  }
  return out;
}

namespace {

// Every glyph of code page 866 is in the Basic Multilingual Plane.
void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace

std::string Utf8(const std::string& cp866) {
  std::string out;
  for (const char c : cp866) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte < 0x80 ? byte : CP866_GLYPHS[byte]);
  }
  return out;
}

std::string Utf8(std::u16string_view glyphs) {
  std::string out;
  for (const char16_t glyph : glyphs) AppendUtf8(out, glyph);
  return out;
}

}  // namespace report::testing
