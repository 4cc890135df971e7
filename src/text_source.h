// TextSource: input.txt read through a 128-byte read-ahead buffer, and the
// positional read operations that split it into fields. It keeps the place
// of the next byte, and can tell an observer what became of every byte it
// consumes, so that a check sees the file exactly as the run reads it.
//
// CR ends a line, and an LF right after it belongs to the line end; Ctrl-Z is
// an end-of-data mark. A place counts lines as the run does: a CR alone
// ends one, and so does an LF alone, which ends one for an editor. Once something is
// pending (an I/O status, or a break that interrupted a block read) every operation does
// nothing and returns an empty text, 0x1A or 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file.h"
#include "platform/screen_controls.h"
#include "read_place.h"
#include "short_text.h"

namespace report {

inline constexpr std::size_t BLOCK_SIZE = 128;
using screen_controls::CR;
using screen_controls::LF;
inline constexpr std::uint8_t CTRL_Z = 0x1A;
inline constexpr std::uint8_t BLANK = 0x20;

// What a consumed byte was taken for.
enum class ByteUse : std::uint8_t {
  TAKEN,     // into the field, the one-byte field or the number being read
  PASSED,    // a blank, line end or control skipped before a number
  SKIPPED,   // the rest of a line, after its last field
  LINE_END,  // the CR, and the LF right after it, that end a line
};

class ByteObserver {
 public:
  // `place` is where the byte stood.
  virtual void Consumed(std::uint8_t byte, ByteUse use, FilePlace place) = 0;

 protected:
  ~ByteObserver() = default;
};

struct TextSource {
  ByteSource* file = nullptr;
  std::uint8_t buffer[BLOCK_SIZE]{};
  std::size_t position = 0;
  std::size_t end = 0;
  IoOutcome pending;  // what the next check finds
  FilePlace place;    // of the next byte
  // The last byte consumed was a CR: the line ends there unless an LF is
  // next, as it ends for the run.
  bool after_cr = false;
  NumberFound number;  // the last number token, as found
  ByteObserver* observer = nullptr;
};

// Copies bytes until `capacity` are copied or a CR, a Ctrl-Z or the end of
// data is next; the CR or Ctrl-Z is left in place. Returns the count.
std::size_t ReadFieldBytes(TextSource& source, std::uint8_t* out, std::size_t capacity);

template <std::size_t N>
ShortText<N> ReadField(TextSource& source) {
  ShortText<N> text;
  text.length = static_cast<std::uint8_t>(ReadFieldBytes(source, text.bytes, N));
  return text;
}

// The next byte, whatever it is; 0x1A at the end of data.
std::uint8_t ReadChar(TextSource& source);

// A signed 32-bit number, decimal or "$" hexadecimal, after any bytes up to
// 0x20 (line ends included). 0 at a Ctrl-Z or the end of data; 0 and the
// pending status INVALID_NUMBER for a token that does not convert.
std::int32_t ReadInteger(TextSource& source);

// Consumes up to and including the next CR, and an LF right after it; stops
// before a Ctrl-Z and at the end of data.
void SkipLine(TextSource& source);

// The bytes already read ahead that no read has consumed, reading one block
// when none are: what follows the last field read, for a look without
// consuming it. Empty at the end of data or once something is pending.
std::span<const std::uint8_t> BytesAhead(TextSource& source);

}  // namespace report
