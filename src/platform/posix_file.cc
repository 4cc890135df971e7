#include "posix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "break_flag.h"
#include "posix_signals.h"
#include "posix_stream.h"

namespace report {

IoOutcome Failure(int error) {
  return {IoStatusFromErrno(error), Break::NONE, static_cast<std::uint32_t>(error)};
}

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

void PosixFileSystem::CloseReading() {
  if (file_.fd_ >= 0) {
    close(file_.fd_);
    file_.fd_ = -1;
  }
}

IoOutcome PosixFileSystem::OpenForReading(const char* name, ByteSource*& file) {
  CloseReading();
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

IoOutcome PosixFileSystem::OpenStandardInput(ByteSource*& file) {
  CloseReading();
  const int fd = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Failure(errno);
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  file_ = PosixFile(fd, read_block_);
  file_.may_wait_ = !regular;  // a pipe or a terminal may keep the read waiting
  file = &file_;
  return {};
}

std::string_view PosixFileSystem::CurrentFolder() {
  static char folder[PATH_MAX];
  return getcwd(folder, sizeof folder) != nullptr ? std::string_view(folder)
                                                  : std::string_view();
}

bool PosixFileSystem::IsFolder(const char* name) {
  // Every look at a name goes through fstatat, whose one import serves for
  // stat and lstat alike.
  struct stat info {};
  return fstatat(AT_FDCWD, name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

void PosixFileSystem::ListFolderAndSubfolders(const char* folder, NameList& names) {
  names.Clear();
  const std::string_view typed = folder;
  const std::string_view separator = typed.ends_with('/') ? "" : "/";
  names.Add({typed, separator});
  // Opened as opendir(3) opens it, the descriptor kept for the looks at the
  // entries: fdopendir serves where opendir and dirfd would, one function
  // fewer for the loader to bind at every start.
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  DIR* const listing = fdopendir(fd);
  if (listing == nullptr) {
    close(fd);
    return;
  }
  // One thread reads this listing alone, which is all readdir asks; readdir_r
  // is the deprecated one.
  // cppcheck-suppress readdirCalled
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) continue;
    if (!names.Add({typed, separator, name, "/"})) break;
  }
  closedir(listing);  // and the descriptor with it
  names.Sort(1);      // the folder itself stays first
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

}  // namespace report
