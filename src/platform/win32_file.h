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
  // Reads a duplicate of the standard input handle.
  IoOutcome OpenStandardInput(ByteSource*& file) override;
  // As cmd.exe's own commands do, by FindFirstFileW: * and ? in the last
  // part of the path, files and folders alike, "." and ".." left out.
  IoOutcome ExpandPattern(const char* word, NameList& names) override;
  bool IsFolder(const char* name) override;
  std::string_view CurrentFolder() override;
  void ListFolderAndSubfolders(const char* folder, NameList& names) override;
  void CloseReading() override;
  // The new file is student-report-PID-N.tmp beside the file NAME names at
  // the end of its links, written and flushed with Ctrl+C and Ctrl+Break
  // held off, then put in its place with ReplaceFileW, which keeps the old
  // file's attributes, owner and access rights (or moved to NAME with
  // MoveFileExW, MOVEFILE_WRITE_THROUGH, when there was none).
  IoOutcome ReplaceWholeFile(const char* name,
                             std::span<const std::uint8_t> bytes) override;

 private:
  Win32File file_;  // the one file being read
};

}  // namespace report
