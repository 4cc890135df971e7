// The conversion of a spreadsheet's export: each export as the program that
// saves it makes it gives the sample's input.txt byte for byte; a row or a
// value that does not fit is named at its row and column, and nothing is
// written; the check's findings on what a table made stand at its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page.h"
#include "converted.h"
#include "fakes.h"
#include "faulty_rosters.h"
#include "roster_conversion.h"

namespace report {
namespace {

using test_support::MemoryErrors;
using test_support::MemoryFileSystem;
using test_support::MemoryOutput;

using test_support::Converted;
using test_support::OLD_ROSTER;

// The spreadsheet saved as roster.csv.
void ConvertTable(Converted& c, const std::string& source) {
  test_support::Convert(c, source, {}, "roster.csv");
}

using Cells = std::vector<std::string>;

// The sample's students as a spreadsheet holds them, a cell a value.
std::vector<Cells> SampleRows() {
  return {
      {"Смирнов Олег Петрович", "М", "школа", "СПб", "д", "12.03.2005", "4", "4", "5",
       "3", "4", "78"},
      {"Петрова Анна Сергеевна", "Ж", "лицей", "иногор", "д", "01.11.2004", "5", "5", "4",
       "5", "4", "92"},
      {"Ким Денис Олегович", "М", "технкм", "иногор", "н", "27.06.2005", "3", "4", "3",
       "4", "5", "64"},
      {"Орлова Вера Павловна", "Ж", "гимназ", "СПб", "д", "09.02.2005", "5", "4", "3",
       "5", "4", "85"},
  };
}

const Cells RUSSIAN_HEADINGS = {
    "ФИО",    "Пол", "Школа", "Проживание", "Стипендия", "Дата рождения",
    "Оценки", "",    "",      "",           "",          "Баллы"};
const Cells ENGLISH_HEADINGS = {"Name",   "Sex",    "School", "Residence",
                                "Grant",  "Born",   "Mark 1", "Mark 2",
                                "Mark 3", "Mark 4", "Mark 5", "Entry points"};

// The five marks of a row in one cell, "4 4 5 3 4".
Cells MarksTogether(const Cells& row) {
  Cells together(row.begin(), row.begin() + 6);
  together.push_back(row[6] + " " + row[7] + " " + row[8] + " " + row[9] + " " + row[10]);
  together.push_back(row[11]);
  return together;
}

struct Export {
  char separator;
  bool quote_all;  // LibreOffice's "quote all text cells"
  std::string line_end;
  std::string trailing;  // empty cells after the last, as a sheet's wider rows leave
};
// Excel's, with the list separator of Russian settings.
const Export EXCEL = {';', false, "\r\n", ""};
const Export EXCEL_COMMAS = {',', false, "\r\n", ""};
const Export EXCEL_TABS = {'\t', false, "\r\n", ""};

// A value as spreadsheets write it: quoted when it holds the separator, a
// quote or a line end, or when every text is quoted.
std::string Written(const std::string& value, const Export& as) {
  const bool quoted = as.quote_all || value.find_first_of(std::string(1, as.separator) +
                                                          "\"\r\n") != std::string::npos;
  if (!quoted) return value;
  std::string written = "\"";
  for (const char c : value)
    written += c == '"' ? std::string("\"\"") : std::string(1, c);
  return written + "\"";
}

std::string Table(const std::vector<Cells>& rows, const Export& as) {
  std::string text;
  for (const Cells& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      text += (i > 0 ? std::string(1, as.separator) : "") + Written(row[i], as);
    text += as.trailing + as.line_end;
  }
  return text;
}

std::vector<Cells> WithHeadings(const Cells& headings, std::vector<Cells> rows) {
  rows.insert(rows.begin(), headings);
  return rows;
}

std::vector<Cells> Together(std::vector<Cells> rows) {
  for (Cells& row : rows) row = MarksTogether(row);
  return rows;
}

std::string Utf16LeWithMark(const std::string& utf8) {
  return "\xFF\xFE" + test_support::Utf16(utf8, true);
}

struct Spreadsheet {
  const char* name;
  std::string bytes;
  bool guessed;  // the set is told as guessed from the letters
};

void PrintTo(const Spreadsheet& s, std::ostream* out) { *out << s.name; }

class FromASpreadsheet : public ::testing::TestWithParam<Spreadsheet> {};

TEST_P(FromASpreadsheet, GivesTheSampleByteForByte) {
  Converted c;
  ConvertTable(c, GetParam().bytes);
  // A sure guess of the set is a note, not a finding.
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text << c.errors.text;
  EXPECT_EQ(c.files.named["input.txt"],
            test_support::Roster866(test_support::SampleLinesUtf8()));
  EXPECT_EQ(c.output.text.find("error"), std::string::npos) << c.output.text;
  EXPECT_EQ(c.errors.text, "");
}

INSTANTIATE_TEST_SUITE_P(
    RosterTable, FromASpreadsheet,
    ::testing::Values(
        // Russian Excel's "CSV": the system's ANSI set and the list separator
        // of a Russian system.
        Spreadsheet{"ExcelCsvIn1251",
                    test_support::Windows1251(
                        Table(WithHeadings(RUSSIAN_HEADINGS, SampleRows()), EXCEL)),
                    true},
        // "CSV UTF-8": a byte order mark, and "," from English settings.
        Spreadsheet{"ExcelCsvUtf8",
                    "\xEF\xBB\xBF" +
                        Table(WithHeadings(ENGLISH_HEADINGS, SampleRows()), EXCEL_COMMAS),
                    false},
        // "Unicode text": UTF-16 LE with its mark, Tabs between the cells.
        Spreadsheet{"ExcelUnicodeText",
                    Utf16LeWithMark(Table(WithHeadings(RUSSIAN_HEADINGS, SampleRows()),
                                          EXCEL_TABS)),
                    false},
        // LibreOffice, every text quoted, a heading with ";" and quotes in
        // it, the marks in one cell, LF line ends, the sheet's empty
        // columns after the last and an empty row at the end.
        Spreadsheet{
            "LibreOfficeQuoted",
            Table(WithHeadings({"Ф.И.О. \"студента\"", "Пол", "Школа", "Жильё", "Стип.",
                                "Дата рожд.", "Оценки; через пробел", "Баллы"},
                               Together(SampleRows())),
                  {';', true, "\n", ";;"}) +
                ";;;;;;;;;\n",
            false},
        Spreadsheet{"NoHeadingsMarksInOneCell",
                    Table(Together(SampleRows()), EXCEL_COMMAS), false},
        Spreadsheet{
            "EnglishHeadingsTabsMarksInOneCell",
            Table(WithHeadings({"Full name", "Sex", "School", "Residence", "Scholarship",
                                "Date of birth", "Marks", "Points"},
                               Together(SampleRows())),
                  {'\t', false, "\n", ""}),
            false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Misfit {
  const char* name;
  std::string table;    // UTF-8, parted by ";"
  std::string refused;  // what --convert says
};

void PrintTo(const Misfit& m, std::ostream* out) { *out << m.name; }

// The sample with headings and one change to the cells of row `row`.
std::string Changed(std::size_t row, void (*change)(Cells&)) {
  std::vector<Cells> rows = WithHeadings(RUSSIAN_HEADINGS, SampleRows());
  change(rows[row - 1]);
  return Table(rows, EXCEL);
}

class Misfits : public ::testing::TestWithParam<Misfit> {};

TEST_P(Misfits, AreNamedAtTheirRowAndColumnAndNothingIsWritten) {
  Converted c;
  ConvertTable(c, GetParam().table);
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.output.text, GetParam().refused);
  EXPECT_EQ(c.errors.text,
            "student-report: input.txt is not written: roster.csv does not convert to "
            "code page 866\n");
  EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
}

INSTANTIATE_TEST_SUITE_P(
    RosterTable, Misfits,
    ::testing::Values(
        Misfit{"SchoolTooLong",
               Changed(3, [](Cells& r) { r[2] = "технический колледж"; }),
               "roster.csv:3: error: column C (school): \"технический колледж\" is 19 "
               "characters, the field holds 6\n"},
        Misfit{"NameOfTwentyThree",
               Changed(2, [](Cells& r) { r[0] = "Смирнов Олег Петрович А"; }),
               "roster.csv:2: error: column A (name): \"Смирнов Олег Петрович А\" is 23 "
               "characters, the field holds 22\n"},
        // The date stands two blanks into its field of 13.
        Misfit{"DateTooLong", Changed(5, [](Cells& r) { r[5] = "09.02.2005 г."; }),
               "roster.csv:5: error: column F (date of birth): \"09.02.2005 г.\" is 13 "
               "characters, the field holds 11\n"},
        Misfit{"EntryPointsOfThreeDigits", Changed(4, [](Cells& r) { r[11] = "100"; }),
               "roster.csv:4: error: column L (entry points): \"100\" is 3 characters, "
               "the field holds 2\n"},
        Misfit{"MarkInWords", Changed(2, [](Cells& r) { r[7] = "отл"; }),
               "roster.csv:2: error: column H (mark 2): \"отл\" is not a mark: write it "
               "in digits\n"},
        Misfit{"MarkLeftEmpty", Changed(2, [](Cells& r) { r[10] = ""; }),
               "roster.csv:2: error: column K (mark 5) is empty: write the mark in "
               "digits\n"},
        Misfit{
            "FourMarksInOneCell", "Ким;М;школа;СПб;д;12.03.2005;4 4 5 3;78\n",
            "roster.csv:1: error: column G (marks): \"4 4 5 3\" holds 4 marks: one cell "
            "of marks holds all five, one blank apart\n"},
        Misfit{"ALetterAmongTheMarks", "Ким;М;школа;СПб;д;12.03.2005;4 4 5 З 4;78\n",
               "roster.csv:1: error: column G (marks): mark 4 of \"4 4 5 З 4\" is not a "
               "number: write the five marks in digits, one blank apart\n"},
        Misfit{"TooFewCells", Changed(3, [](Cells& r) { r.resize(10); }),
               "roster.csv:3: error: the row has 10 cells: a student's row has 12 (name, "
               "sex, school, residence, scholarship, date of birth, the five marks and "
               "the entry points), or 8 with the five marks in one cell\n"},
        Misfit{"TooManyCells", Changed(3, [](Cells& r) { r.push_back("лишнее"); }),
               "roster.csv:3: error: the row has 13 cells: a student's row has 12 (name, "
               "sex, school, residence, scholarship, date of birth, the five marks and "
               "the entry points), or 8 with the five marks in one cell\n"},
        Misfit{"AFifthStudent",
               Table(WithHeadings(RUSSIAN_HEADINGS, SampleRows()), EXCEL) + "\n" +
                   Table({SampleRows()[0]}, EXCEL),
               "roster.csv:7: error: a fifth student: a roster holds four; save the "
               "others as a roster of their own\n"},
        Misfit{"ALineEndInAValue", Changed(2, [](Cells& r) { r[2] = "шко\nла"; }),
               "roster.csv:2: error: column C (school): the value holds a line end, and "
               "a field of the roster is one line: join its lines\n"},
        Misfit{"AQuoteNeverClosed", "\"Ким;М;школа;СПб;д;12.03.2005;4 4 5 3 4;78\n",
               "roster.csv:1: error: column A (name): the quote that opens the value is "
               "never closed, so the rest of the file is taken into it; close it with "
               "\"\n"},
        Misfit{"OnlyHeadings", Table({RUSSIAN_HEADINGS}, EXCEL),
               "roster.csv:1: error: the table holds no student's row, only its "
               "headings\n"},
        // Each misfit of the file is told, row after row.
        Misfit{
            "TwoRows",
            Changed(2,
                    [](Cells& r) {
                      r[1] = "муж";
                      r[8] = "5-";
                    }),
            "roster.csv:2: error: column B (sex): \"муж\" is 3 characters, the field "
            "holds 1\n"
            "roster.csv:2: error: column I (mark 3): \"5-\" is not a mark: write it in "
            "digits\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the check finds in the roster a table made stands at the cell it
// comes from; the roster is written when it is only a warning.
TEST(RosterTable, TheChecksFindingsStandAtTheirCells) {
  std::vector<Cells> rows = WithHeadings(ENGLISH_HEADINGS, SampleRows());
  rows[3][8] = "7";
  Converted c;
  ConvertTable(c, Table(rows, EXCEL_COMMAS));
  EXPECT_EQ(c.status, EXIT_CHECK_FINDINGS) << c.errors.text;
  EXPECT_EQ(c.output.text,
            "roster.csv:4: warning: column I (mark 3): mark 3 is 7, outside 1 to 5; the "
            "run counts it as written\n");
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[2].replace(lines[2].find("3 4 3 4 5"), 9, "3 4 7 4 5");
  EXPECT_EQ(c.files.named["input.txt"], test_support::Roster866(lines));

  // Three students: the roster made is short, and told after the table.
  rows.pop_back();
  Converted three;
  ConvertTable(three, Table(Together(rows), EXCEL_COMMAS));
  EXPECT_EQ(three.status, EXIT_CHECK_TROUBLE);
  EXPECT_NE(three.output.text.find("roster.csv:5: error: the file ends after 3 records"),
            std::string::npos)
      << three.output.text;
  EXPECT_EQ(three.files.named["input.txt"], OLD_ROSTER);
}

// Lines in fixed columns with a ";" or two in them are no table.
TEST(RosterTable, AFewSeparatorsMakeNoTable) {
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[0].replace(lines[0].find("Олег Петрович"), 25, "Олег;Петрович");
  Converted c;
  std::string source;
  for (const std::string& line : lines) source += line + "\n";
  ConvertTable(c, source);
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text;
  EXPECT_EQ(c.files.named["input.txt"], test_support::Roster866(lines));
}

}  // namespace
}  // namespace report
