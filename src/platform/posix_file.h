// The file system of a POSIX process.
#pragma once

#include <cstdint>

#include "platform/file.h"

namespace report {

// The I/O status reported for an operating system error number: the classic
// codes where there is one (2 file not found, 3 path not found, 4 too many
// open files, 5 access denied, 152 drive not ready, 162 hardware failure),
// the error number itself otherwise.
std::uint16_t IoStatusFromErrno(int error);

class PosixFile final : public ByteSource {
 public:
  explicit PosixFile(int fd = -1) : fd_(fd) {}
  BlockRead ReadBlock(std::span<std::uint8_t> buffer) override;

 private:
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  OpenResult OpenForReading(const char* name) override;

 private:
  PosixFile file_;  // the program opens one file, once
};

}  // namespace report
