// The page's form reaches the program's layout and reader here: the
// exports of web_page.h, each answered through its imports.
#include "cp866_glyphs.h"
#include "roster_form.h"
#include "web_page.h"

namespace report {
namespace {

class PageFormAnswers final : public FormAnswers {
 public:
  void Roster(std::span<const std::uint8_t> bytes) override {
    web_page_form_roster(bytes.data(), bytes.size());
  }
  void Value(std::size_t student, std::size_t field,
             std::span<const std::uint8_t> value) override {
    web_page_form_value(student, field, value.data(), value.size());
  }
  void Note(std::size_t student, std::size_t field, bool error,
            std::span<const char> words) override {
    web_page_form_note(student, field, error, words.data(), words.size());
  }
};

}  // namespace
}  // namespace report

// Each marked used, which emscripten's link keeps and exports: the page
// calls them, and nothing in the program does.
extern "C" {

[[gnu::used]] void web_form_describe() {
  for (const report::FormField& field : report::FormFields()) {
    web_page_form_field(field.key.data(), field.key.size(), field.room,
                        static_cast<std::uint8_t>(field.kind));
  }
  web_page_form_glyphs(report::CP866_GLYPHS, std::size(report::CP866_GLYPHS));
  web_page_form_limits(report::FORM_STUDENTS, report::FormRosterRoom());
}

[[gnu::used]] void web_form_lay_out(const std::uint8_t* values, std::size_t count) {
  report::PageFormAnswers answers;
  report::LayOutForm({values, count}, answers);
}

[[gnu::used]] void web_form_read(const std::uint8_t* roster, std::size_t count) {
  report::PageFormAnswers answers;
  report::ReadIntoForm({roster, count}, answers);
}
}
