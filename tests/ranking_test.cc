#include "ranking.h"

#include <gtest/gtest.h>

#include <vector>

namespace report {
namespace {

// Ranks records whose averages are given and whose full_name length tells
// their input position, and returns the positions in ranked order.
std::vector<int> Rank(std::vector<double> averages) {
  Roster roster;
  for (int k = 0; k < 4; ++k) {
    roster.slots[k].average = averages[k];
    roster.slots[k].full_name.length = static_cast<std::uint8_t>(k + 1);
    roster.slots[k].marks[4] = static_cast<std::int16_t>(10 * (k + 1));
  }
  RankByAverage(roster);
  std::vector<int> order;
  for (const StudentRecord& record : roster.slots) {
    EXPECT_EQ(record.marks[4], 10 * record.full_name.length) << "records move whole";
    order.push_back(record.full_name.length);
  }
  return order;
}

TEST(RankByAverage, HighestFirstAndStableForEqualAverages) {
  const struct {
    std::vector<double> averages;
    std::vector<int> order;
  } cases[] = {
      {{4.2, 3.8, 4.6, 4.0}, {3, 1, 4, 2}},         {{4.0, 4.6, 3.8, 4.2}, {2, 4, 1, 3}},
      {{4.2, 5.0, 4.2, 4.2}, {2, 1, 3, 4}},         {{3.0, 3.0, 4.0, 4.0}, {3, 4, 1, 2}},
      {{5.0, 4.0, 3.0, 2.0}, {1, 2, 3, 4}},         {{4.0, 4.0, 4.0, 4.0}, {1, 2, 3, 4}},
      {{-0.2, 0.0, -6553.6, 6553.4}, {4, 2, 1, 3}}, {{1.0, 2.0, 3.0, 4.0}, {4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rank(c.averages), c.order) << ::testing::PrintToString(c.averages);
    // The places a roster is told of before it is ranked are those the
    // ranking gives it.
    Roster roster;
    for (std::size_t k = 0; k < ROSTER_SIZE; ++k) roster.slots[k].average = c.averages[k];
    std::size_t places[ROSTER_SIZE];
    RankPlaces(roster, places);
    for (std::size_t line = 0; line < ROSTER_SIZE; ++line) {
      EXPECT_EQ(places[c.order[line] - 1], line + 1)
          << ::testing::PrintToString(c.averages);
    }
  }
}

}  // namespace
}  // namespace report
