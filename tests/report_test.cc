// The whole run over the in-memory console and file: the transcript, the
// statement boundaries, and every way the run ends.
#include "run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes.h"
#include "student_table.h"

namespace report {
namespace {

using testing::Cp866;
using testing::MemoryConsole;
using testing::MemoryErrors;
using testing::MemoryFileSystem;
using testing::MemoryOutput;
using testing::SampleReport;
using testing::SampleRoster;
using testing::Utf8;

// The console fake keeps the bytes as written, so the expected title is in code page 866 and ends
// in CR LF.
const std::string TITLE_LINE = Cp866("PRUX Lab №4 var 6\r\n");

// What a test reads after the run: the exit status and the fakes as the run left them, held by
// value.
struct Ran {
  int status;
  MemoryConsole console;
  MemoryOutput output;
  MemoryErrors errors;
};

// The console and the errors are taken by value, so a test's own MemoryConsole never changes; what
// the run did shows only in the returned Ran.
Ran RunOn(MemoryFileSystem& files, MemoryConsole console = {}, MemoryErrors errors = {}) {
  Ran ran{0, std::move(console), {}, std::move(errors)};
  ran.status = Run(ran.console, files, ran.output, ran.errors);
  return ran;
}

TEST(Run, SampleGivesTheReportByteForByte) {
  MemoryFileSystem files(SampleRoster());
  const Ran ran = RunOn(files);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.console.clears, 1);
  EXPECT_EQ(ran.console.key_waits, 1);
  EXPECT_EQ(ran.output.text, "");
  const std::string expected = SampleReport();
  // The comparison is of code page 866 bytes; Utf8 only makes a failure readable.
  EXPECT_EQ(ran.console.transcript, expected)
      << "got:\n"
      << Utf8(ran.console.transcript) << "\nexpected:\n"
      << Utf8(expected);
}

TEST(Run, WritesEachItemGroupAsItsOwnStatement) {
  MemoryFileSystem files(SampleRoster());
  const Ran ran = RunOn(files);
  const auto& s = ran.console.statements;
  // Guards the indexes up to 8 below, which would otherwise read past the end of a run cut short.
  ASSERT_GE(s.size(), 10u);
  EXPECT_EQ(s[0], TITLE_LINE);
  // The first student line: three statements, split after the residence and
  // after the second mark.
  EXPECT_EQ(s[6], Cp866("║Смирнов Олег Петрович ║ М ║школа ║СПб   ║ "));
  EXPECT_EQ(s[7], Cp866("д  ║  12.03.2005 ║ 44"));
  // The marks are printed without blanks between them, so 4 4 5 3 4 comes as "44" at the end of
  // one statement and "534" at the start of the next.
  EXPECT_EQ(s[8], Cp866("534 ║    78  ║\r\n"));
  // Each average with its comma.
  const std::size_t prefix =
      std::find(s.begin(), s.end(), Cp866("Средний балл студентов - ")) - s.begin();
  // If the prefix is not found, find gives the end, prefix equals the size, and this stops the
  // test before any indexing. The four averages are at prefix + 1 to prefix + 4, the closing words
  // at prefix + 5.
  ASSERT_LT(prefix + 5, s.size());
  EXPECT_EQ(s[prefix + 1], "4.00,");
  EXPECT_EQ(s[prefix + 4], "4.20,");
  EXPECT_EQ(s[prefix + 5], Cp866("соответственно)\r\n"));
}

TEST(Run, MissingFileStopsAfterTheTitleWithoutWaiting) {
  MemoryFileSystem files("");
  files.open_status = 2;
  const Ran ran = RunOn(files);
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.console.transcript, TITLE_LINE);
  // The error line goes to the output, not to the console, whose transcript ends with the title.
  EXPECT_EQ(ran.output.text, "Runtime error 002 at 0001:0022.\r\n");
  EXPECT_EQ(ran.console.key_waits, 0);
}

TEST(Run, BadMarkStopsWith106BeforeAnyTable) {
  // The marks begin after 49 bytes, each a digit and a blank, so the x is the third mark of the
  // first record.
  MemoryFileSystem files(std::string(49, 'x') + "5 4 x 5 4 85\r\n");
  const Ran ran = RunOn(files);
  EXPECT_EQ(ran.status, 106);
  EXPECT_EQ(ran.console.transcript, TITLE_LINE);
  EXPECT_EQ(ran.output.text, "Runtime error 106 at 0001:0145.\r\n");
}

TEST(Run, FailedWriteStopsAtItsStatement) {
  MemoryFileSystem files(SampleRoster());
  MemoryConsole console;
  console.fail_writes = true;
  const Ran ran = RunOn(files, console);
  EXPECT_EQ(ran.status, 101);
  // The title is the refused statement: the fake counts it although its write failed, and nothing
  // is written after it.
  EXPECT_EQ(ran.console.statements.size(), 1u);
  EXPECT_EQ(ran.output.text, "Runtime error 101 at 0000:0031.\r\n");
}

TEST(Run, BreakWhileTheTablesPrintStopsAfterThatStatement) {
  MemoryFileSystem files(SampleRoster());
  MemoryConsole console;
  console.break_at_statement = 7;  // the first student line's first part
  const Ran ran = RunOn(files, console);
  EXPECT_EQ(ran.status, EXIT_BROKEN_OFF);
  // break_at_statement counts from 1, so 7 is statements[6]. That statement is written whole, and
  // the ^C after it is in the transcript but not among the statements.
  EXPECT_EQ(ran.console.statements.size(), 7u);
  EXPECT_TRUE(ran.console.transcript.ends_with(Cp866("СПб   ║ ^C\r\n")))
      << Utf8(ran.console.transcript);
  EXPECT_EQ(ran.console.key_waits, 0);
  EXPECT_EQ(ran.output.text, "");
}

TEST(Run, BreakAtTheKeyWritesCaretCAndGives255) {
  MemoryFileSystem files(SampleRoster());
  MemoryConsole console;
  console.break_at_key = true;
  const Ran ran = RunOn(files, console);
  EXPECT_EQ(ran.status, EXIT_BROKEN_OFF);
  EXPECT_EQ(ran.console.transcript, SampleReport() + "^C\r\n");
  EXPECT_EQ(ran.output.text, "");
}

// What failed, in words, on standard error: only where that is not where the
// report goes, and only for a failure.
struct FailureCase {
  // Also the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Sets up the failure on fresh fakes, before the run starts.
  std::function<void(MemoryFileSystem&, MemoryConsole&)> prepare;
  std::string words;  // what standard error shows, when it is apart
};

// GoogleTest finds this by argument lookup and shows the case by its name instead of dumping the
// object's bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureLine : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureLine, SaysWhatFailedWhereTheReportDoesNotGo) {
  // Each failure runs twice: with standard error apart from the report the words must appear, with
  // the two shared they must not.
  for (const bool shared : {false, true}) {
    MemoryFileSystem files(SampleRoster());
    MemoryConsole console;
    GetParam().prepare(files, console);
    MemoryErrors errors;
    errors.shared = shared;
    const Ran ran = RunOn(files, console, errors);
    EXPECT_EQ(ran.errors.text, shared ? "" : GetParam().words) << "shared " << shared;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Run, FailureLine,
    ::testing::Values(
        FailureCase{"Complete", [](MemoryFileSystem&, MemoryConsole&) {}, ""},
        FailureCase{"BrokenOff",
                    [](MemoryFileSystem&, MemoryConsole& c) { c.break_at_key = true; },
                    ""},
        FailureCase{"Open",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      // The status is the run's own code for the failure; the system error set
                      // next is the number that the words quote.
                      f.open_status = io_status::FILE_NOT_FOUND;
                      f.open_system_error = 2;
                    },
                    "student-report: cannot open input.txt: system error 2\n"},
        FailureCase{"Read",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      f.file.block_limit = 128;
                      f.file.fail_after = 100;  // within the second record
                    },
                    "student-report: input.txt: cannot read record 2: system error 5\n"},
        FailureCase{"Mark",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      std::string roster = SampleRoster();
                      const std::size_t third_line =
                          roster.find('\n', roster.find('\n') + 1);
                      // third_line is the index of the newline that ends the second line, so + 1
                      // is the start of the third. Then 49 skips the fields before the marks, and
                      // 4 skips two marks with their blanks.
                      roster[third_line + 1 + 49 + 4] = 'x';  // its third mark
                      // The file system already holds the untouched sample, so the file is
                      // replaced by one made from the altered roster.
                      f.file = testing::MemoryFile(roster);
                    },
                    "student-report: input.txt: record 3, mark 3 is not a number\n"},
        FailureCase{"Write",
                    [](MemoryFileSystem&, MemoryConsole& c) { c.fail_writes = true; },
                    "student-report: cannot write the report: system error 28\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the table printer directly, with records that have empty names and odd bytes, to show that
// it neither pads nor filters them.
TEST(StudentTable, EmptyAndWideRecordsShiftTheirLines) {
  Roster roster;
  roster.slots[0].sex = 0x1A;  // as left by the end of the data
  roster.slots[0].grant = 0x1A;
  // Copied before the marks are set, so the second record has the same 0x1A fields and differs
  // only in its marks.
  roster.slots[1] = roster.slots[0];
  roster.slots[1].marks[0] = 10;
  // Marks have no fixed width: 10, -3, 0, 0, 0 print as "10-3000", two characters wider than
  // "00000", and push the rest of the line right.
  roster.slots[1].marks[1] = -3;
  roster.slots[2].sex = '\r';
  MemoryConsole console;
  EXPECT_FALSE(PrintStudentTable(console, roster));
  // The sex and grant bytes are appended as single characters, outside Cp866, so that 0x1A, CR and
  // even NUL reach the expected text unchanged. The fourth record is left at its defaults, hence
  // its two NULs.
  const auto row = [](char sex, char grant, const std::string& marks) {
    return Cp866("║║ ") + sex + Cp866(" ║║║ ") + grant + Cp866("  ║║ ") + marks +
           Cp866(" ║     ║\r\n");
  };
  // Skips the five heading lines, each 78 characters at one byte apiece in code page 866 plus CR
  // LF: 5 * 80 = 400 bytes.
  constexpr std::size_t HEADING_BYTES = std::size_t{5} * (78 + 2);
  EXPECT_EQ(console.transcript.substr(HEADING_BYTES),
            row('\x1A', '\x1A', "00000") + row('\x1A', '\x1A', "10-3000") +
                row('\r', '\0', "00000") + row('\0', '\0', "00000") +
                Cp866("╚══════════════════════╩═══╩══════╩══════╩════╩═════════════╩═════"
                      "══╩════════╝\r\n"));
}

}  // namespace
}  // namespace report
