// Draws what the program writes as an 80x25 text screen shows it, for the
// tests of the screens that cannot be read as a transcript (the web page):
// the bytes on standard input from a cleared screen, through the screen's
// own cursor rules and glyph table, and its 25 rows on standard output in
// UTF-8, one a line, without their trailing blanks.
//   screen_rows < report.txt
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp866_glyphs.h"
#include "platform/screen_cursor.h"

namespace {

using namespace report;

constexpr int ROWS = 25;

struct Cells {
  ScreenCursor& cursor;
  std::vector<std::vector<std::uint8_t>> rows;

  void Glyph(std::uint8_t byte) {
    rows[static_cast<std::size_t>(cursor.line)][static_cast<std::size_t>(cursor.column)] =
        byte;
  }
  void Moved(CursorMove move) {
    if (move == CursorMove::SCROLL || move == CursorMove::WRAP_AND_SCROLL) {
      rows.erase(rows.begin());
      rows.emplace_back(static_cast<std::size_t>(cursor.width), ' ');
    }
  }
  void Bell() {}
};

}  // namespace

int main() {
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(std::cin),
                                        std::istreambuf_iterator<char>()};
  ScreenCursor cursor{DEFAULT_SCREEN_WIDTH, ROWS};
  Cells cells{cursor, std::vector<std::vector<std::uint8_t>>(
                          ROWS, std::vector<std::uint8_t>(DEFAULT_SCREEN_WIDTH, ' '))};
  DriveScreen(cursor, bytes, cells);
  for (const std::vector<std::uint8_t>& row : cells.rows) {
    std::string line;
    for (const std::uint8_t byte : row) {
      std::uint8_t glyph[MAX_GLYPH_UTF8_BYTES];
      line.append(glyph, glyph + GlyphUtf8(byte, glyph));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
