// ShortText: a byte string with a length and a fixed capacity, the form of
// every text field of a student record. No heap, no terminating NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace report {

template <std::size_t CAPACITY>
struct ShortText {
  static_assert(CAPACITY >= 1 && CAPACITY <= 255);
  static constexpr std::size_t capacity = CAPACITY;

  std::uint8_t length = 0;
  std::uint8_t bytes[CAPACITY]{};

  std::span<const std::uint8_t> view() const { return {bytes, length}; }
};

}  // namespace report
