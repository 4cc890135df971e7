// The file system as the roster reader sees it: open a file by name for
// reading, then read it in blocks. The POSIX realisation is posix_file.cc;
// tests feed bytes through their own ByteSource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace report {

// What one block read gave: some bytes (0 at end of data), or the I/O status
// of a failed read, or a break that interrupted it.
struct BlockRead {
  std::size_t count = 0;
  std::uint16_t io_status = 0;
  bool broken = false;
};

class ByteSource {
 public:
  virtual BlockRead ReadBlock(std::span<std::uint8_t> buffer) = 0;

 protected:
  ~ByteSource() = default;
};

struct OpenResult {
  std::uint16_t io_status = 0;  // 0 when the file is open
  ByteSource* source = nullptr;
  bool broken = false;  // a break interrupted the open
};

class FileSystem {
 public:
  // Opens an existing file, relative to the current directory, read only.
  // The file stays open until the process ends.
  virtual OpenResult OpenForReading(const char* name) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace report
