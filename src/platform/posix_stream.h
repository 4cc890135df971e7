// Waiting on a descriptor and writing to one, bytes as they are or a line
// of text as a person reads it, with the break in mind (as win32_stream.h
// writes to a handle); and which descriptors are one terminal.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "io_status.h"

namespace report {

// How a block is written: the system's write(2), or, in tests, one that
// fails on purpose.
using WriteFunction = ssize_t (*)(int fd, const void* buffer, std::size_t count);

enum class Direction : std::uint8_t { READ, WRITE };
enum class Readiness : std::uint8_t { READY, TIMED_OUT, BROKEN, FAILED };

// Waits until `fd` can be read or written, at most `timeout_ms` (-1: for
// ever). A break ends the wait: SIGINT is held off between the look at the
// break flag and the wait itself, so none can slip in between; during the
// wait the signal mask is the one found.
Readiness WaitForDescriptor(int fd, Direction direction, int timeout_ms);

// Waits `timeout_ms`, or less when a break ends the wait: READY when the time
// has passed, BROKEN on a break.
Readiness PauseFor(int timeout_ms);

// Writes all of `bytes` to `fd` through `write_block`: the one loop of
// every writer, to a terminal, a pipe or a file. It goes through short
// writes, interruptions and a descriptor that would block (a slow reader,
// output held by Ctrl+S), which it waits for. A failed write gives
// WRITE_FAULT with errno, and so does a write that takes nothing of a
// nonzero count and names no error (EIO), since asked again it would only
// answer the same, at full speed, for ever. A break that ends such a wait,
// or cuts a held write short, gives a break; after a break it writes only
// what the descriptor takes at once.
IoOutcome WriteAll(int fd, std::span<const std::uint8_t> bytes,
                   WriteFunction write_block = ::write);

// One line of text, at most MAX_TEXT_LINE_BYTES of it, and LF, in one
// write, so that the line stays whole among other writers'.
IoOutcome WriteTextLine(int fd, std::span<const char> text);

// `fd` takes a write at once, without waiting. Async-signal-safe.
bool WritableNow(int fd);

// `fd` is a terminal, as isatty(3) says. Async-signal-safe.
bool IsTerminal(int fd);

// Both descriptors are one terminal, however each was named: the same
// device, or both the process's controlling terminal (which /dev/tty is,
// under a device number of its own).
bool SameTerminal(int a, int b);

}  // namespace report
