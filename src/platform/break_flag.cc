#include "break_flag.h"

#include <atomic>

namespace report {
namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> break_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void RequestBreak() { break_requested.store(true); }

bool BreakRequested() { return break_requested.load(); }

}  // namespace report
