// Loaded into the program with LD_PRELOAD, for tests alone: the change of
// the terminal's settings that begins the key wait, which the program makes
// with its signals held off, faults instead. STUDENT_REPORT_FAULT says how:
// "segv", a bad pointer; "overflow", a stack that runs out. Every later
// change goes through, so that the program's own restore can be seen.
#include <dlfcn.h>
#include <termios.h>

#include <cstdlib>
#include <cstring>

namespace {

bool faulted = false;

// Deeper and deeper until the stack is gone; the frame is kept by its use.
int Exhaust(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;  // never: a depth only grows
  return Exhaust(depth + 1) + frame[0];
}

}  // namespace

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int tcsetattr(int fd, int action, const struct termios* settings) {
  using Real = int (*)(int, int, const struct termios*);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
  const char* how = std::getenv("STUDENT_REPORT_FAULT");
  if (!faulted && how != nullptr && (settings->c_lflag & ISIG) == 0) {
    faulted = true;
    if (std::strcmp(how, "overflow") == 0) return Exhaust(0);
    volatile int* nowhere = nullptr;
    // The fault itself, on purpose.
    // cppcheck-suppress nullPointer
    *nowhere = 1;  // NOLINT(clang-analyzer-core.NullDereference)
  }
  return real(fd, action, settings);
}
