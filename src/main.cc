// student-report: reads four students from input.txt, shows them in a table,
// ranks them by average mark and waits for a key.
#include "command_line.h"
#include "platform/process.h"
#include "run.h"

int main(int argc, char** argv) {
  using namespace report;
  // --help and --version touch neither the screen nor the terminal nor
  // input.txt.
  if (const auto answer = AnswerCommandLine(argc, argv); !answer.empty()) {
    ProcessStandardOutput().Write(answer);
    return EXIT_COMPLETE;
  }
  const Platform platform = StartPlatform();
  const int status = Run(platform.console, platform.files, platform.output);
  EndPlatform();
  return status;
}
