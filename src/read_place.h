// Where a read stands in a roster file, as a person finds it in an editor:
// the line, counted by its LF line ends, and the column, counted in bytes,
// which in code page 866 are characters; both from 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "short_text.h"

namespace report {

struct FilePlace {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
};

// The longest token a number read collects; the rest stays for the next read.
inline constexpr std::size_t MAX_NUMBER_TOKEN = 32;

// A number as it was found in the file, where it began.
struct NumberFound {
  FilePlace place;
  ShortText<MAX_NUMBER_TOKEN> text;
};

}  // namespace report
