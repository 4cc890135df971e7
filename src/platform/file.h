// The file system as the roster reader sees it: open a file by name for
// reading, then read it in blocks. posix_file.cc and win32_file.cc realise
// it; tests hand out bytes of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "io_status.h"

namespace report {

class ByteSource {
 public:
  // Reads up to the buffer's size; `count` is 0 at the end of data.
  virtual IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) = 0;

 protected:
  ~ByteSource() = default;
};

class FileSystem {
 public:
  // Opens an existing file, relative to the current directory, read only,
  // and sets `file` when it succeeds. The file stays open until the process
  // ends.
  virtual IoOutcome OpenForReading(const char* name, ByteSource*& file) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace report
