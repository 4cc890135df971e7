// The positional read operations, as bytes in and fields and status out.
#include "text_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fakes.h"

namespace report {
namespace {

using test_support::MemoryFile;

// Runs a script of operations over `input` and traces what each returned:
// "F<n>" ReadField(n) gives the text in quotes, "C" ReadChar gives the byte
// in hex, "I" ReadInteger gives the number, "S" SkipLine gives "S".
struct ReadCase {
  // Also serves as the test's name, through the lambda after the table, so it has to be unique and
  // hold only letters, digits and underscores.
  const char* name;
  std::string input;
  std::vector<std::string> script;
  // Holds one entry for each step of the script. With "abc\r\nde" the steps F5, C, C, F5 give
  // 'abc', 0D, 0A and 'de': the field stops before the CR, and both line-end bytes must be taken
  // before the next field gets data.
  std::vector<std::string> trace;
  // Compared once, after the last step, so it shows what the whole script left pending.
  std::uint16_t status = 0;
  // The default sets no practical limit; the short-read case sets 3, so that its field of 6 bytes
  // cannot come from one read.
  std::size_t block_limit = SIZE_MAX;
};

std::string Hex(std::uint8_t byte) {
  // Room for two digits and the closing null. The format pads with a zero, so byte 13 gives "0D",
  // as the traces spell it.
  char text[8];
  (void)std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

// What a case's script gave, and the line and column after each step.
struct ScriptRun {
  std::vector<std::string> trace;
  std::uint16_t status = 0;
  std::vector<std::string> places;
};

// Runs the case's script over its input, watched by `observer` or, when it
// is null, unwatched.
ScriptRun RunScript(const ReadCase& c, ByteObserver* observer) {
  // File and source are built anew in each call, so a second run of the same case inherits neither
  // position nor status from the first.
  MemoryFile file(c.input);
  file.block_limit = c.block_limit;
  TextSource source;
  source.file = &file;
  source.observer = observer;
  ScriptRun run;
  for (const std::string& step : c.script) {
    // The first letter alone selects a field read; the digits after it are the capacity. They may
    // not exceed 255, the size of the buffer below, and std::stoul throws if there are none.
    if (step[0] == 'F') {
      std::uint8_t field[255];
      const std::size_t length =
          ReadFieldBytes(source, field, std::stoul(step.substr(1)));
      // The returned length bounds the copy because the buffer is not initialised: F3 over the
      // last two bytes "gh" fills two places and leaves the third undefined.
      run.trace.push_back("'" + std::string(field, field + length) + "'");
    } else if (step == "C") {
      run.trace.push_back(Hex(ReadChar(source)));
    } else if (step == "I") {
      run.trace.push_back(std::to_string(ReadInteger(source)));
    } else if (step == "S") {
      SkipLine(source);
      // SkipLine yields no value to trace, so a fixed marker keeps the trace at one entry per
      // step.
      run.trace.emplace_back("S");
    }
    // Noted after each step rather than once at the end, so a difference between two runs points
    // to the step where it began.
    run.places.push_back(std::to_string(source.place.line) + ":" +
                         std::to_string(source.place.column));
  }
  run.status = source.pending.status;
  return run;
}

// GoogleTest picks this overload up by argument-dependent lookup, so it must stay in the namespace
// of ReadCase. Failures then print the name instead of a dump of the object's bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadOperations : public ::testing::TestWithParam<ReadCase> {};

// Ignores what it is told; passing a non-null pointer is all the watched run needs from it.
struct Unseeing final : ByteObserver {
  void Consumed(std::uint8_t /*byte*/, ByteUse /*use*/, FilePlace /*place*/) override {}
};

// The run reads unwatched, the check watched by an observer, which takes
// another way through a field: both give the same fields and status and
// stand at the same line and column after each step.
TEST_P(ReadOperations, GiveFieldsAndStatus) {
  const ReadCase& c = GetParam();
  const ScriptRun unwatched = RunScript(c, nullptr);
  EXPECT_EQ(unwatched.trace, c.trace);
  EXPECT_EQ(unwatched.status, c.status);

  Unseeing observer;
  const ScriptRun watched = RunScript(c, &observer);
  EXPECT_EQ(watched.trace, c.trace);
  EXPECT_EQ(watched.status, c.status);
  // The table lists no expected places, so the two runs are checked against each other only; an
  // error in line or column common to both would pass here.
  EXPECT_EQ(unwatched.places, watched.places);
}

// F125 takes exactly this filler, so the F22 after it starts at "ABCDEFG", which lies at offsets
// 125 to 131 of the input.
const std::string BLOCK_FILLER(125, 'x');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TextSource, ReadOperations,
    ::testing::Values(
        ReadCase{"FieldStopsBeforeCrAndLeavesIt", "abc\r\nde", {"F5", "C", "C", "F5"},
                 {"'abc'", "0D", "0A", "'de'"}},
        ReadCase{"FieldStopsAtItsCapacity", "abcdefgh", {"F3", "F3", "F3", "F3"},
                 {"'abc'", "'def'", "'gh'", "''"}},
        ReadCase{"FieldContinuesAcrossBlocks", BLOCK_FILLER + "ABCDEFG\r\n",
                 {"F125", "F22", "C"}, {"'" + BLOCK_FILLER + "'", "'ABCDEFG'", "0D"}},
        ReadCase{"FieldAcrossShortPipeReads", "abcdefgh", {"F6", "F6"},
                 {"'abcdef'", "'gh'"}, 0, 3},
        ReadCase{"LfAloneIsData", "a\nb\r", {"F5"}, {"'a\nb'"}},
        ReadCase{"LfsInAFieldMoveItsPlace", "ab\n\ncde\nfg\r", {"F5", "F5"},
                 {"'ab\n\nc'", "'de\nfg'"}},
        ReadCase{"LfLastInAField", "a\n\rb\n", {"F5", "C", "F2"}, {"'a\n'", "0D", "'b\n'"}},
        ReadCase{"LfsAcrossBlocks", std::string(124, 'x') + "a\nb\n" + "cd\r", {"F124", "F22"},
                 {"'" + std::string(124, 'x') + "'", "'a\nb\ncd'"}},
        ReadCase{"FieldAndSkipStopBeforeCtrlZ", "ab\x1A" "cd\r\n", {"F5", "S", "C", "F5"},
                 {"'ab'", "S", "1A", "'cd'"}},
        ReadCase{"CharReturnsLineEndBytes", "\r\n\x1A", {"C", "C", "C", "C"},
                 {"0D", "0A", "1A", "1A"}},
        ReadCase{"EmptyFileGivesEmptyValues", "", {"F22", "C", "I", "S"},
                 {"''", "1A", "0", "S"}},
        ReadCase{"SkipLineTakesCrLf", "abc\r\ndef", {"S", "F5"}, {"S", "'def'"}},
        ReadCase{"SkipLineTakesLoneCr", "abc\rdef", {"S", "F5"}, {"S", "'def'"}},
        ReadCase{"SkipLineTakesOneLfOnly", "a\r\n\ndef", {"S", "F5"}, {"S", "'\ndef'"}},
        ReadCase{"SkipLineWithoutCrTakesAll", "abc\ndef\n", {"S", "C"}, {"S", "1A"}},
        ReadCase{"NumberSkipsLineEndsAndControls", "\r\n\t\x01 7\r\n", {"I", "C"},
                 {"7", "0D"}},
        ReadCase{"NumberStopsBeforeCtrlZ", "12\x1A" "3", {"I", "C", "I"},
                 {"12", "1A", "3"}},
        ReadCase{"NumberAtCtrlZIsZero", "  \x1A" "5", {"I", "C"}, {"0", "1A"}},
        ReadCase{"NumberTokenCutAfter32Bytes", std::string(32, '0') + "7 ", {"I", "I"},
                 {"0", "7"}},
        ReadCase{"NumberAcrossBlocks", std::string(126, ' ') + "1234 ", {"I"}, {"1234"}},
        ReadCase{"BadNumberStopsEverything", "x 5 abc", {"I", "I", "F3", "C", "S"},
                 {"0", "0", "''", "1A", "S"}, io_status::INVALID_NUMBER},
        ReadCase{"HighBytesMakeABadNumber", "5\xA0", {"I"}, {"0"}, io_status::INVALID_NUMBER}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct NumberCase {
  // Written without a separator; the test appends one.
  const char* token;
  // Is 0 for each refused token, so the status is what tells "4a" from a genuine zero such as
  // "-0".
  std::int32_t value;
  std::uint16_t status;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.token << '"'; }

class NumberForms : public ::testing::TestWithParam<NumberCase> {};

// Decimal and hexadecimal forms have different limits: "2147483648" is one past INT32_MAX and is
// refused, while "$FFFFFFFF" is taken as a 32-bit pattern and gives -1. "$100000000" needs a 33rd
// bit and is refused too.
TEST_P(NumberForms, ConvertOrStopWith106) {
  // The blank ends the token, so conversion starts at a separator and not at the end of the data.
  MemoryFile file(std::string(GetParam().token) + " ");
  TextSource source;
  source.file = &file;
  // Must come before the status check, since the read is what sets the status.
  EXPECT_EQ(ReadInteger(source), GetParam().value) << GetParam().token;
  EXPECT_EQ(source.pending.status, GetParam().status) << GetParam().token;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    TextSource, NumberForms,
    ::testing::Values(NumberCase{"5", 5, 0}, NumberCase{"+7", 7, 0},
                      NumberCase{"-0", 0, 0}, NumberCase{"-12", -12, 0},
                      NumberCase{"$A", 10, 0}, NumberCase{"$ff", 255, 0},
                      NumberCase{"-$1", -1, 0}, NumberCase{"$FFFFFFFF", -1, 0},
                      NumberCase{"$0000000000FF", 255, 0},
                      NumberCase{"-$80000000", INT32_MIN, 0},
                      NumberCase{"65541", 65541, 0},
                      NumberCase{"2147483647", INT32_MAX, 0},
                      NumberCase{"-2147483648", INT32_MIN, 0},
                      NumberCase{"2147483648", 0, io_status::INVALID_NUMBER},
                      NumberCase{"$100000000", 0, io_status::INVALID_NUMBER},
                      NumberCase{"4a", 0, io_status::INVALID_NUMBER},
                      NumberCase{"+", 0, io_status::INVALID_NUMBER},
                      NumberCase{"$", 0, io_status::INVALID_NUMBER},
                      NumberCase{"-$", 0, io_status::INVALID_NUMBER},
                      NumberCase{"+-5", 0, io_status::INVALID_NUMBER},
                      NumberCase{"$G", 0, io_status::INVALID_NUMBER},
                      NumberCase{"5.0", 0, io_status::INVALID_NUMBER}));
// clang-format on

TEST(TextSourceFailure, FailedReadEndsDataAndKeepsItsStatus) {
  MemoryFile file("abcdef");
  // Both values are 4, so "abcd" arrives and the failure falls on the attempt to get "ef".
  file.block_limit = 4;
  file.fail_after = 4;
  TextSource source;
  source.file = &file;
  std::uint8_t field[22];
  // Bytes collected before the failure are still handed over: 4 of the 22 asked for.
  EXPECT_EQ(ReadFieldBytes(source, field, 22), 4u);
  EXPECT_EQ(source.pending.status, 162);
  // Taken after the failure, so that the comparison below counts only reads made by ReadChar.
  const int reads = file.reads;
  EXPECT_EQ(ReadChar(source), CTRL_Z);
  EXPECT_EQ(file.reads, reads) << "nothing is read once the status is set";
}

// A read failure that cuts a number short: the part collected stands when
// it converts, with the read's status; otherwise the status is 106.
TEST(TextSourceFailure, NumberCutShort) {
  const struct {
    const char* data;
    // Counts from the start of the data, blanks included. In "  12345" a limit of 4 lets through
    // two blanks and "12", which converts to 12; in " -$5" a limit of 3 lets through " -$", which
    // has no digit to convert.
    std::size_t fail_after;
    int value;
    // Shows which error wins: the read's own status stays when the part converts, and
    // INVALID_NUMBER takes its place when it does not.
    IoStatus status;
  } cases[] = {
      {"  12345", 4, 12, io_status::HARDWARE_FAILURE},
      {" -$5", 3, 0, io_status::INVALID_NUMBER},
  };
  for (const auto& c : cases) {
    MemoryFile file(c.data);
    file.fail_after = c.fail_after;
    TextSource source;
    source.file = &file;
    EXPECT_EQ(ReadInteger(source), c.value) << c.data;
    EXPECT_EQ(source.pending.status, c.status) << c.data;
  }
}

}  // namespace
}  // namespace report
