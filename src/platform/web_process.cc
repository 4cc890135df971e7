// The process in a web page: the page's terminal as the console, the page's
// files, and its two text panes for the findings and the words on a
// failure. Nothing is taken at the start, so nothing is given back.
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

// The page's words are English for now.
LanguageChoice ChooseLanguage(std::span<const std::string_view> /*languages*/) {
  return {};
}

// A terminal, or the page, stays when the program ends.
void HoldStreamsIfClosing(std::span<const char> /*why*/) {}

}  // namespace report
