// One key press from the Windows console's key events, as ansi_keys.h
// reads one from a terminal's bytes. Pure logic, so that it is tested
// without a console.
#pragma once

#include <cstdint>

namespace report {

// One key event of the console, as far as the key wait cares.
struct KeyEvent {
  bool key_down = false;
  std::uint16_t virtual_key = 0;
  char16_t character = 0;  // 0 for a key that gives no character
};

// Whether the event ends the key wait, and with which key: the code page 866
// byte of its character, 0 for a key that gives none (arrows, F1...).
// Releases and modifier keys alone do not end it.
bool IsKeyPress(const KeyEvent& event, std::uint8_t& key);

}  // namespace report
