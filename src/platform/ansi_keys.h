// What a terminal sends for one key press, told apart byte by byte, so that
// the key wait reads each key whole and leaves nothing of it for the shell.
//
// A plain key is one byte, or the bytes of one UTF-8 character. Everything a
// terminal sends after ESC is one key, following ECMA-48:
//   ESC [ params intermediates final     CSI: arrows, ESC [ 1 5 ~, ESC [ 1 ; 5 C
//   ESC [ [ letter                       the Linux console's F1 to F5
//   ESC [ M b x y                        an X10 mouse report
//   ESC [ < b ; x ; y M  (or m)          an SGR mouse report
//   ESC [ 2 0 0 ~ ... ESC [ 2 0 1 ~      a bracketed paste, all of it
//   ESC O params final                   SS3: ESC O P, ESC O 2 P
//   ESC P, ESC ], ESC X, ESC ^, ESC _    a control string, to ST or BEL
//   ESC intermediates final, ESC x       other escape sequences, Alt+x
//   ESC ESC ...                          Alt with a key that sends a sequence
// A mouse button's press report takes its release report along, when it
// follows at once. Nothing bounds a sequence's length: a long or unknown one
// is read to its end, or until the terminal stops sending (the caller's gap).
#pragma once

#include <cstdint>

namespace report {

inline constexpr std::uint8_t ESC = 0x1B;

struct KeyDecoder {
  enum class State : std::uint8_t {
    START,
    ESCAPE,
    CSI_FIRST,
    CSI,
    LINUX_FUNCTION_KEY,
    X10_MOUSE,
    AFTER_MOUSE_PRESS,
    SS3,
    ESCAPE_INTERMEDIATE,
    CONTROL_STRING,
    CONTROL_STRING_ESCAPE,
    PASTE,
    UTF8,
  };
  State state = State::START;
  std::uint8_t key = 0;  // the key so far: 0 for any sequence, ESC alone
  int remaining = 0;     // bytes still to come of a UTF-8 character or X10 report
  int number = 0;        // the first parameter of a CSI, up to its first ";"
  bool first_number_done = false;
  bool sgr = false;            // the CSI began with "<"
  bool release_taken = false;  // a mouse press has had its chance of a release
  bool mouse_press = false;
  int paste_matched = 0;  // bytes of ESC [ 2 0 1 ~ seen in a row
};

enum class KeyProgress : std::uint8_t { MORE, DONE };

// Takes the next byte of a key. After DONE, `decoder.key` is the key.
KeyProgress FeedKey(KeyDecoder& decoder, std::uint8_t byte);

}  // namespace report
