// The character sets rosters are saved in, as the conversion reads them and
// the check tells them apart: one table of them (names, words, how their
// bytes become characters, whether the single-byte guess weighs them), from
// which --from's names, the help's list and the guess's candidates come.
// The one UTF-8 decoder of the program's files lives here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace report {

// The program's words (words.h).
enum class Word : std::uint16_t;

// In the order of the table in charsets.cc; the single-byte guess prefers
// the earlier of two sets that read a file alike.
enum class Charset : std::uint8_t {
  CP866,
  UTF8,
  UTF16LE,
  UTF16BE,
  UTF32LE,
  UTF32BE,
  WINDOWS_1251,
  KOI8R,
  KOI8U,
  CP1125,
  MAC_CYRILLIC,
};

inline constexpr std::size_t CHARSET_COUNT = 11;

// How a set's bytes make characters.
enum class CharsetForm : std::uint8_t { SINGLE_BYTE, UTF8, UTF16, UTF32 };

struct CharsetEntry {
  // Single-byte sets: the characters of 0x80 to 0xFF, 0 where the set
  // leaves a byte undefined; ASCII stands for itself below.
  const char32_t* upper_half = nullptr;
  // What --from takes for it, in any case; the first is the one the help
  // lists. Empty past the last.
  std::string_view names[3];
  // The set's name as a student knows it, the key of its words in each
  // language: "UTF-16 (what Windows editors call "Unicode")".
  Word words;
  Charset charset;
  CharsetForm form = CharsetForm::SINGLE_BYTE;
  bool little_endian = false;  // of UTF-16 and UTF-32
  // The help lists it: the big-endian forms go under "utf-16" and
  // "utf-32", whose byte order the file's mark or zeros tell.
  bool listed = true;
  // A candidate of the guess among single-byte sets.
  bool guessed = false;
};

std::span<const CharsetEntry> Charsets();
const CharsetEntry& CharsetOf(Charset charset);

// The name --from takes for it first: "utf-8", "windows-1251", ...
std::string_view CharsetName(Charset charset);
// Its name as a student knows it, in the reader's language.
std::string_view CharsetWords(Charset charset);
// The charset `name` names, any case; false for none.
bool CharsetNamed(std::string_view name, Charset& charset);
bool IsSingleByte(Charset charset);
// How many bytes each character takes: 2 for UTF-16, 4 for UTF-32, 0 for the
// sets whose characters differ in size, 1 for the single-byte ones.
std::size_t BytesACharacter(Charset charset);

// The character of a byte of a single-byte set; ASCII stands for itself.
// 0 for a byte the set leaves undefined.
char32_t SingleByteCharacter(Charset charset, std::uint8_t byte);

// One UTF-8 sequence at the front of `bytes`: its character and size. A
// byte that starts no whole sequence is valid false and size 1; a whole
// sequence that is no character (an overlong form, a surrogate, past
// U+10FFFF) valid false and its size.
struct CharacterStep {
  char32_t character = 0;
  std::size_t size = 1;
  bool valid = false;
};
CharacterStep DecodeUtf8(std::span<const std::uint8_t> bytes);

// One character at the front of `bytes` in `charset`, or the bytes that are
// none (a broken sequence, half a UTF-16 character, a byte the set leaves
// undefined): valid false and their size.
CharacterStep DecodeCharacter(std::span<const std::uint8_t> bytes, Charset charset);

// A Cyrillic letter of Russian, Ukrainian or Belarusian: its case, for
// telling the single-byte sets apart.
bool IsCyrillicCapital(char32_t character);
bool IsCyrillicSmall(char32_t character);

}  // namespace report
