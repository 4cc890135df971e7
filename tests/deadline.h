// How long the tests wait for what the program should do, and the one way
// they wait for it: long enough for a loaded machine, wine and qemu-user,
// and an end to a test that would otherwise hang.
#pragma once

#include <chrono>
#include <thread>

namespace report::test_support {

inline constexpr std::chrono::milliseconds PATIENCE = std::chrono::seconds(20);

// Runs `step`, which waits a little (a nap, a pump of a terminal), until
// `done()` holds, for at most `limit`: whether it came to hold.
template <typename Done, typename Step>
bool WaitFor(Done done, Step step, std::chrono::milliseconds limit = PATIENCE) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
  }
  return true;
}

// A step that only waits.
inline void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

}  // namespace report::test_support
