// The console of a Windows process: the screen is standard output, the
// keyboard standard input, each either a console or a stream.
//
// Console form, when standard output is a console: every byte is shown as
// its glyph in UTF-16 with WriteConsoleW, whatever the console's code page
// and font, and the program moves the cursor itself (console_cells.h). For
// the run the console's processed output, wrap and virtual-terminal modes
// are off, so no byte acts on the console by itself; BEL is written with
// processed output on for just that byte, so that it beeps. ClearScreen
// blanks the window in its current colours and homes the cursor.
//
// Stream form, otherwise: the exact code page 866 bytes with WriteFile, no
// line-end translation, no byte order mark.
//
// Keyboard: a console gives key events, with echo and line input off for the
// whole run and processed input off during the wait, so Ctrl+C is a key
// there; key-down events of keys other than modifiers end the wait. A stream
// gives one byte, and its end ends the wait.
//
// Ctrl+C and Ctrl+Break come to a console control handler, on a thread of
// its own: they raise the break flag and wake the key wait.
#pragma once

#include <cstdint>
#include <span>

#include "console.h"
#include "console_cells.h"

namespace report {

// Takes the console modes and the control handler for the run, and puts the
// modes found back at its end, at exit, and when the window is closed.
void BeginConsoleSession();
void EndConsoleSession();

class Win32Console final : public Console {
 public:
  void ClearScreen() override;
  IoOutcome Write(std::span<const std::uint8_t> statement) override;
  IoOutcome WaitKey(std::uint8_t& key) override;
  void DiscardTypedKeys() override;
  // A console window of the program's own, as Explorer opens one, closes
  // with it: GetConsoleProcessList counts this process alone.
  void HoldIfClosing(std::span<const char> why) override;

 private:
  IoOutcome Send(std::span<const std::uint8_t> bytes);

  ConsoleScreen screen_;
  short left_ = 0;  // the window's top left in the screen buffer
  short top_ = 0;
};

// Standard output as it is, for the run-time error line: on a console, with
// the console's own modes for the moment it takes.
IoOutcome WriteStandardOutput(std::span<const std::uint8_t> bytes);

// Standard output: one line of UTF-8 text and CR LF, as UTF-16 on a console.
IoOutcome WriteStandardOutputLine(std::span<const char> text);
// Standard error: the same.
void WriteStandardErrorLine(std::span<const char> text);
// Standard error is the console, file or pipe that standard output is.
bool StandardErrorSharesStandardOutput();
// The system's words for a Win32 error code, in UTF-8, without the line end
// and the full stop.
std::span<const char> DescribeWin32Error(std::uint32_t code);

}  // namespace report
