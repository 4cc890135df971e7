// Loaded into the program with LD_PRELOAD, for tests alone: write() takes
// nothing and says nothing, returning 0 for a nonzero count, as a broken
// driver or file system may, on the descriptors STUDENT_REPORT_ZERO_WRITE
// names: "output", standard output; "files", every regular file but the
// three standard ones. Every other write goes through.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool TakesNothing(int fd) {
  const char* which = std::getenv("STUDENT_REPORT_ZERO_WRITE");
  if (which == nullptr) return false;
  if (std::strcmp(which, "output") == 0) return fd == STDOUT_FILENO;
  struct stat info {};
  return std::strcmp(which, "files") == 0 && fd > STDERR_FILENO &&
         fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
  using Real = ssize_t (*)(int, const void*, size_t);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
  if (count > 0 && TakesNothing(fd)) return 0;
  return real(fd, buffer, count);
}
