// The longest line of text a process's WriteLine takes (process.h), without
// its line end. The program builds its lines in buffers of this size
// (line_text.h), and a longer one is cut.
#pragma once

#include <cstddef>

namespace report {

inline constexpr std::size_t MAX_TEXT_LINE_BYTES = 512;

}  // namespace report
