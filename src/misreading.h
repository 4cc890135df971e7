// What a wrong reading of UTF-8, saved again, leaves in a roster: each
// Russian letter's two bytes (D0 or D1, then one of 0x80 to 0xBF) read as
// two characters of Windows-1251 ("См" as "РЎРј") or of Latin-1 and
// Windows-1252 ("Ð¡Ð¼"). The conversion tells it once for the file, not
// once a character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "charsets.h"
#include "line_text.h"
#include "read_place.h"

namespace report {

// The first pair of characters a wrong reading made, where it stands in the
// source, and how many pairs there are.
struct Misreading {
  std::size_t pairs = 0;
  FilePlace place;
  char32_t first = 0;
  char32_t second = 0;
  char32_t letter = 0;
};

// One pair is chance ("РЁ" in capitals); a wrong reading makes one a letter.
inline constexpr std::size_t FEWEST_MISREAD_PAIRS = 2;

Misreading FindMisreading(std::span<const std::uint8_t> bytes, Charset charset);

// "the text holds "РЎ" for "С", and more such pairs: ...".
void DescribeMisreading(const Misreading& misreading, LineText& words);

}  // namespace report
