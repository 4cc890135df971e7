#include "failure_line.h"

#include "check_sites.h"
#include "roster_reader.h"

namespace report {
namespace {

constexpr char PROGRAM_NAME[] = "student-report";

// A line of text in a buffer of its own; what does not fit is cut.
struct LineText {
  char text[512]{};
  std::size_t length = 0;

  void Append(std::span<const char> bytes) {
    for (const char byte : bytes) {
      if (length == sizeof text) return;
      text[length++] = byte;
    }
  }
  template <std::size_t N>
  void Append(const char (&literal)[N]) {
    Append(std::span<const char>(literal, N - 1));
  }
  void AppendNumber(unsigned value) {
    char digits[10];
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) Append(std::span<const char>(&digits[--count], 1));
  }
  std::span<const char> view() const { return {text, length}; }
};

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
