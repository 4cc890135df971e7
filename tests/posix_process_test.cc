// The POSIX process as it starts: standard descriptors closed by the caller
// are kept from the files the program opens; and one terminal is known as
// one under any of its names, /dev/tty among them. Each case runs in a
// child of its own, which may close its descriptors and take a terminal.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix_stream.h"
#include "platform/process.h"
#include "scratch_directory.h"

namespace report {
namespace {

// Runs `body` in a child; its result is the child's exit status.
template <typename Body>
int InChild(const Body& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// With 0 and 2 closed, input.txt would open as descriptor 0, and the key
// would be read from it; now it opens above them, 0 reads nothing and a
// write to 2 still fails.
TEST(StartProcess, KeepsClosedStandardDescriptorsFromFiles) {
  test_support::ScratchDirectory dir;
  const std::string roster = dir.Write("input.txt", "roster").string();
  const int status = InChild([&] {
    close(STDIN_FILENO);
    close(STDERR_FILENO);
    int argc = 0;
    char** argv = nullptr;
    StartProcess(argc, argv);
    const int opened = open(roster.c_str(), O_RDONLY);
    char byte = 0;
    if (opened <= STDERR_FILENO) return 1;
    if (read(STDIN_FILENO, &byte, 1) != 0) return 2;
    if (write(STDERR_FILENO, "x", 1) != -1 || errno != EBADF) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// The child's word that the system cannot tell a terminal's session (as
// qemu-user for s390x cannot): nothing to see here.
constexpr int CANNOT_TELL = 77;

// A pseudo-terminal's side, opened without becoming anyone's terminal.
int OpenTerminal(int& master) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  return open(ptsname(master), O_RDWR | O_NOCTTY);
}

TEST(SameTerminal, IsOneTerminalUnderAnyName) {
  const int status = InChild([] {
    int master = -1;
    int other_master = -1;
    const int terminal = OpenTerminal(master);
    const int other = OpenTerminal(other_master);
    if (terminal < 0 || other < 0) return 10;
    // The first becomes this session's controlling terminal: /dev/tty.
    if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) return 11;
    if (tcgetsid(terminal) != getsid(0)) return CANNOT_TELL;
    const int tty = open("/dev/tty", O_RDWR);
    const int again = open(ptsname(master), O_RDWR | O_NOCTTY);
    const int file = open("/dev/null", O_RDWR);
    if (tty < 0 || again < 0) return 12;
    if (!SameTerminal(terminal, again)) return 1;
    if (!SameTerminal(tty, terminal)) return 2;
    if (!SameTerminal(again, tty)) return 3;
    if (SameTerminal(other, tty)) return 4;
    if (SameTerminal(other, terminal)) return 5;
    if (SameTerminal(file, file)) return 6;  // no terminal at all
    return 0;
  });
  if (status == CANNOT_TELL)
    GTEST_SKIP() << "the system cannot tell a terminal's session";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// The language of the program's words, as GNU programs choose that of
// their messages, whether or not the system has the locale; each case in a
// child, which may change its environment.
TEST(ChooseLanguage, FollowsTheEnvironmentAsGnuProgramsDo) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    std::size_t language;  // 0 English, 1 Russian
    WordsSet set;
  };
  const Case cases[] = {
      {{{"LANGUAGE", "ru:en"}, {"LANG", "C"}}, 0, WordsSet::OTHER},
      {{{"LANG", "ru_RU.UTF-8"}}, 1, WordsSet::UTF8},
      {{{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, 0, WordsSet::OTHER},
      {{{"LANGUAGE", "de:ru"}, {"LANG", "ru_RU.UTF-8"}}, 1, WordsSet::UTF8},
      {{{"LANGUAGE", "en"}, {"LANG", "ru_RU.UTF-8"}}, 0, WordsSet::UTF8},
      {{{"LANGUAGE", "ru_RU"}, {"LANG", "de_DE.UTF-8"}}, 1, WordsSet::UTF8},
      {{{"LANG", "ru_RU.KOI8-R"}}, 1, WordsSet::KOI8R},
      {{{"LANG", "ru_UA.KOI8-U"}}, 1, WordsSet::KOI8R},
      {{{"LANG", "ru_RU.CP1251"}}, 1, WordsSet::WINDOWS_1251},
      {{{"LANG", "ru_RU.ISO-8859-5"}}, 1, WordsSet::OTHER},
      {{{"LANG", "ru"}}, 1, WordsSet::UTF8},
      {{{"LANG", "ru_RU"}}, 1, WordsSet::UTF8},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, 1, WordsSet::UTF8},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_RU.utf8"}}, 1, WordsSet::UTF8},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, 0, WordsSet::UTF8},
      {{{"LANG", "de_DE.UTF-8"}}, 0, WordsSet::UTF8},
      {{}, 0, WordsSet::OTHER},
  };
  constexpr std::string_view LANGUAGES[] = {"en", "ru"};
  for (const Case& c : cases) {
    const int status = InChild([&] {
      for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"})
        unsetenv(name);
      for (const auto& [name, value] : c.environment) setenv(name, value, 1);
      const LanguageChoice choice = ChooseLanguage(LANGUAGES);
      return static_cast<int>(choice.language * 10 +
                              static_cast<std::size_t>(choice.set));
    });
    std::string said;
    for (const auto& [name, value] : c.environment)
      said += std::string(name) + "=" + value + " ";
    EXPECT_EQ(status, static_cast<int>(c.language * 10 + static_cast<std::size_t>(c.set)))
        << said;
  }
}

}  // namespace
}  // namespace report
