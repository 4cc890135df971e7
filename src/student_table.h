// The student table: every field of the four records in slot order, as a
// nine-column box-drawn table of 78-byte lines.
#pragma once

#include "platform/console.h"
#include "run_stop.h"
#include "student_record.h"

namespace report {

// Fields are written as they are: nothing is padded, cut or validated, so a
// short field shifts the rest of its line.
RunStop PrintStudentTable(Console& console, const Roster& roster);

}  // namespace report
