#include "web_console.h"

#include "ansi_keys.h"
#include "cp866_glyphs.h"
#include "web_page.h"

namespace report {
namespace {

// The most bytes of one key press looked at: a key's longest sequence fits
// many times over, and the rest of a paste does not matter.
constexpr std::size_t KEY_PRESS_BYTES = 64;

// The longest name, each byte's glyph in UTF-8.
constexpr std::size_t NAME_BYTES = 255 * MAX_GLYPH_UTF8_BYTES;

}  // namespace

void WebConsole::ClearScreen() {
  // The column is tracked from the cleared screen on.
  screen_ = ScreenCursor{};
  web_page_show(CLEAR_SCREEN, sizeof CLEAR_SCREEN);
}

void WebConsole::Show(std::span<const std::uint8_t> bytes) {
  SendForTerminal(screen_, bytes, [](std::span<const std::uint8_t> out) {
    web_page_show(out.data(), out.size());
    return true;
  });
}

IoOutcome WebConsole::Write(std::span<const std::uint8_t> statement) {
  // The page's terminal takes every byte it is given.
  Show(statement);
  return {};
}

IoOutcome WebConsole::WaitKey(std::uint8_t& key) {
  std::uint8_t press[KEY_PRESS_BYTES];
  const std::size_t count = web_page_wait_key(press, sizeof press);
  KeyDecoder decoder;
  for (std::size_t i = 0; i < count; ++i) {
    if (FeedKey(decoder, press[i]) == KeyProgress::DONE) break;
  }
  key = decoder.key;
  return {};
}

void WebConsole::DiscardTypedKeys() { web_page_discard_keys(); }

void WebConsole::KeepReportRow(const ReportRow& row) {
  // The name as its glyphs show it on the screen.
  std::uint8_t name[NAME_BYTES];
  std::size_t length = 0;
  for (const std::uint8_t byte : row.full_name) {
    if (length + MAX_GLYPH_UTF8_BYTES > sizeof name) break;
    length += GlyphUtf8(byte, name + length);
  }
  web_page_report_row(row.record, row.rank, reinterpret_cast<const char*>(name), length,
                      row.marks.data(), row.marks.size(), row.average.data(),
                      row.average.size());
}

void WebConsole::KeepReportStop(std::uint32_t status, std::span<const char> why) {
  web_page_report_stop(status, why.data(), why.size());
}

}  // namespace report
