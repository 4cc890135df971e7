#include "command_line.h"

#include <span>
#include <string_view>

#include "charsets.h"

namespace report {
namespace {

// Every long option once: what it asks for, whether it takes a name, and
// which of --convert's own it is.
constexpr LongOption LONG_OPTIONS[] = {
    {"help", Request::HELP},
    {"version", Request::VERSION},
    {"check", Request::CHECK},
    {"convert", Request::CONVERT},
    {"from", Request::RUN, Takes::NAME, OwnOption::FROM},
    {"force", Request::RUN, Takes::NOTHING, OwnOption::FORCE},
};

constexpr std::size_t NO_OPTION = SIZE_MAX;
constexpr std::size_t AMBIGUOUS = SIZE_MAX - 1;

// The long option that `name` names whole, or as the one option it begins.
std::size_t FindLongOption(std::string_view name) {
  std::size_t found = NO_OPTION;
  for (std::size_t i = 0; i < std::size(LONG_OPTIONS); ++i) {
    if (name == LONG_OPTIONS[i].name) return i;  // whole, it is that one
    if (Abbreviates(name, LONG_OPTIONS[i].name))
      found = found == NO_OPTION ? i : AMBIGUOUS;
  }
  return found;
}

// A word that begins with "--", read as a long option: which one, and the
// name after an "=" (--from=NAME), if it has one.
struct LongWord {
  std::size_t option = NO_OPTION;  // or AMBIGUOUS
  std::string_view value;
  bool has_value = false;

  bool IsOwn() const {
    return option < std::size(LONG_OPTIONS) &&
           LONG_OPTIONS[option].own != OwnOption::NONE;
  }
};

LongWord ReadLongWord(std::string_view word) {
  const std::string_view name(word.data() + 2, word.size() - 2);
  LongWord found;
  found.option = FindLongOption(name);
  const std::size_t equals = name.find('=');
  if (found.option != NO_OPTION || equals == std::string_view::npos) return found;
  found.option = FindLongOption(std::string_view(name.data(), equals));
  if (found.option < std::size(LONG_OPTIONS) &&
      LONG_OPTIONS[found.option].takes == Takes::NOTHING)
    found.option = NO_OPTION;
  found.value = std::string_view(name.data() + equals + 1, name.size() - equals - 1);
  found.has_value = true;
  return found;
}

bool IsLongWord(std::string_view word) {
  return word.size() >= 2 && word.starts_with("--");
}

// How many words from argv[i] on are one of --convert's own options and
// the name it takes: 0, 1 or 2.
int OwnWordsAt(int argc, const char* const* argv, int i) {
  const std::string_view word = argv[i];
  if (word == "--" || !IsLongWord(word)) return 0;
  const LongWord option = ReadLongWord(word);
  if (!option.IsOwn()) return 0;
  const bool takes_next = LONG_OPTIONS[option.option].takes == Takes::NAME &&
                          !option.has_value && i + 1 < argc;
  return takes_next ? 2 : 1;
}

// --convert's own option at argv[i], with its name when it takes one;
// false when the command line is refused.
bool TakeOwnOption(CommandLine& line, const LongWord& option, int argc,
                   const char* const* argv, int& i) {
  if (line.first_own_word == 0) line.first_own_word = i;
  if (LONG_OPTIONS[option.option].own == OwnOption::FORCE) {
    line.force = true;
    return true;
  }
  std::string_view value = option.value;
  if (!option.has_value) {
    if (i + 1 >= argc) {
      line.request = Request::MISSING_ARGUMENT;
      line.unknown = argv[i];
      return false;
    }
    value = argv[++i];
  }
  if (!CharsetNamed(value, line.charset)) {
    line.request = Request::BAD_CHARSET;
    line.unknown = value.data();
    return false;
  }
  line.charset_named = true;
  return true;
}

// The long option at argv[i]; false when the command line is refused or
// decided.
bool TakeLongOption(CommandLine& line, bool& decided, int argc, const char* const* argv,
                    int& i) {
  const LongWord option = ReadLongWord(argv[i]);
  if (option.option == NO_OPTION || option.option == AMBIGUOUS) {
    line.request =
        option.option == NO_OPTION ? Request::UNKNOWN_OPTION : Request::AMBIGUOUS_OPTION;
    line.unknown = argv[i];
    return false;
  }
  if (option.IsOwn()) return TakeOwnOption(line, option, argc, argv, i);
  if (!decided) {
    decided = true;
    line.option = i;
    line.request = LONG_OPTIONS[option.option].request;
  }
  return true;
}

// What the words read say, once all are read.
CommandLine Decide(CommandLine line, int argc, const char* const* argv) {
  if (line.first_own_word > 0 && line.request != Request::CONVERT) {
    line.request = Request::CONVERT_ONLY;
    line.unknown = argv[line.first_own_word];
    return line;
  }
  if (line.request == Request::CHECK || line.request == Request::CONVERT) {
    // The files may come after a "--" that follows the option.
    for (int i = line.option + 1; line.ends_options == 0 && i < argc; ++i) {
      if (std::string_view(argv[i]) == "--") line.ends_options = i;
    }
    return line;
  }
  if (line.request == Request::RUN) return {};
  return {line.request};
}

}  // namespace

std::span<const LongOption> LongOptions() { return LONG_OPTIONS; }

bool Abbreviates(std::string_view typed, std::string_view name) {
  return !typed.empty() && name.starts_with(typed);
}

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool decided = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") {
      line.ends_options = i;
      break;
    }
    if (word.size() < 2 || word[0] != '-') continue;  // not an option
    if (IsLongWord(word)) {
      if (!TakeLongOption(line, decided, argc, argv, i)) return line;
      continue;
    }
    // Short options, one or several after one "-": after the deciding one,
    // a known one is passed over, as a long one is, and never a file.
    const char letter = word[1];
    if (letter == 'h' || letter == 'V') {
      if (decided) continue;
      return {letter == 'h' ? Request::HELP : Request::VERSION};
    }
    line.request = Request::UNKNOWN_OPTION;
    line.unknown = argv[i];
    line.unknown_letter = letter;
    return line;
  }
  return Decide(line, argc, argv);
}

std::span<const char* const> TakeOperands(const CommandLine& line, int argc,
                                          const char** argv) {
  int kept = 0;
  for (int i = 1; i < argc; ++i) {
    if (i == line.option || i == line.ends_options) continue;
    const bool before_the_end = i < line.ends_options || line.ends_options == 0;
    if (const int own = before_the_end ? OwnWordsAt(argc, argv, i) : 0; own > 0) {
      i += own - 1;
      continue;
    }
    // Options past the deciding one; "-" alone is a file, standard input.
    const std::string_view word = argv[i];
    if (before_the_end && word.size() >= 2 && word[0] == '-') continue;
    argv[kept++] = argv[i];
  }
  return {argv, static_cast<std::size_t>(kept)};
}

void CheckConvertOperands(CommandLine& line, std::span<const char* const> operands) {
  if (operands.empty() || operands.size() > 2) line.request = Request::BAD_OPERANDS;
}

}  // namespace report
