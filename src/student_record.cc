/*
 * Adds the marks modulo 65536 and averages the already wrapped sum, so five marks of 10000 give a
 * sum of -15536 and a mean of -3107.2.
 */
#include "student_record.h"

namespace report {

std::int16_t SumOfMarks(const StudentRecord& record) {
  std::uint16_t sum = 0;  // unsigned, so that the wrap is defined
  for (const std::int16_t mark : record.marks) {
    sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(mark));
  }
  return static_cast<std::int16_t>(sum);
}

double ComputeAverage(const StudentRecord& record) {
  return static_cast<double>(static_cast<std::int32_t>(SumOfMarks(record))) /
         static_cast<double>(MARK_COUNT);
}

}  // namespace report
