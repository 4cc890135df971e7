#include "charsets.h"

#include "platform/cp866_glyphs.h"
#include "words.h"

namespace report {
namespace {

constexpr std::string_view NAMES[CHARSET_COUNT] = {
    "cp866", "utf-8", "utf-16le", "utf-16be", "windows-1251", "koi8-r",
};

// Windows-1251's upper half up to its letters, which run in the order of
// Unicode from 0xC0 (А) to 0xFF (я). 0x98 is undefined.
// clang-format off
constexpr char32_t WINDOWS_1251_LOW[64] = {
    U'Ђ', U'Ѓ', U'‚', U'ѓ', U'„', U'…', U'†', U'‡',
    U'€', U'‰', U'Љ', U'‹', U'Њ', U'Ќ', U'Ћ', U'Џ',
    U'ђ', U'‘', U'’', U'“', U'”', U'•', U'–', U'—',
    0,    U'™', U'љ', U'›', U'њ', U'ќ', U'ћ', U'џ',
    U'\u00A0', U'Ў', U'ў', U'Ј', U'¤', U'Ґ', U'¦', U'§',
    U'Ё', U'©', U'Є', U'«', U'¬', U'\u00AD', U'®', U'Ї',
    U'°', U'±', U'І', U'і', U'ґ', U'µ', U'¶', U'·',
    U'ё', U'№', U'є', U'»', U'ј', U'Ѕ', U'ѕ', U'ї',
};

// KOI8-R's upper half up to its letters: box drawing and signs.
constexpr char32_t KOI8R_LOW[64] = {
    U'─', U'│', U'┌', U'┐', U'└', U'┘', U'├', U'┤',
    U'┬', U'┴', U'┼', U'▀', U'▄', U'█', U'▌', U'▐',
    U'░', U'▒', U'▓', U'⌠', U'■', U'∙', U'√', U'≈',
    U'≤', U'≥', U'\u00A0', U'⌡', U'°', U'²', U'·', U'÷',
    U'═', U'║', U'╒', U'ё', U'╓', U'╔', U'╕', U'╖',
    U'╗', U'╘', U'╙', U'╚', U'╛', U'╜', U'╝', U'╞',
    U'╟', U'╠', U'╡', U'Ё', U'╢', U'╣', U'╤', U'╥',
    U'╦', U'╧', U'╨', U'╩', U'╪', U'╫', U'╬', U'©',
};
// clang-format on

// KOI8-R's small letters from 0xC0, in its own order; the capitals follow
// from 0xE0 in the same order.
constexpr char32_t KOI8R_LETTERS[] = U"юабцдефгхийклмнопярстужвьызшэщчъ";
static_assert(sizeof KOI8R_LETTERS / sizeof KOI8R_LETTERS[0] == 33);

constexpr char32_t CAPITAL_TO_SMALL = U'а' - U'А';

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view CharsetName(Charset charset) {
  return NAMES[static_cast<std::size_t>(charset)];
}

std::string_view CharsetWords(Charset charset) {
  return TextOf(static_cast<Word>(static_cast<std::size_t>(Word::CHARSET_CP866) +
                                  static_cast<std::size_t>(charset)));
}

bool CharsetNamed(std::string_view name, Charset& charset) {
  for (std::size_t i = 0; i < CHARSET_COUNT; ++i) {
    const std::string_view known = NAMES[i];
    bool same = known.size() == name.size();
    for (std::size_t k = 0; same && k < known.size(); ++k)
      same = Lower(name[k]) == known[k];
    if (same) {
      charset = static_cast<Charset>(i);
      return true;
    }
  }
  return false;
}

std::string_view CharsetNameList() {
  return "'utf-8', 'utf-16le', 'utf-16be', 'windows-1251', 'koi8-r', 'cp866'";
}

char32_t SingleByteCharacter(Charset charset, std::uint8_t byte) {
  if (byte < 0x80) return byte;
  switch (charset) {
    case Charset::WINDOWS_1251:
      if (byte >= 0xC0) return U'А' + (byte - 0xC0);
      return WINDOWS_1251_LOW[byte - 0x80];
    case Charset::KOI8R:
      if (byte >= 0xE0) return KOI8R_LETTERS[byte - 0xE0] - CAPITAL_TO_SMALL;
      if (byte >= 0xC0) return KOI8R_LETTERS[byte - 0xC0];
      return KOI8R_LOW[byte - 0x80];
    default:
      return CP866_GLYPHS[byte];
  }
}

Utf8Step DecodeUtf8(std::span<const std::uint8_t> bytes) {
  Utf8Step step;
  if (bytes.empty()) return step;
  const std::uint8_t lead = bytes[0];
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t size = Utf8SequenceLength(lead);
  if (size == 0 || bytes.size() < size) return step;
  char32_t code = lead & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return step;
    code = (code << 6) | (bytes[k] & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and what lies past U+10FFFF are not
  // characters: the whole sequence is one thing that is none.
  const char32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
  const bool valid =
      code >= least && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
  return {code, size, valid};
}

bool IsCyrillicCapital(char32_t c) {
  return (c >= U'А' && c <= U'Я') || c == U'Ё' || c == U'Є' || c == U'Ї' || c == U'Ў' ||
         c == U'І';
}

bool IsCyrillicSmall(char32_t c) {
  return (c >= U'а' && c <= U'я') || c == U'ё' || c == U'є' || c == U'ї' || c == U'ў' ||
         c == U'і';
}

}  // namespace report
