// The process on POSIX: standard input and output as the console, the
// current directory's files, the signals of posix_signals.cc.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "posix_console.h"
#include "posix_file.h"
#include "posix_signals.h"
#include "posix_stream.h"
#include "posix_terminal.h"
#include "process.h"

namespace report {
namespace {

class PosixStandardOutput final : public StandardOutput {
 public:
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    return WriteAll(STDOUT_FILENO, bytes);
  }
  IoOutcome WriteLine(std::span<const char> text) override {
    return WriteTextLine(STDOUT_FILENO, text);
  }
};

class PosixStandardError final : public StandardError {
 public:
  void WriteLine(std::span<const char> text) override {
    (void)WriteTextLine(STDERR_FILENO, text);
  }

  bool SharesStandardOutput() override {
    struct stat output {};
    struct stat error {};
    // Standard error not open shows nothing; standard output not open
    // (`>&-`) is apart from it.
    if (fstat(STDERR_FILENO, &error) != 0) return true;
    if (fstat(STDOUT_FILENO, &output) != 0) return false;
    if (output.st_dev == error.st_dev && output.st_ino == error.st_ino) return true;
    // One terminal under two names (/dev/tty and /dev/pts/3).
    return SameTerminal(STDOUT_FILENO, STDERR_FILENO);
  }

  std::span<const char> DescribeSystemError(std::uint32_t code) override {
    if (code == 0) return {};
    const char* words = std::strerror(static_cast<int>(code));
    return {words, std::strlen(words)};
  }
};

PosixStandardOutput standard_output;
PosixStandardError standard_error;
PosixConsole console(STDIN_FILENO, STDOUT_FILENO);
PosixFileSystem files;

}  // namespace

Platform StartPlatform() {
  console.Use(StartTerminalSession(STDIN_FILENO, STDOUT_FILENO));
  return {console, files, standard_output, standard_error};
}

void EndPlatform() { EndTerminalSession(); }

Streams StartStreams() {
  TakeWriteSignals();
  return {files, standard_output, standard_error};
}

// The system passes the words as they were typed, in the locale's set.
void StartProcess(int& /*argc*/, char**& /*argv*/) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is this one: those below it are open.
    const int opened = open("/dev/null", O_RDONLY | O_NOCTTY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

PlatformHelp ThisPlatformHelp() { return {PlatformKind::POSIX, '\''}; }

namespace {

// The first of the variables that is set and not empty, or null.
const char* FirstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

bool IsPlainLocale(std::string_view locale) {
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// "ru" of "ru_RU.UTF-8@euro".
std::string_view LanguageOf(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_.@");
  return end == std::string_view::npos ? locale : locale.substr(0, end);
}

// The set a locale's name ends in, by its letters and digits alone, any case
// ("UTF-8", "utf8"); a name without one is taken for UTF-8, as systems
// make them now.
WordsSet SetOf(std::string_view locale) {
  if (IsPlainLocale(locale) && !locale.starts_with("C.")) return WordsSet::OTHER;
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return WordsSet::UTF8;
  char name[16];
  std::size_t length = 0;
  for (std::size_t i = dot + 1; i < locale.size() && locale[i] != '@'; ++i) {
    const char c = locale[i];
    if (c == '-' || c == '_') continue;
    if (length == sizeof name) return WordsSet::OTHER;
    name[length++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view set(name, length);
  if (set == "utf8") return WordsSet::UTF8;
  // KOI8-U has the Russian letters where KOI8-R has them.
  if (set == "koi8r" || set == "koi8u") return WordsSet::KOI8R;
  if (set == "cp1251" || set == "windows1251") return WordsSet::WINDOWS_1251;
  return WordsSet::OTHER;
}

std::size_t Find(std::span<const std::string_view> languages, std::string_view code) {
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (!code.empty() && languages[i] == code) return i;
  return languages.size();
}

}  // namespace

// As GNU programs choose the language of their messages: LANGUAGE's list
// first, unless the locale is C, then the locale of messages; whether or
// not the system has that locale.
LanguageChoice ChooseLanguage(std::span<const std::string_view> languages) {
  const char* ctype = FirstSet({"LC_ALL", "LC_CTYPE", "LANG"});
  const char* messages = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
  LanguageChoice choice;
  choice.set = SetOf(ctype == nullptr ? "C" : ctype);
  if (messages == nullptr || IsPlainLocale(messages)) return choice;
  if (const char* list = FirstSet({"LANGUAGE"}); list != nullptr) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view item = rest.substr(0, colon);
      if (const std::size_t found = Find(languages, LanguageOf(item));
          found < languages.size()) {
        choice.language = found;
        return choice;
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  const std::size_t found = Find(languages, LanguageOf(messages));
  if (found < languages.size()) choice.language = found;
  return choice;
}

// A terminal, or the page, stays when the program ends.
void HoldStreamsIfClosing(std::span<const char> /*why*/) {}

}  // namespace report
