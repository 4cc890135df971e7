#include "number_format.h"

namespace report {

MarkText FormatMark(std::int16_t mark) {
  MarkText text;
  text.AppendSigned(mark);
  return text;
}

namespace {

// Two decimals.
constexpr std::uint64_t HUNDREDTHS = 100;
// Four integer digits at most: "6553" is the largest average's.
constexpr int MAX_INTEGER_DIGITS = 4;
constexpr std::uint64_t INTEGER_LIMIT = 10000;

}  // namespace

std::size_t FormatAverage(std::int32_t sum, std::int32_t count,
                          char (&out)[AVERAGE_TEXT_CAPACITY]) {
  const auto magnitude = static_cast<std::uint64_t>(sum < 0 ? -std::int64_t{sum} : sum);
  const auto divisor = static_cast<std::uint64_t>(count);
  // Half away from zero: a remainder of half the divisor or more rounds the
  // magnitude up.
  const std::uint64_t hundredths = (2 * magnitude * HUNDREDTHS + divisor) / (2 * divisor);
  std::uint64_t integer = (hundredths / HUNDREDTHS) % INTEGER_LIMIT;
  const std::uint64_t fraction = hundredths % HUNDREDTHS;

  std::size_t length = 0;
  if (sum < 0) out[length++] = '-';
  // The integer digits from the last, then in their order.
  char reversed[MAX_INTEGER_DIGITS];
  int digits = 0;
  do {
    reversed[digits++] = static_cast<char>('0' + integer % 10);
    integer /= 10;
  } while (integer != 0);
  while (digits > 0) out[length++] = reversed[--digits];
  out[length++] = '.';
  out[length++] = static_cast<char>('0' + fraction / 10);
  out[length++] = static_cast<char>('0' + fraction % 10);
  static_assert(1 + MAX_INTEGER_DIGITS + 3 == AVERAGE_TEXT_CAPACITY);
  return length;
}

}  // namespace report
