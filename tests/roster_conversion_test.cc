// The roster conversion over in-memory files: what converts and how, what is
// refused and where, and that a refusal or a failed write leaves the target
// as it was.
#include "roster_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "fakes.h"
#include "faulty_rosters.h"

namespace report {
namespace {

using testing::MemoryErrors;
using testing::MemoryFileSystem;
using testing::MemoryOutput;

struct Converted {
  int status;
  MemoryFileSystem files;
  MemoryOutput output;
  MemoryErrors errors;
};

void Convert(Converted& c, const std::string& source) {
  c.files.named["roster.txt"] = source;
  c.status = ConvertRoster(c.files, "roster.txt", "input.txt", c.output, c.errors);
}

std::string SampleUtf8(const std::string& line_end, bool last_line_end = true) {
  std::string text;
  const auto lines = testing::SampleLinesUtf8();
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += lines[i] + (i + 1 < lines.size() || last_line_end ? line_end : "");
  return text;
}

// Whatever the editor saved, the result is the sample's input.txt, byte for
// byte; notes and a byte order mark are left out.
TEST(RosterConversion, GivesTheSampleFromWhatEditorsSave) {
  const std::string sample = testing::Roster866(testing::SampleLinesUtf8());
  for (const std::string& source :
       {SampleUtf8("\n"), SampleUtf8("\r\n"), SampleUtf8("\n", false),
        "\xEF\xBB\xBF" + SampleUtf8("\r\n", false),
        "# a ruler\n#2345678901234567890\n" + SampleUtf8("\n") + "# the end"}) {
    Converted c;
    Convert(c, source);
    EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text << c.errors.text;
    EXPECT_EQ(c.files.named["input.txt"], sample);
    EXPECT_EQ(c.output.text, "");
  }
}

// Written, then checked: the findings are those of the file written.
TEST(RosterConversion, ChecksWhatItWrote) {
  Converted c;
  Convert(c, SampleUtf8("\n").substr(0, SampleUtf8("\n").rfind("Орлова")));
  EXPECT_EQ(c.status, EXIT_CHECK_FINDINGS);
  EXPECT_EQ(
      c.files.named["input.txt"],
      testing::Roster866({testing::SampleLinesUtf8()[0], testing::SampleLinesUtf8()[1],
                          testing::SampleLinesUtf8()[2]}));
  EXPECT_TRUE(c.output.text.starts_with("input.txt:4:1: error: the file ends after 3"))
      << c.output.text;
}

struct Refusal {
  const char* name;
  std::string source;
  std::string shown;  // the refusals, one a line
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class Refused : public ::testing::TestWithParam<Refusal> {};

// Nothing is written, and an existing input.txt stays as it was.
TEST_P(Refused, WritesNothingAndSaysWhere) {
  Converted c;
  c.files.named["input.txt"] = "the old roster";
  Convert(c, GetParam().source);
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.output.text, GetParam().shown);
  EXPECT_EQ(
      c.errors.text,
      "student-report: input.txt is not written: roster.txt does not convert to code "
      "page 866\n");
  EXPECT_EQ(c.files.replaces, 0);
  EXPECT_EQ(c.files.named["input.txt"], "the old roster");
}

INSTANTIATE_TEST_SUITE_P(
    RosterConversion, Refused,
    ::testing::Values(
        // Columns count characters, as the editor shows them.
        Refusal{
            "CodePage866Already", "Ким\r\n" + testing::Cp866("Ким Денис"),
            "roster.txt:2:1: error: the byte \\x8A is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:2: error: the byte \\xA8 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:3: error: the byte \\xAC is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:5: error: the byte \\x84 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:6: error: the byte \\xA5 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:7: error: the byte \\xAD is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:8: error: the byte \\xA8 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:2:9: error: the byte \\xE1 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"},
        Refusal{
            "NoCodePage866Form", "Ким Дени\xCC\x81с Zoë 😀\n",
            "roster.txt:1:9: error: the character U+0301 has no code page 866 form; "
            "write it another way\n"
            "roster.txt:1:14: error: the character U+00EB has no code page 866 form; "
            "write it another way\n"
            "roster.txt:1:16: error: the character U+1F600 has no code page 866 form; "
            "write it another way\n"},
        Refusal{
            "OverlongAndSurrogate", "a\xC0\xAF b\xED\xA0\x80\n",
            "roster.txt:1:2: error: the byte \\xC0 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:1:3: error: the byte \\xAF is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"
            "roster.txt:1:6: error: the byte \\xED is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"},
        Refusal{
            "LoneCr", "Ким\rДенис\n",
            "roster.txt:1:4: error: a CR alone, with no LF after it; end the lines with "
            "LF or CR LF\n"},
        Refusal{
            "CutShort", "Ким \xD0",
            "roster.txt:1:5: error: the byte \\xD0 is not UTF-8: the file is in another "
            "character set (if it is code page 866 already, check it with "
            "student-report --check)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails, as on a full disk, leaves the target as it was.
TEST(RosterConversion, AFailedWriteLeavesTheTargetAsItWas) {
  Converted c;
  c.files.named["input.txt"] = "the old roster";
  c.files.fail_replace_after = 10;
  Convert(c, SampleUtf8("\n"));
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.named["input.txt"], "the old roster");
  EXPECT_EQ(c.errors.text, "student-report: cannot write input.txt: system error 28\n");
}

TEST(RosterConversion, ASourceThatCannotBeReadWritesNothing) {
  Converted c;
  c.files.named["input.txt"] = "the old roster";
  c.status = ConvertRoster(c.files, "nowhere.txt", "input.txt", c.output, c.errors);
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.replaces, 0);
  EXPECT_EQ(c.errors.text, "student-report: cannot open nowhere.txt: system error 2\n");
}

TEST(RosterConversion, TooLargeForARosterIsRefused) {
  Converted c;
  Convert(c, std::string(MAX_CONVERTED_BYTES + 1, 'a'));
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.replaces, 0);
  EXPECT_NE(c.output.text.find("larger than any roster"), std::string::npos);
}

}  // namespace
}  // namespace report
