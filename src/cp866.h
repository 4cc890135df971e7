// Code page 866: the one character set of the program. The report's texts and
// every field read from input.txt stay code page 866 bytes inside the program;
// only the console turns them into glyphs, through CP866_GLYPHS.
//
// Texts are written in the source as readable UTF-8 literals with the _cp866
// suffix, and become code page 866 bytes at compile time:
//
//   constexpr auto TITLE = "PRUX Lab №4 var 6"_cp866;   // 17 bytes, № is 0xFC
//
// A character with no code page 866 byte is a compile error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/cp866_glyphs.h"
#include "platform/utf8.h"

namespace report {

namespace cp866_detail {

// Not constexpr: reaching it while a literal is converted stops the build,
// and the message names the fault.
void LiteralFault(const char* reason);

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  // Implicit, so that "..."_cp866 binds here.
  // cppcheck-suppress noExplicitConstructor
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  static constexpr std::size_t size = N - 1;  // without the terminating NUL
};

constexpr std::size_t SequenceLength(unsigned char lead) {
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) LiteralFault("malformed UTF-8 in a _cp866 literal");
  return length;
}

template <std::size_t N>
constexpr std::size_t CountCharacters(const Utf8Literal<N>& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < Utf8Literal<N>::size;
       i += SequenceLength(static_cast<unsigned char>(text.chars[i]))) {
    ++count;
  }
  return count;
}

// ASCII stands for itself (controls such as CR and LF included); everything
// else must be one of the upper 128 glyphs.
constexpr std::uint8_t Cp866Byte(char32_t character) {
  const int byte = Cp866ByteOf(character);
  if (byte < 0) LiteralFault("character has no code page 866 byte");
  return static_cast<std::uint8_t>(byte);
}

}  // namespace cp866_detail

// A fixed text of code page 866 bytes, as made by the _cp866 suffix.
template <std::size_t N>
struct Cp866Text {
  std::uint8_t bytes[N]{};
  static constexpr std::size_t size = N;
  constexpr std::span<const std::uint8_t> view() const { return {bytes, N}; }
};

template <cp866_detail::Utf8Literal TEXT>
consteval auto operator""_cp866() {
  using cp866_detail::SequenceLength;
  Cp866Text<cp866_detail::CountCharacters(TEXT)> result;
  std::size_t out = 0;
  for (std::size_t i = 0; i < TEXT.size;) {
    const auto lead = static_cast<unsigned char>(TEXT.chars[i]);
    const std::size_t length = SequenceLength(lead);
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      character =
          (character << 6) | (static_cast<unsigned char>(TEXT.chars[i + k]) & 0x3F);
    }
    result.bytes[out++] = cp866_detail::Cp866Byte(character);
    i += length;
  }
  return result;
}

}  // namespace report
