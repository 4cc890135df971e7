#include "text_source.h"

#include <cstring>
#include <optional>

namespace report {
namespace {

constexpr int END_OF_DATA = -1;

bool Stopped(const TextSource& source) { return !source.pending.ok(); }

// After a CR: the byte that follows it is known, and a CR that no LF
// follows ended its line, so the place moves to the next one.
[[gnu::noinline]] void AfterCr(TextSource& source, std::uint8_t next) {
  source.after_cr = false;
  if (next == LF) return;
  ++source.place.line;
  source.place.column = 1;
}

// Reads the next block when the buffer is used up. A failed or interrupted
// read counts as the end of data.
[[gnu::noinline]] bool Refill(TextSource& source) {
  if (Stopped(source) || source.file == nullptr) return false;
  std::size_t count = 0;
  source.pending = source.file->ReadBlock(source.buffer, count);
  source.position = 0;
  source.end = 0;
  if (!source.pending.ok() || count == 0) return false;
  source.end = count < BLOCK_SIZE ? count : BLOCK_SIZE;
  return true;
}

// The next byte without consuming it. Always inlined: the loops that skip
// a line or blanks take it a byte at a time, and a call for each byte
// costs the skip of a large file most of its time.
[[gnu::always_inline]] inline int Peek(TextSource& source) {
  if (source.position == source.end && !Refill(source)) {
    // A CR at the very end ended its line all the same.
    if (source.after_cr) AfterCr(source, CTRL_Z);
    return END_OF_DATA;
  }
  const std::uint8_t next = source.buffer[source.position];
  if (source.after_cr) [[unlikely]]
    AfterCr(source, next);
  return next;
}

void Consume(TextSource& source, ByteUse use = ByteUse::TAKEN) {
  const std::uint8_t byte = source.buffer[source.position++];
  if (source.observer != nullptr) source.observer->Consumed(byte, use, source.place);
  if (byte == LF) {
    ++source.place.line;
    source.place.column = 1;
  } else {
    ++source.place.column;
  }
  if (byte == CR) source.after_cr = true;
}

bool IsDecimalDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

int HexDigitValue(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  return -1;
}

// The whole token must be: an optional sign, then decimal digits that fit in
// a signed 32-bit number, or "$" and hexadecimal digits that fit in 32 bits.
std::optional<std::int32_t> ConvertToken(const std::uint8_t* token, std::size_t length) {
  std::size_t i = 0;
  bool negative = false;
  if (i < length && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i < length && token[i] == '$') {
    ++i;
    if (i == length) return std::nullopt;
    std::uint32_t bits = 0;
    for (; i < length; ++i) {
      const int digit = HexDigitValue(token[i]);
      if (digit < 0 || bits > 0x0FFFFFFFU) return std::nullopt;
      bits = (bits << 4) | static_cast<std::uint32_t>(digit);
    }
    // The bit pattern is the number; a "-" negates it, modulo 2^32.
    if (negative) bits = 0U - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (i == length) return std::nullopt;
  const std::uint32_t limit = negative ? 0x80000000U : 0x7FFFFFFFU;
  std::uint32_t magnitude = 0;
  for (; i < length; ++i) {
    if (!IsDecimalDigit(token[i])) return std::nullopt;
    const auto digit = static_cast<std::uint32_t>(token[i] - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  return static_cast<std::int32_t>(negative ? 0U - magnitude : magnitude);
}

}  // namespace

std::size_t ReadFieldBytes(TextSource& source, std::uint8_t* out, std::size_t capacity) {
  if (Stopped(source)) return 0;
  std::size_t count = 0;
  while (count < capacity) {
    const int next = Peek(source);
    if (next == END_OF_DATA || next == CR || next == CTRL_Z) break;
    if (source.observer != nullptr) {
      out[count++] = static_cast<std::uint8_t>(next);
      Consume(source);
      continue;
    }
    // Unwatched, the bytes in the buffer go in one pass, the place kept in
    // locals: a byte stored to `out` might be any field of the source to
    // the compiler, which would then load and store them for each byte.
    const std::uint8_t* const from = source.buffer + source.position;
    const std::size_t room = capacity - count;
    const std::size_t here = source.end - source.position;
    const std::size_t most = room < here ? room : here;
    // Only a byte up to Ctrl-Z can end the field or a line; the column is
    // counted from the last LF once the run of bytes is known.
    FilePlace place = source.place;
    std::size_t taken = 0;
    std::size_t line_start = 0;
    for (; taken < most; ++taken) {
      const std::uint8_t byte = from[taken];
      if (byte > CTRL_Z) continue;
      if (byte == CR || byte == CTRL_Z) break;
      if (byte == LF) {
        ++place.line;
        place.column = 1;
        line_start = taken + 1;
      }
    }
    place.column += static_cast<std::uint32_t>(taken - line_start);
    std::memcpy(out + count, from, taken);
    count += taken;
    source.position += taken;
    source.place = place;
  }
  return count;
}

std::uint8_t ReadChar(TextSource& source) {
  if (Stopped(source)) return CTRL_Z;
  const int next = Peek(source);
  if (next == END_OF_DATA) return CTRL_Z;
  Consume(source);
  return static_cast<std::uint8_t>(next);
}

std::int32_t ReadInteger(TextSource& source) {
  if (Stopped(source)) return 0;
  int next = Peek(source);
  while (next != END_OF_DATA && next != CTRL_Z && next <= ' ') {
    Consume(source, ByteUse::PASSED);
    next = Peek(source);
  }
  NumberFound& token = source.number;
  token = {source.place, {}};
  if (next == END_OF_DATA || next == CTRL_Z) return 0;

  while (next > ' ') {
    token.text.bytes[token.text.length++] = static_cast<std::uint8_t>(next);
    Consume(source);
    if (token.text.length == MAX_NUMBER_TOKEN) break;  // the rest is the next token
    next = Peek(source);
  }
  // A read that fails in the middle leaves its own status, unless what was
  // collected does not convert: that is reported as the bad number it is.
  const std::optional<std::int32_t> value =
      ConvertToken(token.text.bytes, token.text.length);
  if (!value) {
    source.pending.status = io_status::INVALID_NUMBER;
    return 0;
  }
  return *value;
}

void SkipLine(TextSource& source) {
  if (Stopped(source)) return;
  int next = Peek(source);
  while (next != END_OF_DATA && next != CTRL_Z && next != CR) {
    Consume(source, ByteUse::SKIPPED);
    next = Peek(source);
  }
  if (next != CR) return;
  Consume(source, ByteUse::LINE_END);
  if (Peek(source) == LF) Consume(source, ByteUse::LINE_END);
}

std::span<const std::uint8_t> BytesAhead(TextSource& source) {
  if (Peek(source) == END_OF_DATA) return {};
  return {source.buffer + source.position, source.end - source.position};
}

}  // namespace report
