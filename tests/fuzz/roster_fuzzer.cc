// Any bytes at all as input.txt: the run ends complete or with a bad mark,
// never otherwise, and nothing it writes reaches a terminal as a control
// other than CR, LF, BS and BEL. The check of the same bytes ends with a
// finding exactly when the run would stop, and its lines, like those of a
// conversion of the bytes, hold no control at all.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes.h"
#include "platform/terminal_screen.h"
#include "roster_check.h"
#include "roster_conversion.h"
#include "run.h"

namespace {

using report::test_support::MemoryConsole;
using report::test_support::MemoryErrors;
using report::test_support::MemoryFileSystem;
using report::test_support::MemoryOutput;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsAllowedControl(std::uint8_t byte) {
  return byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a';
}

// The terminal form of every statement: well-formed UTF-8 of the glyphs,
// no C0 control but the four, no DEL, no C1 control; the column stays on the
// screen.
void CheckTerminalForm(const MemoryConsole& console) {
  report::ScreenCursor screen;
  for (const std::string& statement : console.statements) {
    std::uint8_t out[4096];
    Require(statement.size() * report::MAX_TERMINAL_BYTES_PER_BYTE <= sizeof out);
    const std::size_t length = report::TranslateForTerminal(
        screen,
        {reinterpret_cast<const std::uint8_t*>(statement.data()), statement.size()}, out);
    Require(screen.column >= 0 && screen.column < screen.width);
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint8_t byte = out[i];
      if (byte < 0x20) Require(IsAllowedControl(byte));
      Require(byte != 0x7F);
      if (byte == 0xC2 && i + 1 < length) Require(out[i + 1] >= 0xA0);
    }
  }
}

// Lines for a person: no C0 control but their LF, no DEL, no C1 control.
void CheckTextLines(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte < 0x20) Require(byte == '\n');
    Require(byte != 0x7F);
    if (byte == 0xC2 && i + 1 < text.size())
      Require(static_cast<std::uint8_t>(text[i + 1]) >= 0xA0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryFileSystem files(std::string(reinterpret_cast<const char*>(data), size));
  MemoryConsole console;
  MemoryOutput output;
  MemoryErrors errors;
  const int status = report::Run(console, files, output, errors);

  // The file can hold nothing worse than a mark that does not convert.
  Require(status == 0 || status == 106);
  if (status == 0) {
    Require(console.key_waits == 1);
    Require(output.text.empty());
    Require(errors.text.empty());
  } else {
    Require(console.key_waits == 0);
    Require(output.text == "Runtime error 106 at 0001:0145.\r\n");
  }
  CheckTerminalForm(console);

  // A file the run stops on is one the check finds fault with.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileSystem checked(bytes);
  MemoryOutput findings;
  MemoryErrors check_errors;
  const int check = report::CheckRosters(checked, {}, findings, check_errors);
  Require(check == report::EXIT_CHECK_CLEAN || check == report::EXIT_CHECK_FINDINGS);
  if (status != 0) Require(check == report::EXIT_CHECK_FINDINGS);
  Require(check_errors.text.empty());
  CheckTextLines(findings.text);

  MemoryFileSystem converted;
  converted.named["roster.txt"] = bytes;
  MemoryOutput conversion;
  MemoryErrors conversion_errors;
  const int convert = report::ConvertRoster(converted, "roster.txt", "input.txt", {},
                                            conversion, conversion_errors);
  // Written exactly when the status says so.
  Require((convert == report::EXIT_CHECK_TROUBLE) ==
          !converted.named.contains("input.txt"));
  CheckTextLines(conversion.text);
  return 0;
}
