#include "ranking.h"

namespace report {
namespace {

// The bubble sort of the ranking, over anything that stands for the four
// slots: the records themselves, or their input positions.
template <typename Slot, typename AverageOf>
void BubbleByAverage(Slot (&slots)[ROSTER_SIZE], AverageOf average_of) {
  // Every pass runs; there is no early exit when nothing moved.
  for (std::size_t pass = 1; pass < ROSTER_SIZE; ++pass) {
    for (std::size_t j = ROSTER_SIZE - 1; j >= pass; --j) {
      if (average_of(slots[j - 1]) < average_of(slots[j])) {
        const Slot held = slots[j - 1];
        slots[j - 1] = slots[j];
        slots[j] = held;
      }
    }
  }
}

}  // namespace

void RankByAverage(Roster& roster) {
  BubbleByAverage(roster.slots,
                  [](const StudentRecord& record) { return record.average; });
}

void RankPlaces(const Roster& roster, std::size_t (&places)[ROSTER_SIZE]) {
  std::size_t order[ROSTER_SIZE];
  for (std::size_t i = 0; i < ROSTER_SIZE; ++i) order[i] = i;
  BubbleByAverage(order,
                  [&roster](std::size_t slot) { return roster.slots[slot].average; });
  for (std::size_t line = 0; line < ROSTER_SIZE; ++line) places[order[line]] = line + 1;
}

}  // namespace report
