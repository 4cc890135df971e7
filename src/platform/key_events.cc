#include "key_events.h"

#include "cp866_glyphs.h"

namespace report {
namespace {

// Virtual keys that are modifiers or locks: pressed alone, no key at all.
constexpr std::uint16_t MODIFIER_KEYS[] = {
    0x10, 0x11, 0x12,        // Shift, Ctrl, Alt
    0x14, 0x90, 0x91,        // Caps Lock, Num Lock, Scroll Lock
    0x5B, 0x5C,              // the left and right Windows keys
    0xA0, 0xA1, 0xA2, 0xA3,  // left and right Shift and Ctrl
    0xA4, 0xA5,              // left and right Alt
};

}  // namespace

bool IsKeyPress(const KeyEvent& event, std::uint8_t& key) {
  if (!event.key_down) return false;
  for (const std::uint16_t modifier : MODIFIER_KEYS) {
    if (event.virtual_key == modifier) return false;
  }
  key = 0;
  if (event.character == 0) return true;
  // A character with no code page 866 byte is a key all the same.
  const int byte = Cp866ByteOf(event.character);
  if (byte >= 0) key = static_cast<std::uint8_t>(byte);
  return true;
}

}  // namespace report
