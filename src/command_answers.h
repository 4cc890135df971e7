// The answers to a command line that asks for no run: the help and the
// version with their texts, and the refusal of words the reading
// (command_line.h) does not take, as GNU programs word it.
#pragma once

#include "command_line.h"
#include "exit_status.h"
#include "platform/process.h"

namespace report {

// Answers a request other than RUN, CHECK and CONVERT: the help or the
// version on standard output (EXIT_COMPLETE, or WRITE_FAULT when it is
// lost), or the refusal of the command line on standard error (EXIT_USAGE).
int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors);

}  // namespace report
