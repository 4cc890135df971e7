// LineText: one line of UTF-8 text for a person, in a buffer of its own, for
// the plain words on a failure and the findings of the roster check. What
// does not fit is cut.
//
// Nothing written into it can reach a terminal as a control: bytes from a
// roster go in as their code page 866 glyphs, controls as \xNN, and words
// from the command line with their controls as "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/text_line.h"
#include "read_place.h"
#include "text_buffer.h"

namespace report {

struct LineText : TextBuffer<MAX_TEXT_LINE_BYTES> {
  using TextBuffer::Append;

  // Code page 866 bytes from a file: each as its glyph, a control and the
  // no-break space as \xNN.
  void AppendFound(std::span<const std::uint8_t> bytes);
  // Code page 866 bytes in double quotes, as AppendFound gives them.
  void AppendQuoted(std::span<const std::uint8_t> bytes);
  // A word from the command line, at most 128 bytes of it, its controls
  // (C0, DEL and C1 in UTF-8) as "?".
  void AppendArgument(std::string_view word);
  // "NAME:LINE:COLUMN", or "NAME:LINE" for column 0 (a row of a table,
  // whose column is named in the words).
  void AppendPlace(std::string_view name, FilePlace place);
};

}  // namespace report
