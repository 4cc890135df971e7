#include "failure_line.h"

#include "check_sites.h"
#include "roster_reader.h"

namespace report {
namespace {

constexpr char PROGRAM_NAME[] = "student-report";

}  // namespace

void WriteFailureLine(StandardError& errors, std::span<const char> what,
                      std::uint32_t system_error) {
  LineText line;
  line.Append(PROGRAM_NAME);
  line.Append(": ");
  line.Append(what);
  const std::span<const char> words = errors.DescribeSystemError(system_error);
  if (!words.empty()) {
    line.Append(": ");
    line.Append(words);
  }
  errors.WriteLine(line.view());
}

void WriteRunFailureLine(StandardError& errors, const RunStop& stop) {
  LineText what;
  if (stop.site == sites::OPEN) {
    what.Append("cannot open ");
    what.Append(std::span<const char>(INPUT_FILE_NAME, sizeof INPUT_FILE_NAME - 1));
  } else if (sites::ReadsInputFile(stop.site)) {
    what.Append(std::span<const char>(INPUT_FILE_NAME, sizeof INPUT_FILE_NAME - 1));
    what.Append(": ");
    if (stop.outcome.status == io_status::INVALID_NUMBER) {
      what.Append("record ");
      what.AppendNumber(stop.record);
      what.Append(", mark ");
      what.AppendNumber(stop.mark);
      what.Append(" is not a number");
    } else {
      what.Append("cannot read record ");
      what.AppendNumber(stop.record);
    }
  } else {
    what.Append("cannot write the report");
  }
  WriteFailureLine(errors, what.view(), stop.outcome.system_error);
}

}  // namespace report
