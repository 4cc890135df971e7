// The character sets rosters are saved in, as the conversion reads them and
// the check tells them apart: how each one's bytes become characters. The
// one UTF-8 decoder of the program's files lives here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace report {

enum class Charset : std::uint8_t {
  CP866,
  UTF8,
  UTF16LE,
  UTF16BE,
  WINDOWS_1251,
  KOI8R,
};

inline constexpr std::size_t CHARSET_COUNT = 6;

// The names --from takes, in the order of Charset: "utf-8", "utf-16le", ...
std::string_view CharsetName(Charset charset);
// The set's name as a student knows it: "UTF-16 (what Windows editors call
// "Unicode")".
std::string_view CharsetWords(Charset charset);
// The charset `name` names, any case; false for none.
bool CharsetNamed(std::string_view name, Charset& charset);
// "'cp866', 'utf-8', ...", for a refusal of an unknown name.
std::string_view CharsetNameList();

// The character of a byte of a single-byte set (CP866, WINDOWS_1251,
// KOI8R); ASCII stands for itself. 0 for a byte the set leaves undefined.
char32_t SingleByteCharacter(Charset charset, std::uint8_t byte);

// One UTF-8 sequence at the front of `bytes`: its character and size. A
// byte that starts no whole sequence is valid false and size 1; a whole
// sequence that is no character (an overlong form, a surrogate, past
// U+10FFFF) valid false and its size.
struct Utf8Step {
  char32_t character = 0;
  std::size_t size = 1;
  bool valid = false;
};
Utf8Step DecodeUtf8(std::span<const std::uint8_t> bytes);

// A Cyrillic letter of Russian (and Ukrainian and Belarusian ones code
// page 866 has): its case, for telling the single-byte sets apart.
bool IsCyrillicCapital(char32_t character);
bool IsCyrillicSmall(char32_t character);

}  // namespace report
