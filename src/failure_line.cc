#include "failure_line.h"

#include <string_view>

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

void WriteFailureLine(StandardError& errors, std::string_view doing, const char* name,
                      std::uint32_t system_error) {
  LineText what;
  what.Append(doing);
  what.AppendArgument(name);
  WriteFailureLine(errors, what.view(), system_error);
}

void TellLostWrite(StandardError& errors, std::span<const char> what,
                   const IoOutcome& lost) {
  if (!lost.ok() && !errors.SharesStandardOutput())
    WriteFailureLine(errors, what, lost.system_error);
}

void AppendBadMark(LineText& what, const RunStop& stop) {
  what.Append("mark ");
  what.AppendNumber(stop.mark);
  what.Append(" of record ");
  what.AppendNumber(stop.record);
  what.Append(" is not a number: ");
  what.AppendQuoted(stop.number.text.view());
}

void DescribeStop(LineText& what, const char* name, const RunStop& stop) {
  if (stop.site == sites::OPEN) {
    what.Append("cannot open ");
    what.AppendArgument(name);
  } else if (sites::ReadsInputFile(stop.site)) {
    what.AppendPlace(name, stop.place);
    what.Append(": ");
    if (stop.outcome.status == io_status::INVALID_NUMBER) {
      AppendBadMark(what, stop);
    } else {
      what.Append("cannot read record ");
      what.AppendNumber(stop.record);
    }
  } else {
    what.Append("cannot write the report");
  }
}

void WriteFileFailureLine(StandardError& errors, const char* name, const RunStop& stop) {
  LineText what;
  DescribeStop(what, name, stop);
  WriteFailureLine(errors, what.view(), stop.outcome.system_error);
}

namespace {

// A name a shell takes as one word as it stands.
bool ShellWordAsItIs(std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte >= 0x80 || c == '.' ||
                       c == '_' || c == '-' || c == '/' || c == '\\' || c == ':';
    if (!plain) return false;
  }
  return !name.empty() && name[0] != '-';
}

}  // namespace

void AppendConvertAdvice(LineText& what, std::string_view file) {
  const PlatformHelp help = ThisPlatformHelp();
  what.Append(help.convert_advice);
  const char quote = help.file_quote;
  // A name with its own quote in it is left to the user to quote.
  if (quote == '\0' || file.empty() || file.find(quote) != std::string_view::npos) return;
  what.Append(" ");
  const bool as_it_is = ShellWordAsItIs(file);
  if (!as_it_is) what.Append(std::string_view(&quote, 1));
  what.AppendArgument(file);
  if (!as_it_is) what.Append(std::string_view(&quote, 1));
}

void WriteRunFailureLine(StandardError& errors, const RunStop& stop,
                         EncodingGuess encoding) {
  LineText what;
  DescribeStop(what, INPUT_FILE_NAME, stop);
  if (stop.outcome.status == io_status::INVALID_NUMBER) {
    if (encoding.encoding == RosterEncoding::NOT_TEXT) {
      what.Append("; the file is not a text file");
    } else if (!encoding.IsIn(Charset::CP866)) {
      what.Append("; the file looks like ");
      what.Append(EncodingWords(encoding));
      what.Append(", not code page 866: ");
      AppendConvertAdvice(what, INPUT_FILE_NAME);
    } else {
      what.Append("; student-report --check tells more");
    }
  }
  WriteFailureLine(errors, what.view(), stop.outcome.system_error);
}

}  // namespace report
