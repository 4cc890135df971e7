// Writing to a handle of a Windows process, as posix_stream.h writes to
// a descriptor: bytes as they are, or a line of text as a person reads it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "io_status.h"

namespace report {

// All of `bytes` to `handle`: the one loop of every writer, to a console
// redirected, a pipe or a file. A write that fails, or takes nothing, is a
// write fault with the system's error code.
IoOutcome WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes);

// One line of UTF-8 text, at most MAX_TEXT_LINE_BYTES of it, and CR LF:
// UTF-16 through the console's Unicode interface on a console; to a file
// or a pipe, in the console's output code page when the process has a
// console (a character it lacks as its best fit or "?"), UTF-8 otherwise.
IoOutcome WriteTextLine(HANDLE handle, std::span<const char> text);

}  // namespace report
