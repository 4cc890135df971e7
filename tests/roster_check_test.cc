// The roster check over in-memory files: the findings of each faulty roster,
// in their order, and what it says of files it cannot read.
#include "roster_check.h"

#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "fakes.h"
#include "faulty_rosters.h"
#include "record_layout.h"
#include "roster_file.h"
#include "roster_reader.h"

namespace report {
namespace {

using test_support::FaultyRoster;
using test_support::MemoryErrors;
using test_support::MemoryFileSystem;
using test_support::MemoryOutput;
using test_support::Utf8;

std::string Listed(const RosterFindings& findings) {
  std::string listed;
  for (std::size_t i = 0; i < findings.count; ++i) {
    const Finding& f = findings.items[i];
    listed += std::to_string(f.place.line) + ":" + std::to_string(f.place.column) +
              (f.severity == Severity::ERROR ? " error: " : " warning: ") +
              std::string(f.text.text, f.text.length) + "\n";
  }
  return listed;
}

class Findings : public ::testing::TestWithParam<FaultyRoster> {};

TEST_P(Findings, AreThoseOfTheMistakeInTheirOrder) {
  MemoryFileSystem files(GetParam().bytes);
  RosterFindings findings;
  CheckRosterFile(files, "input.txt", findings);
  EXPECT_FALSE(findings.failure);
  const std::string listed = Listed(findings);
  ASSERT_EQ(findings.count, GetParam().findings.size()) << listed;
  for (std::size_t i = 0; i < findings.count; ++i) {
    const Finding& found = findings.items[i];
    const test_support::ExpectedFinding& expected = GetParam().findings[i];
    EXPECT_EQ(found.place.line, expected.line) << listed;
    EXPECT_EQ(found.place.column, expected.column) << listed;
    EXPECT_EQ(found.severity == Severity::ERROR, expected.error) << listed;
    EXPECT_NE(std::string(found.text.text, found.text.length).find(expected.phrase),
              std::string::npos)
        << listed;
  }
}

INSTANTIATE_TEST_SUITE_P(RosterCheck, Findings,
                         ::testing::ValuesIn(test_support::FaultyRosters()),
                         [](const auto& info) { return std::string(info.param.name); });

// An editor's UTF-8 mark before text that never was UTF-8: named first, at
// 1:1, as what it is.
TEST(RosterCheck, NamesUtf8sMarkBeforeSingleByteText) {
  const struct {
    std::string rest;
    const char* phrase;
  } CASES[] = {
      {test_support::Roster866(test_support::SampleLinesUtf8()),
       "begins with UTF-8's byte order mark, but the rest is in code page 866, not "
       "UTF-8"},
      {test_support::Windows1251(
           test_support::Utf8(test_support::Roster866(test_support::SampleLinesUtf8()))),
       "begins with UTF-8's byte order mark, but the rest is in Windows-1251"},
  };
  for (const auto& c : CASES) {
    MemoryFileSystem files("\xEF\xBB\xBF" + c.rest);
    RosterFindings findings;
    CheckRosterFile(files, "input.txt", findings);
    ASSERT_GT(findings.count, 0U);
    const Finding& first = findings.items[0];
    EXPECT_EQ(first.place.line, 1U);
    EXPECT_EQ(first.place.column, 1U);
    EXPECT_NE(std::string(first.text.text, first.text.length).find(c.phrase),
              std::string::npos)
        << Listed(findings);
  }
}

// The whole --check: one finding a line in the form compilers use, and the
// status of checking tools, files not read told on standard error while the
// others are still checked.
TEST(RosterCheck, ChecksEveryFileAndEndsWithTheWorstStatus) {
  MemoryFileSystem files;
  files.named["good.txt"] = test_support::Roster866(test_support::SampleLinesUtf8());
  files.named["empty.txt"] = "";
  MemoryOutput output;
  MemoryErrors errors;
  const char* const all[] = {"good.txt", "missing.txt", "empty.txt"};
  EXPECT_EQ(CheckRosters(files, all, output, errors), EXIT_CHECK_TROUBLE);
  EXPECT_EQ(output.text,
            "empty.txt:1:1: error: the file is empty: the run shows four empty "
            "records\n");
  EXPECT_EQ(errors.text, "student-report: cannot open missing.txt: system error 2\n");

  const char* const findings[] = {"good.txt", "empty.txt"};
  EXPECT_EQ(CheckRosters(files, findings, output, errors), EXIT_CHECK_FINDINGS);
  const char* const clean[] = {"good.txt"};
  EXPECT_EQ(CheckRosters(files, clean, output, errors), EXIT_CHECK_CLEAN);
}

TEST(RosterCheck, WithoutFilesChecksInputTxt) {
  MemoryFileSystem files(test_support::Roster866(test_support::SampleLinesUtf8()));
  MemoryOutput output;
  MemoryErrors errors;
  EXPECT_EQ(CheckRosters(files, {}, output, errors), EXIT_CHECK_CLEAN);
  EXPECT_EQ(files.opened_name, "input.txt");
  EXPECT_EQ(output.text, "");
}

// A read that fails is no finding: the file is told unread.
TEST(RosterCheck, AFailedReadIsTroubleNotAFinding) {
  MemoryFileSystem files(test_support::Roster866(test_support::SampleLinesUtf8()));
  files.file.block_limit = 16;
  files.file.fail_after = 100;
  MemoryOutput output;
  MemoryErrors errors;
  const char* const names[] = {"class/input.txt"};
  EXPECT_EQ(CheckRosters(files, names, output, errors), EXIT_CHECK_TROUBLE);
  EXPECT_EQ(
      errors.text,
      "student-report: class/input.txt:2:37: cannot read record 2: system error 5\n");
}

// Nothing from the file or the command line reaches the terminal as a
// control: the text found as glyphs or \xNN, a file name's controls as "?".
TEST(RosterCheck, NoByteOfTheFileOrItsNameIsAControl) {
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[0].replace(lines[0].find("Олег"), 8, "О\x1Bег");
  std::string roster = test_support::Roster866(lines);
  // 0x9B is CSI to a terminal that takes C1 controls, and a letter here.
  roster.replace(roster.find("4 4 5"), 1, "x\x9B[2J");
  MemoryFileSystem files;
  const char* const name = "a\x1B]0;x\x07\xC2\x9B.txt";
  files.named[name] = roster;
  MemoryOutput output;
  MemoryErrors errors;
  const char* const names[] = {name};
  EXPECT_EQ(CheckRosters(files, names, output, errors), EXIT_CHECK_FINDINGS);
  for (const char* control : {"\x1B", "\x07", "\x9B", "\xC2\x9B"})
    EXPECT_EQ(output.text.find(control), std::string::npos) << output.text;
  EXPECT_NE(output.text.find("a?]0;x??.txt:1:10: warning: the control character \\x1B"),
            std::string::npos)
      << output.text;
  EXPECT_NE(output.text.find("a?]0;x??.txt:1:50: error: mark 1 of record 1 is not a "
                             "number: \"xЫ[2J\""),
            std::string::npos)
      << output.text;
}

// The advice to convert names the file, quoted where the shell would part
// or change its name.
TEST(RosterCheck, TheAdviceToConvertNamesTheFileAsTheShellTakesIt) {
  MemoryFileSystem files;
  const std::string utf8 =
      "\xEF\xBB\xBF" + Utf8(test_support::Roster866(test_support::SampleLinesUtf8()));
  for (const auto& [name, named] : std::vector<std::pair<std::string, std::string>>{
           {"список.txt", "--convert список.txt\n"},
           {"мой список.txt", "--convert 'мой список.txt'\n"},
           {"class/a$b.txt", "--convert 'class/a$b.txt'\n"},
           {"it's.txt", "--convert\n"},
       }) {
    files.named[name] = utf8;
    MemoryOutput output;
    MemoryErrors errors;
    const char* const names[] = {name.c_str()};
    CheckRosters(files, names, output, errors);
    EXPECT_NE(output.text.find(named), std::string::npos) << output.text;
  }
}

TEST(RosterCheck, FindingsThatCannotBeWrittenAreTrouble) {
  MemoryFileSystem files("");
  MemoryOutput output;
  output.fail_after_lines = 0;
  MemoryErrors errors;
  EXPECT_EQ(CheckRosters(files, {}, output, errors), EXIT_CHECK_TROUBLE);
  EXPECT_EQ(errors.text, "student-report: cannot write the findings: system error 32\n");
}

// Each field before the marks of each record of the sample written wider
// (blanks after it) or narrower (its last characters gone), as a student
// miscounts. The run's own reader is the judge: where it reads the roster
// otherwise than the same fields laid out right, the check must give an
// error on that line; where it reads the same, no error at all.
struct FieldMove {
  std::size_t record;  // from 0
  std::size_t field;   // of the six before the marks
  int by;              // characters more or fewer
  bool letters;        // more: its last character again, not blanks
};

std::vector<FieldMove> EveryFieldMove() {
  std::vector<FieldMove> moves;
  for (std::size_t record = 0; record < ROSTER_SIZE; ++record) {
    for (std::size_t field = 0; field < LINE_FIELDS; ++field) {
      for (int by = -2; by <= 4; ++by) {
        if (by == 0 || static_cast<int>(LINE_FIELD_CAPACITIES[field]) + by < 0) continue;
        moves.push_back({record, field, by, false});
      }
      // Farther, and with letters.
      moves.push_back({record, field, 9, false});
      moves.push_back({record, field, 1, true});
      moves.push_back({record, field, 2, true});
    }
  }
  return moves;
}

// The line's fields before the marks, and what follows them.
std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (const std::size_t capacity : LINE_FIELD_CAPACITIES) {
    fields.push_back(line.substr(at, capacity));
    at += capacity;
  }
  fields.push_back(line.substr(at));
  return fields;
}

// The fields as a right roster lays them: each padded to its capacity, or
// cut of the blanks past it.
std::string LaidOutRight(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    std::string field = fields[f];
    field.resize(LINE_FIELD_CAPACITIES[f], ' ');
    line += field;
  }
  return line + fields[LINE_FIELDS];
}

std::string Joined(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& field : fields) line += field;
  return line;
}

std::string Read(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  MemorySource source({data, bytes.size()});
  Roster roster;
  const RunStop stop = LoadRoster(source, roster);
  std::string read = stop ? "stop " + std::to_string(stop.outcome.status) + "\n" : "";
  const auto text = [](std::span<const std::uint8_t> v) {
    return "[" + std::string(v.begin(), v.end()) + "]";
  };
  for (const StudentRecord& r : roster.slots) {
    read += text(r.full_name.view()) + std::string(1, static_cast<char>(r.sex)) +
            text(r.school.view()) + text(r.residence.view()) +
            std::string(1, static_cast<char>(r.grant)) + text(r.birth_date.view());
    for (const std::int16_t mark : r.marks) read += " " + std::to_string(mark);
    read += text(r.entry_points.view()) + "\n";
  }
  return read;
}

TEST(RosterCheck, EveryMovedFieldIsAnErrorOnItsLineAndNothingReadRightIsOne) {
  const std::vector<std::string> sample = test_support::SampleLinesUtf8();
  std::string failures;
  int read_wrong = 0;
  for (const FieldMove& move : EveryFieldMove()) {
    std::vector<std::string> lines;
    std::vector<std::string> right;
    lines.reserve(sample.size());
    for (const std::string& line : sample) lines.push_back(test_support::Cp866(line));
    right = lines;
    std::vector<std::string> fields = FieldsOf(lines[move.record]);
    std::string& field = fields[move.field];
    if (move.by > 0) {
      const std::size_t last = field.find_last_not_of(' ');
      const char more = move.letters ? field[last] : ' ';
      field.insert(move.letters ? last + 1 : field.size(),
                   std::string(static_cast<std::size_t>(move.by), more));
    } else {
      field.resize(field.size() - static_cast<std::size_t>(-move.by));
    }
    lines[move.record] = Joined(fields);
    right[move.record] = LaidOutRight(fields);
    std::string roster;
    std::string right_roster;
    for (std::size_t k = 0; k < ROSTER_SIZE; ++k) {
      roster += lines[k] + "\r\n";
      right_roster += right[k] + "\r\n";
    }
    const bool reads_right = Read(roster) == Read(right_roster);
    read_wrong += reads_right ? 0 : 1;

    RosterFindings findings;
    CheckRosterBytes(
        {reinterpret_cast<const std::uint8_t*>(roster.data()), roster.size()}, findings);
    bool error_on_its_line = false;
    bool any_error = false;
    for (std::size_t i = 0; i < findings.count; ++i) {
      const Finding& f = findings.items[i];
      if (f.severity != Severity::ERROR) continue;
      any_error = true;
      error_on_its_line = error_on_its_line || f.place.line == move.record + 1;
    }
    if (reads_right ? any_error : !error_on_its_line) {
      failures += "record " + std::to_string(move.record + 1) + ", field " +
                  std::to_string(move.field) + ", by " + std::to_string(move.by) +
                  (move.letters ? " letters" : "") +
                  (reads_right ? ": read right, but\n" : ": read wrong, but\n") +
                  Listed(findings);
    }
  }
  EXPECT_GE(read_wrong, 120);
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace report
