// The file system as the program sees it: open a file by name for reading,
// then read it in blocks; and put a whole new file in the place of another.
// posix_file.cc, win32_file.cc and web_file.cc realise it; tests hand out
// bytes of their own.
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
  // ends, or until the next open: one file is read at a time.
  virtual IoOutcome OpenForReading(const char* name, ByteSource*& file) = 0;
  // The same for the process's standard input, which stays open when the
  // reading is closed. A platform that has none to give (the web page)
  // says it is not found.
  virtual IoOutcome OpenStandardInput(ByteSource*& /*file*/) {
    CloseReading();
    return {io_status::FILE_NOT_FOUND};
  }
  // Closes the file being read, if any: it may then be replaced.
  virtual void CloseReading() = 0;

  // Writes `bytes` as the whole new content of the file `name`: into a new
  // file beside it, flushed to the disk, which then takes its name in one
  // step. A symbolic link is followed, and the file it names is replaced;
  // the new file keeps the old one's mode, and its owner and group where
  // the caller may give them. Other hard links to the old file keep the old
  // content. A name that is there but is no regular file (a directory, a
  // FIFO, a device, a socket) is refused with NOT_A_REGULAR_FILE and left
  // alone. On any failure, a break included, the file of that name stays
  // as it was, and nothing of the new one is left behind.
  virtual IoOutcome ReplaceWholeFile(const char* name,
                                     std::span<const std::uint8_t> bytes) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace report
