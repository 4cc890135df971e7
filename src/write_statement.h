// Write statements: the report's output is a series of statements, each a few
// items assembled into one buffer and handed to the console in one piece,
// then checked.
//
//   if (RunStop stop = WriteStatement(console, sites::TITLE, TITLE, LINE_END))
//     return stop;
//
// Every item type knows the most bytes it can give, so a statement that could
// outgrow what the console takes in one piece does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cp866.h"
#include "number_format.h"
#include "platform/console.h"
#include "run_stop.h"
#include "short_text.h"

namespace report {

struct StatementBuffer {
  std::uint8_t bytes[MAX_STATEMENT_BYTES]{};
  std::size_t length = 0;
  std::span<const std::uint8_t> view() const { return {bytes, length}; }
};

// Items besides texts.
struct Byte {
  std::uint8_t value;
};
struct Mark {
  std::int16_t value;
};
// An average as its sum of marks over their count.
struct Average {
  std::int32_t sum;
  std::int32_t count;
};
struct LineEndItem {};
inline constexpr LineEndItem LINE_END{};

// The most bytes each kind of item gives.
template <typename Item>
struct MaxItemBytes;
template <std::size_t N>
struct MaxItemBytes<Cp866Text<N>> {
  static constexpr std::size_t value = N;
};
template <std::size_t N>
struct MaxItemBytes<ShortText<N>> {
  static constexpr std::size_t value = N;
};
template <>
struct MaxItemBytes<Byte> {
  static constexpr std::size_t value = 1;
};
template <>
struct MaxItemBytes<Mark> {
  static constexpr std::size_t value = MARK_TEXT_CAPACITY;
};
template <>
struct MaxItemBytes<Average> {
  static constexpr std::size_t value = AVERAGE_TEXT_CAPACITY;
};
template <>
struct MaxItemBytes<LineEndItem> {
  static constexpr std::size_t value = 2;
};

void Put(StatementBuffer& statement, std::span<const std::uint8_t> bytes);
void Put(StatementBuffer& statement, Byte byte);
void Put(StatementBuffer& statement, Mark mark);
void Put(StatementBuffer& statement, Average average);
void Put(StatementBuffer& statement, LineEndItem /*line_end*/);

template <std::size_t N>
void Put(StatementBuffer& statement, const Cp866Text<N>& text) {
  Put(statement, text.view());
}

template <std::size_t N>
void Put(StatementBuffer& statement, const ShortText<N>& text) {
  Put(statement, text.view());
}

// Assembles the items and writes them as one statement.
template <typename... Items>
IoOutcome WriteItems(Console& console, const Items&... items) {
  static_assert((MaxItemBytes<Items>::value + ...) <= MAX_STATEMENT_BYTES,
                "a statement of these items can outgrow what the console takes");
  StatementBuffer statement;
  (Put(statement, items), ...);
  return console.Write(statement.view());
}

// Writes the items as one statement and checks the result.
template <typename... Items>
RunStop WriteStatement(Console& console, CheckSite site, const Items&... items) {
  return CheckIo(WriteItems(console, items...), site);
}

}  // namespace report
