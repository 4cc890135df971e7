// What the screen shows, read back from a real terminal emulator (tmux) at
// 80x25 while the program waits for its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"
#include "process.h"
#include "tmux_screen.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using testing::Characters;
using testing::Cp866;
using testing::ReadFile;
using testing::ScratchDirectory;
using testing::TmuxScreen;

constexpr int ROWS = 25;
constexpr std::size_t FIRST_MARK = 49;   // offset of the marks in a roster line
constexpr std::size_t MARKS_LENGTH = 9;  // "4 4 5 3 4"

// The sample with the first student's marks written differently.
std::string WithFirstMarks(const std::string& marks) {
  std::string data = testing::SampleRoster();
  data.replace(FIRST_MARK, MARKS_LENGTH, marks);
  return data;
}

// The transcript's lines as the screen shows them.
std::vector<std::string> ScreenLinesOf(const std::string& transcript) {
  const std::string text = testing::Utf8(transcript);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(testing::WithoutTrailingBlanks(text.substr(start, end - start)));
  }
  return lines;
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }

  // Runs the program on `roster` and returns the screen once the report is
  // complete and the program waits for its key.
  std::vector<std::string> ScreenWaitingForKey(const std::string& roster) {
    dir_.Write("input.txt", roster);
    screen_.emplace(dir_.path());
    const bool complete = testing::Eventually([this] {
      return std::ranges::any_of(screen_->Lines(), [](const std::string& line) {
        return line.starts_with("╚══════════════════════╩══════════╝");
      });
    });
    EXPECT_TRUE(complete) << "the ranking table never appeared";
    return screen_->Lines();
  }

  ScratchDirectory dir_;
  std::optional<TmuxScreen> screen_;
};

TEST_F(Screen, SampleReportFillsLinesOneToTwentyThreeAndWaitsOnLine24) {
  const std::vector<std::string> lines = ScreenWaitingForKey(testing::SampleRoster());
  std::vector<std::string> expected = ScreenLinesOf(testing::SampleReport());
  ASSERT_EQ(expected.size(), 23u);
  EXPECT_EQ(expected[0], "PRUX Lab №4 var 6");
  expected.resize(ROWS);  // lines 24 and 25 blank
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(screen_->Cursor(), std::make_pair(1, 24));

  screen_->SendKeys("x");
  EXPECT_TRUE(testing::Eventually([this] { return screen_->ProgramEnded(); }));
}

TEST_F(Screen, RowOfEightyCharactersAndItsLineEndLeaveAnEmptyLine) {
  // Two more digits make the first student's row exactly 80 bytes.
  const std::vector<std::string> lines =
      ScreenWaitingForKey(WithFirstMarks("4 4 5 3 400"));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(Characters(lines[6]), 80) << lines[6];
  EXPECT_TRUE(lines[6].ends_with("║ 4453400 ║    78  ║")) << lines[6];
  EXPECT_EQ(lines[7], "");
  EXPECT_TRUE(lines[8].starts_with("║Петрова Анна Сергеевна║")) << lines[8];
}

TEST_F(Screen, LongerRowWrapsAtColumnEighty) {
  const std::vector<std::string> lines =
      ScreenWaitingForKey(WithFirstMarks("1000 2000 3000 4000 5000"));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(Characters(lines[6]), 80) << lines[6];
  EXPECT_EQ(lines[6] + lines[7],
            "║Смирнов Олег Петрович ║ М ║школа ║СПб   ║ д  ║  12.03.2005 ║ "
            "10002000300040005000 ║    78  ║");
  EXPECT_TRUE(lines[8].starts_with("║Петрова Анна Сергеевна║")) << lines[8];
}

TEST_F(Screen, EscapeSequenceInAFieldIsShownNotObeyed) {
  std::string roster = testing::SampleRoster();
  roster.replace(0, 7, "\x1b[2J\x1b[H");  // over "Смирнов"
  const std::vector<std::string> lines = ScreenWaitingForKey(roster);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "PRUX Lab №4 var 6") << "the screen was cleared";
  EXPECT_TRUE(lines[6].starts_with("║←[2J←[H Олег Петрович ║")) << lines[6];
}

}  // namespace
}  // namespace report
