/*
 * Builds the lines a person reads on standard error when something fails. The overloads that take
 * a Word expand it into text and pass it to the span overload of WriteFailureLine, which adds the
 * program's name and the system's words. DescribeStop turns a RunStop into a clause without
 * writing it, so that WriteRunFailureLine can add advice before the line goes out.
 */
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
  // An error number with no description leaves the line ending after `what`, without a dangling
  // colon.
  const std::span<const char> words = errors.DescribeSystemError(system_error);
  if (!words.empty()) {
    line.Append(": ");
    line.Append(words);
  }
  errors.WriteLine(line.view());
}

void WriteFailureLine(StandardError& errors, Word doing, const char* name,
                      std::uint32_t system_error) {
  LineText what;
  AppendWords(what, doing, {Users("file", name)});
  WriteFailureLine(errors, what.view(), system_error);
}

void WriteFailureLine(StandardError& errors, Word what, std::uint32_t system_error) {
  LineText words;
  AppendWords(words, what);
  WriteFailureLine(errors, words.view(), system_error);
}

void TellLostWrite(StandardError& errors, std::span<const char> what,
                   const IoOutcome& lost) {
  // Both conditions are tested before writing, so callers may pass any outcome, a good one
  // included.
  if (!lost.ok() && !errors.SharesStandardOutput())
    WriteFailureLine(errors, what, lost.system_error);
}

void TellLostWrite(StandardError& errors, Word what, const IoOutcome& lost) {
  if (!lost.ok() && !errors.SharesStandardOutput())
    WriteFailureLine(errors, what, lost.system_error);
}

void AppendManual(LineText& text) {
  // The platform's kind is an offset from MANUAL_POSIX, so the manual entries of Word must stand
  // together in the order of the kinds; ADVICE_POSIX below is used the same way.
  AppendWords(text, static_cast<Word>(static_cast<std::size_t>(Word::MANUAL_POSIX) +
                                      static_cast<std::size_t>(ThisPlatformHelp().kind)));
}

void AppendBadMark(LineText& what, const RunStop& stop) {
  // Quoted in a line of its own first, because the text goes in as the value of a placeholder.
  LineText found;
  AppendQuotedFound(found, stop.number.text.view());
  AppendWords(what, Word::BAD_MARK,
              {Number("mark", stop.mark), Number("record", stop.record),
               Written("text", found.view())});
}

void DescribeStop(LineText& what, const char* name, const RunStop& stop) {
  // Tested before the reading sites, so a failed open is told by the file's name alone, with no
  // line and column.
  if (stop.site == sites::OPEN) {
    AppendWords(what, Word::CANNOT_OPEN, {Users("file", name)});
  } else if (sites::ReadsInputFile(stop.site)) {
    what.AppendPlace(name, stop.place);
    what.Append(": ");
    if (stop.outcome.status == io_status::INVALID_NUMBER) {
      AppendBadMark(what, stop);
    } else {
      AppendWords(what, Word::CANNOT_READ_RECORD, {Number("record", stop.record)});
    }
  } else {
    AppendWords(what, Word::CANNOT_WRITE_REPORT);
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
    // Unsigned, for where char is signed a byte such as 0x8F would be negative and fail the test
    // against 0x80.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte >= 0x80 || c == '.' ||
                       c == '_' || c == '-' || c == '/' || c == '\\' || c == ':';
    if (!plain) return false;
  }
  // An empty name passes the loop untested, so it is turned down here, before name[0] is read.
  return !name.empty() && name[0] != '-';
}

}  // namespace

void AppendConvertAdvice(LineText& what, std::string_view file) {
  const PlatformHelp help = ThisPlatformHelp();
  AppendWords(what, static_cast<Word>(static_cast<std::size_t>(Word::ADVICE_POSIX) +
                                      static_cast<std::size_t>(help.kind)));
  const char quote = help.file_quote;
  // A name with its own quote in it is left to the user to quote.
  if (quote == '\0' || file.empty() || file.find(quote) != std::string_view::npos) return;
  // With a single quote as the platform's quote, roster.txt is added bare and my roster.txt as 'my
  // roster.txt'; a name such as o'brien.txt has already returned above, leaving the advice without
  // a name.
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
  // Only a bad mark gets a hint about the encoding. Bytes that are not text are told as such,
  // another character set brings the advice to convert, and a file already in code page 866 is
  // referred to the check.
  if (stop.outcome.status == io_status::INVALID_NUMBER) {
    if (encoding.encoding == RosterEncoding::NOT_TEXT) {
      AppendWords(what, Word::RUN_NOT_TEXT);
    } else if (!encoding.IsIn(Charset::CP866)) {
      LineText advice;
      AppendConvertAdvice(advice, INPUT_FILE_NAME);
      AppendWords(
          what, Word::RUN_LOOKS_LIKE,
          {Words("charset", EncodingWords(encoding)), Written("advice", advice.view())});
    } else {
      AppendWords(what, Word::RUN_CHECK_TELLS_MORE);
    }
  }
  WriteFailureLine(errors, what.view(), stop.outcome.system_error);
}

}  // namespace report
