// The command line. The report itself takes no arguments: words that do not
// start with "-" are ignored; --help (-h) and --version (-V) answer instead
// of a run; --check and --convert take the words that are no options as
// their files ("-" among them, standard input), and --convert its own
// options, --from NAME (or --from=NAME) and --force, before or after them;
// any other option is refused with a usage status. This is the reading of
// the words; command_answers.h answers what they ask for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "charsets.h"

namespace report {

enum class Request : std::uint8_t {
  RUN,
  HELP,
  VERSION,
  CHECK,    // --check [FILE]...
  CONVERT,  // --convert SOURCE [TARGET]
  UNKNOWN_OPTION,
  AMBIGUOUS_OPTION,
  BAD_OPERANDS,      // --convert without its SOURCE, or with more than a TARGET
  BAD_CHARSET,       // --from with a name it does not know
  MISSING_ARGUMENT,  // --from as the last word
  CONVERT_ONLY,      // --from or --force without --convert
};

struct CommandLine {
  Request request = Request::RUN;
  const char* unknown = nullptr;  // the option refused, as typed
  char unknown_letter = 0;        // its letter, when it is a short one
  int option = 0;                 // where the deciding option stands in argv
  int ends_options = 0;           // where the first "--" stands, 0 for none
  // --convert's own options, and the words they take, which are no files.
  bool force = false;
  bool charset_named = false;
  Charset charset = Charset::UTF8;
  int first_own_word = 0;  // where the first of them stands, 0 for none
};

// The first option decides; --convert's own options may stand anywhere
// before "--", which ends the options, and so may no unknown long option.
// A long option may be shortened to any prefix that names it alone (--ver,
// --ch), as GNU programs allow.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The files of --check and --convert: every word but the options and the
// first "--", in their order, moved to the front of argv.
std::span<const char* const> TakeOperands(const CommandLine& line, int argc,
                                          const char** argv);

// For --convert: BAD_OPERANDS unless there are one or two files.
void CheckConvertOperands(CommandLine& line, std::span<const char* const> operands);

// The long options as the reading knows them, in its order: the refusal of
// an ambiguous one (command_answers.h) names those its letters begin.
enum class Takes : std::uint8_t { NOTHING, NAME };
// --convert's own options, which may stand anywhere before "--".
enum class OwnOption : std::uint8_t { NONE, FROM, FORCE };
struct LongOption {
  const char* name;
  Request request;  // RUN for an option of --convert's own
  Takes takes = Takes::NOTHING;
  OwnOption own = OwnOption::NONE;
};
std::span<const LongOption> LongOptions();

// `typed` is a prefix of `name`, at least one letter long.
bool Abbreviates(std::string_view typed, std::string_view name);

}  // namespace report
