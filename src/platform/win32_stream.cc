#include "win32_stream.h"

#include <iterator>

#include "process.h"

namespace report {

IoOutcome WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                  nullptr) == 0) {
      return {io_status::WRITE_FAULT, Break::NONE, GetLastError()};
    }
    if (written == 0) return {io_status::WRITE_FAULT, Break::NONE, ERROR_WRITE_FAULT};
    bytes = bytes.subspan(written);
  }
  return {};
}

IoOutcome WriteTextLine(HANDLE handle, std::span<const char> text) {
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
    return {io_status::WRITE_FAULT, Break::NONE, ERROR_INVALID_HANDLE};
  char line[MAX_TEXT_LINE_BYTES + 2];
  std::size_t length = 0;
  for (const char byte : text) {
    if (length == MAX_TEXT_LINE_BYTES) break;
    line[length++] = byte;
  }
  line[length++] = '\r';
  line[length++] = '\n';
  // Every UTF-8 byte gives at most one UTF-16 unit.
  wchar_t wide[sizeof line];
  const int count = MultiByteToWideChar(CP_UTF8, 0, line, static_cast<int>(length), wide,
                                        static_cast<int>(std::size(wide)));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) == 0) {
    // A file or a pipe, in the set the console shows it in (what type and
    // more read it as), or UTF-8 where there is no console.
    const UINT code_page = GetConsoleOutputCP();
    if (code_page == 0 || code_page == CP_UTF8 || count <= 0)
      return WriteAll(handle, {reinterpret_cast<const std::uint8_t*>(line), length});
    // A code page of up to four bytes a character (GB 18030 has them).
    char bytes[4 * sizeof line];
    const int made =
        WideCharToMultiByte(code_page, 0, wide, count, bytes,
                            static_cast<int>(sizeof bytes), nullptr, nullptr);
    if (made <= 0)
      return WriteAll(handle, {reinterpret_cast<const std::uint8_t*>(line), length});
    return WriteAll(handle, {reinterpret_cast<const std::uint8_t*>(bytes),
                             static_cast<std::size_t>(made)});
  }
  DWORD written = 0;
  if (count <= 0 ||
      WriteConsoleW(handle, wide, static_cast<DWORD>(count), &written, nullptr) == 0) {
    return {io_status::WRITE_FAULT, Break::NONE, GetLastError()};
  }
  return {};
}

}  // namespace report
