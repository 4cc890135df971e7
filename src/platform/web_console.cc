#include "web_console.h"

#include "ansi_keys.h"
#include "web_page.h"

namespace report {
namespace {

// The most bytes of one key press looked at: a key's longest sequence fits
// many times over, and the rest of a paste does not matter.
constexpr std::size_t KEY_PRESS_BYTES = 64;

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

}  // namespace report
