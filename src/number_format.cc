#include "number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace report {

MarkText FormatMark(std::int16_t mark) {
  MarkText text;
  text.AppendSigned(mark);
  return text;
}

namespace {

constexpr int SIGNIFICANT_DIGITS = 11;
constexpr int DECIMALS = 2;
// "6553": the integer digits of the largest average.
constexpr int MAX_INTEGER_DIGITS = 4;

}  // namespace

std::size_t FormatAverage(double average, char (&out)[AVERAGE_TEXT_CAPACITY]) {
  // The first 11 significant digits of the magnitude and the power of ten of
  // the first one, from the C library's correctly rounded conversion.
  int significant[SIGNIFICANT_DIGITS] = {};
  int exponent = 0;
  const double magnitude = std::fabs(average);
  if (magnitude != 0.0) {
    // "d.dddddddddde+XX", or e+XXX and e-XXX at the extremes of a double.
    char scientific[32];
    const int length = std::snprintf(scientific, sizeof scientific, "%.*e",
                                     SIGNIFICANT_DIGITS - 1, magnitude);
    if (length <= SIGNIFICANT_DIGITS + 3) return 0;  // not a number at all
    significant[0] = scientific[0] - '0';
    for (int i = 1; i < SIGNIFICANT_DIGITS; ++i) {
      significant[i] = scientific[i + 1] - '0';
    }
    const char* power = scientific + SIGNIFICANT_DIGITS + 2;  // the sign after 'e'
    for (const char* digit = power + 1; *digit != '\0'; ++digit) {
      exponent = exponent * 10 + (*digit - '0');
    }
    if (*power == '-') exponent = -exponent;
  }

  // Fixed-point digits from 10^top down to 10^-2.
  const int top = std::min(exponent > 0 ? exponent : 0, MAX_INTEGER_DIGITS - 1);
  const int fixed_count = top + 1 + DECIMALS;
  int fixed[MAX_INTEGER_DIGITS + DECIMALS] = {};
  for (int i = 0; i < SIGNIFICANT_DIGITS; ++i) {
    const int position = top - exponent + i;
    if (position >= 0 && position < fixed_count) fixed[position] = significant[i];
  }
  // Half away from zero: the digit of 10^-3 decides.
  const int rounding = exponent + DECIMALS + 1;
  bool carry =
      rounding >= 0 && rounding < SIGNIFICANT_DIGITS && significant[rounding] >= 5;
  for (int position = fixed_count - 1; carry && position >= 0; --position) {
    fixed[position] = (fixed[position] + 1) % 10;
    carry = fixed[position] == 0;
  }

  std::size_t length = 0;
  const auto put = [&](char byte) {
    if (length < sizeof out) out[length++] = byte;
  };
  if (average < 0) put('-');
  if (carry) put('1');
  int first = 0;  // no leading zeros, but at least one integer digit
  while (!carry && first < top && fixed[first] == 0) ++first;
  for (int position = first; position < fixed_count; ++position) {
    if (position == top + 1) put('.');
    put(static_cast<char>('0' + fixed[position]));
  }
  return length;
}

}  // namespace report
