#include "posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "break_flag.h"

namespace report {
namespace {

// A break that cuts the open or a read short ends the run without a word.
constexpr IoOutcome BROKEN{io_status::NONE, Break::WITHOUT_CARET_C};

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
  // Opening a FIFO waits for its writer; a break ends that wait.
  const int fd = open(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (BreakRequested() || (fd < 0 && errno == EINTR)) {
    if (fd >= 0) close(fd);
    return BROKEN;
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
  file_ = PosixFile(fd, read_block_);
  file = &file_;
  return {};
}

IoOutcome PosixFile::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  const ssize_t got = read_block_(fd_, buffer.data(), buffer.size());
  if (BreakRequested()) return BROKEN;
  if (got < 0) {
    if (errno == EINTR) return BROKEN;
    return Failure(errno);
  }
  count = static_cast<std::size_t>(got);
  return {};
}

}  // namespace report
