#include "posix_signals.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "break_flag.h"

namespace report {
namespace {

// Written once, before any signal is taken.
SignalActions actions{};

// SIGINT: the break, looked at after each write statement, during the key
// wait and after each read of input.txt.
void OnBreak(int /*signal_number*/) { RequestBreak(); }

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

// Every signal whose default ends the process, a crash included: the
// settings found back for good, then the end by the same signal at its
// default, as if it had never been taken, with the status and the core dump
// the caller expects of it.
void OnEnd(int signal_number) {
  actions.before_end();
  (void)RaiseAtDefault(signal_number);
}

// SIGTSTP (Ctrl+Z): the settings found back for the shell, the stop itself at
// the default, and once continued the run's settings again, if the run is
// still on and has the terminal. The other signals stay held off throughout,
// so nothing can slip in between the restore and the stop.
void OnStop(int signal_number) {
  const int saved_errno = errno;
  actions.before_stop();
  const struct sigaction mine = RaiseAtDefault(signal_number);
  sigaction(signal_number, &mine, nullptr);
  actions.after_continue();
  errno = saved_errno;
}

// SIGCONT: continued after a stop the program could not see (SIGSTOP).
void OnContinue(int /*signal_number*/) {
  const int saved_errno = errno;
  actions.after_continue();
  errno = saved_errno;
}

// What the program does with a signal it takes. The table below names it
// rather than holding the handler's address, which the loader would have to
// relocate, entry by entry, at every start.
enum class Response : std::uint8_t { BREAK, END, STOP, CONTINUE, IGNORE };

using Handler = void (*)(int);

Handler HandlerOf(Response response) {
  switch (response) {
    case Response::BREAK:
      return OnBreak;
    case Response::END:
      return OnEnd;
    case Response::STOP:
      return OnStop;
    case Response::CONTINUE:
      return OnContinue;
    case Response::IGNORE:
      break;
  }
  return SIG_IGN;
}

struct TakenSignal {
  int number;
  int flags;
  Response response;
};

// A fault of the program itself comes at once, wherever it happens: it is
// never held off (a fault while held would end the process at the default,
// the terminal left changed), and its handler runs on a stack of its own, so
// that a stack overflow restores the terminal too.
constexpr int FAULT = SA_RESTART | SA_ONSTACK;

// What the program does with each signal it takes. SIGINT does not restart
// the call it interrupts, so that a blocking open or read sees the break at
// once; the others do. A reader that goes away (`student-report | head`)
// and a file grown past its size limit (`ulimit -f`) are failed writes,
// reported as such, not deaths by SIGPIPE and SIGXFSZ. The real-time
// signals, whose numbers are known only at run time, end the process too
// and are taken like the ending signals here (TakeSignals).
// clang-format off
const TakenSignal TAKEN[] = {
    {SIGINT,    0,          Response::BREAK},
    {SIGTERM,   SA_RESTART, Response::END},
    {SIGHUP,    SA_RESTART, Response::END},
    {SIGQUIT,   SA_RESTART, Response::END},
    {SIGUSR1,   SA_RESTART, Response::END},
    {SIGUSR2,   SA_RESTART, Response::END},
    {SIGALRM,   SA_RESTART, Response::END},
    {SIGVTALRM, SA_RESTART, Response::END},
    {SIGPROF,   SA_RESTART, Response::END},
    {SIGXCPU,   SA_RESTART, Response::END},
    {SIGIO,     SA_RESTART, Response::END},
#ifdef SIGPWR
    {SIGPWR,    SA_RESTART, Response::END},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, SA_RESTART, Response::END},
#endif
    {SIGSEGV,   FAULT,      Response::END},
    {SIGBUS,    FAULT,      Response::END},
    {SIGFPE,    FAULT,      Response::END},
    {SIGILL,    FAULT,      Response::END},
    {SIGABRT,   SA_RESTART, Response::END},
    {SIGTRAP,   FAULT,      Response::END},
    {SIGSYS,    FAULT,      Response::END},
    {SIGTSTP,   SA_RESTART, Response::STOP},
    {SIGCONT,   SA_RESTART, Response::CONTINUE},
    {SIGPIPE,   0,          Response::IGNORE},
    {SIGXFSZ,   0,          Response::IGNORE},
};
// clang-format on

// The real-time signals, on systems that have them.
#ifdef SIGRTMIN
int FirstRealTimeSignal() { return SIGRTMIN; }
int LastRealTimeSignal() { return SIGRTMAX; }
#else
int FirstRealTimeSignal() { return 1; }
int LastRealTimeSignal() { return 0; }
#endif

// Held off while any handler runs and while the run changes the terminal:
// every signal taken but the faults. Made once, by the first hold or the
// taking of the signals, whichever comes first (no handler can run before
// either), and only read after that, by handlers too.
const sigset_t& HeldSignals() {
  static sigset_t held;
  static bool made = false;
  if (made) return held;
  sigemptyset(&held);
  for (const TakenSignal& taken : TAKEN) {
    if ((taken.flags & SA_ONSTACK) == 0) sigaddset(&held, taken.number);
  }
  for (int number = FirstRealTimeSignal(); number <= LastRealTimeSignal(); ++number) {
    sigaddset(&held, number);
  }
  sigaddset(&held, SIGTTOU);
  made = true;
  return held;
}

// Takes `number` for `handler`, unless the caller ignores it.
void Take(int number, int flags, Handler handler, const sigset_t& held) {
  struct sigaction found {};
  if (sigaction(number, nullptr, &found) != 0) return;
  if ((found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = held;
  action.sa_flags = flags;
  sigaction(number, &action, nullptr);
}

}  // namespace

void TakeSignals(const SignalActions& taken_actions, bool terminal) {
  actions = taken_actions;
  if (terminal) {
    // The faults' own stack; a program that has one already keeps it.
    static char fault_stack[64 * 1024];
    stack_t found{};
    if (sigaltstack(nullptr, &found) == 0 && (found.ss_flags & SS_DISABLE) != 0) {
      stack_t mine{};
      mine.ss_sp = fault_stack;
      mine.ss_size = sizeof fault_stack;
      sigaltstack(&mine, nullptr);
    }
  }
  const sigset_t& held = HeldSignals();
  for (const TakenSignal& taken : TAKEN) {
    if (terminal || taken.response == Response::BREAK ||
        taken.response == Response::IGNORE) {
      Take(taken.number, taken.flags, HandlerOf(taken.response), held);
    }
  }
  if (!terminal) return;
  for (int number = FirstRealTimeSignal(); number <= LastRealTimeSignal(); ++number) {
    Take(number, SA_RESTART, OnEnd, held);
  }
}

std::span<const int> EndingSignals() {
  static int ending[std::size(TAKEN)];
  static std::size_t count = 0;
  if (count == 0) {
    for (const TakenSignal& taken : TAKEN) {
      if (taken.response == Response::END) ending[count++] = taken.number;
    }
  }
  return {ending, count};
}

sigset_t AllButFaults() {
  sigset_t signals;
  sigfillset(&signals);
  for (const TakenSignal& taken : TAKEN) {
    if ((taken.flags & SA_ONSTACK) != 0) sigdelset(&signals, taken.number);
  }
  return signals;
}

void TakeWriteSignals() {
  const sigset_t& held = HeldSignals();
  for (const TakenSignal& taken : TAKEN) {
    if (taken.response == Response::IGNORE)
      Take(taken.number, taken.flags, SIG_IGN, held);
  }
}

void EndByHangUp() {
  // Ignored now only where it was ignored at the start (Take keeps that);
  // otherwise it is the run's own handler, or the default where the run
  // took none (the pipe form): either ends the program by SIGHUP.
  struct sigaction found {};
  if (sigaction(SIGHUP, nullptr, &found) != 0) return;
  if ((found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_IGN) return;
  (void)raise(SIGHUP);
}

void StopAsBackgroundReader() {
  struct sigaction found {};
  sigset_t mask;
  if (sigaction(SIGTTIN, nullptr, &found) != 0 ||
      sigprocmask(SIG_BLOCK, nullptr, &mask) != 0) {
    return;
  }
  const bool stops = (found.sa_flags & SA_SIGINFO) == 0 && found.sa_handler == SIG_DFL &&
                     sigismember(&mask, SIGTTIN) == 0;
  if (stops) (void)kill(0, SIGTTIN);
}

SignalHold::SignalHold() {
  const sigset_t& held = HeldSignals();
  sigprocmask(SIG_BLOCK, &held, &found_);
}

SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &found_, nullptr); }

}  // namespace report
