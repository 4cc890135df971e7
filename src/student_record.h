// The student record, read from one line of input.txt, and the roster of the
// four students that the whole run works on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "record_layout.h"
#include "short_text.h"

namespace report {

// Only the marks are interpreted; every other field goes from the file to the
// screen byte for byte.
struct StudentRecord {
  ShortText<FULL_NAME_CAPACITY> full_name;
  std::uint8_t sex = 0;
  ShortText<SCHOOL_CAPACITY> school;
  ShortText<RESIDENCE_CAPACITY> residence;
  std::uint8_t grant = 0;
  ShortText<BIRTH_DATE_CAPACITY> birth_date;
  std::int16_t marks[MARK_COUNT]{};
  ShortText<ENTRY_POINTS_CAPACITY> entry_points;
  double average = 0.0;
};

// Slots in input order after loading, in ranked order after ranking.
struct Roster {
  StudentRecord slots[ROSTER_SIZE];
};

// The sum of the five marks, taken in 16-bit arithmetic: it wraps
// silently, so very large marks can give a negative sum.
std::int16_t SumOfMarks(const StudentRecord& record);

// The mean of the five marks, SumOfMarks over MARK_COUNT.
double ComputeAverage(const StudentRecord& record);

}  // namespace report
