#include "posix_signals.h"

#include <cerrno>

#include "posix_terminal.h"

namespace report {
namespace {

volatile std::sig_atomic_t break_requested = 0;

// SIGINT: the break, looked at after each write statement, during the key
// wait and after each read of input.txt.
void OnBreak(int /*signal_number*/) { break_requested = 1; }

// From inside the handler of `signal_number`: whatever its default does
// (end, or stop until continued), done now; then the signal is held off
// again, and the handler that was in place is given back for reinstalling.
struct sigaction RaiseAtDefault(int signal_number) {
  struct sigaction at_default {};
  at_default.sa_handler = SIG_DFL;
  sigemptyset(&at_default.sa_mask);
  struct sigaction mine {};
  sigaction(signal_number, &at_default, &mine);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  (void)raise(signal_number);  // returns only after a stop, once continued
  // cppcheck-suppress unreachableCode
  sigprocmask(SIG_BLOCK, &just_this, nullptr);
  return mine;
}

// SIGTERM, SIGHUP, SIGQUIT: the settings found back for good, then the end
// by the same signal at its default, as if it had never been taken.
void OnEnd(int signal_number) {
  AbandonTerminalSession();
  (void)RaiseAtDefault(signal_number);
}

// SIGTSTP (Ctrl+Z): the settings found back for the shell, the stop itself at
// the default, and once continued the run's settings again, if the run is
// still on and has the terminal. The other signals stay held off throughout,
// so nothing can slip in between the restore and the stop.
void OnStop(int signal_number) {
  const int saved_errno = errno;
  SuspendTerminalSession();
  const struct sigaction mine = RaiseAtDefault(signal_number);
  sigaction(signal_number, &mine, nullptr);
  ResumeTerminalSession();
  errno = saved_errno;
}

// SIGCONT: continued after a stop the program could not see (SIGSTOP).
void OnContinue(int /*signal_number*/) {
  const int saved_errno = errno;
  ResumeTerminalSession();
  errno = saved_errno;
}

struct TakenSignal {
  int number;
  int flags;
  void (*handler)(int);
};

// What the program does with each signal it takes. SIGINT does not restart
// the call it interrupts, so that a blocking open or read sees the break at
// once; the others do. A reader that goes away (`student-report | head`) is
// a failed write, reported as such, not a death by SIGPIPE.
// clang-format off
const TakenSignal TAKEN[] = {
    {SIGINT,  0,          OnBreak},
    {SIGTERM, SA_RESTART, OnEnd},
    {SIGHUP,  SA_RESTART, OnEnd},
    {SIGQUIT, SA_RESTART, OnEnd},
    {SIGTSTP, SA_RESTART, OnStop},
    {SIGCONT, SA_RESTART, OnContinue},
    {SIGPIPE, 0,          SIG_IGN},
};
// clang-format on

// Held off while any handler runs and while the run changes the terminal.
sigset_t HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const TakenSignal& taken : TAKEN) sigaddset(&held, taken.number);
  sigaddset(&held, SIGTTOU);
  return held;
}

}  // namespace

void TakeSignals() {
  const sigset_t held = HeldSignals();
  for (const TakenSignal& taken : TAKEN) {
    struct sigaction found {};
    if (sigaction(taken.number, nullptr, &found) != 0) continue;
    if ((found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = taken.handler;
    action.sa_mask = held;
    action.sa_flags = taken.flags;
    sigaction(taken.number, &action, nullptr);
  }
}

bool BreakRequested() { return break_requested != 0; }

SignalHold::SignalHold() {
  const sigset_t held = HeldSignals();
  sigprocmask(SIG_BLOCK, &held, &found_);
}

SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &found_, nullptr); }

}  // namespace report
