// The console of a Windows process: the screen is standard output, the
// keyboard standard input, each either a console or a stream, as the console
// session (win32_session.h) found them.
//
// Console form, when standard output is a console: every byte is shown as
// its glyph in UTF-16 with WriteConsoleW, whatever the console's code page
// and font, and the program moves the cursor itself (cell_screen.h), with
// the session's run modes, in which no byte acts on the console by itself;
// BEL is written with processed output on for just that byte, so that it
// beeps. ClearScreen blanks the window in its current colours and homes the
// cursor.
//
// Stream form, otherwise: the exact code page 866 bytes with WriteFile, no
// line-end translation, no byte order mark.
//
// Keyboard: a console gives key events; key-down events of keys other than
// modifiers end the wait, Ctrl+C among them. A stream gives one byte, and
// its end ends the wait. A break wakes the wait.
#pragma once

#include <cstdint>
#include <span>

#include "cell_screen.h"
#include "console.h"
#include "key_events.h"
#include "win32_session.h"

namespace report {

class Win32Console final : public Console {
 public:
  // The session the console works in, once it has begun.
  void Use(const SessionFacts& session) { session_ = &session; }

  void ClearScreen() override;
  IoOutcome Write(std::span<const std::uint8_t> statement) override;
  IoOutcome WaitKey(std::uint8_t& key) override;
  void DiscardTypedKeys() override;
  // A console window of the program's own, as Explorer opens one, closes
  // with it: GetConsoleProcessList counts this process alone.
  void HoldIfClosing(std::span<const char> why) override;

 private:
  IoOutcome Send(std::span<const std::uint8_t> bytes);

  const SessionFacts* session_ = nullptr;
  ScreenCursor screen_;
  short left_ = 0;  // the window's top left in the screen buffer
  short top_ = 0;
};

}  // namespace report
