// The terminal bytes for code page 866 bytes, and the column they leave.
#include "platform/ansi_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report {
namespace {

// Defaulted equality lets one EXPECT_EQ check the bytes and the column together. GoogleTest prints
// failures through PrintTo, where PrintToString escapes control bytes, so that a CR or BEL shows
// as text.
struct Shown {
  std::string bytes;
  int column;
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* os) {
    *os << ::testing::PrintToString(shown.bytes) << " at column " << shown.column;
  }
};

Shown Show(const std::string& input, int width = 80, int column = 0) {
  ScreenCursor screen{.width = width, .column = column};
  // Sized for the worst case and cut to the returned length below. One input byte can give five:
  // "\xBA" at column 79 of 80 gives a three-byte glyph, then CR LF.
  std::vector<std::uint8_t> out(input.size() * MAX_TERMINAL_BYTES_PER_BYTE);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
  const std::size_t length = TranslateForTerminal(screen, {bytes, input.size()}, out);
  return {std::string(out.begin(), out.begin() + static_cast<long>(length)),
          screen.column};
}

TEST(TerminalScreen, EveryByteIsAGlyphButTheFourControls) {
  // NUL is built by count, since a "\0" literal would convert to an empty string.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Ab 1", "Ab 1"},
      {"\x80\xA0\xE0\xAF", "Аарп"},
      {"\xC9\xCD\xBB\xBA\xFC", "╔═╗║№"},
      {std::string(1, '\0'), " "},
      {"\x1B[2J", "←[2J"},  // an escape sequence from a file shows, and does nothing
      {"\x09\x1A\x01\x1F", "○→☺▼"},
      {"\x7F\xFF", "⌂\u00A0"},
      {"\x9B\x0E\x0F", "Ы♫☼"},  // 0x9B is a C1 CSI in other code pages
      {"\r\n\a", "\r\n\a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.in).bytes, c.out) << c.in;
}

TEST(TerminalScreen, NoByteFromAFileReachesTheTerminalAsAnyOtherControl) {
  // The counter is an int: a byte counter would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '\r' || byte == '\n' || byte == '\a' || byte == '\b') continue;
    const std::string out = Show(std::string(1, static_cast<char>(byte))).bytes;
    for (const char c : out) {
      // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for controls
      // below 0x20.
      const auto u = static_cast<unsigned char>(c);
      EXPECT_FALSE(u < 0x20 || u == 0x7F) << "byte " << byte;
    }
    // C2 9B is U+009B in UTF-8, the one-character form of CSI.
    EXPECT_NE(out.substr(0, 2), "\xC2\x9B") << "no C1 controls either";
    EXPECT_EQ(Show(std::string(1, static_cast<char>(byte))).column, 1) << byte;
  }
}

TEST(TerminalScreen, WrapsRightAfterTheLastColumn) {
  const std::string line(80, 'x');
  EXPECT_EQ(Show(line), (Shown{line + "\r\n", 0}));
  // A full line and its own line end leave an empty line.
  EXPECT_EQ(Show(line + "\r\n").bytes, line + "\r\n\r\n");
  // The wrap comes with the 80th character, not the 81st, so the 81st lands on the new line and
  // leaves column 1.
  EXPECT_EQ(Show(std::string(81, 'x')), (Shown{line + "\r\nx", 1}));
  EXPECT_EQ(Show("abc", 3), (Shown{"abc\r\n", 0}));
  EXPECT_EQ(Show("\xBA", 80, 79), (Shown{"║\r\n", 0}));
}

TEST(TerminalScreen, ControlsMoveTheColumn) {
  EXPECT_EQ(Show("abc\rd"), (Shown{"abc\rd", 1}));
  EXPECT_EQ(Show("abc\nd"), (Shown{"abc\nd", 4})) << "LF keeps the column";
  // From column 2 two backspaces reach column 0; the other two are dropped from the output, and
  // "c" leaves column 1.
  EXPECT_EQ(Show("ab\b\b\b\bc"), (Shown{"ab\b\bc", 1})) << "BS stops at column 1";
  EXPECT_EQ(Show("\b"), (Shown{"", 0}));
  EXPECT_EQ(Show("a\a"), (Shown{"a\a", 1}));
}

}  // namespace
}  // namespace report
