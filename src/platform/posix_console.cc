#include "platform/posix_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/interrupt.h"
#include "write_statement.h"

namespace report {
namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t CLEAR_SCREEN[] = {ESC, '[', 'H', ESC, '[', '2', 'J'};
constexpr std::uint8_t BREAK_MARK[] = {'^', 'C', '\r', '\n'};

// How long the rest of a key's sequence may take to arrive. A lone Esc key
// waits this long and no longer.
constexpr int SEQUENCE_GAP_MS = 50;
// No key sends a longer sequence; this bounds the reading of garbage.
constexpr int MAX_SEQUENCE_BYTES = 32;

enum class ByteRead : std::uint8_t { BYTE, NONE, BROKEN };

// One byte from `fd`, waiting at most `timeout_ms` (-1: for ever). A break
// ends the wait: SIGINT is blocked but for the wait itself, so it cannot slip
// in between the look at the flag and the wait. The end of input and a
// failing read give NONE.
ByteRead ReadByte(int fd, int timeout_ms, std::uint8_t& byte) {
  sigset_t break_signal;
  sigemptyset(&break_signal);
  sigaddset(&break_signal, SIGINT);
  sigset_t unblocked;
  sigprocmask(SIG_BLOCK, &break_signal, &unblocked);
  sigdelset(&unblocked, SIGINT);

  ByteRead result = ByteRead::NONE;
  for (;;) {
    if (BreakRequested()) {
      result = ByteRead::BROKEN;
      break;
    }
    pollfd wanted{fd, POLLIN, 0};
    timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    const int ready = ppoll(&wanted, 1, timeout_ms < 0 ? nullptr : &timeout, &unblocked);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t count = read(fd, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    if (count == 1) result = ByteRead::BYTE;
    break;
  }
  sigprocmask(SIG_UNBLOCK, &break_signal, nullptr);
  return result;
}

bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// Reads the rest of a key that began with ESC, so that nothing of it is left
// behind for the shell: ESC [ ... final (arrows, ESC [ 1 5 ~, ESC [ 1 ; 5 C),
// ESC O x (ESC O P), ESC x (Alt+x). A lone Esc is the key 27.
KeyPress ReadEscapeKey(int fd) {
  std::uint8_t byte = 0;
  ByteRead read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
  if (read == ByteRead::BROKEN) return {0, true};
  if (read == ByteRead::NONE) return {ESC, false};
  if (byte == '[') {
    for (int i = 0; i < MAX_SEQUENCE_BYTES; ++i) {
      read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
      if (read == ByteRead::BROKEN) return {0, true};
      if (read == ByteRead::NONE || IsFinalByte(byte)) break;
    }
  } else if (byte == 'O') {
    read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
    if (read == ByteRead::BROKEN) return {0, true};
  }
  return {0, false};
}

// The continuation bytes of a character typed as UTF-8 (a Cyrillic letter).
KeyPress ReadRestOfCharacter(int fd, std::uint8_t lead) {
  const int rest = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  std::uint8_t byte = 0;
  for (int i = 0; i < rest; ++i) {
    const ByteRead read = ReadByte(fd, SEQUENCE_GAP_MS, byte);
    if (read == ByteRead::BROKEN) return {0, true};
    if (read == ByteRead::NONE) break;
  }
  return {lead, false};
}

KeyPress ReadKeyPress(int fd) {
  std::uint8_t byte = 0;
  const ByteRead read = ReadByte(fd, -1, byte);
  if (read == ByteRead::BROKEN) return {0, true};
  if (read == ByteRead::NONE) return {0, false};
  if (byte == ESC) return ReadEscapeKey(fd);
  if (byte >= 0xC2 && byte <= 0xF4) return ReadRestOfCharacter(fd, byte);
  return {byte, false};
}

}  // namespace

int WriteAll(int fd, const void* bytes, std::size_t length) {
  const auto* next = static_cast<const std::uint8_t*>(bytes);
  while (length > 0) {
    const ssize_t written = write(fd, next, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    next += written;
    length -= static_cast<std::size_t>(written);
  }
  return 0;
}

int TerminalWidth(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return DEFAULT_SCREEN_WIDTH;
  }
  return size.ws_col;
}

PosixConsole::PosixConsole(TerminalSession& session, int keyboard_fd, int screen_fd,
                           bool keyboard_is_terminal, bool screen_is_terminal,
                           int screen_width)
    : session_(session),
      keyboard_fd_(keyboard_fd),
      screen_fd_(screen_fd),
      keyboard_is_terminal_(keyboard_is_terminal),
      screen_is_terminal_(screen_is_terminal) {
  screen_.width = screen_width;
}

void PosixConsole::ClearScreen() {
  if (!screen_is_terminal_) return;
  // A screen that cannot be written fails the title's statement right after,
  // which reports it.
  (void)WriteAll(screen_fd_, CLEAR_SCREEN, sizeof CLEAR_SCREEN);
  screen_.column = 0;
}

WriteResult PosixConsole::Send(std::span<const std::uint8_t> bytes) {
  int error = 0;
  if (screen_is_terminal_) {
    std::uint8_t out[STATEMENT_CAPACITY * MAX_TERMINAL_BYTES_PER_BYTE];
    const std::size_t length = TranslateForTerminal(screen_, bytes, out);
    error = WriteAll(screen_fd_, out, length);
  } else {
    error = WriteAll(screen_fd_, bytes.data(), bytes.size());
  }
  return {static_cast<std::uint16_t>(error != 0 ? WRITE_FAULT : 0), false};
}

WriteResult PosixConsole::Write(std::span<const std::uint8_t> statement) {
  WriteResult result = Send(statement.first(
      statement.size() < STATEMENT_CAPACITY ? statement.size() : STATEMENT_CAPACITY));
  result.broken = BreakRequested();
  return result;
}

KeyPress PosixConsole::WaitKey() {
  if (!keyboard_is_terminal_) {
    // A pipe or a file holds bytes, not key presses: one byte is the key.
    std::uint8_t byte = 0;
    const ByteRead read = ReadByte(keyboard_fd_, -1, byte);
    return {read == ByteRead::BYTE ? byte : std::uint8_t{0}, read == ByteRead::BROKEN};
  }
  session_.EnterKeyWait();
  const KeyPress key = ReadKeyPress(keyboard_fd_);
  session_.LeaveKeyWait();
  return key;
}

void PosixConsole::AcknowledgeBreak() {
  if (keyboard_is_terminal_) tcflush(keyboard_fd_, TCIFLUSH);
  (void)Send(BREAK_MARK);  // the status 255 tells of the break either way
}

void PosixStandardOutput::Write(std::span<const char> bytes) {
  // Nothing is left to report a failure to; the exit status carries it.
  (void)WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

}  // namespace report
