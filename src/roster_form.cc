// The page's form, laid out and read back by the program's own layout and
// reader: the form's values become a table with one row a student, laid
// out as a spreadsheet's export is; a roster is read into the fields by the
// run's reader, and the check's findings placed at the fields they stand in.
#include "platform/roster_form.h"

#include <string_view>

#include "check_finding.h"
#include "line_text.h"
#include "roster_check.h"
#include "roster_file.h"
#include "roster_reader.h"
#include "roster_table.h"
#include "table_cells.h"
#include "table_words.h"
#include "words.h"

namespace report {
namespace {

static_assert(FORM_STUDENTS == ROSTER_SIZE && FORM_FIELDS == PART_SLOTS,
              "the form holds a roster's students and a record's parts");

constexpr FormFieldKind KindOf(const FieldTraits& field) {
  if (field.kind == FieldKind::MARKS) return FormFieldKind::MARK;
  if (field.kind == FieldKind::ONE_BYTE) return FormFieldKind::CHARACTER;
  return FormFieldKind::TEXT;
}

// The table the form's values make: a row of headings first, so that no
// student's name is taken for one, then a row a student, every value
// quoted, parted by Tabs.
constexpr std::uint8_t HEADINGS[] = {'N', 'a', 'm', 'e', CR, LF};
constexpr std::uint32_t FIRST_STUDENT_ROW = 2;
constexpr std::size_t FORM_TABLE_BYTES =
    sizeof HEADINGS + ROSTER_SIZE * (PART_SLOTS * (2 + 2 * MAX_VALUE_BYTES) + 2);

struct FormTable {
  std::uint8_t bytes[FORM_TABLE_BYTES]{};
  std::size_t length = 0;
  bool empty[ROSTER_SIZE]{};  // each student's values, all of them

  void Put(std::uint8_t byte) {
    if (length < sizeof bytes) bytes[length++] = byte;
  }
};

// The value, as a spreadsheet quotes it; no more of it than a cell keeps.
void PutQuoted(FormTable& table, std::span<const std::uint8_t> value) {
  table.Put(table_bytes::QUOTE);
  for (std::size_t i = 0; i < value.size() && i < MAX_VALUE_BYTES; ++i) {
    if (value[i] == table_bytes::QUOTE) table.Put(table_bytes::QUOTE);
    table.Put(value[i]);
  }
  table.Put(table_bytes::QUOTE);
}

void MakeTable(std::span<const std::uint8_t> values, FormTable& table) {
  table.length = 0;
  for (const std::uint8_t byte : HEADINGS) table.Put(byte);
  std::size_t at = 0;
  for (bool& empty : table.empty) {  // a row a student
    empty = true;
    for (std::size_t field = 0; field < PART_SLOTS; ++field) {
      std::size_t end = at;
      while (end < values.size() && values[end] != 0) ++end;
      if (end > at) empty = false;
      if (field > 0) table.Put(table_bytes::TAB);
      PutQuoted(table, values.subspan(at, end - at));
      at = end < values.size() ? end + 1 : end;
    }
    table.Put(CR);
    table.Put(LF);
  }
}

// The field a refusal is about: the one whose column its words name first.
std::size_t RefusedField(std::span<const char> words) {
  const std::string_view said(words.data(), words.size());
  for (std::size_t field = 0; field < PART_SLOTS; ++field) {
    LineText column;
    AppendTableColumn(column, field, field);
    const std::span<const char> named = column.view();
    if (said.starts_with(std::string_view(named.data(), named.size()))) return field;
  }
  return 0;
}

// Watches the run's reader for where each part of each record begins and
// the bytes it takes for it.
class FormReading final : public RosterObserver {
 public:
  struct Part {
    bool begun = false;
    FilePlace begin;
    ShortText<MAX_NUMBER_TOKEN> taken;
  };
  Part parts[ROSTER_SIZE][PART_SLOTS];

  void PartBegins(std::size_t record, RecordPart /*part*/, std::size_t /*mark*/,
                  FilePlace place) override {
    // The reads of a record come in the order of its parts.
    slot_ = record == record_ ? slot_ + 1 : 0;
    record_ = record;
    if (record_ < ROSTER_SIZE && slot_ < PART_SLOTS) {
      current_ = &parts[record_][slot_];
      current_->begun = true;
      current_->begin = place;
    }
  }
  void Consumed(std::uint8_t byte, ByteUse use, FilePlace /*place*/) override {
    if (use != ByteUse::TAKEN || current_ == nullptr) return;
    ShortText<MAX_NUMBER_TOKEN>& taken = current_->taken;
    if (taken.length < MAX_NUMBER_TOKEN) taken.bytes[taken.length++] = byte;
  }
  void Unread(std::span<const std::uint8_t> /*bytes*/, FilePlace /*place*/) override {}

 private:
  std::size_t record_ = ROSTER_SIZE;
  std::size_t slot_ = 0;
  Part* current_ = nullptr;
};

bool Before(FilePlace a, FilePlace b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// A value as the form shows it: without the blanks laid around it.
std::span<const std::uint8_t> Trimmed(std::span<const std::uint8_t> value) {
  while (!value.empty() && value.front() == BLANK) value = value.subspan(1);
  while (!value.empty() && value.back() == BLANK) value = value.first(value.size() - 1);
  return value;
}

// Tells a finding at the last part begun at or before its place; past the
// line the last part began on, it is the roster's as a whole.
void PlaceFinding(const FormReading& reading, const Finding& finding,
                  FormAnswers& answers) {
  std::size_t student = FORM_STUDENTS;
  std::size_t field = 0;
  std::uint32_t last_line = 0;
  for (std::size_t s = 0; s < ROSTER_SIZE; ++s) {
    for (std::size_t f = 0; f < PART_SLOTS; ++f) {
      const FormReading::Part& part = reading.parts[s][f];
      if (!part.begun) continue;
      last_line = part.begin.line;
      if (!Before(finding.place, part.begin)) {
        student = s;
        field = f;
      }
    }
  }
  if (finding.place.line > last_line) {
    student = FORM_STUDENTS;
    field = 0;
  }
  answers.Note(student, field, finding.severity == Severity::ERROR, finding.text.view());
}

}  // namespace

std::span<const FormField, FORM_FIELDS> FormFields() {
  // The rooms come from the table's layout.
  static FormField fields[PART_SLOTS];
  for (std::size_t slot = 0; slot < PART_SLOTS; ++slot)
    fields[slot] = {TraitsOfSlot(slot).name, ValueRoom(slot), KindOf(TraitsOfSlot(slot))};
  return {fields};
}

std::size_t FormRosterRoom() { return MAX_ROSTER_FILE_BYTES; }

namespace {

// The import passes an empty row over, so a student left empty before one
// who is not would move that one up a line, out of the place the form
// shows: an error at the empty one's first field.
void TellGaps(const FormTable& table, FormAnswers& answers) {
  bool filled_after = false;
  for (std::size_t student = ROSTER_SIZE; student-- > 0;) {
    if (!table.empty[student]) {
      filled_after = true;
    } else if (filled_after) {
      LineText words;
      AppendWords(words, Word::FORM_STUDENT_EMPTY, {Number("record", student + 1)});
      answers.Note(student, 0, true, words.view());
    }
  }
}

}  // namespace

void LayOutForm(std::span<const std::uint8_t> values, FormAnswers& answers) {
  // One form at a time: its table and roster need not be on the stack.
  constinit static FormTable table;
  constinit static RosterTable roster;
  constinit static RosterFindings refusals;
  MakeTable(values, table);
  refusals = {};
  LayOutTable({table.bytes, table.length}, table_bytes::TAB, roster, refusals);
  answers.Roster(roster.view());
  for (std::size_t i = 0; i < refusals.count; ++i) {
    const Finding& refusal = refusals.items[i];
    // A form of nothing is no roster yet, and that needs no words.
    if (refusal.place.line < FIRST_STUDENT_ROW) continue;
    answers.Note(refusal.place.line - FIRST_STUDENT_ROW,
                 RefusedField(refusal.text.view()), true, refusal.text.view());
  }
  TellGaps(table, answers);
}

void ReadIntoForm(std::span<const std::uint8_t> roster, FormAnswers& answers) {
  if (roster.size() > MAX_ROSTER_FILE_BYTES) roster = roster.first(MAX_ROSTER_FILE_BYTES);
  constinit static FormReading reading;
  constinit static Roster records;
  constinit static RosterFindings findings;
  reading = {};
  MemorySource source(roster);
  (void)LoadRoster(source, records, &reading);
  for (std::size_t student = 0; student < ROSTER_SIZE; ++student) {
    for (std::size_t field = 0; field < PART_SLOTS; ++field) {
      const FormReading::Part& part = reading.parts[student][field];
      if (part.begun) answers.Value(student, field, Trimmed(part.taken.view()));
    }
  }
  CheckRosterBytes(roster, findings);
  for (std::size_t i = 0; i < findings.count; ++i)
    PlaceFinding(reading, findings.items[i], answers);
}

}  // namespace report
