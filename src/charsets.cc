/*
 * Builds, at compile time, a table of the upper 128 characters of each single-byte set, and lists
 * every character set in CHARSETS, which the lookups and decoders below read. CHARSETS is indexed
 * by the value of Charset, so its order must match that enum, and a static_assert stops the build
 * when it does not. Decoding goes through DecodeCharacter, which picks the decoder by the entry's
 * form and returns a character, the bytes to step over and whether they were valid. Nothing here
 * changes after compilation, so calls may come in any order.
 */
#include "charsets.h"

#include <array>

#include "platform/cp866_glyphs.h"
#include "platform/utf8.h"
#include "words.h"

namespace report {
namespace {

using UpperHalf = std::array<char32_t, 128>;

// Windows-1251's upper half up to its letters, which run in the order of
// Unicode from 0xC0 (А) to 0xFF (я). 0x98 is undefined.
// clang-format off
constexpr char32_t WINDOWS_1251_SIGNS[64] = {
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
constexpr char32_t KOI8R_SIGNS[64] = {
    U'─', U'│', U'┌', U'┐', U'└', U'┘', U'├', U'┤',
    U'┬', U'┴', U'┼', U'▀', U'▄', U'█', U'▌', U'▐',
    U'░', U'▒', U'▓', U'⌠', U'■', U'∙', U'√', U'≈',
    U'≤', U'≥', U'\u00A0', U'⌡', U'°', U'²', U'·', U'÷',
    U'═', U'║', U'╒', U'ё', U'╓', U'╔', U'╕', U'╖',
    U'╗', U'╘', U'╙', U'╚', U'╛', U'╜', U'╝', U'╞',
    U'╟', U'╠', U'╡', U'Ё', U'╢', U'╣', U'╤', U'╥',
    U'╦', U'╧', U'╨', U'╩', U'╪', U'╫', U'╬', U'©',
};

// The classic Mac OS set from 0xA0, between its capitals А to Я (0x80 to
// 0x9F) and its small letters а to ю (0xE0 to 0xFE); я stands at 0xDF
// among these, and 0xFF is the euro sign.
constexpr char32_t MAC_CYRILLIC_SIGNS[64] = {
    U'†', U'°', U'Ґ', U'£', U'§', U'•', U'¶', U'І',
    U'®', U'©', U'™', U'Ђ', U'ђ', U'≠', U'Ѓ', U'ѓ',
    U'∞', U'±', U'≤', U'≥', U'і', U'µ', U'ґ', U'Ј',
    U'Є', U'є', U'Ї', U'ї', U'Љ', U'љ', U'Њ', U'њ',
    U'ј', U'Ѕ', U'¬', U'√', U'ƒ', U'≈', U'∆', U'«',
    U'»', U'…', U'\u00A0', U'Ћ', U'ћ', U'Ќ', U'ќ', U'ѕ',
    U'–', U'—', U'“', U'”', U'‘', U'’', U'÷', U'„',
    U'Ў', U'ў', U'Џ', U'џ', U'№', U'Ё', U'ё', U'я',
};
// clang-format on

// KOI8-R's small letters from 0xC0, in its own order; the capitals follow
// from 0xE0 in the same order.
constexpr char32_t KOI8_LETTERS[] = U"юабцдефгхийклмнопярстужвьызшэщчъ";
// 32 letters and the terminating zero of the literal: a letter dropped or doubled in the string
// would shift the ones after it, and this catches the change in length.
static_assert(std::size(KOI8_LETTERS) == 33);

// 0x20, the same for each pair from А/а to Я/я. Ё/ё lie outside that run and are 0x50 apart, so
// they can't be derived with it.
constexpr char32_t CAPITAL_TO_SMALL = U'а' - U'А';

constexpr UpperHalf WINDOWS_1251 = [] {
  UpperHalf half{};
  for (std::size_t i = 0; i < 64; ++i) half[i] = WINDOWS_1251_SIGNS[i];
  // The 64 letters are consecutive in Unicode, U+0410 to U+044F, so one run fills both cases: byte
  // 0xE0 is index 96, which is U+0410 + 32, а.
  for (std::size_t i = 0; i < 64; ++i) half[64 + i] = U'А' + static_cast<char32_t>(i);
  return half;
}();

constexpr UpperHalf KOI8R = [] {
  UpperHalf half{};
  for (std::size_t i = 0; i < 64; ++i) half[i] = KOI8R_SIGNS[i];
  // One pass fills both cases from the small letters: i = 1 puts а at index 65 (byte 0xC1) and А
  // at index 97 (byte 0xE1).
  for (std::size_t i = 0; i < 32; ++i) {
    half[64 + i] = KOI8_LETTERS[i];
    half[96 + i] = KOI8_LETTERS[i] - CAPITAL_TO_SMALL;
  }
  return half;
}();

// KOI8-U: KOI8-R with the Ukrainian letters where it has box drawing, є і ї
// ґ at 0xA4 0xA6 0xA7 0xAD and their capitals 0x10 above.
constexpr UpperHalf KOI8U = [] {
  UpperHalf half = KOI8R;
  constexpr char32_t SMALL[] = U"єіїґ";
  constexpr char32_t CAPITALS[] = U"ЄІЇҐ";
  constexpr std::uint8_t AT[] = {0xA4, 0xA6, 0xA7, 0xAD};
  // Indexes count from byte 0x80: є goes to 0xA4 - 0x80 = 36 and Є to 52, over the box drawing
  // copied from KOI8R. The bound of 4 keeps the literals' terminating zeros out of the table.
  for (std::size_t i = 0; i < 4; ++i) {
    half[AT[i] - 0x80] = SMALL[i];
    half[AT[i] + 0x10 - 0x80] = CAPITALS[i];
  }
  return half;
}();

constexpr UpperHalf CP866 = [] {
  UpperHalf half{};
  for (std::size_t i = 0; i < 128; ++i) half[i] = CP866_GLYPHS[128 + i];
  return half;
}();

// Code page 1125: code page 866 with the Ukrainian letters at 0xF2 to 0xF9,
// where it has Є є Ї ї Ў ў ° ∙.
constexpr UpperHalf CP1125 = [] {
  UpperHalf half = CP866;
  constexpr char32_t UKRAINIAN[] = U"ҐґЄєІіЇї";
  for (std::size_t i = 0; i < 8; ++i) half[0xF2 - 0x80 + i] = UKRAINIAN[i];
  return half;
}();

constexpr UpperHalf MAC_CYRILLIC = [] {
  UpperHalf half{};
  for (std::size_t i = 0; i < 32; ++i) half[i] = U'А' + static_cast<char32_t>(i);
  for (std::size_t i = 0; i < 64; ++i) half[32 + i] = MAC_CYRILLIC_SIGNS[i];
  // Only 31 letters, а to ю: я is already in place as the last of the signs, at index 95, and
  // index 127 is left for the euro sign.
  for (std::size_t i = 0; i < 31; ++i) half[96 + i] = U'а' + static_cast<char32_t>(i);
  half[127] = U'€';
  return half;
}();

// The upper_half pointers lead into the constexpr arrays above, which last as long as the program.
// A set that isn't single-byte leaves the pointer null, and SingleByteCharacter relies on that.
constexpr CharsetEntry CHARSETS[] = {
    {.upper_half = CP866.data(),
     .names = {"cp866", "ibm866", "866"},
     .words = Word::CHARSET_CP866,
     .charset = Charset::CP866,
     .guessed = true},
    {.names = {"utf-8", "utf8"},
     .words = Word::CHARSET_UTF8,
     .charset = Charset::UTF8,
     .form = CharsetForm::UTF8},
    {.names = {"utf-16", "utf-16le", "ucs-2"},
     .words = Word::CHARSET_UTF16LE,
     .charset = Charset::UTF16LE,
     .form = CharsetForm::UTF16,
     .little_endian = true},
    {.names = {"utf-16be"},
     .words = Word::CHARSET_UTF16BE,
     .charset = Charset::UTF16BE,
     .form = CharsetForm::UTF16,
     .listed = false},
    {.names = {"utf-32", "utf-32le"},
     .words = Word::CHARSET_UTF32LE,
     .charset = Charset::UTF32LE,
     .form = CharsetForm::UTF32,
     .little_endian = true},
    {.names = {"utf-32be"},
     .words = Word::CHARSET_UTF32BE,
     .charset = Charset::UTF32BE,
     .form = CharsetForm::UTF32,
     .listed = false},
    {.upper_half = WINDOWS_1251.data(),
     .names = {"windows-1251", "cp1251", "1251"},
     .words = Word::CHARSET_WINDOWS_1251,
     .charset = Charset::WINDOWS_1251,
     .guessed = true},
    {.upper_half = KOI8R.data(),
     .names = {"koi8-r"},
     .words = Word::CHARSET_KOI8R,
     .charset = Charset::KOI8R,
     .guessed = true},
    {.upper_half = KOI8U.data(),
     .names = {"koi8-u"},
     .words = Word::CHARSET_KOI8U,
     .charset = Charset::KOI8U,
     .guessed = true},
    {.upper_half = CP1125.data(),
     .names = {"cp1125"},
     .words = Word::CHARSET_CP1125,
     .charset = Charset::CP1125,
     .guessed = true},
    {.upper_half = MAC_CYRILLIC.data(),
     .names = {"mac-cyrillic", "maccyrillic", "x-mac-cyrillic"},
     .words = Word::CHARSET_MAC_CYRILLIC,
     .charset = Charset::MAC_CYRILLIC,
     .guessed = true},
};

// Compares each entry's position with its enum value, then the length with CHARSET_COUNT, so a
// swapped, missing or extra entry fails to compile instead of making CharsetOf return another set.
consteval bool InTheOrderOfCharset() {
  for (std::size_t i = 0; i < std::size(CHARSETS); ++i)
    if (static_cast<std::size_t>(CHARSETS[i].charset) != i) return false;
  return std::size(CHARSETS) == CHARSET_COUNT;
}
static_assert(InTheOrderOfCharset(), "each character set has its entry, in order");

// Changes ASCII letters only and doesn't depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the typed name is lowered, so the names in CHARSETS must be written in small letters. An
// empty known name is an unused slot of the entry and must not match, or an empty typed name would
// find a set.
bool SameName(std::string_view typed, std::string_view known) {
  if (known.empty() || known.size() != typed.size()) return false;
  for (std::size_t k = 0; k < known.size(); ++k)
    if (Lower(typed[k]) != known[k]) return false;
  return true;
}

// A UTF-16 or UTF-32 unit of `size` bytes at the front of `bytes`.
char32_t Unit(std::span<const std::uint8_t> bytes, std::size_t size, bool little) {
  char32_t unit = 0;
  // Takes the most significant byte first, from the far end when little-endian: 3D D8 gives 0xD8,
  // then 0xD83D. The caller makes sure that `size` bytes are there.
  for (std::size_t k = 0; k < size; ++k)
    unit = (unit << 8) | bytes[little ? size - 1 - k : k];
  return unit;
}

CharacterStep DecodeUtf16(std::span<const std::uint8_t> bytes, bool little) {
  // A tail too short for a unit is consumed whole as invalid; with no bytes at all the size is 0,
  // so a loop must stop at the end by itself.
  if (bytes.size() < 2) return {0, bytes.size(), false};
  const char32_t first = Unit(bytes, 2, little);
  if (first < 0xD800 || first > 0xDFFF) return {first, 2, true};
  // A low surrogate with no high one before it, or a high one at the end of the bytes, is invalid
  // and takes just its own two bytes.
  if (first >= 0xDC00 || bytes.size() < 4) return {first, 2, false};
  const char32_t second = Unit(bytes.subspan(2), 2, little);
  // The second unit isn't part of a pair, so it is left to be decoded on the next step.
  if (second < 0xDC00 || second > 0xDFFF) return {first, 2, false};
  // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4, true};
}

CharacterStep DecodeUtf32(std::span<const std::uint8_t> bytes, bool little) {
  if (bytes.size() < 4) return {0, bytes.size(), false};
  const char32_t code = Unit(bytes, 4, little);
  return {code, 4, code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)};
}

}  // namespace

std::span<const CharsetEntry> Charsets() { return CHARSETS; }

const CharsetEntry& CharsetOf(Charset charset) {
  return CHARSETS[static_cast<std::size_t>(charset)];
}

std::string_view CharsetName(Charset charset) { return CharsetOf(charset).names[0]; }

std::string_view CharsetWords(Charset charset) {
  return TextOf(CharsetOf(charset).words);
}

// Leaves `charset` untouched when no name matches.
bool CharsetNamed(std::string_view name, Charset& charset) {
  for (const CharsetEntry& entry : CHARSETS) {
    for (const std::string_view known : entry.names) {
      if (!SameName(name, known)) continue;
      charset = entry.charset;
      return true;
    }
  }
  return false;
}

bool IsSingleByte(Charset charset) {
  return CharsetOf(charset).form == CharsetForm::SINGLE_BYTE;
}

std::size_t BytesACharacter(Charset charset) {
  switch (CharsetOf(charset).form) {
    case CharsetForm::UTF16:
      return 2;
    case CharsetForm::UTF32:
      return 4;
    case CharsetForm::UTF8:
      return 0;
    default:
      return 1;
  }
}

char32_t SingleByteCharacter(Charset charset, std::uint8_t byte) {
  if (byte < 0x80) return byte;
  const char32_t* half = CharsetOf(charset).upper_half;
  // 0 also stands for a set without an upper half. Byte 0 gives 0 as well, as a real character, so
  // callers must look at the byte to tell the two apart.
  return half == nullptr ? 0 : half[byte - 0x80];
}

CharacterStep DecodeUtf8(std::span<const std::uint8_t> bytes) {
  CharacterStep step;
  if (bytes.empty()) return step;
  const std::uint8_t lead = bytes[0];
  if (lead < 0x80) return {lead, 1, true};
  const std::size_t size = Utf8SequenceLength(lead);
  // The default step is size 1 and invalid, so after a broken sequence decoding resumes at the
  // very next byte and a good character there isn't swallowed.
  if (size == 0 || bytes.size() < size) return step;
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. D0
  // 90 gives 0x10, then (0x10 << 6) | 0x10 = U+0410, А.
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

CharacterStep DecodeCharacter(std::span<const std::uint8_t> bytes, Charset charset) {
  const CharsetEntry& entry = CharsetOf(charset);
  switch (entry.form) {
    case CharsetForm::UTF8:
      return DecodeUtf8(bytes);
    case CharsetForm::UTF16:
      return DecodeUtf16(bytes, entry.little_endian);
    case CharsetForm::UTF32:
      return DecodeUtf32(bytes, entry.little_endian);
    default: {
      // Reads the first byte without a check, so a single-byte set needs `bytes` not to be empty.
      const char32_t c = SingleByteCharacter(charset, bytes[0]);
      // A zero character is valid only when the byte itself is zero; otherwise the set leaves that
      // byte undefined.
      return {c, 1, c != 0 || bytes[0] == 0};
    }
  }
}

// The range covers U+0410 to U+042F; the other letters lie outside it in Unicode and are tested
// one by one.
bool IsCyrillicCapital(char32_t c) {
  return (c >= U'А' && c <= U'Я') || c == U'Ё' || c == U'Є' || c == U'Ї' || c == U'Ў' ||
         c == U'І' || c == U'Ґ';
}

bool IsCyrillicSmall(char32_t c) {
  return (c >= U'а' && c <= U'я') || c == U'ё' || c == U'є' || c == U'ї' || c == U'ў' ||
         c == U'і' || c == U'ґ';
}

}  // namespace report
