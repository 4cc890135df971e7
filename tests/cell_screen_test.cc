// The Windows console's side of the screen, without a console: bytes in,
// cells and cursor out, through a small model of a console window; and the
// key events that end the key wait.
#include "platform/cell_screen.h"
#include "platform/key_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"

using namespace std::string_literals;

namespace report {
namespace {

// A console window of cells that does only what it is told.
class WindowModel final : public CellScreen {
 public:
  // Each row starts as width blanks and keeps that length, so a cell can be set by index.
  WindowModel(int width, int height)
      : width_(width),
        rows_(static_cast<std::size_t>(height), std::u16string(width, u' ')) {}

  // Writes from the cursor on and leaves it after the last glyph. There is no wrap here: after a
  // full row column_ equals width_, and another glyph fails the assertion, which returns before
  // writing outside the row. TranslateForCells has to move the cursor first.
  void Glyphs(std::span<const char16_t> glyphs) override {
    for (const char16_t glyph : glyphs) {
      ASSERT_LT(column_, width_) << "a run passed the last column";
      rows_[static_cast<std::size_t>(line_)][static_cast<std::size_t>(column_++)] = glyph;
    }
  }
  void MoveCursor(int column, int line) override {
    column_ = column;
    line_ = line;
  }
  // The top row is lost and a blank one joins at the bottom, so the height stays the same. The
  // cursor does not move with the text.
  void ScrollUp() override {
    rows_.erase(rows_.begin());
    rows_.emplace_back(width_, u' ');
  }
  void Beep() override { ++beeps; }

  // A line as UTF-8, trailing blanks cut.
  std::string Line(int line) const {
    // A copy, so that cutting blanks leaves the cells alone. Written blanks at the end of a row
    // look the same as untouched cells.
    std::u16string row = rows_[static_cast<std::size_t>(line)];
    while (!row.empty() && row.back() == u' ') row.pop_back();
    return test_support::Utf8(row);
  }
  std::pair<int, int> Cursor() const { return {column_, line_}; }

  int beeps = 0;

 private:
  int width_;
  std::vector<std::u16string> rows_;
  int column_ = 0;
  int line_ = 0;
};

struct Shown {
  WindowModel window;
  ScreenCursor screen;
};

// The window and the ScreenCursor get the same size and both start at the top left; if they
// differed, wraps and scrolls would miss the model's edges.
Shown Show(const std::string& bytes, int width = 80, int height = 25) {
  Shown shown{WindowModel(width, height), ScreenCursor{width, height, 0, 0}};
  TranslateForCells(shown.screen,
                    {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                    shown.window);
  return shown;
}

TEST(ConsoleScreen, BytesBecomeGlyphsAndTheFourControlsMoveTheCursor) {
  const Shown shown = Show(test_support::Cp866("║Смирнов\r\n") + "\x1b[2J\x01\0x"s +
                           "\r\nab\bc\b\b\b\bd\a\nz");
  EXPECT_EQ(shown.window.Line(0), "║Смирнов");
  EXPECT_EQ(shown.window.Line(1), "←[2J☺ x");
  EXPECT_EQ(shown.window.Line(2), "dc");
  EXPECT_EQ(shown.window.Line(3), " z") << "LF keeps the column";
  EXPECT_EQ(shown.window.beeps, 1);
  EXPECT_EQ(shown.window.Cursor(), std::make_pair(2, 3));
}

TEST(ConsoleScreen, WrapsRightAfterTheLastColumnAndScrollsAtTheBottom) {
  const std::string line(80, 'x');
  const Shown exact = Show(line + "\r\n" + "y");
  EXPECT_EQ(exact.window.Line(0), line);
  EXPECT_EQ(exact.window.Line(1), "")
      << "a full line and its line end leave an empty line";
  EXPECT_EQ(exact.window.Line(2), "y");

  const Shown longer = Show(std::string(83, 'x'));
  EXPECT_EQ(longer.window.Line(1), "xxx");
  EXPECT_EQ(longer.window.Cursor(), std::make_pair(3, 1));

  const Shown scrolled = Show("1\r\n2\r\n3\r\n4", 10, 3);
  EXPECT_EQ(scrolled.window.Line(0), "2");
  EXPECT_EQ(scrolled.window.Line(2), "4");
  EXPECT_EQ(scrolled.window.Cursor(), std::make_pair(1, 2));

  const Shown wrap_at_bottom = Show("ab\r\ncd", 2, 2);
  EXPECT_EQ(wrap_at_bottom.window.Line(0), "cd");
  EXPECT_EQ(wrap_at_bottom.window.Line(1), "");
  EXPECT_EQ(wrap_at_bottom.window.Cursor(), std::make_pair(0, 1));
}

// A press with no character, or one outside code page 866, still ends the wait, with key 0.
// Releases and presses of Shift, Ctrl, Alt or Caps Lock alone do not.
TEST(ConsoleScreen, KeyEventsThatEndTheWait) {
  const struct {
    const char* name;
    KeyEvent event;
    bool ends;
    int key;
  } cases[] = {
      {"letter", {true, 0x41, u'a'}, true, 'a'},
      {"Cyrillic letter", {true, 0x46, u'ж'}, true, 0xA6},
      {"arrow", {true, 0x26, 0}, true, 0},
      {"F1", {true, 0x70, 0}, true, 0},
      {"Ctrl+C as a key", {true, 0x43, 3}, true, 3},
      {"release", {false, 0x41, u'a'}, false, 0},
      {"Shift alone", {true, 0x10, 0}, false, 0},
      {"Ctrl alone", {true, 0x11, 0}, false, 0},
      {"left Alt alone", {true, 0xA4, 0}, false, 0},
      {"Caps Lock", {true, 0x14, 0}, false, 0},
      {"character outside the code page", {true, 0x41, u'€'}, true, 0},
  };
  for (const auto& c : cases) {
    // No case expects 0xFF, so a key left unset on a press that ends the wait fails the check
    // below.
    std::uint8_t key = 0xFF;
    EXPECT_EQ(IsKeyPress(c.event, key), c.ends) << c.name;
    // For events that do not end the wait the key is not compared; the 0 in their rows only fills
    // the field.
    if (c.ends) {
      EXPECT_EQ(key, c.key) << c.name;
    }
  }
}

}  // namespace
}  // namespace report
