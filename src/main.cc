// student-report: reads four students from input.txt, shows them in a table,
// ranks them by average mark and waits for a key.
#include <unistd.h>

#include <csignal>

#include "platform/interrupt.h"
#include "platform/posix_console.h"
#include "platform/posix_file.h"
#include "platform/terminal_session.h"
#include "run.h"

int main() {
  using namespace report;
  InstallBreakHandler();
  // A reader that goes away (`student-report | head -c 10`) is a failed
  // write, reported as such, not a death by SIGPIPE.
  (void)std::signal(SIGPIPE, SIG_IGN);
  const bool keyboard_is_terminal = isatty(STDIN_FILENO) != 0;
  const bool screen_is_terminal = isatty(STDOUT_FILENO) != 0;
  TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  PosixConsole console(
      session, STDIN_FILENO, STDOUT_FILENO, keyboard_is_terminal, screen_is_terminal,
      screen_is_terminal ? TerminalWidth(STDOUT_FILENO) : DEFAULT_SCREEN_WIDTH);
  PosixFileSystem files;
  PosixStandardOutput output;
  return Run(console, files, output);
}
