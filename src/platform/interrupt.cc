/*
 * Latches SIGINT into a flag for callers to poll; once set, it stays set until the process ends.
 */
#include "platform/interrupt.h"

#include <csignal>

namespace report {
namespace {

// A type the handler can store to whole, even mid-read.
volatile std::sig_atomic_t break_requested = 0;

void OnBreak(int /*signal*/) { break_requested = 1; }

}  // namespace

void InstallBreakHandler() {
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART
  sigaction(SIGINT, &action, nullptr);
}

bool BreakRequested() { return break_requested != 0; }

}  // namespace report
