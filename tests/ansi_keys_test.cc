// Telling one key press from the bytes a terminal sends: how many bytes each
// key takes, and which key it is. Bytes after the key are keys typed ahead
// and must be left alone.
#include "platform/ansi_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace report {
namespace {

struct Decoded {
  std::size_t taken;  // bytes read for the key; all of them when it waits on
  int key;
  bool operator==(const Decoded&) const = default;
  friend void PrintTo(const Decoded& d, std::ostream* os) {
    *os << d.taken << " bytes, key " << d.key;
  }
};

// Feeds the bytes one by one, as they arrive; running out of them is the
// pause after which the key is taken as it is.
Decoded Decode(const std::string& bytes) {
  KeyDecoder decoder;
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    if (FeedKey(decoder, static_cast<std::uint8_t>(bytes[taken++])) ==
        KeyProgress::DONE) {
      break;
    }
  }
  return {taken, decoder.key};
}

TEST(TerminalKeys, EachKeyIsReadWholeAndNoFurther) {
  const struct {
    const char* name;
    std::string typed;  // the key, then "x" typed ahead where it fits
    Decoded expected;
  } cases[] = {
      {"plain key", "ax", {1, 'a'}},
      {"Ctrl+C", "\x03x", {1, 3}},
      {"Cyrillic letter in UTF-8", "жx", {2, 0xD0}},
      {"lone Esc", "\x1b", {1, 0x1B}},
      {"arrow", "\x1b[Ax", {3, 0}},
      {"arrow in application mode", "\x1bOAx", {3, 0}},
      {"F1 in SS3", "\x1bOPx", {3, 0}},
      {"Shift+F1 as SS3 with a parameter", "\x1bO2Px", {4, 0}},
      {"F5", "\x1b[15~x", {5, 0}},
      {"Ctrl+Right", "\x1b[1;5Cx", {6, 0}},
      {"Linux console F1", "\x1b[[Ax", {4, 0}},
      {"Linux console F5", "\x1b[[Ex", {4, 0}},
      {"Alt+x", "\x1bxy", {2, 0}},
      {"Alt+arrow as Esc prefix", "\x1b\x1b[Ax", {4, 0}},
      {"Alt+Cyrillic letter", "\x1bжx", {3, 0}},
      {"CSI longer than 32 bytes",
       "\x1b[" + std::string(40, '1') + ";" + std::string(10, '2') + "~x",
       {54, 0}},
      {"CSI with an intermediate byte", "\x1b[1 qx", {5, 0}},
      {"X10 mouse press and release",
       "\x1b[M !!"
       "\x1b[M#!!x",
       {12, 0}},
      {"X10 wheel, which has no release", "\x1b[M`!!x", {6, 0}},
      {"SGR mouse press and release",
       "\x1b[<0;10;10M"
       "\x1b[<0;10;10mx",
       {22, 0}},
      {"SGR mouse release alone", "\x1b[<0;10;10mx", {11, 0}},
      {"SGR mouse press, no release yet", "\x1b[<0;10;10M", {11, 0}},
      {"SGR mouse press, then a plain key", "\x1b[<0;10;10Mxy", {12, 0}},
      {"bracketed paste", "\x1b[200~pasted \x1b[A text\x1b[201~x", {27, 0}},
      {"OSC to BEL", "\x1b]11;rgb:0/0/0\x07x", {15, 0}},
      {"DCS to ST", "\x1bP1$r0m\x1b\\x", {9, 0}},
      {"escape sequence with an intermediate", "\x1b(Bx", {3, 0}},
      {"CSI cut by a control byte", "\x1b[1\x03x", {4, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.typed), c.expected) << c.name;
}

}  // namespace
}  // namespace report
