#include "command_answers.h"

#include <span>
#include <string_view>

#include "charsets.h"
#include "failure_line.h"
#include "words.h"

namespace report {
namespace {

// The version lives in the build's project version alone, the copyright
// in LICENSE; both read the same in any language, and the terms after them
// are words of the reader's language.
// Text of ours, in UTF-8, written a line at a time as the platform writes
// its text lines (CR LF on Windows, in the console's set there).
constexpr std::string_view VERSION_TEXT =
    "student-report " STUDENT_REPORT_VERSION "\n" STUDENT_REPORT_COPYRIGHT;

int Shown(const IoOutcome& written, Word what, StandardError& errors) {
  if (written.ok()) return EXIT_COMPLETE;
  TellLostWrite(errors, what, written);
  return io_status::WRITE_FAULT;
}

// As GNU programs list them: a line a set, its names together.
LineText CharsetNameList() {
  LineText list;
  for (const CharsetEntry& entry : Charsets()) {
    const char* between = "\n  - ";
    for (const std::string_view name : entry.names) {
      if (name.empty()) break;
      list.Append(between);
      list.Append("'");
      list.Append(name);
      list.Append("'");
      between = ", ";
    }
  }
  return list;
}

class HelpFilling final : public Filling {
 public:
  void Fill(LineText& text, std::string_view name) const override {
    if (name == "status") text.AppendNumber(EXIT_USAGE);
    if (name == "manual") AppendManual(text);
    if (name == "names") AppendHelpNames(text);
  }
  std::uint64_t Number(std::string_view /*name*/) const override { return EXIT_USAGE; }

 private:
  // The first name of each set the help lists, in lines under its options'
  // words.
  static void AppendHelpNames(LineText& names) {
    constexpr std::size_t INDENT = 17;
    constexpr std::size_t WIDTH = 72;
    std::size_t column = 0;
    for (const CharsetEntry& entry : Charsets()) {
      if (!entry.listed) continue;
      const std::string_view name = entry.names[0];
      if (column > 0 && column + 1 + name.size() > WIDTH) {
        names.Append('\n');
        column = 0;
      }
      if (column == 0) {
        for (; column < INDENT; ++column) names.Append(' ');
      } else {
        names.Append(' ');
        ++column;
      }
      names.Append(name);
      column += name.size();
    }
  }
};

// Lines of text, each ended by LF, one WriteLine each.
IoOutcome WriteLines(StandardOutput& output, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (const IoOutcome written = output.WriteLine(text.substr(0, end)); !written.ok())
      return written;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return {};
}

// A text of the words tables, a line at a time, its placeholders filled in
// line by line (a fact may take lines of its own).
IoOutcome WriteWordLines(StandardOutput& output, Word word, const Filling& filling) {
  std::string_view text = TextOf(word);
  IoOutcome written;
  while (!text.empty() && written.ok()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == std::string_view::npos ? text.size() : end;
    LineText line;
    AppendText(line, std::string_view(text.data(), size), filling);
    written = line.length == 0
                  ? output.WriteLine(line.view())
                  : WriteLines(output, std::string_view(line.text, line.length));
    text.remove_prefix(end == std::string_view::npos ? size : size + 1);
  }
  return written;
}

// The help, with this platform's manual, the usage status and the names of
// the sets.
int ShowHelp(StandardOutput& output, StandardError& errors) {
  return Shown(WriteWordLines(output, Word::HELP, HelpFilling()), Word::CANNOT_WRITE_HELP,
               errors);
}

int ShowVersion(StandardOutput& output, StandardError& errors) {
  IoOutcome written = WriteLines(output, VERSION_TEXT);
  if (written.ok()) written = WriteWordLines(output, Word::VERSION_TERMS, Facts({}));
  return Shown(written, Word::CANNOT_WRITE_VERSION, errors);
}

// "option '--ve' is ambiguous; possibilities: '--version' '--verbose'".
void AppendAmbiguity(LineText& refusal, const char* unknown) {
  // "--" and the letters typed, up to an "=".
  std::string_view typed = unknown;
  typed.remove_prefix(2);
  if (const std::size_t equals = typed.find('='); equals != std::string_view::npos)
    typed.remove_suffix(typed.size() - equals);
  LineText options;
  for (const LongOption& option : LongOptions()) {
    if (!Abbreviates(typed, option.name)) continue;
    AppendWords(options, Word::AMBIGUOUS_POSSIBILITY, {Words("option", option.name)});
  }
  AppendWords(refusal, Word::AMBIGUOUS_OPTION,
              {Users("option", unknown), Written("options", options.view())});
}

// The refusal of a command line, as GNU programs say it: the letter of a
// short option, the whole of a long one; `more` a second line, before the
// hint.
void DescribeRefusal(const CommandLine& line, LineText& refusal, LineText& more) {
  switch (line.request) {
    case Request::BAD_OPERANDS:
      AppendWords(refusal, Word::BAD_OPERANDS);
      return;
    case Request::AMBIGUOUS_OPTION:
      AppendAmbiguity(refusal, line.unknown);
      return;
    case Request::BAD_CHARSET:
      AppendWords(refusal, Word::BAD_CHARSET, {Users("argument", line.unknown)});
      AppendWords(more, Word::VALID_CHARSETS, {Words("names", CharsetNameList().view())});
      return;
    case Request::MISSING_ARGUMENT:
      AppendWords(refusal, Word::MISSING_ARGUMENT, {Users("option", line.unknown)});
      return;
    case Request::CONVERT_ONLY:
      AppendWords(refusal, Word::CONVERT_ONLY, {Users("option", line.unknown)});
      return;
    default:
      break;
  }
  if (line.unknown_letter != 0) {
    AppendWords(refusal, Word::INVALID_LETTER,
                {Users("letter", std::string_view(&line.unknown_letter, 1))});
  } else {
    AppendWords(refusal, Word::UNRECOGNIZED_OPTION, {Users("option", line.unknown)});
  }
}

}  // namespace

int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors) {
  if (line.request == Request::HELP) return ShowHelp(output, errors);
  if (line.request == Request::VERSION) return ShowVersion(output, errors);
  LineText refusal;
  LineText more;
  DescribeRefusal(line, refusal, more);
  WriteFailureLine(errors, refusal.view(), 0);
  if (more.length > 0) errors.WriteLine(more.view());
  LineText hint;
  AppendWords(hint, Word::TRY_HELP);
  errors.WriteLine(hint.view());
  return EXIT_USAGE;
}

}  // namespace report
