// The replacement of a whole file on POSIX: PosixFileSystem's
// ReplaceWholeFile, the new file made beside the old one and named only
// when whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "posix_file.h"
#include "posix_signals.h"
#include "posix_stream.h"

namespace report {
namespace {

// The length of the directory part of `path`, its last "/" included: 0
// for a name without one.
std::size_t DirectoryLength(const char* path) {
  // By strrchr, though it is one more import for the loader to bind: with
  // the slash found in place the compiler proves the joins below in bounds
  // and drops their checked copies, and the release binary would show no
  // fortified call at all.
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// `path` with the directory part of `directory_of` before it, into `out`;
// false when it does not fit.
bool Join(const char* directory_of, std::size_t directory, const char* name,
          char (&out)[PATH_MAX]) {
  const std::size_t length = std::strlen(name);
  if (directory + length + 1 > sizeof out) return false;
  std::memmove(out, directory_of, directory);
  std::memcpy(out + directory, name, length + 1);
  return true;
}

// Follows the symbolic links from `name` to the file they name, into
// `path`; a link to nothing gives the name that file would have. Sets errno
// and returns false on a loop or a name too long.
bool FollowLinks(const char* name, char (&path)[PATH_MAX]) {
  if (!Join(name, 0, name, path)) {
    errno = ENAMETOOLONG;
    return false;
  }
  constexpr int MOST_LINKS = 40;  // as the kernel follows them
  for (int followed = 0;; ++followed) {
    struct stat info {};
    if (fstatat(AT_FDCWD, path, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode))
      return true;
    if (followed == MOST_LINKS) {
      errno = ELOOP;
      return false;
    }
    char link[PATH_MAX];
    const ssize_t size = readlink(path, link, sizeof link - 1);
    if (size < 0) return false;
    link[size] = '\0';
    const std::size_t directory = link[0] == '/' ? 0 : DirectoryLength(path);
    if (!Join(path, directory, link, path)) {
      errno = ENAMETOOLONG;
      return false;
    }
  }
}

// The directory part of `path`, "." for a name without one, into `out`.
void DirectoryOf(const char* path, char (&out)[PATH_MAX]) {
  const std::size_t length = DirectoryLength(path);
  if (length == 0) {
    std::memcpy(out, ".", 2);
    return;
  }
  std::memcpy(out, path, length);
  out[length] = '\0';
}

// Flushes the new name into the directory of `path`.
void FlushDirectoryOf(const char* path) {
  char directory[PATH_MAX];
  DirectoryOf(path, directory);
  const int fd = open(directory, O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd < 0) return;
  (void)fsync(fd);  // a file system that cannot has flushed it already
  close(fd);
}

// The new file takes the mode of the one it replaces, or the one a new file
// would have, and its owner and group as far as this user may give them
// (root always may).
int TakeOver(int fd, const struct stat* old) {
  if (old == nullptr) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
  }
  if (fchown(fd, old->st_uid, old->st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
    // Neither is this user's to give: the new file keeps the user's own.
  }
  // After the owner: a change of owner may clear the set-user-ID bits.
  return fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
}

// The new file as it must be before it takes a name: the mode and owners
// it takes over, every byte, and all of it on the disk. 0, or errno.
int Fill(WriteFunction write_block, int fd, const struct stat* old,
         std::span<const std::uint8_t> bytes) {
  int error = TakeOver(fd, old);
  if (error == 0) {
    // Every signal is held off meanwhile, so no break cuts the write short.
    const IoOutcome written = WriteAll(fd, bytes, write_block);
    if (!written.ok())
      error = written.system_error != 0 ? static_cast<int>(written.system_error) : EINTR;
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  return error;
}

// What ReplaceUnnamed gives where the system, or the file system of the
// target, makes no unnamed file, or cannot give one a name: the named way
// is taken instead.
constexpr int NO_UNNAMED_FILE = -1;

// The name .student-report-XXXXXX beside the target, its last six letters
// drawn from `seed`, for a file whose own number in the file system is the
// seed: no other file has that number while it lives.
void DrawName(char (&name)[PATH_MAX], unsigned long long seed) {
  constexpr char LETTERS[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr std::size_t SUFFIX = 6;
  char* const end = name + std::strlen(name);
  for (char* letter = end - SUFFIX; letter < end; ++letter) {
    *letter = LETTERS[seed % (sizeof LETTERS - 1)];
    seed /= sizeof LETTERS - 1;
  }
}

// Gives the unnamed file `fd` the name `name`, as its descriptor names it:
// by itself where the system lets its opener do that, through /proc
// otherwise. 0, or errno.
int Link(int fd, const char* name) {
#ifdef AT_EMPTY_PATH
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
#endif
  char proc[32] = "/proc/self/fd/";
  char digits[16];
  std::size_t count = 0;
  for (auto number = static_cast<unsigned>(fd); count == 0 || number > 0; number /= 10) {
    digits[count++] = static_cast<char>('0' + number % 10);
  }
  std::size_t length = std::strlen(proc);
  while (count > 0) proc[length++] = digits[--count];
  proc[length] = '\0';
  return linkat(AT_FDCWD, proc, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Names the whole unnamed file `fd` `path`: at once where nothing is there,
// since a link takes no file's place; otherwise under a name of the
// `temporary` pattern beside it, which then takes the old file's place. A
// kill between the two leaves that name, the new file whole in it.
int Name(int fd, const char* path, bool replaces, const char* temporary) {
  int error = replaces ? EEXIST : Link(fd, path);
  if (error != EEXIST) return error == 0 ? 0 : NO_UNNAMED_FILE;
  struct stat self {};
  if (fstat(fd, &self) != 0) return errno;
  char name[PATH_MAX];
  std::memcpy(name, temporary, std::strlen(temporary) + 1);
  constexpr int MOST_ATTEMPTS = 100;  // names there already, left by others
  for (int attempt = 0; error == EEXIST && attempt < MOST_ATTEMPTS; ++attempt) {
    DrawName(name, self.st_ino + 0x9E3779B97F4A7C15ULL * static_cast<unsigned>(attempt));
    error = Link(fd, name);
  }
  if (error != 0) return error == EEXIST ? EEXIST : NO_UNNAMED_FILE;
  if (rename(name, path) != 0) {
    error = errno;
    unlink(name);
  }
  return error;
}

// The new file unnamed in the directory of `path` until it is whole (a kill
// meanwhile leaves nothing), then named `path`. 0, errno, or
// NO_UNNAMED_FILE, where nothing is left either.
int ReplaceUnnamed(const char* path, const struct stat* old, const char* temporary,
                   WriteFunction write_block, std::span<const std::uint8_t> bytes) {
#ifdef O_TMPFILE
  char directory[PATH_MAX];
  DirectoryOf(path, directory);
  const int fd = open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Refused by a file system that has no such file (EOPNOTSUPP), or by a
    // system that knows no O_TMPFILE and took the directory (EISDIR).
    const int error = errno;
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL ? NO_UNNAMED_FILE
                                                                     : error;
  }
  int error = Fill(write_block, fd, old, bytes);
  if (error == 0) error = Name(fd, path, old != nullptr, temporary);
  // Flushed and named already: a close cannot lose any of it.
  close(fd);
  return error;
#else
  (void)path, (void)old, (void)temporary, (void)write_block, (void)bytes;
  return NO_UNNAMED_FILE;
#endif
}

// The new file named `temporary` beside `path` from the start, then renamed
// over it: where no unnamed file is made, a kill while it is written leaves
// it behind. 0, or errno.
int ReplaceNamed(const char* path, const struct stat* old, const char* temporary,
                 WriteFunction write_block, std::span<const std::uint8_t> bytes) {
  char name[PATH_MAX];
  std::memcpy(name, temporary, std::strlen(temporary) + 1);
  const int fd = mkostemp(name, O_CLOEXEC);
  if (fd < 0) return errno;
  int error = Fill(write_block, fd, old, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(name, path) != 0) error = errno;
  if (error != 0) unlink(name);
  return error;
}

}  // namespace

IoOutcome PosixFileSystem::ReplaceWholeFile(const char* name,
                                            std::span<const std::uint8_t> bytes) {
  char path[PATH_MAX];
  if (!FollowLinks(name, path)) return Failure(errno);
  struct stat old {};
  const bool exists = fstatat(AT_FDCWD, path, &old, 0) == 0;
  if (exists && !S_ISREG(old.st_mode))
    return {io_status::NOT_A_REGULAR_FILE, Break::NONE, 0};
  // A short name beside it, so that any name the directory takes fits.
  char temporary[PATH_MAX];
  if (!Join(path, DirectoryLength(path), ".student-report-XXXXXX", temporary))
    return Failure(ENAMETOOLONG);

  // No way out but a fault of its own, or SIGKILL, leaves the new file
  // behind, and SIGKILL only where it is named before it is whole.
  const sigset_t ending = AllButFaults();
  sigset_t found;
  sigprocmask(SIG_BLOCK, &ending, &found);
  const struct stat* replaced = exists ? &old : nullptr;
  int error = unnamed_ ? ReplaceUnnamed(path, replaced, temporary, write_block_, bytes)
                       : NO_UNNAMED_FILE;
  if (error == NO_UNNAMED_FILE)
    error = ReplaceNamed(path, replaced, temporary, write_block_, bytes);
  if (error == 0) FlushDirectoryOf(path);
  sigprocmask(SIG_SETMASK, &found, nullptr);
  if (error != 0) return Failure(error);
  return {};
}

}  // namespace report
