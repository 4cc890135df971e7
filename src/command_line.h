// The command line. The report itself takes no arguments: words that do not
// start with "-" are ignored; --help (-h) and --version (-V) answer instead
// of a run, and any other option is refused with a usage status.
#pragma once

#include <cstdint>

#include "platform/process.h"

namespace report {

enum class Request : std::uint8_t { RUN, HELP, VERSION, UNKNOWN_OPTION };

struct CommandLine {
  Request request = Request::RUN;
  const char* unknown = nullptr;  // the option refused, as typed
  char unknown_letter = 0;        // its letter, when it is a short one
};

// The first option decides; "--" ends the options. A long option may be
// shortened to any prefix (--ver), as GNU programs allow.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// Answers a request other than RUN: the help or the version on standard
// output (EXIT_COMPLETE, or WRITE_FAULT when it is lost), or the refusal of
// an option on standard error (EXIT_USAGE).
int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors);

}  // namespace report
