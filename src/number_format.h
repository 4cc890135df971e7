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
inline constexpr std::size_t AVERAGE_TEXT_CAPACITY = 8;

using MarkText = TextBuffer<MARK_TEXT_CAPACITY>;

// The mark in decimal, "-" first when negative, no padding.
MarkText FormatMark(std::int16_t mark);

// The average `sum` / `count` (count above 0) with two decimals, rounded
// half away from zero, in integers: 21 / 5 is "4.20", -1 / 5 "-0.20". Every
// average of the report is a sum of marks over five, whose decimals are
// exact; so the text is that of the average as a real with at most 11
// significant digits. The shortest, "0.00", is wider than the 3 bytes an
// average takes at least, so none is padded. A quotient of more than four
// integer digits, which no average has, loses its leading digits rather
// than overrun `out`. Returns the length.
std::size_t FormatAverage(std::int32_t sum, std::int32_t count,
                          char (&out)[AVERAGE_TEXT_CAPACITY]);

}  // namespace report
