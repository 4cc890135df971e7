// The page's form: its values laid out by the table's layout give the
// sample's input.txt byte for byte, a value that does not fit is told at
// its field, and a roster read back fills the fields as the run reads them,
// each finding of the check at the field it stands in.
#include "platform/roster_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"
#include "fakes.h"
#include "fixtures.h"

namespace report {
namespace {

using test_support::Bytes;
using test_support::Cp866;
using test_support::SampleRoster;
using test_support::Utf8;

using Values = std::vector<std::vector<std::string>>;  // UTF-8, a student a row

// These are the students of SampleRoster() without the blanks that pad a value to its field, so
// one constant serves both as input for the laying out and as the expected result of the reading
// back.
const Values SAMPLE = {
    {"Смирнов Олег Петрович", "М", "школа", "СПб", "д", "12.03.2005", "4", "4", "5", "3",
     "4", "78"},
    {"Петрова Анна Сергеевна", "Ж", "лицей", "иногор", "д", "01.11.2004", "5", "5", "4",
     "5", "4", "92"},
    {"Ким Денис Олегович", "М", "технкм", "иногор", "н", "27.06.2005", "3", "4", "3", "4",
     "5", "64"},
    {"Орлова Вера Павловна", "Ж", "гимназ", "СПб", "д", "09.02.2005", "5", "4", "3", "5",
     "4", "85"},
};

// Collects what LayOutForm and ReadIntoForm answer, so that a test can look at it after the call.
// The values are turned into UTF-8, but the roster stays in code page 866, because the tests
// compare it byte for byte and count in its bytes.
struct Answered final : FormAnswers {
  std::string roster;
  // Sized in full beforehand, since Value() indexes it without a bounds check. A field that is
  // never answered stays "".
  Values values = Values(FORM_STUDENTS, std::vector<std::string>(FORM_FIELDS));
  // "student field error|warning: words", UTF-8.
  std::vector<std::string> notes;

  void Roster(std::span<const std::uint8_t> bytes) override { roster = Bytes(bytes); }
  void Value(std::size_t student, std::size_t field,
             std::span<const std::uint8_t> value) override {
    values[student][field] = Utf8(Bytes(value));
  }
  // The student is only printed here, not used as an index, so it may be one past the last row:
  // the finding on a fifth line comes with student 4.
  void Note(std::size_t student, std::size_t field, bool error,
            std::span<const char> words) override {
    notes.push_back(std::to_string(student) + " " + std::to_string(field) +
                    (error ? " error: " : " warning: ") +
                    std::string(words.begin(), words.end()));
  }
};

Answered LaidOut(const Values& values) {
  std::string joined;
  for (const auto& student : values) {
    // The zero byte ends every value, an empty one too, so a value is known by its place alone:
    // with twelve values a student, field 7 of student 2 comes after 2 * 12 + 7 = 31 zero bytes.
    for (const std::string& value : student) joined += Cp866(value) + '\0';
  }
  Answered answered;
  const std::vector<std::uint8_t> bytes(joined.begin(), joined.end());
  LayOutForm(bytes, answered);
  return answered;
}

Answered ReadBack(const std::string& roster) {
  Answered answered;
  const std::vector<std::uint8_t> bytes(roster.begin(), roster.end());
  ReadIntoForm(bytes, answered);
  return answered;
}

TEST(RosterForm, FieldsAreTheLinesInTheirOrder) {
  const auto fields = FormFields();
  // The room is what a value may take, not the width of its field in the file: a date has 11 of 13
  // bytes, as two blanks stand before it, and the entry points have 2 of 3. Fields 6 and 10, the
  // first and last mark, share one key, so only the index tells them apart.
  const struct {
    std::size_t field;
    std::string_view key;
    std::size_t room;
    FormFieldKind kind;
  } cases[] = {
      {0, "full_name", 22, FormFieldKind::TEXT},
      {1, "sex", 1, FormFieldKind::CHARACTER},
      {2, "school", 6, FormFieldKind::TEXT},
      {4, "grant", 1, FormFieldKind::CHARACTER},
      {5, "birth_date", 11, FormFieldKind::TEXT},
      {6, "mark", 6, FormFieldKind::MARK},
      {10, "mark", 6, FormFieldKind::MARK},
      {11, "entry_points", 2, FormFieldKind::TEXT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fields[c.field].key, c.key) << c.field;
    EXPECT_EQ(fields[c.field].room, c.room) << c.field;
    EXPECT_EQ(fields[c.field].kind, c.kind) << c.field;
  }
}

TEST(RosterForm, SampleLaysOutAsTheSampleAndReadsBack) {
  const Answered made = LaidOut(SAMPLE);
  EXPECT_EQ(made.roster, SampleRoster()) << Utf8(made.roster);
  EXPECT_TRUE(made.notes.empty()) << ::testing::PrintToString(made.notes);

  // Reading drops the padding: the residence takes six bytes in the file and comes back as "СПб".
  const Answered read = ReadBack(SampleRoster());
  EXPECT_EQ(read.values, SAMPLE);
  EXPECT_TRUE(read.notes.empty()) << ::testing::PrintToString(read.notes);
}

TEST(RosterForm, ValuesThatDoNotFitAreToldAtTheirFields) {
  const struct {
    const char* name;
    std::size_t student, field;
    std::string value;
    std::string note;  // its beginning
  } cases[] = {
      {"MarkInLetters", 2, 7, "четыре", "2 7 error: column H (mark 2): "},
      {"MarkLeftOut", 0, 10, "", "0 10 error: column K (mark 5) is empty"},
      {"SchoolTooLong", 3, 2, "технический", "3 2 error: column C (school): "},
      {"PointsTooLong", 1, 11, "100", "1 11 error: column L (entry points): "},
  };
  // One value changes at a time, so exactly one note is due, and its student gets no line at all.
  // The size check relies on the sample's lines being equally long: a quarter of its size is one
  // line, and three must remain.
  for (const auto& c : cases) {
    Values values = SAMPLE;
    values[c.student][c.field] = c.value;
    const Answered made = LaidOut(values);
    ASSERT_EQ(made.notes.size(), 1U) << c.name;
    EXPECT_EQ(made.notes[0].substr(0, c.note.size()), c.note) << c.name;
    // The other students' lines are written all the same.
    EXPECT_EQ(made.roster.size(),
              (FORM_STUDENTS - 1) * (SampleRoster().size() / FORM_STUDENTS))
        << c.name;
  }
}

TEST(RosterForm, EmptyStudentsAndQuotesAreNoMisfit) {
  // A student with all fields empty is left out without a note, unlike a filled one with a single
  // empty mark, which is an error.
  Values values(FORM_STUDENTS, std::vector<std::string>(FORM_FIELDS));
  EXPECT_EQ(LaidOut(values).roster, "");
  EXPECT_TRUE(LaidOut(values).notes.empty());

  values[0] = SAMPLE[0];
  values[0][0] = "Name \"Ким\" Tab";
  const Answered made = LaidOut(values);
  EXPECT_TRUE(made.notes.empty()) << ::testing::PrintToString(made.notes);
  // The cut is made before the conversion, while a letter is still one byte: the name takes 14
  // bytes and 8 blanks fill the field. In UTF-8 the three Cyrillic letters would take two bytes
  // each and the cut would fall short.
  EXPECT_EQ(Utf8(made.roster.substr(0, 22)), "Name \"Ким\" Tab        ");
}

// An empty row is no roster line, so an empty student before another
// would move that one up a line; one at the end moves nobody.
TEST(RosterForm, AStudentLeftEmptyBeforeAnotherIsToldAtItsFirstField) {
  Values values = SAMPLE;
  values[1] = std::vector<std::string>(FORM_FIELDS);
  const Answered made = LaidOut(values);
  // One note stands for the whole student; the empty marks are not told one by one as well.
  ASSERT_EQ(made.notes.size(), 1U) << ::testing::PrintToString(made.notes);
  EXPECT_EQ(made.notes[0],
            "1 0 error: student 2 is empty: fill it in, or the students after it move up "
            "a line");

  values = SAMPLE;
  values[3] = std::vector<std::string>(FORM_FIELDS);
  EXPECT_TRUE(LaidOut(values).notes.empty());
}

TEST(RosterForm, FindingsStandAtTheirFields) {
  const struct {
    const char* name;
    std::string from, to;            // in the sample, UTF-8
    std::string value;               // student 3's second mark as read
    std::vector<std::string> notes;  // their beginnings
  } cases[] = {
      {"MarkInLetters", "3 4 3 4 5 64", "3 4a 3 4 5 64", "4a", {"2 7 error: "}},
      {"TabInSchool", "технкм", "тех\tкм", "4", {"2 2 error: "}},
      {"FifthLine", "85\r\n", "85\r\nЛишний Ученик\r\n", "4", {"4 0 warning: "}},
  };
  for (const auto& c : cases) {
    std::string roster = SampleRoster();
    // The text to replace must occur in the sample, or find() gives npos and replace() throws. The
    // first match is taken, so each text has to be one that singles out its line. The Tab takes
    // the place of one letter, which keeps the later columns where they were.
    roster.replace(roster.find(Cp866(c.from)), Cp866(c.from).size(), Cp866(c.to));
    const Answered read = ReadBack(roster);
    // A finding does not keep the fields from being filled: the faulty mark comes back as written,
    // "4a", and in the other cases this mark is still read as 4.
    EXPECT_EQ(read.values[2][7], c.value) << c.name;
    ASSERT_EQ(read.notes.size(), c.notes.size())
        << c.name << ": " << ::testing::PrintToString(read.notes);
    for (std::size_t i = 0; i < c.notes.size(); ++i)
      EXPECT_EQ(read.notes[i].substr(0, c.notes[i].size()), c.notes[i]) << read.notes[i];
  }
}

}  // namespace
}  // namespace report
