// Loaded into the program with LD_PRELOAD: every change of the terminal's
// settings that turns echo back on takes 300 ms longer, as on a loaded
// machine. That holds the program between its final restore and its exit
// long enough for a test to send it signals there.
#include <dlfcn.h>
#include <termios.h>

#include <ctime>

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int tcsetattr(int fd, int action, const struct termios* settings) {
  using Real = int (*)(int, int, const struct termios*);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
  const int result = real(fd, action, settings);
  if ((settings->c_lflag & ECHO) != 0) {
    const timespec pause{0, 300'000'000};
    nanosleep(&pause, nullptr);
  }
  return result;
}
