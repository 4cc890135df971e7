#include "command_line.h"

#include <span>
#include <string_view>

#include "cp866.h"
#include "failure_line.h"

namespace report {
namespace {

// The version lives in the build's project version alone.
constexpr auto VERSION_TEXT =
    "student-report " STUDENT_REPORT_VERSION
    "\n"
    "Copyright (c) 2026 The student-report authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n"_cp866;

constexpr auto HELP_TEXT =
    "Usage: student-report [--help | --version]\n"
    "\n"
    "Reads four student records from input.txt in the current directory,\n"
    "shows them in a table on an 80-column screen with each student's\n"
    "average mark and a ranking by it, then waits for one key.\n"
    "Text, in the file and on the screen, is code page 866.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Other words on the command line are ignored; an unknown option is\n"
    "refused with status 254. The input file's layout and the exit statuses\n"
    "are in the manual: man student-report.\n"_cp866;

constexpr char TRY_HELP[] = "Try 'student-report --help' for more information.";

// `typed` is a prefix of `name`, at least one letter long.
bool Abbreviates(std::string_view typed, std::string_view name) {
  return !typed.empty() && name.starts_with(typed);
}

int Show(std::span<const std::uint8_t> text, std::span<const char> what,
         StandardOutput& output, StandardError& errors) {
  const IoOutcome written = output.Write(text);
  if (written.ok()) return EXIT_COMPLETE;
  if (!errors.SharesStandardOutput())
    WriteFailureLine(errors, what, written.system_error);
  return io_status::WRITE_FAULT;
}

// An option as it may be shown on a terminal: its control bytes as "?", so
// that no argument can send the terminal a sequence; a long one cut short.
void AppendShown(LineText& line, std::string_view option) {
  constexpr std::size_t MAX_SHOWN_BYTES = 128;
  for (const char byte : option.substr(0, MAX_SHOWN_BYTES)) {
    const auto value = static_cast<unsigned char>(byte);
    const char shown = value < 0x20 || value == 0x7F ? '?' : byte;
    line.Append(std::span<const char>(&shown, 1));
  }
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") break;
    if (word.size() < 2 || word[0] != '-') continue;  // not an option
    if (word[1] == '-') {
      const std::string_view name = word.substr(2);
      if (Abbreviates(name, "help")) return {Request::HELP};
      if (Abbreviates(name, "version")) return {Request::VERSION};
      return {Request::UNKNOWN_OPTION, argv[i]};
    }
    // Short options, one or several after one "-".
    for (const char letter : word.substr(1)) {
      if (letter == 'h') return {Request::HELP};
      if (letter == 'V') return {Request::VERSION};
      return {Request::UNKNOWN_OPTION, argv[i], letter};
    }
  }
  return {};
}

int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors) {
  switch (line.request) {
    case Request::HELP:
      return Show(HELP_TEXT.view(), std::string_view("cannot write the help"), output,
                  errors);
    case Request::VERSION:
      return Show(VERSION_TEXT.view(), std::string_view("cannot write the version"),
                  output, errors);
    case Request::UNKNOWN_OPTION:
    case Request::RUN:
      break;
  }
  // As GNU programs say it: the letter of a short option, the whole of a long
  // one.
  LineText refusal;
  if (line.unknown_letter != 0) {
    refusal.Append("invalid option -- '");
    AppendShown(refusal, std::string_view(&line.unknown_letter, 1));
  } else {
    refusal.Append("unrecognized option '");
    AppendShown(refusal, line.unknown);
  }
  refusal.Append("'");
  WriteFailureLine(errors, refusal.view(), 0);
  errors.WriteLine({TRY_HELP, sizeof TRY_HELP - 1});
  return EXIT_USAGE;
}

}  // namespace report
