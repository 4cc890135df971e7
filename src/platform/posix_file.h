// The file system of a POSIX process.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "file.h"

namespace report {

// The I/O status for an operating system error number: one of the named
// statuses of io_status.h (2 to 5, 152, 162) where the failure is one of
// theirs, the error number itself otherwise, and never 0.
IoStatus IoStatusFromErrno(int error);

// How a block is read: the system's read(2), or, in tests, one that fails
// on purpose.
using ReadFunction = ssize_t (*)(int fd, void* buffer, std::size_t count);

class PosixFile final : public ByteSource {
 public:
  explicit PosixFile(int fd = -1, ReadFunction read_block = ::read)
      : fd_(fd), read_block_(read_block) {}
  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override;

 private:
  int fd_;
  ReadFunction read_block_;
};

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(ReadFunction read_block = ::read) : read_block_(read_block) {}
  IoOutcome OpenForReading(const char* name, ByteSource*& file) override;

 private:
  ReadFunction read_block_;
  PosixFile file_;  // the program opens one file, once
};

}  // namespace report
