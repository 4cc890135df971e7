#include "platform/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupt.h"

namespace report {
namespace {

constexpr std::uint16_t ACCESS_DENIED = 5;

}  // namespace

std::uint16_t IoStatusFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
      return ACCESS_DENIED;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return 152;
    case EIO:
      return 162;
    default:
      return static_cast<std::uint16_t>(error);
  }
}

OpenResult PosixFileSystem::OpenForReading(const char* name) {
  // Opening a FIFO waits for its writer; a break ends that wait.
  const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (BreakRequested() || (fd < 0 && errno == EINTR)) {
    if (fd >= 0) close(fd);
    return {0, nullptr, true};
  }
  if (fd < 0) return {IoStatusFromErrno(errno), nullptr, false};

  // Linux opens a directory for reading without complaint; it is no file to
  // read, so refuse it here, where the open is checked, as access denied.
  struct stat info {};
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    const std::uint16_t status =
        S_ISDIR(info.st_mode) ? ACCESS_DENIED : IoStatusFromErrno(errno);
    close(fd);
    return {status, nullptr, false};
  }
  file_ = PosixFile(fd, read_block_);
  return {0, &file_, false};
}

BlockRead PosixFile::ReadBlock(std::span<std::uint8_t> buffer) {
  const ssize_t count = read_block_(fd_, buffer.data(), buffer.size());
  if (BreakRequested()) return {0, 0, true};
  if (count < 0) {
    if (errno == EINTR) return {0, 0, true};
    return {0, IoStatusFromErrno(errno), false};
  }
  return {static_cast<std::size_t>(count), 0, false};
}

}  // namespace report
