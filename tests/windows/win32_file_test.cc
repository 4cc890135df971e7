// The Windows file adapter's own logic, run under wine by windows_test.sh:
// the I/O status of each Win32 error code. Prints every code whose status
// is not the one expected, and ends with 1 if there was one. (GoogleTest
// does not build with mingw-w64's default Win32 threads.)
#include "platform/win32_file.h"

#include <windows.h>

#include <cstdio>

int main() {
  using report::IoStatusFromWin32Error;
  const struct {
    DWORD error;
    unsigned status;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, 2},
      {ERROR_PATH_NOT_FOUND, 3},
      {ERROR_INVALID_NAME, 3},
      {ERROR_FILENAME_EXCED_RANGE, 3},
      {ERROR_CANT_RESOLVE_FILENAME, 3},
      {ERROR_DIRECTORY, 3},
      {ERROR_TOO_MANY_OPEN_FILES, 4},
      {ERROR_ACCESS_DENIED, 5},
      {ERROR_SHARING_VIOLATION, 5},
      {ERROR_LOCK_VIOLATION, 5},
      {ERROR_NOT_READY, 152},
      {ERROR_READ_FAULT, 162},
      {ERROR_CRC, 162},
      {ERROR_GEN_FAILURE, 162},
      {ERROR_HANDLE_DISK_FULL, ERROR_HANDLE_DISK_FULL},  // its own number
      {0, 162},        // no code at all is still a failure
      {0x10000, 162},  // and so is one too large for a status
  };
  int wrong = 0;
  for (const auto& c : cases) {
    const unsigned status = IoStatusFromWin32Error(c.error);
    if (status != c.status) {
      std::printf("Win32 error %lu: status %u, not %u\n", c.error, status, c.status);
      ++wrong;
    }
  }
  std::printf("%d of %zu Win32 errors with the wrong status\n", wrong,
              sizeof cases / sizeof cases[0]);
  return wrong == 0 ? 0 : 1;
}
