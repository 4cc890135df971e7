// What the screen shows, read back from a real terminal emulator (tmux) at
// 80x25 while the program waits for its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "code_page.h"
#include "fixtures.h"
#include "record_layout.h"
#include "tmux_screen.h"

namespace report {
namespace {

namespace fs = std::filesystem;
using test_support::Characters;
using test_support::Cp866;
using test_support::ReadFile;
using test_support::ScratchDirectory;
using test_support::TmuxScreen;

constexpr int ROWS = 25;
constexpr std::size_t FIRST_MARK = FIRST_MARK_OFFSET;
constexpr std::size_t MARKS_LENGTH = 2 * MARK_COUNT - 1;  // "4 4 5 3 4"

// The sample with the first student's marks written differently.
std::string WithFirstMarks(const std::string& marks) {
  std::string data = test_support::SampleRoster();
  data.replace(FIRST_MARK, MARKS_LENGTH, marks);
  return data;
}

// The transcript's lines as the screen shows them.
std::vector<std::string> ScreenLinesOf(const std::string& transcript) {
  const std::string text = test_support::Utf8(transcript);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(test_support::WithoutTrailingBlanks(text.substr(start, end - start)));
  }
  return lines;
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::HaveTmux()) SKIP_FOR_MISSING_TOOL("tmux is not installed");
  }

  bool ScreenShows(const std::string& text) const {
    return std::ranges::any_of(screen_->Lines(),
                               [&](const std::string& line) { return line == text; });
  }

  // Runs the program on `roster` and returns the screen once the report is
  // complete and the program waits for its key.
  std::vector<std::string> ScreenWaitingForKey(
      const std::string& roster, TmuxScreen::After after = TmuxScreen::After::SHOW_STATUS,
      int rows = ROWS) {
    dir_.Write("input.txt", roster);
    screen_.emplace(dir_.path(), 80, rows, after);
    const bool complete = test_support::Eventually([this] {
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
  const std::vector<std::string> lines =
      ScreenWaitingForKey(test_support::SampleRoster());
  std::vector<std::string> expected = ScreenLinesOf(test_support::SampleReport());
  ASSERT_EQ(expected.size(), 23u);
  EXPECT_EQ(expected[0], "PRUX Lab №4 var 6");
  expected.resize(ROWS);  // lines 24 and 25 blank
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(screen_->Cursor(), std::make_pair(1, 24));

  screen_->SendKeys("x");
  EXPECT_TRUE(test_support::Eventually([this] { return ScreenShows("exit status 0"); }));
}

// Ctrl+C while input.txt is still being read breaks the run off: 255, and
// nothing more than the title. The file is a hole of 4 GB after the first
// line's start, which takes seconds to read and no room on the disk.
TEST_F(Screen, CtrlCWhileTheFileIsReadEndsTheRunWith255) {
  const std::string sample = test_support::SampleRoster();
  const fs::path input = dir_.Write("input.txt", sample.substr(0, sample.find('\r')));
  fs::resize_file(input, 4ull << 30);
  screen_.emplace(dir_.path());
  ASSERT_TRUE(
      test_support::Eventually([this] { return ScreenShows("PRUX Lab №4 var 6"); }));
  // Well into the file, and so past wine's own start under wine.
  ASSERT_TRUE(test_support::Eventually(
      [&] { return test_support::ReadPosition(input) >= (1u << 20); }));
  screen_->SendKeys("C-c");
  // Under wine the terminal itself echoes the "^C" before the status.
  ASSERT_TRUE(test_support::Eventually([this] {
    return std::ranges::any_of(screen_->Lines(), [](const std::string& line) {
      return line.ends_with("exit status 255");
    });
  })) << ::testing::PrintToString(screen_->Lines());
  const std::vector<std::string> lines = screen_->Lines();
  EXPECT_EQ(lines[0], "PRUX Lab №4 var 6");
  EXPECT_TRUE(std::ranges::none_of(lines, [](const std::string& line) {
    return line.starts_with("╔");
  })) << ::testing::PrintToString(lines);
}

// A key ends the wait with 0, and a key that sends a sequence is read whole:
// nothing of it is left for whatever reads the terminal next.
class KeyAtTheWait : public Screen, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyAtTheWait, EndsTheRunWithZeroAndLeavesNothingBehind) {
  ScreenWaitingForKey(test_support::SampleRoster(), TmuxScreen::After::READ_A_LINE);
  screen_->SendKeys(GetParam());
  ASSERT_TRUE(test_support::Eventually([this] { return ScreenShows("exit status 0"); }))
      << ::testing::PrintToString(screen_->Lines());
  screen_->SendKeys("Enter");
  EXPECT_TRUE(test_support::Eventually([this] { return ScreenShows("left []"); }))
      << ::testing::PrintToString(screen_->Lines());
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAtTheWait,
                         ::testing::Values("x", "C-c", "Left", "F5", "M-Up"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(Screen, ShorterScreenScrollsAtItsBottom) {
  constexpr int SHORT_ROWS = 20;
  const std::vector<std::string> lines = ScreenWaitingForKey(
      test_support::SampleRoster(), TmuxScreen::After::SHOW_STATUS, SHORT_ROWS);
  const std::vector<std::string> report = ScreenLinesOf(test_support::SampleReport());
  // The last 19 lines of the report, and the wait on the empty bottom line.
  std::vector<std::string> expected(report.end() - (SHORT_ROWS - 1), report.end());
  expected.emplace_back();
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(screen_->Cursor(), std::make_pair(1, SHORT_ROWS));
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
  std::string roster = test_support::SampleRoster();
  roster.replace(0, 7, "\x1b[2J\x1b[H");  // over "Смирнов"
  const std::vector<std::string> lines = ScreenWaitingForKey(roster);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "PRUX Lab №4 var 6") << "the screen was cleared";
  EXPECT_TRUE(lines[6].starts_with("║←[2J←[H Олег Петрович ║")) << lines[6];
}

}  // namespace
}  // namespace report
