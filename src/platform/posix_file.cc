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
