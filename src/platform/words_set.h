// The character set the program's words are written in for the reader: the
// text lines of StandardOutput and StandardError take UTF-8, which on POSIX
// the terminal shows only where the locale's set is UTF-8.
#pragma once

#include <cstdint>

namespace report {

enum class WordsSet : std::uint8_t { UTF8, KOI8R, WINDOWS_1251, OTHER };

}  // namespace report
