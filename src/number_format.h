// The texts of the two kinds of number in the report: marks and averages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text_buffer.h"

namespace report {

// "-32768" is the longest mark.
inline constexpr std::size_t MARK_TEXT_CAPACITY = 6;
// Every average is a sum of five 16-bit marks over five, so "-6553.60" is
// the longest.
inline constexpr double MAX_AVERAGE_MAGNITUDE = 32768.0 / 5;
inline constexpr std::size_t AVERAGE_TEXT_CAPACITY = 8;

using MarkText = TextBuffer<MARK_TEXT_CAPACITY>;

// The mark in decimal, "-" first when negative, no padding.
MarkText FormatMark(std::int16_t mark);

// The average with two decimals, from at most 11 significant digits rounded
// half away from zero: 4.2 is "4.20", -0.2 "-0.20". The shortest, "0.00", is
// wider than the 3 bytes an average takes at least, so none is padded.
// For an average, |average| <= MAX_AVERAGE_MAGNITUDE; a larger number loses
// its leading digits rather than overrun `out`. Returns the length.
std::size_t FormatAverage(double average, char (&out)[AVERAGE_TEXT_CAPACITY]);

}  // namespace report
