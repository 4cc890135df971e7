#include "posix_stream.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "break_flag.h"
#include "process.h"

#include <climits>
// poll itself, for a look that never waits where there is no ppoll.
#include <poll.h>
#if !STUDENT_REPORT_HAVE_PPOLL
#include <sys/select.h>
#endif

namespace report {
namespace {

// One wait with `mask` as the signal mask during it: > 0 ready, 0 timed
// out, < 0 failed or interrupted (errno says which). With `fd` -1 it waits
// for the time alone.
int WaitOnce(int fd, Direction direction, const timespec* timeout, const sigset_t& mask) {
#if STUDENT_REPORT_HAVE_PPOLL
  pollfd wanted{fd, static_cast<short>(direction == Direction::READ ? POLLIN : POLLOUT),
                0};
  return ppoll(fd < 0 ? nullptr : &wanted, fd < 0 ? 0 : 1, timeout, &mask);
#else
  fd_set set;
  FD_ZERO(&set);
  if (fd >= 0) FD_SET(fd, &set);
  fd_set* const wanted = fd < 0 ? nullptr : &set;
  return pselect(fd < 0 ? 0 : fd + 1, direction == Direction::READ ? wanted : nullptr,
                 direction == Direction::WRITE ? wanted : nullptr, nullptr, timeout,
                 &mask);
#endif
}

}  // namespace

Readiness WaitForDescriptor(int fd, Direction direction, int timeout_ms) {
  sigset_t break_signal;
  sigemptyset(&break_signal);
  sigaddset(&break_signal, SIGINT);
  sigset_t found;
  sigprocmask(SIG_BLOCK, &break_signal, &found);

  const timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  Readiness readiness = Readiness::FAILED;
  for (;;) {
    if (BreakRequested()) {
      readiness = Readiness::BROKEN;
      break;
    }
    const int ready = WaitOnce(fd, direction, timeout_ms < 0 ? nullptr : &timeout, found);
    if (ready < 0 && errno == EINTR) continue;
    readiness = ready > 0    ? Readiness::READY
                : ready == 0 ? Readiness::TIMED_OUT
                             : Readiness::FAILED;
    break;
  }
  sigprocmask(SIG_SETMASK, &found, nullptr);
  return readiness;
}

Readiness PauseFor(int timeout_ms) {
  // The time alone, which ends as a timeout.
  const Readiness readiness = WaitForDescriptor(-1, Direction::READ, timeout_ms);
  return readiness == Readiness::BROKEN ? Readiness::BROKEN : Readiness::READY;
}

bool WritableNow(int fd) {
  pollfd wanted{fd, POLLOUT, 0};
#if STUDENT_REPORT_HAVE_PPOLL
  // The waits' own call rather than poll besides: every function the
  // program imports is bound by the loader at every start.
  const timespec now{0, 0};
  return ppoll(&wanted, 1, &now, nullptr) == 1 && (wanted.revents & POLLOUT) != 0;
#else
  return poll(&wanted, 1, 0) == 1 && (wanted.revents & POLLOUT) != 0;
#endif
}

bool IsTerminal(int fd) {
  // What isatty(3) asks, without a second function to import for it.
  termios settings{};
  return tcgetattr(fd, &settings) == 0;
}

namespace {

// One write: how many bytes it took, or -1 with errno set, EIO for a write
// that takes nothing of a nonzero count.
ssize_t WriteSome(WriteFunction write_block, int fd,
                  std::span<const std::uint8_t> bytes) {
  const ssize_t written = write_block(fd, bytes.data(), bytes.size());
  if (written == 0 && !bytes.empty()) {
    errno = EIO;
    return -1;
  }
  return written;
}

}  // namespace

IoOutcome WriteTextLine(int fd, std::span<const char> text) {
  std::uint8_t line[MAX_TEXT_LINE_BYTES + 1];
  const std::size_t length =
      text.size() < MAX_TEXT_LINE_BYTES ? text.size() : MAX_TEXT_LINE_BYTES;
  std::memcpy(line, text.data(), length);
  line[length] = '\n';
  return WriteAll(fd, {line, length + 1});
}

IoOutcome WriteAll(int fd, std::span<const std::uint8_t> bytes,
                   WriteFunction write_block) {
  // Once broken off, only what cannot block: the break's own mark, where
  // the reader takes it at once.
  const bool after_break = BreakRequested();
  while (!bytes.empty()) {
    if (after_break && !WritableNow(fd)) return BROKEN_WAIT;
    const std::size_t size =
        after_break && bytes.size() > PIPE_BUF ? PIPE_BUF : bytes.size();
    const ssize_t written = WriteSome(write_block, fd, bytes.first(size));
    if (written >= 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(written));
      // A break cut the write short, and the rest would wait as long.
      if (!after_break && !bytes.empty() && BreakRequested()) return BROKEN_WAIT;
      continue;
    }
    if (errno == EINTR) {
      // Held (a full pipe nobody reads, output stopped by Ctrl+S) until
      // SIGINT came: the break ends it.
      if (BreakRequested()) return BROKEN_WAIT;
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      return {io_status::WRITE_FAULT, Break::NONE, static_cast<std::uint32_t>(errno)};
    }
    switch (WaitForDescriptor(fd, Direction::WRITE, -1)) {
      case Readiness::READY:
      case Readiness::TIMED_OUT:
        break;
      case Readiness::BROKEN:
        return BROKEN_WAIT;
      case Readiness::FAILED:
        return {io_status::WRITE_FAULT, Break::NONE, static_cast<std::uint32_t>(errno)};
    }
  }
  return {};
}

bool SameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  if (fstat(a, &first) != 0 || fstat(b, &second) != 0 || !S_ISCHR(first.st_mode) ||
      !S_ISCHR(second.st_mode) || !IsTerminal(a) || !IsTerminal(b)) {
    return false;
  }
  if (first.st_rdev == second.st_rdev) return true;
  // A terminal whose session is this process's is its controlling one.
  const pid_t session = getsid(0);
  return session != -1 && tcgetsid(a) == session && tcgetsid(b) == session;
}

}  // namespace report
