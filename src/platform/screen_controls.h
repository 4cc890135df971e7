// The bytes that act on the text screen instead of showing their glyphs,
// for the screen's own code and for the reader, which takes CR and LF for
// line ends.
#pragma once

#include <cstdint>

// The four bytes that act on the text screen instead of showing their
// glyphs: CR to column 1, LF down one line in the same column, BS one column
// back but never past column 1, BEL a beep.
namespace report::screen_controls {
inline constexpr std::uint8_t BEL = 0x07;
inline constexpr std::uint8_t BS = 0x08;
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t CR = 0x0D;
}  // namespace report::screen_controls
