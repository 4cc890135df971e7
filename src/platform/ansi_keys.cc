/*
 * Reads one key as a state machine: a call takes one byte, moves the decoder on and answers MORE,
 * or DONE once the key is whole. The byte after ESC picks the family of sequence, and with it the
 * state that reads the rest. The states share the decoder's counters, each set before the state
 * that uses it is entered. DONE does not reset the state, so the next key needs a fresh decoder.
 */
#include "ansi_keys.h"

#include "screen_controls.h"
#include "utf8.h"

namespace report {
namespace {

using State = KeyDecoder::State;

using screen_controls::BEL;
constexpr std::uint8_t PASTE_END[] = {ESC, '[', '2', '0', '1', '~'};
constexpr int PASTE_BEGIN_NUMBER = 200;
// Button numbers of 64 and above are the wheel, which has no release.
constexpr int WHEEL_BUTTONS = 64;
constexpr int X10_OFFSET = 32;

bool IsParameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsUtf8Lead(std::uint8_t byte) {
  return byte >= 0xC2 && Utf8SequenceLength(byte) > 1;
}
int Utf8Continuations(std::uint8_t lead) {
  return static_cast<int>(Utf8SequenceLength(lead)) - 1;
}

KeyProgress Next(KeyDecoder& decoder, State state) {
  decoder.state = state;
  return KeyProgress::MORE;
}

// A complete mouse report: a press waits for its release, once.
KeyProgress AfterMouseReport(KeyDecoder& decoder, bool press) {
  // `release_taken` outlasts the report that set it, so a second press right after the first ends
  // the key instead of waiting for yet another report.
  if (press && !decoder.release_taken) {
    decoder.release_taken = true;
    return Next(decoder, State::AFTER_MOUSE_PRESS);
  }
  return KeyProgress::DONE;
}

KeyProgress AfterEscape(KeyDecoder& decoder, std::uint8_t byte) {
  // A lone ESC never gets here and keeps its own code as the key; any byte after it makes the key
  // 0.
  decoder.key = 0;
  switch (byte) {
    case '[':
      decoder.number = 0;
      decoder.first_number_done = false;
      decoder.sgr = false;
      return Next(decoder, State::CSI_FIRST);
    case 'O':
      return Next(decoder, State::SS3);
    case ESC:  // Alt with a key that sends a sequence of its own
      return Next(decoder, State::ESCAPE);
    case 'P':
    case ']':
    case 'X':
    case '^':
    case '_':
      return Next(decoder, State::CONTROL_STRING);
    default:
      break;
  }
  if (IsIntermediate(byte)) return Next(decoder, State::ESCAPE_INTERMEDIATE);
  if (IsUtf8Lead(byte)) {  // Alt with a letter typed as UTF-8
    decoder.remaining = Utf8Continuations(byte);
    return Next(decoder, State::UTF8);
  }
  return KeyProgress::DONE;
}

KeyProgress InCsi(KeyDecoder& decoder, std::uint8_t byte) {
  if (IsParameter(byte)) {
    if (byte >= '0' && byte <= '9') {
      // Only the first parameter is kept: ESC [ 1 ; 5 C leaves 1. The bound holds the number to
      // 99999 at most, so endless digits cannot overflow the int.
      if (!decoder.first_number_done && decoder.number < 10000) {
        decoder.number = decoder.number * 10 + (byte - '0');
      }
    } else {
      decoder.first_number_done = true;
    }
    return KeyProgress::MORE;
  }
  if (IsIntermediate(byte)) {
    decoder.first_number_done = true;
    return KeyProgress::MORE;
  }
  if (!IsFinal(byte)) return KeyProgress::DONE;  // no CSI after all; it ends here
  if (byte == '~' && !decoder.sgr && decoder.number == PASTE_BEGIN_NUMBER) {
    decoder.paste_matched = 0;
    return Next(decoder, State::PASTE);
  }
  // An SGR release ends in "m" and is done below; "M" with button 64, the wheel, waits for nothing
  // either.
  if (decoder.sgr && byte == 'M') {
    return AfterMouseReport(decoder, decoder.number < WHEEL_BUTTONS);
  }
  return KeyProgress::DONE;
}

}  // namespace

// One state a case, each a few lines: the table of the keys' sequences.
// NOLINTNEXTLINE(readability-function-cognitive-complexity,readability-function-size)
KeyProgress FeedKey(KeyDecoder& decoder, std::uint8_t byte) {
  switch (decoder.state) {
    case State::START:
      decoder.key = byte;
      if (byte == ESC) return Next(decoder, State::ESCAPE);
      if (IsUtf8Lead(byte)) {
        decoder.remaining = Utf8Continuations(byte);
        return Next(decoder, State::UTF8);
      }
      return KeyProgress::DONE;

    case State::ESCAPE:
      return AfterEscape(decoder, byte);

    case State::CSI_FIRST:
      if (byte == '[') return Next(decoder, State::LINUX_FUNCTION_KEY);
      if (byte == 'M') {
        decoder.remaining = 3;
        return Next(decoder, State::X10_MOUSE);
      }
      // Set before the byte is looked at: InCsi leaves the state alone on MORE, and this byte may
      // already be a parameter or the final.
      decoder.state = State::CSI;
      if (byte == '<') {
        decoder.sgr = true;
        return KeyProgress::MORE;
      }
      return InCsi(decoder, byte);

    case State::CSI:
      return InCsi(decoder, byte);

    case State::LINUX_FUNCTION_KEY:
      return KeyProgress::DONE;

    case State::X10_MOUSE:
      // The button byte comes first, then the column and the line.
      if (decoder.remaining == 3) {
        // Byte 32 is button 0, a press; 35 has 3 in its low two bits, a release; 96 gives 64, the
        // wheel.
        const int button = byte - X10_OFFSET;
        decoder.mouse_press = (button & 3) != 3 && button < WHEEL_BUTTONS;
      }
      if (--decoder.remaining > 0) return KeyProgress::MORE;
      return AfterMouseReport(decoder, decoder.mouse_press);

    case State::AFTER_MOUSE_PRESS:
      // The release is a report of its own; anything else ends the key here.
      if (byte == ESC) return Next(decoder, State::ESCAPE);
      return KeyProgress::DONE;

    case State::SS3:
      if (IsParameter(byte)) return KeyProgress::MORE;
      return KeyProgress::DONE;

    case State::ESCAPE_INTERMEDIATE:
      if (IsIntermediate(byte)) return KeyProgress::MORE;
      return KeyProgress::DONE;

    case State::CONTROL_STRING:
      if (byte == BEL) return KeyProgress::DONE;
      if (byte == ESC) return Next(decoder, State::CONTROL_STRING_ESCAPE);
      return KeyProgress::MORE;

    case State::CONTROL_STRING_ESCAPE:
      if (byte == '\\') return KeyProgress::DONE;
      // A second ESC may itself begin the closing ESC \, so the wait for the backslash goes on.
      if (byte == ESC) return KeyProgress::MORE;
      return Next(decoder, State::CONTROL_STRING);

    case State::PASTE:
      if (byte == PASTE_END[decoder.paste_matched]) {
        if (++decoder.paste_matched == sizeof PASTE_END) return KeyProgress::DONE;
      } else {
        // ESC stands only at the start of the end mark, so after a mismatch nothing else can begin
        // a new match: in ESC [ ESC [ 2 0 1 ~ the second ESC counts as 1.
        decoder.paste_matched = byte == ESC ? 1 : 0;
      }
      return KeyProgress::MORE;

    case State::UTF8:
      // A byte that cannot continue the character ends the key and is taken with it.
      if (byte < 0x80 || byte > 0xBF) return KeyProgress::DONE;
      return --decoder.remaining > 0 ? KeyProgress::MORE : KeyProgress::DONE;
  }
  return KeyProgress::DONE;
}

}  // namespace report
