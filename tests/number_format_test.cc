#include "number_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace report {
namespace {

std::string Average(std::int32_t sum, std::int32_t count = 5) {
  char text[AVERAGE_TEXT_CAPACITY];
  return {text, FormatAverage(sum, count, text)};
}

std::string Mark(std::int16_t value) {
  const MarkText text = FormatMark(value);
  return {text.text, text.length};
}

TEST(FormatAverage, TwoDecimalsOfEveryKindOfAverage) {
  const struct {
    std::int32_t sum;
    const char* text;
  } cases[] = {
      {0, "0.00"},    {21, "4.20"},       {-1, "-0.20"},
      {55, "11.00"},  {62, "12.40"},      {3, "0.60"},
      {-25, "-5.00"}, {32767, "6553.40"}, {-32768, "-6553.60"},
  };
  for (const auto& c : cases) EXPECT_EQ(Average(c.sum), c.text) << c.sum;
}

// Every sum five marks can have, against the C library's correctly
// rounded conversion of the average as a real: the same text, byte for byte.
TEST(FormatAverage, IsTheRealsTextForEverySumOfMarks) {
  for (std::int32_t sum = -32768; sum <= 32767; ++sum) {
    char expected[16];
    (void)std::snprintf(expected, sizeof expected, "%.2f", sum / 5.0);
    ASSERT_EQ(Average(sum), expected) << sum;
  }
}

TEST(FormatAverage, RoundsHalfAwayFromZeroAtTheSecondDecimal) {
  EXPECT_EQ(Average(1, 8), "0.13");  // 0.125
  EXPECT_EQ(Average(-1, 8), "-0.13");
  EXPECT_EQ(Average(1999, 200), "10.00");  // 9.995
  EXPECT_EQ(Average(99999, 1000), "100.00");
  EXPECT_EQ(Average(1, 250), "0.00");  // 0.004
  EXPECT_EQ(Average(1, 200), "0.01");  // 0.005
}

// A quotient no average can be stays within its text, however wrong: the
// bytes right after it are untouched.
TEST(FormatAverage, StaysWithinItsTextBeyondTheAverages) {
  for (const std::int32_t beyond : {INT32_MAX, INT32_MIN, 99999, -32769 * 5}) {
    struct {
      char text[AVERAGE_TEXT_CAPACITY];
      char after[8];
    } guarded{};
    std::memset(guarded.after, 'G', sizeof guarded.after);
    EXPECT_LE(FormatAverage(beyond, 1, guarded.text), AVERAGE_TEXT_CAPACITY) << beyond;
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), "GGGGGGGG") << beyond;
  }
}

TEST(FormatMark, DecimalWithoutPadding) {
  EXPECT_EQ(Mark(0), "0");
  EXPECT_EQ(Mark(5), "5");
  EXPECT_EQ(Mark(10), "10");
  EXPECT_EQ(Mark(-3), "-3");
  EXPECT_EQ(Mark(32767), "32767");
  EXPECT_EQ(Mark(-32768), "-32768");
}

}  // namespace
}  // namespace report
