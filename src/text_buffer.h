// TextBuffer: text built up in a fixed buffer of its own, words and decimal
// and hexadecimal numbers, for every line the program writes besides its
// tables: the run-time error line, the plain words on a failure, the
// findings of the roster check, a mark's text. What does not fit is cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace report {

template <std::size_t CAPACITY>
struct TextBuffer {
  static constexpr std::size_t capacity = CAPACITY;

  char text[CAPACITY]{};
  std::size_t length = 0;

  constexpr void Append(std::span<const char> chars) {
    for (const char c : chars) {
      if (length == CAPACITY) return;
      text[length++] = c;
    }
  }
  template <std::size_t N>
  constexpr void Append(const char (&literal)[N]) {
    Append(std::span<const char>(literal, N - 1));
  }
  constexpr void Append(std::string_view words) { Append(std::span<const char>(words)); }
  constexpr void Append(char c) { Append(std::span<const char>(&c, 1)); }

  // `value` in decimal, in `digits` digits at least (zeros before it).
  constexpr void AppendNumber(std::uint32_t value, int digits = 1) {
    char reversed[10]{};
    int count = 0;
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    for (int pad = count; pad < digits; ++pad) Append('0');
    while (count > 0) Append(reversed[--count]);
  }
  constexpr void AppendSigned(int value) {
    if (value < 0) Append('-');
    AppendNumber(value < 0 ? 0U - static_cast<unsigned>(value)
                           : static_cast<unsigned>(value));
  }
  // `value` in uppercase hexadecimal, in `digits` digits at least.
  constexpr void AppendHex(std::uint32_t value, int digits) {
    constexpr char HEX[] = "0123456789ABCDEF";
    while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
      Append(HEX[(value >> shift) & 0xF]);
    }
  }

  std::span<const char> view() const { return {text, length}; }
  // The text as the bytes of a write: ASCII, and code page 866's is ASCII.
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text), length};
  }
};

}  // namespace report
