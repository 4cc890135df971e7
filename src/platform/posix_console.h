// The console of a POSIX process: the screen is standard output, the
// keyboard standard input, and the terminal session (posix_terminal.h) tells
// which of them are terminals.
//
// Terminal form, when standard output is a terminal: every byte is sent as
// its glyph (ansi_screen.h), and the only escape sequences sent are
//   ESC [ H    cursor to the top left        (ClearScreen)
//   ESC [ 2 J  blank the screen in the terminal's current colours (ClearScreen)
//   ESC [ ? 2004 h / l  bracketed paste on for the key wait, and off again
//              with every restore of the settings (posix_terminal.cc)
// and not even those to a dumb terminal (TERM=dumb), whose screen is left as
// it is. Nothing is ever asked of the terminal, so no reply can land in the
// shell.
//
// Stream form, otherwise: the exact code page 866 bytes of every write
// statement and nothing else, CR LF line ends included. That is the report's
// transcript, `student-report > report.txt`.
//
// The key is read from standard input: raw from a terminal, each key whole
// (ansi_keys.h), and what follows it within a moment taken with it, so
// that nothing of a paste reaches the shell; as the terminal gives it when
// the report goes into a pipe, whose reader may have the terminal in a mode
// of its own; one byte otherwise, where the end of input ends the wait at
// once.
#pragma once

#include <cstdint>
#include <span>

#include "ansi_screen.h"
#include "console.h"
#include "posix_terminal.h"

namespace report {

class PosixConsole final : public Console {
 public:
  PosixConsole(int keyboard_fd, int screen_fd)
      : keyboard_fd_(keyboard_fd), screen_fd_(screen_fd) {}
  // What the terminal session found of the two descriptors, once it has
  // started.
  void Use(const TerminalFacts& facts) { facts_ = facts; }

  void ClearScreen() override;
  IoOutcome Write(std::span<const std::uint8_t> statement) override;
  IoOutcome WaitKey(std::uint8_t& key) override;
  void DiscardTypedKeys() override;
  // A terminal stays when the program ends.
  void HoldIfClosing(std::span<const char> /*why*/) override {}

 private:
  IoOutcome Send(std::span<const std::uint8_t> bytes);

  int keyboard_fd_;
  int screen_fd_;
  TerminalFacts facts_;
  ScreenCursor screen_;
};

}  // namespace report
