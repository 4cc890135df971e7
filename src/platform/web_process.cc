// The process in a web page: the page's terminal as the console, the page's
// files, and its two text panes for the findings and the words on a
// failure. Nothing is taken at the start, so nothing is given back.
#include "cp866_glyphs.h"
#include "process.h"
#include "web_console.h"
#include "web_file.h"
#include "web_page.h"

namespace report {
namespace {

WebConsole console;
WebFileSystem files;

class WebStandardOutput final : public StandardOutput {
 public:
  // Standard output is the screen, as on a terminal, but through the glyphs.
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    console.Show(bytes);
    return {};
  }
  IoOutcome WriteLine(std::span<const char> text) override {
    web_page_finding_line(text.data(), text.size());
    return {};
  }
};

class WebStandardError final : public StandardError {
 public:
  void WriteLine(std::span<const char> text) override {
    web_page_message_line(text.data(), text.size());
  }
  // The messages have a pane of their own below the screen.
  bool SharesStandardOutput() override { return false; }
  // No failure here comes with a system's error code.
  std::span<const char> DescribeSystemError(std::uint32_t /*code*/) override {
    return {};
  }
};

WebStandardOutput standard_output;
WebStandardError standard_error;

}  // namespace

Platform StartPlatform() { return {console, files, standard_output, standard_error}; }

void EndPlatform() {}

Streams StartStreams() { return {files, standard_output, standard_error}; }

// The page passes its words in UTF-8, and has no descriptors.
void StartProcess(int& /*argc*/, char**& /*argv*/) {}

// The page converts such a roster itself (page.js) where it can, and offers
// the result only then: its heading tells either way.
PlatformHelp ThisPlatformHelp() { return {PlatformKind::WEB, '\0'}; }

// The program writes its words in the language the page is in, where it
// has them.
LanguageChoice ChooseLanguage(std::span<const std::string_view> languages) {
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (web_page_reads_language(languages[i].data(), languages[i].size())) return {i};
  return {};
}

void NoteRosterFile(std::string_view name) {
  web_page_roster_file(name.data(), name.size());
}

void NoteFinding(const FindingNote& note) {
  web_page_finding(note.file.data(), note.file.size(), note.line, note.column, note.error,
                   note.kind, note.charset.data(), note.charset.size());
}

void NoteConverted(std::string_view from, std::string_view words, std::string_view target,
                   std::size_t bytes) {
  web_page_converted(from.data(), from.size(), words.data(), words.size(), target.data(),
                     target.size(), bytes);
}

void NoteRunError(std::uint32_t code, std::uint16_t segment, std::uint16_t offset,
                  std::span<const char> line) {
  web_page_run_error(code, segment, offset, line.data(), line.size());
}

void NoteEnd(int status, Ending ending) {
  // The page words each ending itself, by these names.
  constexpr const char* NAMES[] = {"complete",   "findings", "trouble",
                                   "broken-off", "usage",    "run-error"};
  web_page_end(status, NAMES[static_cast<std::size_t>(ending)]);
}

// A terminal, or the page, stays when the program ends.
void HoldStreamsIfClosing(std::span<const char> /*why*/) {}

}  // namespace report
