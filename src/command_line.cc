#include "command_line.h"

#include <cstring>

namespace report {
namespace {

// The one place the version lives is the build's project version.
constexpr char VERSION_TEXT[] = "student-report " STUDENT_REPORT_VERSION "\n";

constexpr char HELP_TEXT[] =
    "Usage: student-report [--help | --version]\n"
    "\n"
    "Reads four student records from input.txt in the current directory,\n"
    "shows them in a table on an 80-column screen with each student's\n"
    "average mark and a ranking by it, then waits for one key.\n"
    "Text, in the file and on the screen, is code page 866.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored. The input file's layout and the exit\n"
    "statuses are in the manual: man student-report.\n";

}  // namespace

std::span<const char> AnswerCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0) return {HELP_TEXT, sizeof HELP_TEXT - 1};
    if (std::strcmp(argv[i], "--version") == 0) {
      return {VERSION_TEXT, sizeof VERSION_TEXT - 1};
    }
  }
  return {};
}

}  // namespace report
