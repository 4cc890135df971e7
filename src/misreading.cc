#include "misreading.h"

#include "words.h"

namespace report {
namespace {

// Windows-1252's characters of 0x80 to 0x9F, where Latin-1 has controls.
// clang-format off
constexpr char32_t WINDOWS_1252_MIDDLE[32] = {
    U'€', 0,    U'‚', U'ƒ', U'„', U'…', U'†', U'‡',
    U'ˆ', U'‰', U'Š', U'‹', U'Œ', 0,    U'Ž', 0,
    0,    U'‘', U'’', U'“', U'”', U'•', U'–', U'—',
    U'˜', U'™', U'š', U'›', U'œ', 0,    U'ž', U'Ÿ',
};
// clang-format on

// The byte that `c` was read from, in Windows-1251 (`cyrillic`) or in
// Latin-1 and Windows-1252; -1 for none.
int MisreadByte(char32_t c, bool cyrillic) {
  if (cyrillic) {
    for (int byte = 0x80; byte < 0x100; ++byte)
      if (SingleByteCharacter(Charset::WINDOWS_1251, static_cast<std::uint8_t>(byte)) ==
          c)
        return byte;
    return -1;
  }
  if (c >= 0x80 && c <= 0xFF) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (WINDOWS_1252_MIDDLE[i] == c) return 0x80 + i;
  return -1;
}

// The Russian letter that `first` and `second` were the UTF-8 bytes of, or 0.
char32_t MisreadLetter(char32_t first, char32_t second) {
  // D0 and D1 are Р and С in Windows-1251, Ð and Ñ in Latin-1: most
  // characters are neither, and need no look in the tables.
  if (first != U'Р' && first != U'С' && first != U'Ð' && first != U'Ñ') return 0;
  for (const bool cyrillic : {true, false}) {
    const int lead = MisreadByte(first, cyrillic);
    const int trail = MisreadByte(second, cyrillic);
    if ((lead != 0xD0 && lead != 0xD1) || trail < 0x80 || trail > 0xBF) continue;
    const auto letter = static_cast<char32_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
    if (letter >= U'Ѐ' && letter <= U'џ') return letter;
  }
  return 0;
}

// One character of the program's words, in UTF-8: a control of Latin-1 as
// its U+ number.
void AppendCharacter(LineText& line, char32_t c) {
  if (c < 0xA0) {
    line.Append("U+");
    line.AppendHex(c, 4);
  } else if (c < 0x800) {
    line.Append(static_cast<char>(0xC0 | (c >> 6)));
    line.Append(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    line.Append(static_cast<char>(0xE0 | (c >> 12)));
    line.Append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    line.Append(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

Misreading FindMisreading(std::span<const std::uint8_t> bytes, Charset charset) {
  Misreading found;
  FilePlace place;
  char32_t previous = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const CharacterStep next = DecodeCharacter(bytes.subspan(i), charset);
    i += next.size;
    const char32_t c = next.valid ? next.character : 0;
    const char32_t letter = previous != 0 ? MisreadLetter(previous, c) : 0;
    if (letter != 0 && found.pairs++ == 0) {
      found.place = {place.line, place.column - 1};
      found.first = previous;
      found.second = c;
      found.letter = letter;
    }
    previous = letter != 0 ? 0 : c;
    if (c == U'\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return found;
}

void DescribeMisreading(const Misreading& misreading, LineText& words) {
  LineText pair;
  AppendCharacter(pair, misreading.first);
  AppendCharacter(pair, misreading.second);
  LineText letter;
  AppendCharacter(letter, misreading.letter);
  AppendWords(words, Word::MISREAD_PAIRS,
              {Words("pair", pair.view()), Words("letter", letter.view())});
}

}  // namespace report
