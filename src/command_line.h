// The two arguments the program answers: --help and --version. The report
// itself takes no arguments; any others are ignored, as they always were.
#pragma once

#include <span>

namespace report {

// The text to print instead of running, for the first --help or --version
// among the arguments (before a "--"); empty when there is none.
std::span<const char> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace report
