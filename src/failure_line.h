// The plain words on a failure, for a person: one line on standard error,
// "student-report: " and what failed, then the system's own words on it.
// The run writes it besides the run-time error line, where standard error
// is not where the report goes.
#pragma once

#include <cstdint>
#include <span>

#include "platform/process.h"
#include "run_stop.h"

namespace report {

void WriteFailureLine(StandardError& errors, std::span<const char> what,
                      std::uint32_t system_error);

// What stopped the run, in words: opening or reading input.txt, a mark that
// is not a number and where it stands, or writing the report.
void WriteRunFailureLine(StandardError& errors, const RunStop& stop);

}  // namespace report
