#include "run_stop.h"

namespace report {

namespace {

void Append(RunErrorLine& line, const char* text) {
  while (*text != '\0') line.text[line.length++] = static_cast<std::uint8_t>(*text++);
}

void AppendHex4(RunErrorLine& line, std::uint16_t value) {
  constexpr char DIGITS[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) {
    line.text[line.length++] = static_cast<std::uint8_t>(DIGITS[(value >> shift) & 0xF]);
  }
}

}  // namespace

RunErrorLine FormatRunErrorLine(IoStatus code, CheckSite site) {
  RunErrorLine line;
  Append(line, "Runtime error ");
  std::uint8_t digits[5];
  int count = 0;
  do {
    digits[count++] = static_cast<std::uint8_t>('0' + code % 10);
    code = static_cast<std::uint16_t>(code / 10);
  } while (code != 0);
  for (int pad = count; pad < 3; ++pad) line.text[line.length++] = '0';
  while (count > 0) line.text[line.length++] = digits[--count];
  Append(line, " at ");
  AppendHex4(line, site.segment);
  line.text[line.length++] = ':';
  AppendHex4(line, site.offset);
  Append(line, ".\r\n");
  return line;
}

}  // namespace report
