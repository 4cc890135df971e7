// The texts of the two kinds of number in the report: marks and averages.
#pragma once

#include <cstddef>
#include <cstdint>

namespace report {

// "-32768" is the longest mark.
inline constexpr std::size_t MARK_TEXT_CAPACITY = 6;
// Room for any finite double: 309 integer digits, sign, point, two decimals.
inline constexpr std::size_t AVERAGE_TEXT_CAPACITY = 320;

// The mark in decimal, "-" first when negative, no padding. Returns the length.
std::size_t FormatMark(std::int16_t mark, char (&out)[MARK_TEXT_CAPACITY]);

// The average with two decimals, from at most 11 significant digits rounded
// half away from zero, at least 3 bytes wide: 4.2 is "4.20", -0.2 "-0.20".
// Returns the length.
std::size_t FormatAverage(double average, char (&out)[AVERAGE_TEXT_CAPACITY]);

}  // namespace report
