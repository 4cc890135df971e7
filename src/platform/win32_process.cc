// The process on Windows: standard input and output as the console, the
// current directory's files, Ctrl+C and Ctrl+Break through the console
// session's control handler; standard output and standard error, and the
// system's words on its errors.
#include <windows.h>

#include <iterator>
#include <string_view>

#include "process.h"
#include "win32_console.h"
#include "win32_file.h"
#include "win32_session.h"
#include "win32_stream.h"

// The C runtime's split of the wide command line (msvcrt.dll), by its own
// name.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expand_wildcards, void* startup_info);

namespace report {
namespace {

Win32Console console;
Win32FileSystem files;

class Win32StandardOutput final : public StandardOutput {
 public:
  // Standard output as it is, for the run-time error line: on a console,
  // with the console's own modes for the moment it takes.
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    const ModesFoundHold modes_found;
    return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
  }
  IoOutcome WriteLine(std::span<const char> text) override {
    return WriteTextLine(GetStdHandle(STD_OUTPUT_HANDLE), text);
  }
};

class Win32StandardError final : public StandardError {
 public:
  void WriteLine(std::span<const char> text) override {
    (void)WriteTextLine(GetStdHandle(STD_ERROR_HANDLE), text);
  }

  bool SharesStandardOutput() override {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    // Standard error not there shows nothing; standard output not there is
    // apart from it.
    if (error == INVALID_HANDLE_VALUE || error == nullptr) return true;
    if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
    DWORD mode = 0;
    const bool out_console = GetConsoleMode(out, &mode) != 0;
    const bool error_console = GetConsoleMode(error, &mode) != 0;
    if (out_console || error_console) return out_console && error_console;
    if (GetFileType(out) != GetFileType(error)) return false;
    // One file, or one pipe, by its identity where the system gives one.
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (GetFileInformationByHandle(out, &a) != 0 &&
        GetFileInformationByHandle(error, &b) != 0 &&
        (a.nFileIndexHigh | a.nFileIndexLow) != 0) {
      return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
             a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    }
    // Otherwise one object, where Windows can tell (10 and later); where it
    // cannot, taken as one, so that nothing is added to the report.
    using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
    const HMODULE base = GetModuleHandleW(L"kernelbase.dll");
    const auto compare = base == nullptr
                             ? nullptr
                             : reinterpret_cast<Compare>(reinterpret_cast<void*>(
                                   GetProcAddress(base, "CompareObjectHandles")));
    return compare == nullptr || compare(out, error) != 0;
  }

  // The system's words, in UTF-8, without the line end and the full stop.
  std::span<const char> DescribeSystemError(std::uint32_t code) override {
    // Up to three UTF-8 bytes for each of the UTF-16 units below.
    static char words[3 * 256];
    if (code == 0) return {};
    wchar_t wide[256];
    DWORD count = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        wide, static_cast<DWORD>(std::size(wide)), nullptr);
    while (count > 0 && (wide[count - 1] == L'\r' || wide[count - 1] == L'\n' ||
                         wide[count - 1] == L' ' || wide[count - 1] == L'.')) {
      --count;
    }
    if (count == 0) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(count), words,
                            static_cast<int>(sizeof words), nullptr, nullptr);
    return {words, length > 0 ? static_cast<std::size_t>(length) : 0};
  }
};

Win32StandardOutput standard_output;
Win32StandardError standard_error;

// The options in the form of Windows' own tools, in any case, and the
// GNU form each stands for.
struct WindowsForm {
  const char* typed;  // in small letters
  const char* gnu;
};
constexpr WindowsForm WINDOWS_FORMS[] = {
    {"/check", "--check"}, {"/convert", "--convert"}, {"/from", "--from"},
    {"/force", "--force"}, {"/help", "--help"},       {"/h", "--help"},
    {"/?", "--help"},      {"/version", "--version"}, {"/v", "--version"},
};

bool SameInAnyCase(const char* word, const char* small) {
  for (; *word != '\0' && *small != '\0'; ++word, ++small) {
    const char letter =
        *word >= 'A' && *word <= 'Z' ? static_cast<char>(*word + 32) : *word;
    if (letter != *small) return false;
  }
  return *word == *small;
}

// A whole path from the root of a drive (C:\...) or of a share (\\...): what
// Explorer passes for a file dropped onto the program.
bool IsWholePath(const char* word) {
  const bool drive =
      ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z')) &&
      word[1] == ':' && word[2] == '\\';
  return drive || (word[0] == '\\' && word[1] == '\\');
}

// The words as the program reads them: an option in the Windows form
// becomes its GNU form, up to a "--", after which every word is a file (a
// path on Windows begins with a drive or a backslash, never with /check);
// a whole path, the only word, is a file dropped onto the program, which is
// checked.
void TakeWindowsForms(int& argc, char**& argv) {
  static char check[] = "--check";
  static char* dropped[3];
  if (argc == 2 && IsWholePath(argv[1])) {
    dropped[0] = argv[0];
    dropped[1] = check;
    dropped[2] = argv[1];
    argc = 3;
    argv = dropped;
    return;
  }
  for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    for (const WindowsForm& form : WINDOWS_FORMS) {
      if (SameInAnyCase(argv[i], form.typed)) argv[i] = const_cast<char*>(form.gnu);
    }
  }
}

}  // namespace

Platform StartPlatform() {
  console.Use(StartSession());
  return {console, files, standard_output, standard_error};
}

void EndPlatform() { EndSession(); }

Streams StartStreams() { return {files, standard_output, standard_error}; }

void StartProcess(int& argc, char**& argv) {
  // The C runtime's own split of the wide command line, the same as that of
  // the narrow one.
  // Its _startupinfo: the new handler's mode, 0 as the runtime's own start.
  int startup_info = 0;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  if (__wgetmainargs(&count, &wide, &environment, 0, &startup_info) != 0 ||
      wide == nullptr)
    return;
  // The longest command line Windows takes, at three UTF-8 bytes a unit at
  // most, and a word for every other unit.
  constexpr int MOST_UNITS = 32768;
  static char text[3 * MOST_UNITS + MOST_UNITS];
  static char* words[MOST_UNITS / 2 + 1];
  int used = 0;
  int taken = 0;
  for (; taken < count && taken < MOST_UNITS / 2; ++taken) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide[taken], -1, text + used,
                            static_cast<int>(sizeof text) - used, nullptr, nullptr);
    if (size <= 0) return;  // what does not fit keeps main's words
    words[taken] = text + used;
    used += size;
  }
  words[taken] = nullptr;
  argc = taken;
  argv = words;
  TakeWindowsForms(argc, argv);
}

PlatformHelp ThisPlatformHelp() { return {PlatformKind::WINDOWS, '"'}; }

// The user's display language, by its ISO 639 code; the words go to the
// console through its Unicode interface, and to a file in UTF-8.
LanguageChoice ChooseLanguage(std::span<const std::string_view> languages) {
  LanguageChoice choice;
  wchar_t wide[9] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  const int count = GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, wide,
                                   static_cast<int>(std::size(wide)));
  if (count <= 1) return choice;
  char code[9] = {};
  for (int i = 0; i + 1 < count; ++i)
    code[i] = wide[i] < 0x80 ? static_cast<char>(wide[i]) : '?';
  const std::string_view name(code, static_cast<std::size_t>(count - 1));
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == name) choice.language = i;
  return choice;
}

void HoldStreamsIfClosing(std::span<const char> why) {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  // The run's own hold, in a session of the console taken for it.
  console.Use(StartSession());
  console.HoldIfClosing(why);
  EndSession();
}

}  // namespace report
