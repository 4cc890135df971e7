// The terminal the program runs on: the settings it found, the settings the
// run needs, and putting the ones found back on every way out.
//
// For the whole run the keyboard has echo and line buffering off, so keys
// typed while the tables print are neither shown nor held back, and the
// screen has output post-processing off, so LF goes straight down. The key
// wait goes raw on top of that, signals off, so Ctrl+C is an ordinary key.
//
// Settings belong to a terminal, not to a descriptor: standard input and
// output may be one terminal under two names (/dev/tty and /dev/pts/3), so
// every change is a read-modify-write of just the flags the run owns, and the
// restore puts back what was found of the flags that still hold the run's
// values; a flag another program changed meanwhile keeps that program's. The run's
// settings are applied only while the process is in the terminal's foreground, and never
// after the session has ended: a stop or a continue that comes later leaves the shell's
// settings alone.
//
// The session ends at the end of the run, at exit (a backstop for exits that
// skip it), and on every signal that ends the program. Ctrl+Z suspends it
// and the continue resumes it (posix_signals.cc).
//
// With the report going into a pipe, the keyboard is left as it is: a pager
// at the other end saves the terminal's settings as it starts and puts them
// back as it quits, and must never take the run's for the shell's.
#pragma once

#include <cstdint>

#include "screen_cursor.h"

namespace report {

// What the console needs to know of its descriptors, as the session found
// them at its start.
struct TerminalFacts {
  bool keyboard_is_terminal = false;
  // The report goes into a pipe, whose reader (a pager) may take the same
  // terminal: its settings are left alone, and the key is whatever the
  // terminal gives in the mode it is in.
  bool keyboard_keeps_its_settings = false;
  bool screen_is_terminal = false;
  // TERM=dumb: a terminal that understands no escape sequence at all.
  bool screen_is_dumb = false;
  int screen_columns = DEFAULT_SCREEN_WIDTH;  // at the start
};

// Starts the run's terminal session on the two descriptors, in the one
// order that leaves no way out with a terminal changed: looks at them and
// keeps the settings found of whichever are terminals, takes the signals
// (posix_signals.h; those that give a terminal back only where the run
// changes one), then applies the run's settings. Called once.
TerminalFacts StartTerminalSession(int keyboard_fd, int screen_fd);

// Whose the terminal `fd` is: the program's (it has the terminal's
// foreground, or the terminal has no job control over it, as after
// `setsid`), another process group's (the program is a background job), or
// nobody's any more (hung up).
enum class TerminalOwner : std::uint8_t { US, ANOTHER_GROUP, NOBODY };
TerminalOwner OwnerOfTerminal(int fd);

// The run's settings, if the program has the terminal now and they are not
// in force: however it got the terminal back, since a shell's `fg` of a job
// that is running sends no SIGCONT. Cheap when they are in force.
void FollowForeground();

// The run's settings, whenever the program has the terminal: put back where
// anything else changed them meanwhile. For the key wait, which looks now
// and then.
void KeepRunSettings();

// Raw keyboard for the key wait, with bracketed paste on where the screen
// is the keyboard's terminal and not a dumb one; and back to the run's
// settings, paste off.
void EnterKeyWait();
void LeaveKeyWait();

// The terminal `fd` has hung up: it is there no more to be asked.
bool TerminalHungUp(int fd);

// Drops the keys typed ahead, as the answer to a break does.
void DiscardTerminalInput();

// Puts back the settings found, for good, of the flags the run changed that
// still have its values: another program's changes stay. Harmless when
// repeated.
void EndTerminalSession();

// For the signal handlers, which run with the other signals held off. Each
// is async-signal-safe.
void SuspendTerminalSession();  // before a stop: the settings found
void ResumeTerminalSession();   // after a continue: the run's, if still on and
                                // in the foreground; the settings found if not
void AbandonTerminalSession();  // before an end by signal: the settings found

}  // namespace report
