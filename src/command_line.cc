#include "command_line.h"

#include <span>
#include <string_view>

#include "charsets.h"
#include "failure_line.h"
#include "words.h"

namespace report {
namespace {

// The version lives in the build's project version alone, the copyright
// in LICENSE; both read the same in any language, and the terms after them
// are words of the reader's language.
// Text of ours, in UTF-8, written a line at a time as the platform writes
// its text lines (CR LF on Windows, in the console's set there).
constexpr std::string_view VERSION_TEXT =
    "student-report " STUDENT_REPORT_VERSION "\n" STUDENT_REPORT_COPYRIGHT;

enum class Takes : std::uint8_t { NOTHING, NAME };

struct LongOption {
  const char* name;
  Request request;  // RUN for an option of --convert's own
  Takes takes = Takes::NOTHING;
};
constexpr LongOption LONG_OPTIONS[] = {
    {"help", Request::HELP},
    {"version", Request::VERSION},
    {"check", Request::CHECK},
    {"convert", Request::CONVERT},
    {"from", Request::RUN, Takes::NAME},
    {"force", Request::RUN},
};
constexpr std::size_t FORCE_OPTION = 5;

int Shown(const IoOutcome& written, Word what, StandardError& errors) {
  if (written.ok()) return EXIT_COMPLETE;
  TellLostWrite(errors, what, written);
  return io_status::WRITE_FAULT;
}

// As GNU programs list them: a line a set, its names together.
LineText CharsetNameList() {
  LineText list;
  for (const CharsetEntry& entry : Charsets()) {
    const char* between = "\n  - ";
    for (const std::string_view name : entry.names) {
      if (name.empty()) break;
      list.Append(between);
      list.Append("'");
      list.Append(name);
      list.Append("'");
      between = ", ";
    }
  }
  return list;
}

class HelpFilling final : public Filling {
 public:
  void Fill(LineText& text, std::string_view name) const override {
    if (name == "status") text.AppendNumber(EXIT_USAGE);
    if (name == "manual") AppendManual(text);
    if (name == "names") AppendHelpNames(text);
  }
  std::uint64_t Number(std::string_view /*name*/) const override { return EXIT_USAGE; }

 private:
  // The first name of each set the help lists, in lines under its options'
  // words.
  static void AppendHelpNames(LineText& names) {
    constexpr std::size_t INDENT = 17;
    constexpr std::size_t WIDTH = 72;
    std::size_t column = 0;
    for (const CharsetEntry& entry : Charsets()) {
      if (!entry.listed) continue;
      const std::string_view name = entry.names[0];
      if (column > 0 && column + 1 + name.size() > WIDTH) {
        names.Append('\n');
        column = 0;
      }
      if (column == 0) {
        for (; column < INDENT; ++column) names.Append(' ');
      } else {
        names.Append(' ');
        ++column;
      }
      names.Append(name);
      column += name.size();
    }
  }
};

// Lines of text, each ended by LF, one WriteLine each.
IoOutcome WriteLines(StandardOutput& output, std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (const IoOutcome written = output.WriteLine(text.substr(0, end)); !written.ok())
      return written;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return {};
}

// A text of the words tables, a line at a time, its placeholders filled in
// line by line (a fact may take lines of its own).
IoOutcome WriteWordLines(StandardOutput& output, Word word, const Filling& filling) {
  std::string_view text = TextOf(word);
  IoOutcome written;
  while (!text.empty() && written.ok()) {
    const std::size_t end = text.find('\n');
    const std::size_t size = end == std::string_view::npos ? text.size() : end;
    LineText line;
    AppendText(line, std::string_view(text.data(), size), filling);
    written = line.length == 0
                  ? output.WriteLine(line.view())
                  : WriteLines(output, std::string_view(line.text, line.length));
    text.remove_prefix(end == std::string_view::npos ? size : size + 1);
  }
  return written;
}

// The help, with this platform's manual, the usage status and the names of
// the sets.
int ShowHelp(StandardOutput& output, StandardError& errors) {
  return Shown(WriteWordLines(output, Word::HELP, HelpFilling()), Word::CANNOT_WRITE_HELP,
               errors);
}

int ShowVersion(StandardOutput& output, StandardError& errors) {
  IoOutcome written = WriteLines(output, VERSION_TEXT);
  if (written.ok()) written = WriteWordLines(output, Word::VERSION_TERMS, Facts({}));
  return Shown(written, Word::CANNOT_WRITE_VERSION, errors);
}

// `typed` is a prefix of `name`, at least one letter long.
bool Abbreviates(std::string_view typed, std::string_view name) {
  return !typed.empty() && name.starts_with(typed);
}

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
           LONG_OPTIONS[option].request == Request::RUN;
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
  if (option.option == FORCE_OPTION) {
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

namespace {

// "option '--ve' is ambiguous; possibilities: '--version' '--verbose'".
void AppendAmbiguity(LineText& refusal, const char* unknown) {
  // "--" and the letters typed, up to an "=".
  std::string_view typed = unknown;
  typed.remove_prefix(2);
  if (const std::size_t equals = typed.find('='); equals != std::string_view::npos)
    typed.remove_suffix(typed.size() - equals);
  LineText options;
  for (const LongOption& option : LONG_OPTIONS) {
    if (!Abbreviates(typed, option.name)) continue;
    AppendWords(options, Word::AMBIGUOUS_POSSIBILITY, {Words("option", option.name)});
  }
  AppendWords(refusal, Word::AMBIGUOUS_OPTION,
              {Users("option", unknown), Written("options", options.view())});
}

// The refusal of a command line, as GNU programs say it: the letter of a
// short option, the whole of a long one; `more` a second line, before the
// hint.
void DescribeRefusal(const CommandLine& line, LineText& refusal, LineText& more) {
  switch (line.request) {
    case Request::BAD_OPERANDS:
      AppendWords(refusal, Word::BAD_OPERANDS);
      return;
    case Request::AMBIGUOUS_OPTION:
      AppendAmbiguity(refusal, line.unknown);
      return;
    case Request::BAD_CHARSET:
      AppendWords(refusal, Word::BAD_CHARSET, {Users("argument", line.unknown)});
      AppendWords(more, Word::VALID_CHARSETS, {Words("names", CharsetNameList().view())});
      return;
    case Request::MISSING_ARGUMENT:
      AppendWords(refusal, Word::MISSING_ARGUMENT, {Users("option", line.unknown)});
      return;
    case Request::CONVERT_ONLY:
      AppendWords(refusal, Word::CONVERT_ONLY, {Users("option", line.unknown)});
      return;
    default:
      break;
  }
  if (line.unknown_letter != 0) {
    AppendWords(refusal, Word::INVALID_LETTER,
                {Users("letter", std::string_view(&line.unknown_letter, 1))});
  } else {
    AppendWords(refusal, Word::UNRECOGNIZED_OPTION, {Users("option", line.unknown)});
  }
}

}  // namespace

int AnswerCommandLine(const CommandLine& line, StandardOutput& output,
                      StandardError& errors) {
  if (line.request == Request::HELP) return ShowHelp(output, errors);
  if (line.request == Request::VERSION) return ShowVersion(output, errors);
  LineText refusal;
  LineText more;
  DescribeRefusal(line, refusal, more);
  WriteFailureLine(errors, refusal.view(), 0);
  if (more.length > 0) errors.WriteLine(more.view());
  LineText hint;
  AppendWords(hint, Word::TRY_HELP);
  errors.WriteLine(hint.view());
  return EXIT_USAGE;
}

}  // namespace report
