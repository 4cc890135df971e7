#include "code_page.h"

#include <stdexcept>
#include <vector>

#include "cp866.h"

namespace report::test_support {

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

namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

// One byte per character: ASCII as it is, a Russian letter by `letter`.
template <typename Letter>
std::string SingleBytes(const std::string& utf8, const Letter& letter) {
  std::string out;
  for (const char32_t c : CodePoints(utf8)) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const int byte = letter(c);
    if (byte < 0) throw std::invalid_argument("no single byte for: " + utf8);
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace

std::string Utf16(const std::string& utf8, bool little_endian) {
  std::string out;
  const auto unit = [&](char32_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += little_endian ? low : high;
    out += little_endian ? high : low;
  };
  for (const char32_t c : CodePoints(utf8)) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// А to я from 0xC0 on, Ё and ё at 0xA8 and 0xB8.
std::string Windows1251(const std::string& utf8) {
  return SingleBytes(utf8, [](char32_t c) {
    if (c >= U'А' && c <= U'я') return static_cast<int>(0xC0 + (c - U'А'));
    if (c == U'Ё') return 0xA8;
    if (c == U'ё') return 0xB8;
    return -1;
  });
}

// Small letters from 0xC0 and capitals from 0xE0, in the order of the
// Latin letters they sound like; Ё and ё at 0xB3 and 0xA3.
std::string Koi8r(const std::string& utf8) {
  static const std::u32string ORDER = U"юабцдефгхийклмнопярстужвьызшэщчъ";
  return SingleBytes(utf8, [](char32_t c) {
    if (c == U'Ё') return 0xB3;
    if (c == U'ё') return 0xA3;
    const bool capital = c >= U'А' && c <= U'Я';
    const char32_t small = capital ? c + (U'а' - U'А') : c;
    const std::size_t at = ORDER.find(small);
    if (at == std::u32string::npos) return -1;
    return static_cast<int>((capital ? 0xE0 : 0xC0) + at);
  });
}

// Є і ї ґ where KOI8-R has box drawing: є 0xA4, і 0xA6, ї 0xA7, ґ 0xAD, the
// capitals 0x10 above.
std::string Koi8u(const std::string& utf8) {
  std::string out;
  for (const char32_t c : CodePoints(utf8)) {
    static const std::u32string UKRAINIAN = U"єіїґЄІЇҐ";
    static const unsigned char BYTES[] = {0xA4, 0xA6, 0xA7, 0xAD, 0xB4, 0xB6, 0xB7, 0xBD};
    const std::size_t at = UKRAINIAN.find(c);
    std::string one;
    AppendUtf8(one, c);
    out += at == std::u32string::npos ? Koi8r(one)
                                      : std::string(1, static_cast<char>(BYTES[at]));
  }
  return out;
}

// А to Я from 0x80, а to п from 0xA0, р to я from 0xE0, Ё ё at 0xF0 0xF1,
// and Ґ ґ Є є І і Ї ї from 0xF2.
std::string Cp1125(const std::string& utf8) {
  return SingleBytes(utf8, [](char32_t c) {
    static const std::u32string UKRAINIAN = U"ҐґЄєІіЇї";
    if (c >= U'А' && c <= U'Я') return static_cast<int>(0x80 + (c - U'А'));
    if (c >= U'а' && c <= U'п') return static_cast<int>(0xA0 + (c - U'а'));
    if (c >= U'р' && c <= U'я') return static_cast<int>(0xE0 + (c - U'р'));
    if (c == U'Ё') return 0xF0;
    if (c == U'ё') return 0xF1;
    const std::size_t at = UKRAINIAN.find(c);
    return at == std::u32string::npos ? -1 : static_cast<int>(0xF2 + at);
  });
}

// А to Я from 0x80 as in code page 866, а to ю from 0xE0, я at 0xDF, Ё ё at
// 0xDD 0xDE, Є є Ї ї at 0xB8 to 0xBB.
std::string MacCyrillic(const std::string& utf8) {
  return SingleBytes(utf8, [](char32_t c) {
    if (c >= U'А' && c <= U'Я') return static_cast<int>(0x80 + (c - U'А'));
    if (c >= U'а' && c <= U'ю') return static_cast<int>(0xE0 + (c - U'а'));
    if (c == U'я') return 0xDF;
    if (c == U'Ё') return 0xDD;
    if (c == U'ё') return 0xDE;
    static const std::u32string UKRAINIAN = U"ЄєЇї";
    const std::size_t at = UKRAINIAN.find(c);
    return at == std::u32string::npos ? -1 : static_cast<int>(0xB8 + at);
  });
}

std::string Utf32(const std::string& utf8, bool little_endian) {
  std::string out;
  for (const char32_t c : CodePoints(utf8)) {
    for (int k = 0; k < 4; ++k) {
      const int shift = little_endian ? 8 * k : 8 * (3 - k);
      out += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return out;
}

}  // namespace report::test_support
