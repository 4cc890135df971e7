#include "number_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace report {
namespace {

std::string Average(double value) {
  char text[AVERAGE_TEXT_CAPACITY];
  return {text, FormatAverage(value, text)};
}

std::string Mark(std::int16_t value) {
  const MarkText text = FormatMark(value);
  return {text.text, text.length};
}

TEST(FormatAverage, TwoDecimalsOfEveryKindOfAverage) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.00"},
      {4.2, "4.20"},
      {-0.2, "-0.20"},
      {11.0, "11.00"},
      {12.4, "12.40"},
      {0.6, "0.60"},
      {-5.0, "-5.00"},
      {6553.4, "6553.40"},
      {-6553.6, "-6553.60"},
      {32767 / 5.0, "6553.40"},
      {-32768 / 5.0, "-6553.60"},
  };
  for (const auto& c : cases) EXPECT_EQ(Average(c.value), c.text) << c.value;
}

TEST(FormatAverage, RoundsHalfAwayFromZeroAtTheSecondDecimal) {
  EXPECT_EQ(Average(0.125), "0.13");  // exact in binary, so a true half
  EXPECT_EQ(Average(-0.125), "-0.13");
  EXPECT_EQ(Average(9.995), "10.00");
  EXPECT_EQ(Average(99.999), "100.00");
  EXPECT_EQ(Average(0.004), "0.00");
  EXPECT_EQ(Average(0.005), "0.01");
}

// A number no average can be stays within its text, however wrong: the
// bytes right after it are untouched.
TEST(FormatAverage, StaysWithinItsTextBeyondTheAverages) {
  for (const double beyond : {1e20, -1e300, 99999.999, -6553.605, 1e-300}) {
    struct {
      char text[AVERAGE_TEXT_CAPACITY];
      char after[8];
    } guarded{};
    std::memset(guarded.after, 'G', sizeof guarded.after);
    EXPECT_LE(FormatAverage(beyond, guarded.text), AVERAGE_TEXT_CAPACITY) << beyond;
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
