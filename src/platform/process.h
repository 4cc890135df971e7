// The process the program runs in: its standard output, and the console and
// file system of the platform it was built for, set up for one run and put
// back at its end. posix_process.cc, win32_process.cc and web_process.cc
// realise it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console.h"
#include "file.h"
#include "text_line.h"
#include "words_set.h"

namespace report {

// The process's standard output channel, which carries the run-time error
// line past the console, and the help.
class StandardOutput {
 public:
  virtual IoOutcome Write(std::span<const std::uint8_t> bytes) = 0;
  // Writes `text`, UTF-8, and a line end, as the platform's text files end
  // their lines; a console shows it through its Unicode interface.
  virtual IoOutcome WriteLine(std::span<const char> text) = 0;

 protected:
  ~StandardOutput() = default;
};

// The process's standard error channel, for the plain words on a failure.
class StandardError {
 public:
  // Writes `text` and a line end, as the platform's text files end their
  // lines. Nothing is left to report a failure to.
  virtual void WriteLine(std::span<const char> text) = 0;
  // Standard error goes where standard output goes: the same terminal, file
  // or pipe. Anything written to it then shows in the report.
  virtual bool SharesStandardOutput() = 0;
  // The system's own words for one of its error codes (IoOutcome's
  // system_error), in UTF-8 without a line end; empty when it has none.
  virtual std::span<const char> DescribeSystemError(std::uint32_t code) = 0;

 protected:
  ~StandardError() = default;
};

struct Platform {
  Console& console;
  FileSystem& files;
  StandardOutput& output;
  StandardError& errors;
};

// Takes the signals (on Windows, the console's control events) and the
// terminal or console the run needs. Called once.
Platform StartPlatform();

// Gives the terminal or console back as it was found. Harmless when
// repeated; the platform also does it on the ways out that skip it.
void EndPlatform();

// What the answers to the command line, the roster check and the
// conversion work with: they touch neither the screen nor the keyboard.
struct Streams {
  FileSystem& files;
  StandardOutput& output;
  StandardError& errors;
};

// Instead of StartPlatform, and once: takes what makes a write to the
// streams that cannot be made fail, as in a run, rather than end the
// process (on POSIX, SIGPIPE and SIGXFSZ ignored; nothing elsewhere).
Streams StartStreams();

// What the process sees to first, before any file is opened. On POSIX, a
// standard descriptor (0 to 2) that was closed at the start is opened on
// /dev/null, for reading only, so that no file the program opens takes its
// number (and a write to it still fails, as to a closed one). On Windows the
// words of the command line are taken again in UTF-8 from the system's own
// wide command line, so that a file's name is whole whatever code page the
// narrow one came in, and the options in the form of Windows' own tools
// (/check, /?, any case) become their GNU forms; a whole path alone
// (C:\...), what Explorer passes for a file dropped onto the program, becomes
// --check and it. argc and argv are then the words to read.
void StartProcess(int& argc, char**& argv);

// What the help names on this platform: where the manual is, and what its
// user does with a roster in another character set; the words for each
// are the program's own (words.h).
enum class PlatformKind : std::uint8_t { POSIX, WINDOWS, WEB };
struct PlatformHelp {
  PlatformKind kind;
  // The quote its shell takes a file's name in, for the advice to name the
  // file it is about; 0 where no file is named.
  char file_quote;
};
PlatformHelp ThisPlatformHelp();

// After the answers, the check or the conversion: where the window goes
// away with the program (a console opened for it alone, as for a file
// dropped onto it), shows `why` (Console::HoldIfClosing) and waits for a key,
// so that the person can read what was written above it. Elsewhere it does
// nothing.
void HoldStreamsIfClosing(std::span<const char> why);

// The language the user reads messages in, as the system says it: its place
// among `languages` (ISO 639 codes, "en" first, as the program has words
// in them), 0 for any other; and the set to write them in.
struct LanguageChoice {
  std::size_t language = 0;
  WordsSet set = WordsSet::UTF8;
};
LanguageChoice ChooseLanguage(std::span<const std::string_view> languages);

// What a page around the program (the web build) is told of a command as
// facts, beside the lines it shows: it decides by these and words them in
// its own language, never by reading the lines. Where no page is around the
// program (POSIX, Windows) they go nowhere.
//
// How a command ended, for the words of its status.
enum class Ending : std::uint8_t {
  COMPLETE,    // the report, the check without findings, an answer
  FINDINGS,    // the check or the conversion found something
  TROUBLE,     // the check could not read a file, or nothing was converted
  BROKEN_OFF,  // the run was broken off
  USAGE,       // a command line the program does not know
  RUN_ERROR,   // the run stopped with a run-time error
};
struct FindingNote {
  std::string_view file;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  bool error = true;      // or a warning
  std::uint8_t kind = 0;  // the check's kind of finding, by its number
  // The character set the file is in, by the name --from takes, where it
  // is one --convert reads and not code page 866 as it stands; else empty.
  std::string_view charset;
};
// The file the run reads its roster from, told before anything is read.
void NoteRosterFile(std::string_view name);
// Each finding, before its line.
void NoteFinding(const FindingNote& note);
// The conversion wrote `bytes` bytes to `target`, from the set --from
// calls `from`, whose name a student knows is `words`.
void NoteConverted(std::string_view from, std::string_view words, std::string_view target,
                   std::size_t bytes);
// The run-time error line, without its line end, with its code and place.
void NoteRunError(std::uint32_t code, std::uint16_t segment, std::uint16_t offset,
                  std::span<const char> line);
// The command's exit status, and what it means.
void NoteEnd(int status, Ending ending);

}  // namespace report
