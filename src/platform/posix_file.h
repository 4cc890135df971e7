// The file system of a POSIX process.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "file.h"
#include "posix_stream.h"

namespace report {

// The I/O status for an operating system error number: one of the named
// statuses of io_status.h (2 to 5, 152, 162) where the failure is one of
// theirs, the error number itself otherwise, and never 0.
IoStatus IoStatusFromErrno(int error);
// The outcome of a failure with error number `error`.
IoOutcome Failure(int error);

// How a block is read: the system's read(2), or, in tests, one that fails
// on purpose; it is written through a WriteFunction (posix_stream.h).
using ReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t count);

class PosixFile final : public ByteSource {
 public:
  explicit PosixFile(int fd = -1, ReadFunction read_block = ::read)
      : fd_(fd), read_block_(read_block) {}
  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override;

 private:
  friend class PosixFileSystem;
  int fd_;
  ReadFunction read_block_;
  bool may_wait_ = false;  // not a regular file: a read may wait
};

class PosixFileSystem final : public FileSystem {
 public:
  // `unnamed` false: the new file of ReplaceWholeFile is named from the
  // start, as where the system makes no unnamed file; for tests of that way.
  explicit PosixFileSystem(ReadFunction read_block = ::read,
                           WriteFunction write_block = ::write, bool unnamed = true)
      : read_block_(read_block), write_block_(write_block), unnamed_(unnamed) {}
  IoOutcome OpenForReading(const char* name, ByteSource*& file) override;
  // Reads a duplicate of descriptor 0.
  IoOutcome OpenStandardInput(ByteSource*& file) override;
  bool IsFolder(const char* name) override;
  // By getcwd(3).
  std::string_view CurrentFolder() override;
  // By opendir(3) and readdir(3); a symbolic link to a folder is a folder.
  void ListFolderAndSubfolders(const char* folder, NameList& names) override;
  void CloseReading() override;
  // The new file is made in the directory of the file NAME names (through
  // its symbolic links) with the mode, owner and group of the file it
  // replaces (or what the umask leaves of 0666), written and fsync'ed with
  // every signal that would end the process held off; then it takes that
  // file's name. Where the system has them (O_TMPFILE) it is unnamed until
  // then, and linked straight to the name where no file had it, or to
  // .student-report-XXXXXX beside it and renamed over it at once; so
  // SIGKILL, which nothing holds off, leaves nothing behind but in the
  // moment between the link and the rename. Where it is refused (a file
  // system without it), the new file is .student-report-XXXXXX from the
  // start, which SIGKILL leaves behind while it is written.
  IoOutcome ReplaceWholeFile(const char* name,
                             std::span<const std::uint8_t> bytes) override;

 private:
  ReadFunction read_block_;
  WriteFunction write_block_;
  bool unnamed_;
  PosixFile file_;  // the one file being read
};

}  // namespace report
