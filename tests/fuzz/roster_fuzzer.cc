// Any bytes at all as input.txt: the run ends complete or with a bad mark,
// never otherwise, and nothing it writes reaches a terminal as a control
// other than CR, LF, BS and BEL. The check of the same bytes ends with a
// finding exactly when the run would stop, and its lines, like those of a
// conversion of the bytes, hold no control at all. The reader watched
// reads what it reads unwatched, and stops at the same place.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes.h"
#include "platform/ansi_screen.h"
#include "roster_check.h"
#include "roster_conversion.h"
#include "roster_file.h"
#include "roster_reader.h"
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

// Sees every byte and tells nothing, so that the reader takes its watched
// way.
class QuietWatch final : public report::RosterObserver {
 public:
  void PartBegins(std::size_t /*record*/, report::RecordPart /*part*/,
                  std::size_t /*mark*/, report::FilePlace /*place*/) override {}
  void Consumed(std::uint8_t /*byte*/, report::ByteUse /*use*/,
                report::FilePlace /*place*/) override {}
  void Unread(std::span<const std::uint8_t> /*bytes*/,
              report::FilePlace /*place*/) override {}
};

bool SamePlace(report::FilePlace a, report::FilePlace b) {
  return a.line == b.line && a.column == b.column;
}

void CheckWatchedReadsTheSame(std::span<const std::uint8_t> bytes) {
  report::Roster unwatched;
  report::MemorySource plain(bytes, {});
  const report::RunStop stop = report::LoadRoster(plain, unwatched);
  report::Roster watched;
  report::MemorySource seen(bytes, {});
  QuietWatch watch;
  const report::RunStop seen_stop = report::LoadRoster(seen, watched, &watch);
  Require(static_cast<bool>(stop) == static_cast<bool>(seen_stop));
  Require(SamePlace(stop.place, seen_stop.place) && stop.record == seen_stop.record &&
          stop.mark == seen_stop.mark);
  for (std::size_t k = 0; k < report::ROSTER_SIZE; ++k) {
    const report::StudentRecord& a = unwatched.slots[k];
    const report::StudentRecord& b = watched.slots[k];
    Require(std::ranges::equal(a.full_name.view(), b.full_name.view()) &&
            std::ranges::equal(a.birth_date.view(), b.birth_date.view()) &&
            std::ranges::equal(a.entry_points.view(), b.entry_points.view()) &&
            std::ranges::equal(a.marks, b.marks));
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
  CheckWatchedReadsTheSame({data, size});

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
