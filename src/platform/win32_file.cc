#include "win32_file.h"

#include <windows.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "break_flag.h"
#include "win32_signals.h"
#include "win32_stream.h"

namespace report {
namespace {

IoOutcome Failure(DWORD error) {
  return {IoStatusFromWin32Error(error), Break::NONE, error};
}

// The longest path Windows takes.
constexpr int MAX_NAME = 32768;

// A name as the system takes it, from the UTF-8 of the command line
// (StartProcess): false when it does not fit.
bool WideName(const char* name, wchar_t* wide, int capacity) {
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, capacity) > 0;
}

enum class TargetKind { ABSENT, FILE, OTHER };

// What `target` is, and, for a file, the path of the file it names at the
// end of its links, in its place.
TargetKind FollowTarget(wchar_t* target) {
  const HANDLE handle =
      CreateFileW(target, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // Not there, or not to be looked at: the write says which.
  if (handle == INVALID_HANDLE_VALUE) return TargetKind::ABSENT;
  BY_HANDLE_FILE_INFORMATION info{};
  TargetKind kind = TargetKind::FILE;
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      (GetFileInformationByHandle(handle, &info) != 0 &&
       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
    kind = TargetKind::OTHER;  // a directory, or a device such as NUL
  } else {
    static wchar_t final_path[MAX_NAME];
    const DWORD length =
        GetFinalPathNameByHandleW(handle, final_path, MAX_NAME, FILE_NAME_NORMALIZED);
    if (length > 0 && length < MAX_NAME - 64) {
      for (DWORD i = 0; i <= length; ++i) target[i] = final_path[i];
    }
  }
  CloseHandle(handle);
  return kind;
}

// student-report-PID-ATTEMPT.tmp in the directory of `target`: short, so
// that it fits beside any name the directory takes.
void NameBeside(const wchar_t* target, DWORD process, unsigned attempt, wchar_t* out) {
  std::size_t directory = 0;
  for (std::size_t i = 0; target[i] != L'\0'; ++i) {
    if (target[i] == L'\\' || target[i] == L'/' || target[i] == L':') directory = i + 1;
  }
  std::size_t length = 0;
  for (; length < directory; ++length) out[length] = target[length];
  const auto append = [&](const wchar_t* text) {
    while (*text != L'\0') out[length++] = *text++;
  };
  const auto number = [&](unsigned long value) {
    wchar_t digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (count > 0) out[length++] = digits[--count];
  };
  append(L"student-report-");
  number(process);
  append(L"-");
  number(attempt);
  append(L".tmp");
  out[length] = L'\0';
}

// A new file beside `target`, its name in `temporary`: the error of the
// last attempt when there is none.
DWORD CreateBeside(const wchar_t* target, wchar_t* temporary, HANDLE& file) {
  DWORD error = ERROR_SUCCESS;
  for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    NameBeside(target, GetCurrentProcessId(), attempt, temporary);
    file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    error = GetLastError();
    if (file == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS) break;
  }
  return file == INVALID_HANDLE_VALUE ? error : ERROR_SUCCESS;
}

// All of `bytes`, on the disk.
DWORD WriteToDisk(HANDLE file, std::span<const std::uint8_t> bytes) {
  if (const IoOutcome written = WriteAll(file, bytes); !written.ok())
    return written.system_error;
  return FlushFileBuffers(file) == 0 ? GetLastError() : ERROR_SUCCESS;
}

// The file written takes the target's place. A file there keeps its
// attributes, owner and access rights.
DWORD PutInPlace(TargetKind kind, const wchar_t* target, const wchar_t* temporary) {
  const BOOL done = kind == TargetKind::FILE
                        ? ReplaceFileW(target, temporary, nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                        : MoveFileExW(temporary, target, MOVEFILE_WRITE_THROUGH);
  return done == 0 ? GetLastError() : ERROR_SUCCESS;
}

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

void Win32FileSystem::CloseReading() {
  if (file_.handle_ != nullptr) {
    CloseHandle(static_cast<HANDLE>(file_.handle_));
    file_.handle_ = nullptr;
  }
}

IoOutcome Win32FileSystem::OpenForReading(const char* name, ByteSource*& file) {
  CloseReading();
  static wchar_t wide[MAX_NAME];
  if (!WideName(name, wide, MAX_NAME)) return Failure(ERROR_INVALID_NAME);
  // Others may read and write the file meanwhile, as they may on POSIX.
  const HANDLE handle = CreateFileW(
      wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD error = GetLastError();
  if (BreakRequested()) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return BROKEN_READ;
  }
  if (handle == INVALID_HANDLE_VALUE) return Failure(error);
  file_.handle_ = handle;
  file = &file_;
  return {};
}

IoOutcome Win32FileSystem::OpenStandardInput(ByteSource*& file) {
  CloseReading();
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE handle = INVALID_HANDLE_VALUE;
  if (input == nullptr || input == INVALID_HANDLE_VALUE)
    return Failure(ERROR_INVALID_HANDLE);
  if (DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &handle, 0, FALSE,
                      DUPLICATE_SAME_ACCESS) == 0)
    return Failure(GetLastError());
  file_.handle_ = handle;
  file = &file_;
  return {};
}

namespace {

// The parts, one after another, as a C string; false when they do not fit.
bool Joined(char* out, std::size_t capacity,
            std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    if (capacity - length <= part.size()) return false;
    for (const char c : part) out[length++] = c;
  }
  out[length] = '\0';
  return true;
}

// Where the last part of a path begins.
std::size_t LastPartAt(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// Each entry of the search `pattern` (a path whose last part may hold * and
// ?), but "." and "..", that `wanted` takes, added after `head`, and then
// `tail`; false when nothing matched at all.
template <typename Wanted>
bool AddFound(const wchar_t* pattern, std::string_view head, std::string_view tail,
              NameList& names, Wanted wanted) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const std::wstring_view name = found.cFileName;
    if (name == L"." || name == L".." || !wanted(found.dwFileAttributes)) continue;
    char utf8[3 * MAX_PATH + 1];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, utf8,
                            static_cast<int>(sizeof utf8), nullptr, nullptr);
    if (length <= 0) continue;
    if (!names.Add(
            {head, std::string_view(utf8, static_cast<std::size_t>(length - 1)), tail}))
      break;
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
  return true;
}

}  // namespace

IoOutcome Win32FileSystem::ExpandPattern(const char* word, NameList& names) {
  names.Clear();
  const std::string_view typed = word;
  const std::size_t last = LastPartAt(typed);
  if (typed.find_first_of("*?", last) == std::string_view::npos) {
    names.Add({typed});
    return {};
  }
  static wchar_t pattern[MAX_NAME];
  if (!WideName(word, pattern, MAX_NAME)) return Failure(ERROR_INVALID_NAME);
  AddFound(pattern, typed.substr(0, last), {}, names, [](DWORD) { return true; });
  if (names.size() == 0) return Failure(ERROR_FILE_NOT_FOUND);
  names.Sort();
  return {};
}

std::string_view Win32FileSystem::CurrentFolder() {
  static wchar_t wide[MAX_NAME];
  static char utf8[3 * MAX_NAME];
  const DWORD length = GetCurrentDirectoryW(MAX_NAME, wide);
  if (length == 0 || length >= MAX_NAME) return {};
  const int made = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), utf8,
                                       static_cast<int>(sizeof utf8), nullptr, nullptr);
  return {utf8, made > 0 ? static_cast<std::size_t>(made) : 0};
}

bool Win32FileSystem::IsFolder(const char* name) {
  static wchar_t wide[MAX_NAME];
  if (!WideName(name, wide, MAX_NAME)) return false;
  const DWORD attributes = GetFileAttributesW(wide);
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Win32FileSystem::ListFolderAndSubfolders(const char* folder, NameList& names) {
  names.Clear();
  const std::string_view typed = folder;
  const std::string_view separator =
      typed.ends_with('\\') || typed.ends_with('/') || typed.ends_with(':') ? "" : "\\";
  names.Add({typed, separator});
  static wchar_t pattern[MAX_NAME];
  static char all[MAX_NAME];
  if (!Joined(all, sizeof all, {typed, separator, "*"}) ||
      !WideName(all, pattern, MAX_NAME))
    return;
  AddFound(pattern, names[0], "\\", names,
           [](DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; });
  names.Sort(1);  // the folder itself stays first
}

IoOutcome Win32FileSystem::ReplaceWholeFile(const char* name,
                                            std::span<const std::uint8_t> bytes) {
  static wchar_t target[MAX_NAME];
  static wchar_t temporary[MAX_NAME];
  if (!WideName(name, target, MAX_NAME - 64)) return Failure(ERROR_FILENAME_EXCED_RANGE);
  const TargetKind kind = FollowTarget(target);
  if (kind == TargetKind::OTHER) return {io_status::NOT_A_REGULAR_FILE, Break::NONE, 0};

  // While a new file is written, Ctrl+C and Ctrl+Break wait: the process
  // must not end between its creation and its move or removal.
  const SignalHold hold;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = CreateBeside(target, temporary, file);
  if (file != INVALID_HANDLE_VALUE) {
    error = WriteToDisk(file, bytes);
    if (CloseHandle(file) == 0 && error == ERROR_SUCCESS) error = GetLastError();
    if (error == ERROR_SUCCESS) error = PutInPlace(kind, target, temporary);
    if (error != ERROR_SUCCESS) DeleteFileW(temporary);
  }
  if (error != ERROR_SUCCESS) return Failure(error);
  return {};
}

IoOutcome Win32File::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = 0;
  DWORD got = 0;
  const bool read = ReadFile(static_cast<HANDLE>(handle_), buffer.data(),
                             static_cast<DWORD>(buffer.size()), &got, nullptr) != 0;
  const DWORD error = GetLastError();
  if (BreakRequested()) return BROKEN_READ;
  if (!read) return Failure(error);
  count = got;
  return {};
}

}  // namespace report
