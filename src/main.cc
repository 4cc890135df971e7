// student-report: reads four students from input.txt, shows them in a table,
// ranks them by average mark and waits for a key.
#include "command_line.h"
#include "platform/process.h"
#include "run.h"

int main(int argc, char** argv) {
  using namespace report;
  // --help, --version and an unknown option touch neither the screen nor
  // the terminal nor input.txt.
  if (const CommandLine line = ReadCommandLine(argc, argv);
      line.request != Request::RUN) {
    return AnswerCommandLine(line, ProcessStandardOutput(), ProcessStandardError());
  }
  const Platform platform = StartPlatform();
  const int status =
      Run(platform.console, platform.files, platform.output, platform.errors);
  EndPlatform();
  return status;
}
