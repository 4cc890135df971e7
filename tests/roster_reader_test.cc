// LoadRoster over whole files: where each field of a line lands, what short
// files leave, and which check stops the run.
#include "roster_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "check_sites.h"
#include "code_page.h"
#include "fakes.h"
#include "fixtures.h"
#include "text_source.h"

namespace report {
namespace {

using test_support::Bytes;
using test_support::Cp866;
using test_support::MemoryFile;
using test_support::MemoryFileSystem;
using test_support::SampleRoster;

// A well-formed student line, padded to the byte layout of input.txt.
std::string Line(const std::string& name, const std::string& marks_and_points) {
  std::string line = Cp866(name);
  // Padding comes after the conversion, so it counts bytes of code page 866; a name of more than
  // 22 would be cut here. The fixed part below adds 1 + 6 + 6 + 1 + 13 = 27 bytes, which puts the
  // first mark at offset 49.
  line.resize(22, ' ');
  return line + Cp866("Мшкола СПб   д  12.03.2005 ") + marks_and_points + "\r\n";
}

struct Loaded {
  RunStop stop;
  Roster roster;
};

// Loads from memory and checks the name asked for as well, so each test that goes through here
// also holds LoadRoster to "input.txt".
Loaded Load(const std::string& data) {
  MemoryFileSystem files(data);
  Loaded loaded;
  loaded.stop = LoadRoster(files, loaded.roster);
  EXPECT_EQ(files.opened_name, "input.txt");
  return loaded;
}

TEST(LoadRoster, ReadsTheSampleFieldByField) {
  const Loaded loaded = Load(SampleRoster());
  ASSERT_FALSE(loaded.stop);
  const StudentRecord& first = loaded.roster.slots[0];
  EXPECT_EQ(Bytes(first.full_name.view()), Cp866("Смирнов Олег Петрович "));
  // A letter of code page 866 lies above 127 and is negative where char is signed; without the
  // cast it would not equal the unsigned byte in the record.
  EXPECT_EQ(first.sex, static_cast<std::uint8_t>(Cp866("М")[0]));
  EXPECT_EQ(Bytes(first.school.view()), Cp866("школа "));
  EXPECT_EQ(Bytes(first.residence.view()), Cp866("СПб   "));
  EXPECT_EQ(first.grant, static_cast<std::uint8_t>(Cp866("д")[0]));
  // Text fields keep their blanks as they stand in the file: all 13 bytes of the date field are
  // here, two blanks before the date and one after.
  EXPECT_EQ(Bytes(first.birth_date.view()), "  12.03.2005 ");
  EXPECT_EQ(std::vector<int>(first.marks, first.marks + 5),
            (std::vector<int>{4, 4, 5, 3, 4}));
  EXPECT_EQ(Bytes(first.entry_points.view()), " 78");
  const double averages[] = {4.0, 4.6, 3.8, 4.2};
  for (int k = 0; k < 4; ++k)
    EXPECT_DOUBLE_EQ(loaded.roster.slots[k].average, averages[k]);
}

TEST(LoadRoster, EntryPointsAreTheThreeBytesAfterTheLastMark) {
  // The first line has " 250" after its last mark, and the third byte taken is the 5, so the 0 is
  // dropped with the rest of the line and the next record still begins at its own name. The last
  // line has only " 1" before its line end, so its field is two bytes long.
  const Loaded loaded = Load(Line("А", "5 4 3 5 4 250") + Line("Б", "5 4 3 5 4 85") +
                             Line("В", "5\r\n4 3\r\n5 4 85") + Line("Г", "0 0 0 0 0 1"));
  ASSERT_FALSE(loaded.stop);
  EXPECT_EQ(Bytes(loaded.roster.slots[0].entry_points.view()), " 25");
  EXPECT_DOUBLE_EQ(loaded.roster.slots[0].average, 4.2);
  EXPECT_EQ(Bytes(loaded.roster.slots[1].entry_points.view()), " 85");
  // Marks over several lines are read all the same.
  EXPECT_DOUBLE_EQ(loaded.roster.slots[2].average, 4.2);
  EXPECT_EQ(Bytes(loaded.roster.slots[2].entry_points.view()), " 85");
  EXPECT_EQ(Bytes(loaded.roster.slots[3].entry_points.view()), " 1");
  EXPECT_DOUBLE_EQ(loaded.roster.slots[3].average, 0.0);
}

TEST(LoadRoster, MarksKeepTheLow16BitsAndTheSumWraps) {
  // 65541 is 65536 + 5 and keeps 5; $FFFF is read as hexadecimal and becomes -1, so the first sum
  // is 5 - 1 - 1 + 2 + 3 = 8. In the second line each mark fits, but 32767 + 1 wraps to -32768
  // before the division by five.
  const Loaded loaded = Load(
      Line("А", "65541 -1 $FFFF 2 3 85") + Line("Б", "32767 1 0 0 0 85") +
      Line("В", "10000 10000 10000 10000 10000 85") + Line("Г", "-5 -5 -5 -5 -5 85"));
  ASSERT_FALSE(loaded.stop);
  const StudentRecord* slots = loaded.roster.slots;
  EXPECT_EQ(slots[0].marks[0], 5);
  EXPECT_EQ(slots[0].marks[2], -1);
  EXPECT_DOUBLE_EQ(slots[0].average, 8 / 5.0);
  EXPECT_DOUBLE_EQ(slots[1].average, -32768 / 5.0);
  EXPECT_DOUBLE_EQ(slots[2].average, -15536 / 5.0);  // 50000 wrapped
  EXPECT_DOUBLE_EQ(slots[3].average, -5.0);
}

// What reading past the end of the file leaves: strings of length 0, the end-of-file character in
// the single-character fields, and marks of 0, which make the average 0 too.
void ExpectEmptyRecord(const StudentRecord& record) {
  EXPECT_EQ(record.full_name.length, 0);
  EXPECT_EQ(record.sex, CTRL_Z);
  EXPECT_EQ(record.school.length, 0);
  EXPECT_EQ(record.residence.length, 0);
  EXPECT_EQ(record.grant, CTRL_Z);
  EXPECT_EQ(record.birth_date.length, 0);
  for (const std::int16_t mark : record.marks) EXPECT_EQ(mark, 0);
  EXPECT_EQ(record.entry_points.length, 0);
  EXPECT_EQ(record.average, 0.0);
}

TEST(LoadRoster, MissingLinesLeaveEmptyRecordsWithoutError) {
  const Loaded loaded = Load(Line("А", "5 4 3 5 4 85") + Line("Б", "5 5 5 5 5 85"));
  ASSERT_FALSE(loaded.stop);
  EXPECT_DOUBLE_EQ(loaded.roster.slots[1].average, 5.0);
  ExpectEmptyRecord(loaded.roster.slots[2]);
  ExpectEmptyRecord(loaded.roster.slots[3]);
}

TEST(LoadRoster, UnixLineEndsPutEverythingInTheFirstLine) {
  std::string data = Line("А", "5 4 3 5 4 85") + Line("Б", "5 5 5 5 5 85");
  // Only CR ends a line for the reader. With the LFs alone, skipping the rest of the first line
  // runs to the end of the file and takes the second student with it.
  std::erase(data, '\r');
  const Loaded loaded = Load(data);
  ASSERT_FALSE(loaded.stop);
  EXPECT_DOUBLE_EQ(loaded.roster.slots[0].average, 4.2);
  for (int k = 1; k < 4; ++k) ExpectEmptyRecord(loaded.roster.slots[k]);
}

TEST(LoadRoster, CtrlZAtTheEndLeavesEmptyRecords) {
  // The Ctrl-Z counts as the end of the file, not as a byte of the second name, and the marks
  // looked for after it are 0 rather than an invalid number.
  const Loaded loaded = Load(Line("А", "5 4 3 5 4 85") + "\x1A");
  ASSERT_FALSE(loaded.stop);
  for (int k = 1; k < 4; ++k) ExpectEmptyRecord(loaded.roster.slots[k]);
}

TEST(LoadRoster, ShortNameGivesCrAsSexAndLfInSchool) {
  // The name stops before the CR and leaves it for the next field. The school then takes six bytes
  // from the LF on, and "ol" is left for the residence. The file ends before any mark is read, so
  // no letters are met as a number and loading does not stop.
  MemoryFileSystem files("Short\r\nXschool");
  Roster roster;
  EXPECT_FALSE(LoadRoster(files, roster));
  EXPECT_EQ(Bytes(roster.slots[0].full_name.view()), "Short");
  EXPECT_EQ(roster.slots[0].sex, CR);
  EXPECT_EQ(Bytes(roster.slots[0].school.view()), "\nXscho");
}

// Where loading stops: the status, the check, and the record and mark it
// names.
struct StopCase {
  const char* name;
  // Sets the failure up in a file system that starts with an empty file.
  std::function<void(MemoryFileSystem&)> prepare;
  IoStatus status;
  CheckSite site;
  // Counts from 1; 0 when loading stops before the first record.
  int record;
  // Counts from 1 within the record; 0 when the check is not one on a mark.
  int mark;
};

// GoogleTest finds this by the argument's type and shows the case's name in place of the struct's
// raw bytes.
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class LoadingStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(LoadingStops, AtItsCheckWithItsPlace) {
  MemoryFileSystem files("");
  GetParam().prepare(files);
  Roster roster;
  const RunStop stop = LoadRoster(files, roster);
  // These stops come from a failed check of the I/O status, so no break may be reported along with
  // it.
  EXPECT_EQ(stop.outcome.broken, Break::NONE);
  EXPECT_EQ(stop.outcome.status, GetParam().status);
  EXPECT_EQ(stop.site, GetParam().site);
  EXPECT_EQ(stop.record, GetParam().record);
  EXPECT_EQ(stop.mark, GetParam().mark);
}

INSTANTIATE_TEST_SUITE_P(
    LoadRoster, LoadingStops,
    ::testing::Values(StopCase{"Open", [](MemoryFileSystem& f) { f.open_status = 2; },
                               io_status::FILE_NOT_FOUND, sites::OPEN, 0, 0},
                      // The second line's school is where the first record's marks begin.
                      StopCase{"ShortNameShiftsTheFieldsUntilAMarkLandsOnLetters",
                               [](MemoryFileSystem& f) {
                                 // The first name ends at its CR, which becomes the sex. From the
                                 // LF on, school, residence, grant and date take 6 + 6 + 1 + 13 =
                                 // 26 bytes: the LF and 25 bytes of the second line, its 22 of
                                 // name, the sex and "шк". The first mark then meets "ола".
                                 f.file = MemoryFile(Cp866("Иванов Ив\r\n") +
                                                     Line("Петров", "5 4 3 5 4 85"));
                               },
                               io_status::INVALID_NUMBER, TraitsOf(RecordPart::MARK).site,
                               1, 1},
                      StopCase{"FailedBlockReadStopsAtTheNextCheck",
                               [](MemoryFileSystem& f) {
                                 f.file = MemoryFile(Line("А", "5 4 3 5 4 85") +
                                                     Line("Б", "5 5 5 5 5 85"));
                                 f.file.block_limit = BLOCK_SIZE;
                                 // Each line is 49 + 12 + 2 = 63 bytes, so the failure falls 7
                                 // bytes into the second. The first record passes all its checks,
                                 // and the stop names record 2 with no mark.
                                 f.file.fail_after = 70;  // inside the second line's name
                               },
                               io_status::HARDWARE_FAILURE,
                               TraitsOf(RecordPart::FULL_NAME).site, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace report
