// The built program in a real terminal emulator: a detached tmux session
// of a given size, whose screen the test reads back as text.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "deadline.h"

namespace report::test_support {

// True when tmux can be run here.
bool HaveTmux();

class TmuxScreen {
 public:
  // What the pane does after the program: shows "exit status N", or also
  // reads one line, so that what the program left unread of the keys typed
  // shows as "left [...]". Then it stays as it is.
  enum class After { SHOW_STATUS, READ_A_LINE };

  // Runs the program in `directory` in a fresh tmux server of its own.
  explicit TmuxScreen(const std::filesystem::path& directory, int columns = 80,
                      int rows = 25, After after = After::SHOW_STATUS);
  // Runs `command`, a shell command line, in the pane instead: an
  // interactive shell that the test types at, say.
  TmuxScreen(const std::filesystem::path& directory, const std::string& command,
             int columns = 80, int rows = 25);
  ~TmuxScreen();
  TmuxScreen(const TmuxScreen&) = delete;
  TmuxScreen& operator=(const TmuxScreen&) = delete;

  // Every line of the screen, top to bottom, in UTF-8, trailing blanks cut.
  std::vector<std::string> Lines() const;
  // The cursor as (column, line), counted from 1.
  std::pair<int, int> Cursor() const;
  void SendKeys(const std::string& keys) const;
  // Pastes `text` as a terminal pastes it: framed as a bracketed paste where
  // the program in the pane asked for that, bare otherwise.
  void Paste(const std::string& text) const;

 private:
  std::string Tmux(const std::string& arguments) const;
  void Start(const std::filesystem::path& directory, const std::string& command,
             int columns, int rows);

  std::filesystem::path socket_;
};

// Waits until `condition` holds, looking every few milliseconds.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = PATIENCE);

// A line as the screen shows it: trailing blanks are not told apart from the
// empty rest of the line.
std::string WithoutTrailingBlanks(std::string line);

// The number of characters in a UTF-8 text.
int Characters(const std::string& utf8);

}  // namespace report::test_support
