// LineText: one line of UTF-8 text for a person, in a buffer of its own, for
// the plain words on a failure and the findings of the roster check. What
// does not fit is cut.
//
// Nothing written into it can reach a terminal as a control: bytes from a
// roster go in as their code page 866 glyphs, controls as \xNN, and words
// from the command line with their controls as "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "read_place.h"

namespace report {

struct LineText {
  char text[512]{};
  std::size_t length = 0;

  void Append(std::span<const char> bytes) {
    for (const char byte : bytes) {
      if (length == sizeof text) return;
      text[length++] = byte;
    }
  }
  template <std::size_t N>
  void Append(const char (&literal)[N]) {
    Append(std::span<const char>(literal, N - 1));
  }
  void Append(std::string_view words) { Append(std::span<const char>(words)); }
  void AppendNumber(unsigned value);
  // `value` in uppercase hexadecimal, in `digits` digits at least.
  void AppendHex(std::uint32_t value, int digits);
  void AppendSigned(int value);
  // Code page 866 bytes from a file: each as its glyph, a control as \xNN.
  void AppendFound(std::span<const std::uint8_t> bytes);
  // Code page 866 bytes in double quotes, as AppendFound gives them.
  void AppendQuoted(std::span<const std::uint8_t> bytes);
  // A word from the command line, at most 128 bytes of it, its controls
  // (C0, DEL and C1 in UTF-8) as "?".
  void AppendArgument(std::string_view word);
  // "NAME:LINE:COLUMN".
  void AppendPlace(std::string_view name, FilePlace place);

  std::span<const char> view() const { return {text, length}; }
};

}  // namespace report
