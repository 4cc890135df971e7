// Drives student-report.exe in the console it shares with this program, the
// way a person at the keyboard would: key events written into the console's
// input, Ctrl+C sent as the console sends it. (Wine's console refuses to
// send Ctrl+Break, so that is not among the cases.) For each case it tells
// the exit status and whether the console's modes came back as they were,
// one line a case:
//   console_driver STUDENT_REPORT_EXE WITH_INPUT_DIR SLOW_INPUT_DIR
//                  WITHOUT_INPUT_DIR LOG
// where the slow input.txt takes seconds to read.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE output = INVALID_HANDLE_VALUE;

struct Modes {
  DWORD input = 0;
  DWORD output = 0;
  bool operator==(const Modes&) const = default;
};

Modes ModesNow() {
  Modes modes;
  GetConsoleMode(input, &modes.input);
  GetConsoleMode(output, &modes.output);
  return modes;
}

void Key(WORD virtual_key, wchar_t character, bool down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  if (virtual_key == VK_SHIFT) record.Event.KeyEvent.dwControlKeyState = SHIFT_PRESSED;
  DWORD written = 0;
  WriteConsoleInputW(input, &record, 1, &written);
}

void Press(WORD virtual_key, wchar_t character) {
  Key(virtual_key, character, true);
  Key(virtual_key, character, false);
}

// The driver outlives the events it sends to the whole console.
BOOL WINAPI IgnoreControl(DWORD /*event*/) { return TRUE; }

struct Child {
  PROCESS_INFORMATION process{};
  bool started = false;
};

Child Start(const std::wstring& program, const std::wstring& directory, DWORD flags = 0) {
  Child child;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring command = L"\"" + program + L"\"";
  child.started =
      CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, flags,
                     nullptr, directory.c_str(), &startup, &child.process) != 0;
  return child;
}

bool StillRunning(const Child& child) {
  return WaitForSingleObject(child.process.hProcess, 0) == WAIT_TIMEOUT;
}

long Finish(Child& child) {
  if (!child.started) return -1;
  if (WaitForSingleObject(child.process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(child.process.hProcess, 9999);
    WaitForSingleObject(child.process.hProcess, INFINITE);
  }
  DWORD status = 0;
  GetExitCodeProcess(child.process.hProcess, &status);
  CloseHandle(child.process.hProcess);
  CloseHandle(child.process.hThread);
  return static_cast<long>(status);
}

// Long enough for the report to be on the screen and the wait to begin.
void UntilTheWait() { Sleep(1500); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) return 2;
  const std::wstring program = argv[1];
  const std::wstring with_input = argv[2];
  const std::wstring slow_input = argv[3];
  const std::wstring without_input = argv[4];
  FILE* log = _wfopen(argv[5], L"wb");  // LF line ends, for the script
  if (log == nullptr) return 2;
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetConsoleCtrlHandler(IgnoreControl, TRUE);
  const Modes found = ModesNow();

  // Each case starts from the modes found, whatever the one before left.
  const auto report = [&](const char* name, long status, const char* more = "") {
    (void)std::fprintf(log, "%s: status %ld, modes %s%s\n", name, status,
                       ModesNow() == found ? "as found" : "changed", more);
    (void)std::fflush(log);
    SetConsoleMode(input, found.input);
    SetConsoleMode(output, found.output);
  };

  {  // a key typed while the tables print ends the wait at once
    FlushConsoleInputBuffer(input);
    Press('X', L'x');
    Child child = Start(program, with_input);
    report("typed ahead", Finish(child));
  }
  {  // an arrow, which gives no character
    FlushConsoleInputBuffer(input);
    Child child = Start(program, with_input);
    UntilTheWait();
    Press(VK_LEFT, 0);
    report("arrow", Finish(child));
  }
  {  // Shift alone is no key; the letter after it is
    FlushConsoleInputBuffer(input);
    Child child = Start(program, with_input);
    UntilTheWait();
    Press(VK_SHIFT, 0);
    Sleep(500);
    const bool waited_on = StillRunning(child);
    Press('Y', L'Y');
    report("shift then a letter", Finish(child),
           waited_on ? ", went on waiting after Shift" : ", ended at Shift");
  }
  {  // Ctrl+C in the wait is a key
    FlushConsoleInputBuffer(input);
    Child child = Start(program, with_input);
    UntilTheWait();
    const bool sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
    const DWORD error = GetLastError();
    char more[64];
    (void)std::snprintf(more, sizeof more, sent ? ", sent" : ", not sent: error %lu",
                        error);
    report("ctrl+c in the wait", Finish(child), more);
  }
  {  // Ctrl+C while input.txt is read breaks the run off
    FlushConsoleInputBuffer(input);
    Child child = Start(program, slow_input);
    Sleep(700);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    report("ctrl+c while reading", Finish(child));
  }
  {  // a run-time error
    Child child = Start(program, without_input);
    report("no input.txt", Finish(child));
  }
  (void)std::fprintf(log, "done\n");
  (void)std::fclose(log);
  return 0;
}
