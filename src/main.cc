// student-report: reads four students from input.txt, shows them in a table,
// ranks them by average mark and waits for a key; or checks and converts
// roster files.
#include <string_view>

#include "command_answers.h"
#include "command_line.h"
#include "exit_status.h"
#include "platform/process.h"
#include "roster_check.h"
#include "roster_conversion.h"
#include "roster_reader.h"
#include "run.h"
#include "words.h"

namespace {

using namespace report;

// The answers, the check and the conversion: what the command line asks
// for other than the run.
int Answer(CommandLine& line, int argc, const char** words) {
  const Streams streams = StartStreams();
  if (line.request == Request::CHECK || line.request == Request::CONVERT) {
    const std::span<const char* const> files = TakeOperands(line, argc, words);
    if (line.request == Request::CHECK)
      return CheckRosters(streams.files, files, streams.output, streams.errors);
    CheckConvertOperands(line, files);
    if (line.request == Request::CONVERT) {
      const ConversionOptions options{line.charset_named, line.charset, line.force};
      return ConvertRosterNamed(streams.files, files[0],
                                files.size() > 1 ? files[1] : INPUT_FILE_NAME, options,
                                streams.output, streams.errors);
    }
  }
  return AnswerCommandLine(line, streams.output, streams.errors);
}

// What a status means for the page around the program, where there is one.
Ending EndingOf(Request request, int status) {
  if (request == Request::RUN) {
    if (status == EXIT_COMPLETE) return Ending::COMPLETE;
    return status == EXIT_BROKEN_OFF ? Ending::BROKEN_OFF : Ending::RUN_ERROR;
  }
  if (request == Request::CHECK || request == Request::CONVERT) {
    if (status == EXIT_CHECK_CLEAN) return Ending::COMPLETE;
    return status == EXIT_CHECK_FINDINGS ? Ending::FINDINGS : Ending::TROUBLE;
  }
  if (status == EXIT_COMPLETE) return Ending::COMPLETE;
  return status == EXIT_USAGE ? Ending::USAGE : Ending::TROUBLE;
}

}  // namespace

int main(int argc, char** argv) {
  StartProcess(argc, argv);
  NoteRosterFile(INPUT_FILE_NAME);
  // Everything but the run touches neither the screen nor the terminal, and
  // only the files it names.
  auto* const words = const_cast<const char**>(argv);
  CommandLine line = ReadCommandLine(argc, words);
  if (line.request != Request::RUN) {
    const int status = Answer(line, argc, words);
    // A window of its own, as for a roster dropped onto the program, stays
    // until what it shows is read.
    LineText done;
    AppendWords(done, Word::DONE_PRESS_A_KEY);
    HoldStreamsIfClosing(done.view());
    NoteEnd(status, EndingOf(line.request, status));
    return status;
  }
  const Platform platform = StartPlatform();
  const int status =
      Run(platform.console, platform.files, platform.output, platform.errors);
  EndPlatform();
  NoteEnd(status, EndingOf(line.request, status));
  return status;
}
