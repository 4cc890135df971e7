// student-report: reads four students from input.txt, shows them in a table,
// ranks them by average mark and waits for a key.
#include "platform/process.h"
#include "run.h"

int main() {
  using namespace report;
  const Platform platform = StartPlatform();
  const int status = Run(platform.console, platform.files, platform.output);
  EndPlatform();
  return status;
}
