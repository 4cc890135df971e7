/*
 * Runs a program or command in a detached tmux session of a fixed size and reads back what its
 * screen shows. Both constructors write their scripts into the given directory and end in Start,
 * which launches a tmux server on a socket there; later calls reach that server through Tmux and
 * the same socket_, and the destructor shuts it down. No screen content is kept, so Lines and
 * Cursor ask tmux afresh. Sending keys does not wait for the program to react, so callers poll
 * with Eventually.
 */
#include "tmux_screen.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace report::test_support {
namespace {

// Runs a shell command; its standard output, and whether it succeeded.
std::string Shell(const std::string& command, bool* succeeded = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen " + command);
  std::string output;
  char block[4096];
  std::size_t count = 0;
  // Reads to the end of the output before pclose, so the command is not cut off while it still
  // writes.
  while ((count = std::fread(block, 1, sizeof block, pipe)) > 0)
    output.append(block, count);
  const int status = pclose(pipe);
  // A failed command does not throw; a caller that passes no pointer sees only the output, which
  // may be empty.
  if (succeeded != nullptr) *succeeded = status == 0;
  return output;
}

}  // namespace

bool HaveTmux() {
  bool found = false;
  Shell("command -v tmux >/dev/null 2>&1", &found);
  return found;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int Characters(const std::string& utf8) {
  int count = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so "№", three bytes
  // long, counts as 1.
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

TmuxScreen::TmuxScreen(const std::filesystem::path& directory, int columns, int rows,
                       After after)
    : socket_(directory / "tmux.sock") {
  const std::filesystem::path script = directory / "screen.sh";
  {
    // The inner block closes the stream, so the script is fully written before Start has a shell
    // read it.
    std::ofstream text(script);
    // Ctrl+C reaches the whole foreground group; the shell outlives it to
    // tell the program's status.
    text << "trap : INT\n";
    for (const std::string& word : ProgramRunner()) text << "'" << word << "' ";
    text << "'" << ProgramUnderTest() << "'\n"
         << "echo \"exit status $?\"\n";
    // The empty IFS and -r keep blanks and backslashes, so the brackets show exactly what was left
    // in the terminal's input.
    if (after == After::READ_A_LINE) text << "IFS= read -r rest; echo \"left [$rest]\"\n";
    // The pane stays as the program left it until the test is done.
    text << "exec sleep 3600\n";
  }
  Start(directory, "sh '" + script.string() + "'", columns, rows);
}

// Adds no status line and no closing sleep: under tmux's defaults the session ends when the
// command does.
TmuxScreen::TmuxScreen(const std::filesystem::path& directory, const std::string& command,
                       int columns, int rows)
    : socket_(directory / "tmux.sock") {
  Start(directory, command, columns, rows);
}

void TmuxScreen::Start(const std::filesystem::path& directory, const std::string& command,
                       int columns, int rows) {
  const std::filesystem::path config = directory / "tmux.conf";
  // The temporary stream closes at the end of the statement, before tmux reads the file. Without a
  // status line, all the rows belong to the pane.
  std::ofstream(config) << "set -g status off\n";
  const std::filesystem::path script = directory / "pane.sh";
  // Keeping the command in a script spares it another level of quoting inside the tmux command
  // line.
  std::ofstream(script) << command << "\n";
  bool started = false;
  // TMUX is unset so that a test run from inside tmux does not refer to that outer session.
  Shell("env -u TMUX tmux -u -S " + socket_.string() + " -f " + config.string() +
            " new-session -d -x " + std::to_string(columns) + " -y " +
            std::to_string(rows) + " -c " + directory.string() + " 'sh " +
            script.string() + "'",
        &started);
  if (!started) throw std::runtime_error("tmux did not start");
}

TmuxScreen::~TmuxScreen() {
  try {
    Tmux("kill-server");
  } catch (const std::exception&) {
    // The server ends with its last session anyway.
  }
}

// Error output is dropped, so a server that has gone shows up as an empty string.
std::string TmuxScreen::Tmux(const std::string& arguments) const {
  return Shell("env -u TMUX tmux -S " + socket_.string() + " " + arguments +
               " 2>/dev/null");
}

std::vector<std::string> TmuxScreen::Lines() const {
  std::istringstream text(Tmux("capture-pane -p -t 0"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    lines.push_back(WithoutTrailingBlanks(line));
  }
  return lines;
}

std::pair<int, int> TmuxScreen::Cursor() const {
  std::istringstream position(Tmux("display -p -t 0 '#{cursor_x} #{cursor_y}'"));
  int column = -1;
  int line = -1;
  position >> column >> line;
  // tmux counts from 0 and callers from 1: "0 23" becomes (1, 24). With no answer the -1 values
  // stay and give (0, 0), which is no real position.
  return {column + 1, line + 1};
}

// Keys go unquoted through the shell, as tmux key names such as "C-c" or "Enter".
void TmuxScreen::SendKeys(const std::string& keys) const {
  Tmux("send-keys -t 0 " + keys);
}

void TmuxScreen::Paste(const std::string& text) const {
  std::string quoted = "'";
  // A single quote closes the quoted text, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (const char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  // The double dash keeps text that begins with a dash from being read as an option.
  Tmux("set-buffer -b paste -- " + quoted + "'");
  Tmux("paste-buffer -p -d -b paste -t 0");
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  return WaitFor(condition, Nap, limit);
}

}  // namespace report::test_support
