#include "write_statement.h"

#include <cstring>

#include "platform/screen_controls.h"

namespace report {

// WriteStatement has checked that its items fit. One copy, not a loop of
// byte stores: a byte store may be the length itself to the compiler, which
// would then load and store the length for every byte.
void Put(StatementBuffer& statement, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::memcpy(statement.bytes + statement.length, bytes.data(), bytes.size());
  statement.length += bytes.size();
}

void Put(StatementBuffer& statement, Byte byte) {
  statement.bytes[statement.length++] = byte.value;
}

namespace {

void PutChars(StatementBuffer& statement, const char* chars, std::size_t length) {
  Put(statement, {reinterpret_cast<const std::uint8_t*>(chars), length});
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
