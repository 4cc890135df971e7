// The console of the program in a web page: the page's terminal (xterm.js)
// is the screen and its key events the keyboard (web_page.h).
//
// Every byte is sent as its glyph (ansi_screen.h), so no byte of a file
// acts on the page's terminal; the only escape sequences sent are
//   ESC [ H    cursor to the top left                 (ClearScreen)
//   ESC [ 2 J  blank the screen in its current colours (ClearScreen)
//
// The key: the first key of the next key press the page has, whole
// (ansi_keys.h), and whatever came with it (the rest of a paste) goes
// with it. There is no break in a page: Ctrl+C is a key like any other.
#pragma once

#include <cstdint>
#include <span>

#include "ansi_screen.h"
#include "console.h"

namespace report {

class WebConsole final : public Console {
 public:
  void ClearScreen() override;
  IoOutcome Write(std::span<const std::uint8_t> statement) override;
  IoOutcome WaitKey(std::uint8_t& key) override;
  void DiscardTypedKeys() override;
  // The page stays when the program ends.
  void HoldIfClosing(std::span<const char> /*why*/) override {}
  // The page keeps the report as data for its table of a class.
  void KeepReportRow(const ReportRow& row) override;
  void KeepReportStop(std::uint32_t status, std::span<const char> why) override;

  // Bytes at the cursor, as a write statement shows them: also what
  // standard output shows, for it is the same screen.
  void Show(std::span<const std::uint8_t> bytes);

 private:
  ScreenCursor screen_;
};

}  // namespace report
