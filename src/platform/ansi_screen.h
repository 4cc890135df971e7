// What the terminal console sends for the bytes of a write statement: each
// byte as its code page 866 glyph in UTF-8, CR, LF, BS and BEL as controls,
// and the text screen's immediate wrap, which terminals do not have.
//
// A terminal defers the wrap: after a glyph in the last column the cursor
// waits there until the next glyph, and a CR cancels the wait. The text
// screen moves on at once, so right after a glyph in the last column this
// sends CR LF itself and the terminal never sits in its pending-wrap state.
// That needs the column, which the cursor of screen_cursor.h tracks from the
// cleared screen on; the terminal scrolls by itself at its bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console.h"
#include "screen_cursor.h"

namespace report {

// The most bytes one input byte can become: a 3-byte glyph, then CR LF.
inline constexpr std::size_t MAX_TERMINAL_BYTES_PER_BYTE = 5;

// Cursor home, then the whole screen erased (ESC [ H ESC [ 2 J): the
// terminal's cleared text screen.
inline constexpr std::uint8_t CLEAR_SCREEN[] = {0x1B, '[', 'H', 0x1B, '[', '2', 'J'};

// Writes the terminal bytes for `bytes` to `out`, which must have room for
// MAX_TERMINAL_BYTES_PER_BYTE per byte, and returns how many it wrote.
std::size_t TranslateForTerminal(ScreenCursor& screen,
                                 std::span<const std::uint8_t> bytes,
                                 std::span<std::uint8_t> out);

// The terminal bytes for a span of any length, a statement's worth at a
// time, each piece given to `send` (which returns false to stop there).
template <typename Send>
void SendForTerminal(ScreenCursor& screen, std::span<const std::uint8_t> bytes,
                     Send send) {
  constexpr std::size_t PIECE = MAX_STATEMENT_BYTES;
  while (!bytes.empty()) {
    const std::span<const std::uint8_t> piece =
        bytes.first(bytes.size() < PIECE ? bytes.size() : PIECE);
    std::uint8_t out[PIECE * MAX_TERMINAL_BYTES_PER_BYTE];
    if (!send(
            std::span<const std::uint8_t>(out, TranslateForTerminal(screen, piece, out))))
      return;
    bytes = bytes.subspan(piece.size());
  }
}

}  // namespace report
