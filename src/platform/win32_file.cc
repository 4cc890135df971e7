#include "win32_file.h"

#include <windows.h>

#include "break_flag.h"

namespace report {
namespace {

// A break that cuts the open or a read short ends the run without a word.
constexpr IoOutcome BROKEN{io_status::NONE, Break::WITHOUT_CARET_C};

}  // namespace

IoStatus IoStatusFromWin32Error(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return io_status::FILE_NOT_FOUND;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_CANT_RESOLVE_FILENAME:  // a loop of symbolic links
    case ERROR_DIRECTORY:              // a path through a file
      return io_status::PATH_NOT_FOUND;
    case ERROR_TOO_MANY_OPEN_FILES:
      return io_status::TOO_MANY_OPEN_FILES;
    case ERROR_ACCESS_DENIED:  // also what opening a directory gives
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return io_status::ACCESS_DENIED;
    case ERROR_NOT_READY:
      return io_status::DRIVE_NOT_READY;
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
      return io_status::HARDWARE_FAILURE;
    default:
      // A code too large for the status, or none at all, must still read as
      // a failure.
      if (error == 0 || error > 0xFFFF) return io_status::HARDWARE_FAILURE;
      return static_cast<IoStatus>(error);
  }
}

IoOutcome Win32FileSystem::OpenForReading(const char* name, ByteSource*& file) {
  // Others may read and write the file meanwhile, as they may on POSIX.
  const HANDLE handle = CreateFileA(
      name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = GetLastError();
  if (BreakRequested()) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return BROKEN;
  }
  if (handle == INVALID_HANDLE_VALUE)
    return {IoStatusFromWin32Error(error), Break::NONE, error};
  file_.handle_ = handle;
  file = &file_;
  return {};
}

IoOutcome Win32File::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  DWORD got = 0;
  const bool read = ReadFile(static_cast<HANDLE>(handle_), buffer.data(),
                             static_cast<DWORD>(buffer.size()), &got, nullptr) != 0;
  const DWORD error = GetLastError();
  if (BreakRequested()) return BROKEN;
  if (!read) return {IoStatusFromWin32Error(error), Break::NONE, error};
  count = got;
  return {};
}

}  // namespace report
