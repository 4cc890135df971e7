// The whole run over the in-memory console and file: the transcript, every
// way the run ends, every check site's location, and the plain words on
// standard error.
#include "run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "code_page.h"
#include "fakes.h"
#include "fixtures.h"
#include "record_layout.h"
#include "student_table.h"
#include "text_source.h"

namespace report {
namespace {

using test_support::Cp866;
using test_support::MemoryConsole;
using test_support::MemoryErrors;
using test_support::MemoryFileSystem;
using test_support::MemoryOutput;
using test_support::SampleReport;
using test_support::SampleRoster;
using test_support::Utf8;

const std::string TITLE_LINE = Cp866("PRUX Lab №4 var 6\r\n");

struct Ran {
  int status;
  MemoryConsole console;
  MemoryOutput output;
  MemoryErrors errors;
};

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
  EXPECT_EQ(ran.console.transcript, expected)
      << "got:\n"
      << Utf8(ran.console.transcript) << "\nexpected:\n"
      << Utf8(expected);
}

// The report as data: each student in input order with the line of the
// ranking table they go to and the average as printed; a run that stops
// keeps no student, only its status and why.
TEST(Run, KeepsTheReportAsData) {
  MemoryFileSystem files(SampleRoster());
  const Ran ran = RunOn(files);
  ASSERT_EQ(ran.console.kept_rows.size(), ROSTER_SIZE);
  const char* const expected[] = {
      "1 3 Смирнов Олег Петрович |4 4 5 3 4 |4.00",
      "2 1 Петрова Анна Сергеевна|5 5 4 5 4 |4.60",
      "3 4 Ким Денис Олегович    |3 4 3 4 5 |3.80",
      "4 2 Орлова Вера Павловна  |5 4 3 5 4 |4.20",
  };
  for (std::size_t i = 0; i < ROSTER_SIZE; ++i)
    EXPECT_EQ(Utf8(ran.console.kept_rows[i]), expected[i]);
  EXPECT_EQ(ran.console.kept_stop, "");

  MemoryFileSystem bad(std::string(FIRST_MARK_OFFSET, 'x') + "5 4 x 5 4 85\r\n");
  const Ran stopped = RunOn(bad);
  EXPECT_TRUE(stopped.console.kept_rows.empty());
  EXPECT_EQ(stopped.console.kept_stop.substr(0, 4), "106 ");
  EXPECT_NE(stopped.console.kept_stop.find("mark 3 of record 1"), std::string::npos)
      << stopped.console.kept_stop;
}

// Every way a run ends early: the status, the screen up to the end, and the
// key wait that does not come. A break shows where the statements of a line
// are split, since it is noticed at the end of one: after the first student
// line's first part, its "^C" follows the residence.
struct Ending {
  const char* name;
  std::function<void(MemoryFileSystem&, MemoryConsole&)> prepare;
  int status;
  std::string transcript;
  std::string output;
  int key_waits;
};

void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

class RunEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(RunEnding, StopsWhereItShould) {
  MemoryFileSystem files(SampleRoster());
  MemoryConsole console;
  GetParam().prepare(files, console);
  const Ran ran = RunOn(files, console);
  EXPECT_EQ(ran.status, GetParam().status);
  EXPECT_EQ(ran.console.transcript, GetParam().transcript)
      << Utf8(ran.console.transcript);
  EXPECT_EQ(ran.output.text, GetParam().output);
  EXPECT_EQ(ran.console.key_waits, GetParam().key_waits);
  // A break drops the keys typed so far; nothing else does.
  EXPECT_EQ(ran.console.discards, GetParam().status == EXIT_BROKEN_OFF ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Run, RunEnding,
    ::testing::Values(
        Ending{"MissingFile",
               [](MemoryFileSystem& f, MemoryConsole&) { f.open_status = 2; }, 2,
               TITLE_LINE, "Runtime error 002 at 0001:0022.\r\n", 0},
        Ending{"BadMark",
               [](MemoryFileSystem& f, MemoryConsole&) {
                 f.file = test_support::MemoryFile(std::string(FIRST_MARK_OFFSET, 'x') +
                                                   "5 4 x 5 4 85\r\n");
               },
               106, TITLE_LINE, "Runtime error 106 at 0001:0145.\r\n", 0},
        Ending{"FailedWrite",
               [](MemoryFileSystem&, MemoryConsole& c) { c.fail_at_statement = 1; }, 101,
               TITLE_LINE, "Runtime error 101 at 0000:0031.\r\n", 0},
        Ending{"BreakWhileTheTablesPrint",
               [](MemoryFileSystem&, MemoryConsole& c) { c.break_at_statement = 7; },
               EXIT_BROKEN_OFF,
               SampleReport().substr(0, SampleReport().find(Cp866("СПб   ║ ")) +
                                            Cp866("СПб   ║ ").size()) +
                   "^C\r\n",
               "", 0},
        Ending{"BreakAtTheKey",
               [](MemoryFileSystem&, MemoryConsole& c) { c.break_at_key = true; },
               EXIT_BROKEN_OFF, SampleReport() + "^C\r\n", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every check site stops the run with its own location: the k-th write
// statement fails, or input.txt fails at the first byte of a field of the
// first record (read one byte a block, so that the field's own read meets
// the failure).
struct SiteCase {
  const char* name;
  std::size_t failing_statement;  // 0: none
  std::size_t failing_byte;       // SIZE_MAX: none
  const char* line;
};

void PrintTo(const SiteCase& c, std::ostream* out) { *out << c.name; }

class CheckSite : public ::testing::TestWithParam<SiteCase> {};

TEST_P(CheckSite, StopsTheRunWithItsOwnLocation) {
  MemoryFileSystem files(SampleRoster());
  files.file.block_limit = 1;
  files.file.fail_after = GetParam().failing_byte;
  MemoryConsole console;
  if (GetParam().failing_statement != 0)
    console.fail_at_statement = GetParam().failing_statement;
  const Ran ran = RunOn(files, console);
  EXPECT_EQ(ran.output.text, std::string(GetParam().line) + "\r\n");
}

constexpr std::size_t NO_BYTE = SIZE_MAX;
constexpr std::size_t MARKS = FIRST_MARK_OFFSET;
constexpr std::size_t AFTER_MARKS = FIRST_MARK_OFFSET + 2 * MARK_COUNT;  // "4 4 5 3 4 "

INSTANTIATE_TEST_SUITE_P(
    Run, CheckSite,
    ::testing::Values(
        SiteCase{"Title", 1, NO_BYTE, "Runtime error 101 at 0000:0031."},
        SiteCase{"FullName", 0, FULL_NAME_OFFSET, "Runtime error 162 at 0001:005B."},
        SiteCase{"Sex", 0, SEX_OFFSET, "Runtime error 162 at 0001:0079."},
        SiteCase{"School", 0, SCHOOL_OFFSET, "Runtime error 162 at 0001:00A0."},
        SiteCase{"Residence", 0, RESIDENCE_OFFSET, "Runtime error 162 at 0001:00C7."},
        SiteCase{"Grant", 0, GRANT_OFFSET, "Runtime error 162 at 0001:00E5."},
        SiteCase{"BirthDate", 0, BIRTH_DATE_OFFSET, "Runtime error 162 at 0001:010C."},
        SiteCase{"Mark", 0, MARKS, "Runtime error 162 at 0001:0145."},
        SiteCase{"EntryPoints", 0, AFTER_MARKS, "Runtime error 162 at 0001:0176."},
        SiteCase{"StudentHeading", 2, NO_BYTE, "Runtime error 101 at 0002:0034."},
        SiteCase{"StudentLineStart", 7, NO_BYTE, "Runtime error 101 at 0002:00B0."},
        SiteCase{"StudentLineMiddle", 8, NO_BYTE, "Runtime error 101 at 0002:0152."},
        SiteCase{"StudentLineEnd", 9, NO_BYTE, "Runtime error 101 at 0002:01F1."},
        SiteCase{"StudentClosing", 19, NO_BYTE, "Runtime error 101 at 0002:0226."},
        SiteCase{"EmptyLineBefore", 20, NO_BYTE, "Runtime error 101 at 0003:0013."},
        SiteCase{"Sentence", 21, NO_BYTE, "Runtime error 101 at 0003:003F."},
        SiteCase{"AveragesPrefix", 22, NO_BYTE, "Runtime error 101 at 0003:006B."},
        SiteCase{"AverageItem", 23, NO_BYTE, "Runtime error 101 at 0003:00A8."},
        SiteCase{"AveragesSuffix", 27, NO_BYTE, "Runtime error 101 at 0003:00D9."},
        SiteCase{"EmptyLineAfter", 28, NO_BYTE, "Runtime error 101 at 0003:00F6."},
        SiteCase{"RankingHeading", 29, NO_BYTE, "Runtime error 101 at 0003:0122."},
        SiteCase{"RankedLine", 32, NO_BYTE, "Runtime error 101 at 0003:01C3."},
        SiteCase{"RankingClosing", 36, NO_BYTE, "Runtime error 101 at 0003:01F8."}),
    [](const auto& info) { return std::string(info.param.name); });

// What failed, in words, on standard error: only where that is not where the
// report goes, and only for a failure.
struct FailureCase {
  const char* name;
  std::function<void(MemoryFileSystem&, MemoryConsole&)> prepare;
  std::string words;  // what standard error shows, when it is apart
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureLine : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureLine, SaysWhatFailedWhereTheReportDoesNotGo) {
  for (const bool shared : {false, true}) {
    MemoryFileSystem files(SampleRoster());
    files.folder = R"(C:\Users\student\lab)";
    MemoryConsole console;
    GetParam().prepare(files, console);
    MemoryErrors errors;
    errors.shared = shared;
    const Ran ran = RunOn(files, console, errors);
    EXPECT_EQ(ran.errors.text, shared ? "" : GetParam().words) << "shared " << shared;
    // A window that closes with the program is held on an error stop alone,
    // with the same words.
    if (GetParam().words.empty()) {
      EXPECT_EQ(ran.console.held, "");
    } else {
      EXPECT_TRUE(ran.console.held.ends_with(
          ".\nIt looked in C:\\Users\\student\\lab\nThe run stopped: student-report "
          "--check there says why. Press a key."))
          << ran.console.held;
      // Each line within the console's 80 columns (a long folder apart).
      std::istringstream lines(ran.console.held);
      for (std::string line; std::getline(lines, line);) {
        const auto characters = std::count_if(line.begin(), line.end(), [](char byte) {
          return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        });
        EXPECT_LE(characters, 80) << line;
      }
    }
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
                      f.open_status = io_status::FILE_NOT_FOUND;
                      f.open_system_error = 2;
                    },
                    "student-report: cannot open input.txt: system error 2\n"},
        FailureCase{
            "Read",
            [](MemoryFileSystem& f, MemoryConsole&) {
              f.file.block_limit = BLOCK_SIZE;
              f.file.fail_after = 100;  // within the second record
            },
            "student-report: input.txt:2:37: cannot read record 2: system error 5\n"},
        FailureCase{"Mark",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      std::string roster = SampleRoster();
                      const std::size_t third_line =
                          roster.find('\n', roster.find('\n') + 1);
                      roster[third_line + 1 + FIRST_MARK_OFFSET + 4] =
                          'x';  // its third mark
                      f.file = test_support::MemoryFile(roster);
                    },
                    "student-report: input.txt:3:54: mark 3 of record 3 is not a number: "
                    "\"x\"; student-report --check tells more\n"},
        // A roster in another character set says so, and how to mend it; the
        // text found is shown as the screen shows it.
        FailureCase{"MarkInUtf8",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      f.file = test_support::MemoryFile(
                          "Смирнов Олег Петрович Мшкола СПб   д  12.03.2005 4 4 5 3 4 "
                          "78\r\n");
                    },
                    "student-report: input.txt:1:50: mark 1 of record 1 is not a number: "
                    "\"╨╗╨░\"; the file looks like UTF-8, not code page 866: convert it "
                    "with student-report --convert input.txt\n"},
        FailureCase{"MarkInWindows1251",
                    [](MemoryFileSystem& f, MemoryConsole&) {
                      // "Смирнов Олег" and so on, as Windows-1251 writes them.
                      f.file = test_support::MemoryFile(
                          "\xD1\xEC\xE8\xF0\xED\xEE\xE2 \xCE\xEB\xE5\xE3 "
                          "\xCF\xE5\xF2\xF0\xEE\xE2\xE8\xF7 \xCC\xF8\xEA\xEE\xEB\xE0 "
                          "\xD1\xCF\xE1   \xE4  12.03.2005 4 4 5 3 x 78\r\n");
                    },
                    "student-report: input.txt:1:58: mark 5 of record 1 is not a number: "
                    "\"x\"; the file looks like Windows-1251 (what Windows editors call "
                    "\"ANSI\"), not code page 866: convert it with student-report "
                    "--convert input.txt\n"},
        FailureCase{"Write",
                    [](MemoryFileSystem&, MemoryConsole& c) { c.fail_at_statement = 1; },
                    "student-report: cannot write the report: system error 28\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudentTable, EmptyAndWideRecordsShiftTheirLines) {
  Roster roster;
  roster.slots[0].sex = 0x1A;  // as left by the end of the data
  roster.slots[0].grant = 0x1A;
  roster.slots[1] = roster.slots[0];
  roster.slots[1].marks[0] = 10;
  roster.slots[1].marks[1] = -3;
  roster.slots[2].sex = '\r';
  MemoryConsole console;
  EXPECT_FALSE(PrintStudentTable(console, roster));
  const auto row = [](char sex, char grant, const std::string& marks) {
    return Cp866("║║ ") + sex + Cp866(" ║║║ ") + grant + Cp866("  ║║ ") + marks +
           Cp866(" ║     ║\r\n");
  };
  constexpr std::size_t HEADING_BYTES = std::size_t{5} * (78 + 2);
  EXPECT_EQ(console.transcript.substr(HEADING_BYTES),
            row('\x1A', '\x1A', "00000") + row('\x1A', '\x1A', "10-3000") +
                row('\r', '\0', "00000") + row('\0', '\0', "00000") +
                Cp866("╚══════════════════════╩═══╩══════╩══════╩════╩═════════════╩═════"
                      "══╩════════╝\r\n"));
}

}  // namespace
}  // namespace report
