#include "cell_screen.h"

#include "cp866_glyphs.h"

namespace report {
namespace {

// Glyphs gathered for one Glyphs call: never more than one line of them.
class GlyphRun {
 public:
  explicit GlyphRun(CellScreen& cells) : cells_(cells) {}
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
  CellScreen& cells_;
  char16_t glyphs_[256]{};
  std::size_t length_ = 0;
};

// The console's cells and cursor for each move of the screen's cursor:
// glyphs gathered into runs, the cursor set where the screen's is before
// the next glyph, and the window scrolled at its bottom.
class CellWriter {
 public:
  CellWriter(const ScreenCursor& screen, CellScreen& cells)
      : screen_(screen), cells_(cells), run_(cells) {}

  void Glyph(std::uint8_t byte) {
    if (moved_) {
      cells_.MoveCursor(screen_.column, screen_.line);
      moved_ = false;
    }
    run_.Add(static_cast<char16_t>(CP866_GLYPHS[byte]));
  }
  void Moved(CursorMove move) {
    run_.Flush();
    moved_ = true;
    if (move == CursorMove::SCROLL || move == CursorMove::WRAP_AND_SCROLL) {
      cells_.ScrollUp();
    }
  }
  void Bell() {
    run_.Flush();
    cells_.Beep();
  }
  void Finish() {
    run_.Flush();
    // Whatever the console did with its cursor, it ends where the screen's
    // is.
    cells_.MoveCursor(screen_.column, screen_.line);
  }

 private:
  const ScreenCursor& screen_;
  CellScreen& cells_;
  GlyphRun run_;
  bool moved_ = false;  // the console's cursor is no longer where the screen's is
};

}  // namespace

void TranslateForCells(ScreenCursor& screen, std::span<const std::uint8_t> bytes,
                       CellScreen& cells) {
  CellWriter writer(screen, cells);
  DriveScreen(screen, bytes, writer);
  writer.Finish();
}

}  // namespace report
