// The console of a POSIX process: the screen is standard output, the
// keyboard standard input.
//
// Terminal form, when standard output is a terminal: every byte is sent as
// its glyph (terminal_screen.h), and the only escape sequences sent are
//   ESC [ H    cursor to the top left        (ClearScreen)
//   ESC [ 2 J  blank the screen in the terminal's current colours (ClearScreen)
// Nothing is ever asked of the terminal, so no reply can land in the shell.
//
// Stream form, otherwise: the exact code page 866 bytes of every write
// statement and nothing else, CR LF line ends included. That is the report's
// transcript, `student-report > report.txt`.
//
// The key is read from standard input: raw from a terminal, one byte
// otherwise, where the end of input ends the wait at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/console.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_session.h"
#include "run.h"

namespace report {

// The I/O status of a failed write to the screen or the transcript.
inline constexpr std::uint16_t WRITE_FAULT = 101;

// Writes all of `bytes` to `fd`, through short writes and interruptions.
// Returns 0, or the errno of the write that failed.
int WriteAll(int fd, const void* bytes, std::size_t length);

class PosixConsole final : public Console {
 public:
  // `session` holds the terminal settings; `screen_width` is the terminal's
  // width at start.
  PosixConsole(TerminalSession& session, int keyboard_fd, int screen_fd,
               bool keyboard_is_terminal, bool screen_is_terminal, int screen_width);

  void ClearScreen() override;
  WriteResult Write(std::span<const std::uint8_t> statement) override;
  KeyPress WaitKey() override;
  void AcknowledgeBreak() override;

 private:
  WriteResult Send(std::span<const std::uint8_t> bytes);

  TerminalSession& session_;
  int keyboard_fd_;
  int screen_fd_;
  bool keyboard_is_terminal_;
  bool screen_is_terminal_;
  TerminalScreen screen_;
};

// The run-time error line goes to standard output as it is.
class PosixStandardOutput final : public StandardOutput {
 public:
  void Write(std::span<const char> bytes) override;
};

// The terminal's width in columns, DEFAULT_SCREEN_WIDTH when it cannot be read.
int TerminalWidth(int fd);

}  // namespace report
