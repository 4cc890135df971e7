// What a UTF-8 byte says of the sequence it stands in, for the readers of
// UTF-8: the conversion from it, the literals of the report's own texts and
// the terminal's keys.
#pragma once

#include <cstddef>
#include <cstdint>

namespace report {

// How many bytes the UTF-8 sequence that `lead` begins takes, as its high
// bits say: 1 to 4, or 0 for a byte that begins none (a continuation byte,
// F5 to FF). C0 and C1 begin only overlong forms, which are no characters.
constexpr std::size_t Utf8SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead <= 0xF4 ? 4 : 0;
}

}  // namespace report
