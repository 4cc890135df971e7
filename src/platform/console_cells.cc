#include "console_cells.h"

#include "cp866_glyphs.h"

namespace report {
namespace {

using screen_controls::BEL;
using screen_controls::BS;
using screen_controls::CR;
using screen_controls::LF;

// Virtual keys that are modifiers or locks: pressed alone, no key at all.
constexpr std::uint16_t MODIFIER_KEYS[] = {
    0x10, 0x11, 0x12,        // Shift, Ctrl, Alt
    0x14, 0x90, 0x91,        // Caps Lock, Num Lock, Scroll Lock
    0x5B, 0x5C,              // the left and right Windows keys
    0xA0, 0xA1, 0xA2, 0xA3,  // left and right Shift and Ctrl
    0xA4, 0xA5,              // left and right Alt
};

// Glyphs gathered for one Glyphs call: never more than one line of them.
class Run {
 public:
  explicit Run(ConsoleCells& cells) : cells_(cells) {}
  void Add(char16_t glyph) {
    glyphs_[length_++] = glyph;
    if (length_ == sizeof glyphs_ / sizeof glyphs_[0]) Flush();
  }
  void Flush() {
    if (length_ == 0) return;
    cells_.Glyphs({glyphs_, length_});
    length_ = 0;
  }

 private:
  ConsoleCells& cells_;
  char16_t glyphs_[256]{};
  std::size_t length_ = 0;
};

void LineDown(ConsoleScreen& screen, ConsoleCells& cells) {
  if (screen.line + 1 < screen.height) {
    ++screen.line;
  } else {
    cells.ScrollUp();
  }
}

}  // namespace

void TranslateForConsole(ConsoleScreen& screen, std::span<const std::uint8_t> bytes,
                         ConsoleCells& cells) {
  Run run(cells);
  bool moved = false;  // the console's cursor is no longer where the screen's is
  const auto move = [&] {
    run.Flush();
    moved = true;
  };
  for (const std::uint8_t byte : bytes) {
    switch (byte) {
      case CR:
        move();
        screen.column = 0;
        break;
      case LF:  // down one line, same column
        move();
        LineDown(screen, cells);
        break;
      case BS:  // never past column 1
        move();
        if (screen.column > 0) --screen.column;
        break;
      case BEL:
        run.Flush();
        cells.Beep();
        break;
      default:
        if (moved) {
          cells.MoveCursor(screen.column, screen.line);
          moved = false;
        }
        run.Add(static_cast<char16_t>(CP866_GLYPHS[byte]));
        if (++screen.column >= screen.width) {
          move();
          screen.column = 0;
          LineDown(screen, cells);
        }
        break;
    }
  }
  run.Flush();
  // Whatever the console did with its cursor, it ends where the screen's is.
  cells.MoveCursor(screen.column, screen.line);
}

bool IsKeyPress(const ConsoleKeyEvent& event, std::uint8_t& key) {
  if (!event.key_down) return false;
  for (const std::uint16_t modifier : MODIFIER_KEYS) {
    if (event.virtual_key == modifier) return false;
  }
  key = 0;
  if (event.character == 0) return true;
  if (event.character < 0x80) {
    key = static_cast<std::uint8_t>(event.character);
    return true;
  }
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (CP866_GLYPHS[byte] == event.character) {
      key = static_cast<std::uint8_t>(byte);
      break;
    }
  }
  return true;
}

}  // namespace report
