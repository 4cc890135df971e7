// The roster conversion: a roster written in UTF-8, as editors save text
// today, turned into the code page 866 input.txt that the run reads, with
// CR LF after every line. Each character becomes one byte, so columns
// counted in characters in the editor become the byte columns of the file.
// Lines that begin with "#" are notes (the ruler of examples/input-utf8.txt)
// and are left out; a byte order mark is dropped.
#pragma once

#include <cstddef>

#include "platform/file.h"
#include "platform/process.h"

namespace report {

// Far more than four students and their notes.
inline constexpr std::size_t MAX_CONVERTED_BYTES = std::size_t{64} * 1024;

// The --convert run: reads `source` whole, and writes `target` only when
// every character converts (what does not is shown as
// "SOURCE:LINE:COLUMN: error: ...", COLUMN in characters), replacing it in
// one step; then checks it as --check does. Returns EXIT_CHECK_CLEAN or
// EXIT_CHECK_FINDINGS when written, EXIT_CHECK_TROUBLE when nothing was.
int ConvertRoster(FileSystem& files, const char* source, const char* target,
                  StandardOutput& output, StandardError& errors);

}  // namespace report
