// Write statements: the report's output is a series of statements, each a few
// items assembled into one buffer and handed to the console in one piece,
// then checked.
//
//   if (RunStop stop = WriteStatement(console, sites::TITLE, TITLE, LINE_END))
//     return stop;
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

// The longest statement of the report is one 78-byte table line and its line
// end; an average can add up to AVERAGE_TEXT_CAPACITY.
inline constexpr std::size_t STATEMENT_CAPACITY = 512;

struct StatementBuffer {
  std::uint8_t bytes[STATEMENT_CAPACITY]{};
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
struct Average {
  double value;
};
struct LineEndItem {};
inline constexpr LineEndItem LINE_END{};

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

// Assembles the items, writes them as one statement and checks the result.
template <typename... Items>
RunStop WriteStatement(Console& console, CheckSite site, const Items&... items) {
  StatementBuffer statement;
  (Put(statement, items), ...);
  return CheckIo(console.Write(statement.view()), site);
}

}  // namespace report
