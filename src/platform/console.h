// The text screen the report is written to: 80 columns by 25 lines of code
// page 866 glyphs with a cursor, and a keyboard. posix_console.cc realises it
// on a terminal or on a plain output stream; tests use an in-memory screen.
#pragma once

#include <cstdint>
#include <span>

namespace report {

// What handing one write statement to the screen gave: a failed write's I/O
// status, or a break seen at its end.
struct WriteResult {
  std::uint16_t io_status = 0;
  bool broken = false;
};

struct KeyPress {
  std::uint8_t key = 0;  // 0 for a key that sends a sequence (arrows, F1...)
  bool broken = false;   // a break, not a key, ended the wait
};

class Console {
 public:
  // Blanks the screen in its current colours and homes the cursor.
  virtual void ClearScreen() = 0;

  // Writes the bytes of one write statement at the cursor. CR, LF, BS and
  // BEL act as controls; every other byte shows as its glyph.
  virtual WriteResult Write(std::span<const std::uint8_t> statement) = 0;

  // Waits for one key press, without showing it. A key pressed earlier ends
  // the wait at once.
  virtual KeyPress WaitKey() = 0;

  // The answer to a break: drop the keys typed ahead, write "^C" and a line
  // end at the cursor.
  virtual void AcknowledgeBreak() = 0;

 protected:
  ~Console() = default;
};

}  // namespace report
