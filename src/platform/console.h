// The text screen the report is written to: 80 columns by 25 lines of code
// page 866 glyphs with a cursor, and a keyboard. posix_console.cc realises it
// on a terminal or on a plain output stream, win32_console.cc on the Windows
// console or a stream, web_console.cc on the page's terminal; tests use an
// in-memory screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io_status.h"

namespace report {

// One student of a complete report, as data: what the student table and the
// ranking table show of them, for a screen that keeps a class's reports as a
// table beside their text.
struct ReportRow {
  std::size_t record = 0;                   // from 1, in the order of input.txt
  std::size_t rank = 0;                     // from 1, the line of the ranking table
  std::span<const std::uint8_t> full_name;  // code page 866, as read
  std::span<const std::int16_t> marks;
  std::span<const char> average;  // as the report prints it
};

// The most bytes one write statement may hand over; statements are checked
// against this when they are built.
inline constexpr std::size_t MAX_STATEMENT_BYTES = 128;

class Console {
 public:
  // Blanks the screen in its current colours and homes the cursor.
  virtual void ClearScreen() = 0;

  // Writes the bytes of one write statement, at most MAX_STATEMENT_BYTES, at
  // the cursor. CR, LF, BS and BEL act as controls; every other byte shows
  // as its glyph. A break that came meanwhile is told here.
  virtual IoOutcome Write(std::span<const std::uint8_t> statement) = 0;

  // Waits for one key press, without showing it, and gives its byte: 0 for a
  // key that sends a sequence (arrows, F1...). A key pressed earlier ends the
  // wait at once.
  virtual IoOutcome WaitKey(std::uint8_t& key) = 0;

  // Drops the keys typed ahead, as the answer to a break does before its
  // "^C".
  virtual void DiscardTypedKeys() = 0;

  // Where the screen goes away with the program (a console window opened
  // for it alone), shows `why`, lines of UTF-8 text, each but the last
  // ended by LF, below the report and waits for a key, so that the person sees why the
  // run stopped. Elsewhere it does nothing: a terminal or a shared console stays.
  virtual void HoldIfClosing(std::span<const char> why) = 0;

  // The report as data, for a screen that keeps it (the web page's class
  // table): each student of a complete report, in input order, or why the
  // run stopped, its exit status and its words (UTF-8). A terminal or a
  // console keeps nothing but what it shows.
  virtual void KeepReportRow(const ReportRow& /*row*/) {}
  virtual void KeepReportStop(std::uint32_t /*status*/, std::span<const char> /*why*/) {}

 protected:
  ~Console() = default;
};

}  // namespace report
