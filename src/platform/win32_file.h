// The file system of a Windows process.
#pragma once

#include <cstdint>

#include "file.h"

namespace report {

// The I/O status for a Win32 error code: one of the named statuses of
// io_status.h (2 to 5, 152, 162) where the failure is one of theirs, the
// error code itself otherwise, and never 0.
IoStatus IoStatusFromWin32Error(std::uint32_t error);

class Win32File final : public ByteSource {
 public:
  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override;

 private:
  friend class Win32FileSystem;
  void* handle_ = nullptr;  // a HANDLE; windows.h stays out of the header
};

class Win32FileSystem final : public FileSystem {
 public:
  IoOutcome OpenForReading(const char* name, ByteSource*& file) override;
  void CloseReading() override;
  // The new file is NAME.PID.N.tmp beside it, written and flushed with
  // Ctrl+C and Ctrl+Break held off, then moved over NAME with
  // MoveFileExW (MOVEFILE_REPLACE_EXISTING, MOVEFILE_WRITE_THROUGH).
  IoOutcome ReplaceWholeFile(const char* name,
                             std::span<const std::uint8_t> bytes) override;

 private:
  Win32File file_;  // the one file being read
};

}  // namespace report
