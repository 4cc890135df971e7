// A roster made in a form of the page's: four students, each field an input
// of its own. The program lays the form's values out as the lines of
// input.txt and reads a roster back into the fields, so that the form keeps
// no layout of its own. roster_form.cc realises these; the web page reaches
// them through the exports of web_page.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace report {

// The students of a form, and the fields of each in the order of its line:
// the six fields, the five marks, the entry points.
inline constexpr std::size_t FORM_STUDENTS = 4;
inline constexpr std::size_t FORM_FIELDS = 12;

// How a field takes its value: text, one character, or a mark in digits.
enum class FormFieldKind : std::uint8_t { TEXT, CHARACTER, MARK };

struct FormField {
  std::string_view key;  // the page's name for it; the marks share one
  std::size_t room;      // the most characters its value takes
  FormFieldKind kind;
};

std::span<const FormField, FORM_FIELDS> FormFields();

// The most bytes of a roster ReadIntoForm reads, as --check and --convert
// read no more of a file.
std::size_t FormRosterRoom();

// What the program answers the form.
class FormAnswers {
 public:
  // The roster as it will be written: code page 866, CR LF line ends.
  virtual void Roster(std::span<const std::uint8_t> bytes) = 0;
  // The value of one field as the run reads it, code page 866.
  virtual void Value(std::size_t student, std::size_t field,
                     std::span<const std::uint8_t> value) = 0;
  // Words (UTF-8) on one field: why its value cannot go in, or what the
  // roster check finds there. `student` FORM_STUDENTS: on the roster as a
  // whole.
  virtual void Note(std::size_t student, std::size_t field, bool error,
                    std::span<const char> words) = 0;

 protected:
  ~FormAnswers() = default;
};

// Lays out `values`, code page 866, each ended by a NUL byte, every field
// of every student in order: the roster's lines of the students with any
// value whose values all fit, and a note at each value that does not (its
// student is then left out of the lines).
void LayOutForm(std::span<const std::uint8_t> values, FormAnswers& answers);

// Reads `roster` as the run reads it into the form's fields: every value,
// and the findings of the roster check, each at the field it stands in.
void ReadIntoForm(std::span<const std::uint8_t> roster, FormAnswers& answers);

}  // namespace report
