// The terminal settings the program runs under, and their restoration on
// every way out.
//
// For the whole run the keyboard has echo and line buffering off, so keys
// typed while the tables print are neither shown nor held back, and the
// screen has output post-processing off, so LF goes straight down. The key
// wait goes raw on top of that, signals off, so Ctrl+C is an ordinary key.
//
// The settings found at start come back when the session ends, at exit (a
// backstop for exits that skip destructors), and on SIGTERM, SIGHUP and
// SIGQUIT, which then end the process as they would have. Ctrl+Z suspends
// with the settings restored and re-applies them on resumption.
#pragma once

namespace report {

class TerminalSession {
 public:
  // Takes over whichever of the two descriptors are terminals; either may be
  // the same terminal as the other, or none.
  TerminalSession(int keyboard_fd, int screen_fd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw keyboard for the key wait, and back to the run's settings.
  void EnterKeyWait();
  void LeaveKeyWait();

  // Puts back the settings found at start; harmless when repeated.
  static void Restore();
};

}  // namespace report
