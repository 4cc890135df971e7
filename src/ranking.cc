#include "ranking.h"

namespace report {

void RankByAverage(Roster& roster) {
  StudentRecord* slots = roster.slots;
  // Every pass runs; there is no early exit when nothing moved.
  for (std::size_t pass = 1; pass < ROSTER_SIZE; ++pass) {
    for (std::size_t j = ROSTER_SIZE - 1; j >= pass; --j) {
      if (slots[j - 1].average < slots[j].average) {
        const StudentRecord held = slots[j - 1];
        slots[j - 1] = slots[j];
        slots[j] = held;
      }
    }
  }
}

}  // namespace report
