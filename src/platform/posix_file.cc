#include "posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "break_flag.h"
#include "posix_descriptor.h"

namespace report {
namespace {

IoOutcome Failure(int error) {
  return {IoStatusFromErrno(error), Break::NONE, static_cast<std::uint32_t>(error)};
}

}  // namespace

IoStatus IoStatusFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return io_status::FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return io_status::PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return io_status::TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:  // Linux opens a directory for reading; it is no file to read
      return io_status::ACCESS_DENIED;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM  // Linux's: a drive with no medium in it
    case ENOMEDIUM:
#endif
      return io_status::DRIVE_NOT_READY;
    case EIO:
    case 0:  // no error number at all must still read as a failure
      return io_status::HARDWARE_FAILURE;
    default:
      return static_cast<IoStatus>(error);
  }
}

IoOutcome PosixFileSystem::OpenForReading(const char* name, ByteSource*& file) {
  if (file_.fd_ >= 0) {
    close(file_.fd_);
    file_.fd_ = -1;
  }
  // Opened without waiting: a FIFO's open would wait for its writer where
  // no break can reach it. The wait is then the read's (ReadBlock).
  const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (BreakRequested()) {
    if (fd >= 0) close(fd);
    return BROKEN_READ;
  }
  if (fd < 0) return Failure(errno);

  // A directory is refused here, where the open is checked, as Windows
  // refuses it.
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    close(fd);
    return Failure(error);
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    return Failure(error);
  }
  file_ = PosixFile(fd, read_block_);
  // A regular file's read never waits; anything else's (a FIFO whose writer
  // stalls or has not come) may, and is waited for where a break ends it.
  file_.may_wait_ = !S_ISREG(info.st_mode);
  file = &file_;
  return {};
}

IoOutcome PosixFile::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  if (may_wait_ && WaitForDescriptor(fd_, Direction::READ, -1) == Readiness::BROKEN)
    return BROKEN_READ;
  const ssize_t got = read_block_(fd_, buffer.data(), buffer.size());
  if (BreakRequested()) return BROKEN_READ;
  if (got < 0) {
    if (errno == EINTR) return BROKEN_READ;
    return Failure(errno);
  }
  count = static_cast<std::size_t>(got);
  return {};
}

namespace {

// Every signal that would end the process, but those of a fault in the
// program itself, which cannot wait.
sigset_t EndingSignals() {
  sigset_t signals;
  sigfillset(&signals);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
    sigdelset(&signals, fault);
  return signals;
}

// The directory part of `name`, to flush the rename into: "." for a name
// without one.
void FlushDirectoryOf(const char* name) {
  char directory[PATH_MAX];
  const char* slash = std::strrchr(name, '/');
  if (slash == nullptr) {
    directory[0] = '.';
    directory[1] = '\0';
  } else {
    const auto length = static_cast<std::size_t>(slash - name);
    if (length + 1 >= sizeof directory) return;
    std::memcpy(directory, name, length == 0 ? 1 : length);
    directory[length == 0 ? 1 : length] = '\0';
  }
  const int fd = open(directory, O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd < 0) return;
  (void)fsync(fd);  // a file system that cannot has flushed it already
  close(fd);
}

}  // namespace

IoOutcome PosixFileSystem::ReplaceWholeFile(const char* name,
                                            std::span<const std::uint8_t> bytes) {
  constexpr char SUFFIX[] = ".XXXXXX";
  char temporary[PATH_MAX];
  const std::size_t length = std::strlen(name);
  if (length + sizeof SUFFIX > sizeof temporary) return Failure(ENAMETOOLONG);
  std::memcpy(temporary, name, length);
  std::memcpy(temporary + length, SUFFIX, sizeof SUFFIX);

  const sigset_t ending = EndingSignals();
  sigset_t found;
  sigprocmask(SIG_BLOCK, &ending, &found);
  int error = 0;
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) {
    error = errno;
  } else {
    // The new file keeps the mode of the one it replaces, or takes the one a
    // new file would have.
    struct stat old {};
    mode_t mode = 0;
    if (stat(name, &old) == 0 && S_ISREG(old.st_mode)) {
      mode = old.st_mode & 07777;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0) error = errno;
    while (error == 0 && !bytes.empty()) {
      const ssize_t wrote = write_block_(fd, bytes.data(), bytes.size());
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        error = wrote < 0 ? errno : EIO;
        break;
      }
      bytes = bytes.subspan(static_cast<std::size_t>(wrote));
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary, name) != 0) error = errno;
    if (error != 0) {
      unlink(temporary);
    } else {
      FlushDirectoryOf(name);
    }
  }
  sigprocmask(SIG_SETMASK, &found, nullptr);
  if (error != 0) return Failure(error);
  return {};
}

}  // namespace report
