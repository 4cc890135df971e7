#include "posix_console.h"

#include <unistd.h>

#include <cerrno>

#include "ansi_keys.h"
#include "break_flag.h"
#include "posix_signals.h"
#include "posix_stream.h"
#include "posix_terminal.h"

namespace report {
namespace {

// How long the rest of a key's bytes may take to arrive. A lone Esc key
// waits this long and no longer.
constexpr int SEQUENCE_GAP_MS = 50;
// How often a key wait in the background that nothing can stop looks
// whether it has the terminal again.
constexpr int BACKGROUND_CHECK_MS = 100;
// How often the key wait looks whether it still has the terminal with the
// run's settings: a shell may take the terminal and give it back, its own
// settings on it, without a signal the program could see.
constexpr int FOREGROUND_CHECK_MS = 250;

// GONE: the read failed with EIO, which a terminal in the program's hands
// gives once its other end has closed, a moment before the hang-up itself
// shows in its settings.
enum class ByteRead : std::uint8_t { BYTE, NONE, GONE, TIMED_OUT, BROKEN };

// One byte from `fd`, waiting at most `timeout_ms` (-1: for ever). The end of
// input and a failing read give NONE, or GONE for EIO.
ByteRead ReadByte(int fd, int timeout_ms, std::uint8_t& byte) {
  for (;;) {
    switch (WaitForDescriptor(fd, Direction::READ, timeout_ms)) {
      case Readiness::READY:
        break;
      case Readiness::BROKEN:
        return ByteRead::BROKEN;
      case Readiness::TIMED_OUT:
        return ByteRead::TIMED_OUT;
      case Readiness::FAILED:
        return ByteRead::NONE;
    }
    const ssize_t count = read(fd, &byte, 1);
    if (count == 1) return ByteRead::BYTE;
    // A descriptor left non-blocking by the parent can say ready and then
    // have nothing; wait again.
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      continue;
    }
    return count < 0 && errno == EIO ? ByteRead::GONE : ByteRead::NONE;
  }
}

// The key wait of a background job: stopped, as a read from there would be,
// until the shell's `fg` continues the program with the terminal; where
// nothing stops it, it looks again every BACKGROUND_CHECK_MS. False on a
// break, or when the terminal has gone.
bool AwaitTerminal(int fd) {
  for (;;) {
    switch (OwnerOfTerminal(fd)) {
      case TerminalOwner::US:
        return true;
      case TerminalOwner::NOBODY:
        return false;
      case TerminalOwner::ANOTHER_GROUP:
        break;
    }
    if (BreakRequested()) return false;
    StopAsBackgroundReader();
    if (OwnerOfTerminal(fd) != TerminalOwner::ANOTHER_GROUP) continue;
    if (PauseFor(BACKGROUND_CHECK_MS) == Readiness::BROKEN) return false;
  }
}

// The first byte of a key press, read only while the program has the
// terminal, with the run's settings in force.
ByteRead ReadFirstByte(int fd, std::uint8_t& byte) {
  for (;;) {
    if (!AwaitTerminal(fd)) return BreakRequested() ? ByteRead::BROKEN : ByteRead::NONE;
    KeepRunSettings();
    const ByteRead read = ReadByte(fd, FOREGROUND_CHECK_MS, byte);
    if (read == ByteRead::TIMED_OUT) continue;
    // A read from the background that fails rather than stops (SIGTTIN
    // ignored) is no end of the terminal: wait for it again.
    const bool failed = read == ByteRead::NONE || read == ByteRead::GONE;
    if (!failed || OwnerOfTerminal(fd) != TerminalOwner::ANOTHER_GROUP) return read;
  }
}

// What comes right after the key (the rest of a paste the terminal sent
// bare, keys pressed with it), taken so that none of it reaches the shell:
// bytes that follow one another within SEQUENCE_GAP_MS, for at most
// MAX_DISCARDED of them.
bool DiscardWhatFollows(int fd) {
  constexpr int MAX_DISCARDED = 64 * 1024;
  std::uint8_t byte = 0;
  for (int count = 0; count < MAX_DISCARDED; ++count) {
    const ByteRead read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
    if (read == ByteRead::BROKEN) return false;
    if (read != ByteRead::BYTE) break;
  }
  return true;
}

// The first read of the wait saw no key: where the terminal went away
// under it, the program ends as SIGHUP ends it, which may come only after
// the read has seen the end, unless the caller ignores SIGHUP. Then, as
// after an end of input typed in a terminal's line mode, the wait ends as
// if a key came.
void AfterNoKey(int fd, ByteRead read) {
  if (read == ByteRead::GONE || TerminalHungUp(fd)) EndByHangUp();
}

// One key press from the terminal, whole.
IoOutcome ReadKeyPress(int fd, std::uint8_t& key) {
  std::uint8_t byte = 0;
  key = 0;
  ByteRead read = ReadFirstByte(fd, byte);
  if (read == ByteRead::BROKEN) return BROKEN_WAIT;
  if (read == ByteRead::NONE || read == ByteRead::GONE) {
    AfterNoKey(fd, read);
    return {};
  }
  KeyDecoder decoder;
  while (FeedKey(decoder, byte) == KeyProgress::MORE) {
    read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
    if (read == ByteRead::BROKEN) return BROKEN_WAIT;
    if (read != ByteRead::BYTE) break;
  }
  key = decoder.key;
  if (!DiscardWhatFollows(fd)) return BROKEN_WAIT;
  return {};
}

// The key from a terminal in whatever mode another program left it, with
// its echo and its line editing: the first byte it gives, and whatever comes
// with it (the rest of the line, when it takes whole lines).
IoOutcome ReadAsItComes(int fd, std::uint8_t& key) {
  key = 0;
  const ByteRead read = ReadFirstByte(fd, key);
  if (read == ByteRead::BROKEN) return BROKEN_WAIT;
  if (read == ByteRead::NONE || read == ByteRead::GONE) {
    AfterNoKey(fd, read);
    return {};
  }
  if (!DiscardWhatFollows(fd)) return BROKEN_WAIT;
  return {};
}

}  // namespace

void PosixConsole::ClearScreen() {
  // The column is tracked from the cleared screen on.
  screen_ = ScreenCursor{facts_.screen_columns};
  if (!facts_.screen_is_terminal || facts_.screen_is_dumb) return;
  // A screen that cannot be written fails the title's statement right after,
  // which reports it.
  (void)WriteAll(screen_fd_, CLEAR_SCREEN);
}

IoOutcome PosixConsole::Send(std::span<const std::uint8_t> bytes) {
  if (!facts_.screen_is_terminal) return WriteAll(screen_fd_, bytes);
  // A statement is at most MAX_STATEMENT_BYTES; a longer span goes in pieces
  // rather than losing any.
  IoOutcome outcome;
  SendForTerminal(screen_, bytes, [&](std::span<const std::uint8_t> out) {
    outcome = WriteAll(screen_fd_, out);
    return outcome.ok();
  });
  return outcome;
}

IoOutcome PosixConsole::Write(std::span<const std::uint8_t> statement) {
  // A job brought to the foreground while it runs gets no signal to say so.
  FollowForeground();
  return AfterSend(Send(statement));
}

IoOutcome PosixConsole::WaitKey(std::uint8_t& key) {
  key = 0;
  if (!facts_.keyboard_is_terminal) {
    // A pipe or a file holds bytes, not key presses: one byte is the key.
    if (ReadByte(keyboard_fd_, -1, key) == ByteRead::BROKEN) {
      return BROKEN_WAIT;
    }
    return {};
  }
  if (facts_.keyboard_keeps_its_settings) return ReadAsItComes(keyboard_fd_, key);
  EnterKeyWait();
  const IoOutcome outcome = ReadKeyPress(keyboard_fd_, key);
  LeaveKeyWait();
  return outcome;
}

void PosixConsole::DiscardTypedKeys() { DiscardTerminalInput(); }

}  // namespace report
