#include "write_statement.h"

namespace report {

void Put(StatementBuffer& statement, std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    // WriteStatement has checked that its items fit.
    statement.bytes[statement.length++] = byte;
  }
}

void Put(StatementBuffer& statement, Byte byte) {
  Put(statement, std::span<const std::uint8_t>(&byte.value, 1));
}

namespace {

void PutChars(StatementBuffer& statement, const char* chars, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    Put(statement, Byte{static_cast<std::uint8_t>(chars[i])});
  }
}

}  // namespace

void Put(StatementBuffer& statement, Mark mark) {
  const MarkText text = FormatMark(mark.value);
  Put(statement, text.bytes());
}

void Put(StatementBuffer& statement, Average average) {
  char text[AVERAGE_TEXT_CAPACITY];
  PutChars(statement, text, FormatAverage(average.sum, average.count, text));
}

void Put(StatementBuffer& statement, LineEndItem /*line_end*/) {
  Put(statement, Byte{screen_controls::CR});
  Put(statement, Byte{screen_controls::LF});
}

}  // namespace report
