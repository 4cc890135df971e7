// The glue's own memory. The program takes nothing from the heap; the one
// thing in a page's instance that does is emscripten's sleep at the key
// wait, which holds a buffer of the unwound calls (a header and a stack of
// 4096 bytes) from the wait until the key comes, one sleep at a time. This
// one buffer serves it, where a whole allocator would add a kilobyte to
// every download of the page.
#include <cstddef>
#include <cstdint>

namespace {
alignas(16) std::uint8_t sleep_buffer[8192];
bool sleep_buffer_taken = false;
}  // namespace

extern "C" {

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
void* malloc(std::size_t size) {
  if (sleep_buffer_taken || size > sizeof sleep_buffer) return nullptr;
  sleep_buffer_taken = true;
  return sleep_buffer;
}

// The C library's signature, which the glue calls.
// cppcheck-suppress constParameter
void free(void* buffer) {
  if (buffer == sleep_buffer) sleep_buffer_taken = false;
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
}
