#include "command_line.h"

#include <span>
#include <string_view>

#include "cp866.h"
#include "failure_line.h"

namespace report {
namespace {

// The version lives in the build's project version alone, the copyright
// in LICENSE.
constexpr auto VERSION_TEXT =
    "student-report " STUDENT_REPORT_VERSION "\n" STUDENT_REPORT_COPYRIGHT
    "\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n"_cp866;

constexpr auto HELP_TEXT =
    "Usage: student-report [--help | --version]\n"
    "       student-report --check [FILE]...\n"
    "       student-report --convert SOURCE [TARGET]\n"
    "\n"
    "Reads four student records from input.txt in the current directory,\n"
    "shows them in a table on an 80-column screen with each student's\n"
    "average mark and a ranking by it, then waits for one key.\n"
    "Text, in the file and on the screen, is code page 866.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "      --check    read each FILE (input.txt without one) as the run does\n"
    "                 and show where it is likely wrong, one finding a line:\n"
    "                 FILE:LINE:COLUMN: error: ... (or warning:); status 0\n"
    "                 for no finding, 1 for findings, 2 for a file unread\n"
    "      --convert  write SOURCE, a roster in UTF-8 (lines that begin with\n"
    "                 # are notes), as TARGET (input.txt without one) in code\n"
    "                 page 866 with CR LF line ends, then check it; status 0\n"
    "                 or 1 as --check, 2 when nothing was written\n"
    "\n"
    "When a run stops with \"Runtime error\", student-report --check says why.\n"
    "Other words on the command line are ignored; an unknown option is\n"
    "refused with status "_cp866;

constexpr auto HELP_TEXT_MANUAL =
    ". The input file's layout and the exit\n"
    "statuses are in "_cp866;

constexpr char TRY_HELP[] = "Try 'student-report --help' for more information.";

struct LongOption {
  const char* name;
  Request request;
};
constexpr LongOption LONG_OPTIONS[] = {
    {"help", Request::HELP},
    {"version", Request::VERSION},
    {"check", Request::CHECK},
    {"convert", Request::CONVERT},
};

int Shown(const IoOutcome& written, std::span<const char> what, StandardError& errors) {
  if (written.ok()) return EXIT_COMPLETE;
  if (!errors.SharesStandardOutput())
    WriteFailureLine(errors, what, written.system_error);
  return io_status::WRITE_FAULT;
}

// The help, with this platform's manual and the usage status.
int ShowHelp(StandardOutput& output, StandardError& errors) {
  LineText status;
  status.AppendNumber(EXIT_USAGE);
  const char* manual = ThisPlatformHelp().manual;
  const std::string_view words = manual;
  IoOutcome written = output.Write(HELP_TEXT.view());
  const auto bytes = [](std::span<const char> text) {
    return std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  if (written.ok()) written = output.Write(bytes(status.view()));
  if (written.ok()) written = output.Write(HELP_TEXT_MANUAL.view());
  if (written.ok()) written = output.Write(bytes(words));
  if (written.ok()) written = output.Write(".\n"_cp866.view());
  return Shown(written, std::string_view("cannot write the help"), errors);
}

// `typed` is a prefix of `name`, at least one letter long.
bool Abbreviates(std::string_view typed, std::string_view name) {
  return !typed.empty() && name.starts_with(typed);
}

int Show(std::span<const std::uint8_t> text, std::span<const char> what,
         StandardOutput& output, StandardError& errors) {
  return Shown(output.Write(text), what, errors);
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv, const char* help_word) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") {
      line.ends_options = i;
      break;
    }
    if (help_word != nullptr && word == help_word) return {Request::HELP};
    if (word.size() < 2 || word[0] != '-') continue;  // not an option
    line.option = i;
    if (word[1] == '-') {
      const std::string_view name = word.substr(2);
      int matches = 0;
      for (const LongOption& option : LONG_OPTIONS) {
        if (name == option.name) {  // whole, it is that one whatever else it begins
          matches = 1;
          line.request = option.request;
          break;
        }
        if (Abbreviates(name, option.name)) {
          ++matches;
          line.request = option.request;
        }
      }
      if (matches == 1) break;
      line.request = matches == 0 ? Request::UNKNOWN_OPTION : Request::AMBIGUOUS_OPTION;
      line.unknown = argv[i];
      return line;
    }
    // Short options, one or several after one "-".
    const char letter = word[1];
    if (letter == 'h') return {Request::HELP};
    if (letter == 'V') return {Request::VERSION};
    line.request = Request::UNKNOWN_OPTION;
    line.unknown = argv[i];
    line.unknown_letter = letter;
    return line;
  }
  if (line.request == Request::CHECK || line.request == Request::CONVERT) {
    // The files may come after a "--" that follows the option.
    for (int i = line.option + 1; line.ends_options == 0 && i < argc; ++i) {
      if (std::string_view(argv[i]) == "--") line.ends_options = i;
    }
    return line;
  }
  if (line.request == Request::RUN) return {};
  return {line.request};
}

std::span<const char* const> TakeOperands(const CommandLine& line, int argc,
                                          const char** argv) {
  int kept = 0;
  for (int i = 1; i < argc; ++i) {
    if (i == line.option || i == line.ends_options) continue;
    argv[kept++] = argv[i];
  }
  return {argv, static_cast<std::size_t>(kept)};
}

void CheckConvertOperands(CommandLine& line, std::span<const char* const> operands) {
  if (operands.empty() || operands.size() > 2) line.request = Request::BAD_OPERANDS;
}

int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors) {
  switch (line.request) {
    case Request::HELP:
      return ShowHelp(output, errors);
    case Request::VERSION:
      return Show(VERSION_TEXT.view(), std::string_view("cannot write the version"),
                  output, errors);
    default:
      break;
  }
  // As GNU programs say it: the letter of a short option, the whole of a long
  // one.
  LineText refusal;
  if (line.request == Request::BAD_OPERANDS) {
    refusal.Append("--convert takes a SOURCE and at most one TARGET");
    WriteFailureLine(errors, refusal.view(), 0);
    errors.WriteLine({TRY_HELP, sizeof TRY_HELP - 1});
    return EXIT_USAGE;
  }
  if (line.request == Request::AMBIGUOUS_OPTION) {
    refusal.Append("option '");
    refusal.AppendArgument(line.unknown);
    refusal.Append("' is ambiguous; possibilities: '--check' '--convert'");
  } else if (line.unknown_letter != 0) {
    refusal.Append("invalid option -- '");
    refusal.AppendArgument(std::string_view(&line.unknown_letter, 1));
  } else {
    refusal.Append("unrecognized option '");
    refusal.AppendArgument(line.unknown);
  }
  if (line.request != Request::AMBIGUOUS_OPTION) refusal.Append("'");
  WriteFailureLine(errors, refusal.view(), 0);
  errors.WriteLine({TRY_HELP, sizeof TRY_HELP - 1});
  return EXIT_USAGE;
}

}  // namespace report
