// The student record, read from one line of input.txt, and the roster of the
// four students that the whole run works on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "short_text.h"

namespace report {

inline constexpr std::size_t ROSTER_SIZE = 4;
inline constexpr std::size_t MARK_COUNT = 5;

inline constexpr std::size_t FULL_NAME_CAPACITY = 22;
inline constexpr std::size_t SCHOOL_CAPACITY = 6;
inline constexpr std::size_t RESIDENCE_CAPACITY = 6;
inline constexpr std::size_t BIRTH_DATE_CAPACITY = 13;
inline constexpr std::size_t ENTRY_POINTS_CAPACITY = 3;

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

// The mean of the five marks. The sum is taken in 16-bit arithmetic and wraps
// silently, so very large marks can give a negative average.
double ComputeAverage(const StudentRecord& record);

}  // namespace report
