#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "deadline.h"

namespace report::test_support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// In the child, between fork and exec. The tests run single-threaded, so
// execvp's search of PATH is safe here.
[[noreturn]] void StartChild(const ProgramRun& run, char* const argv[], int output_fd,
                             int error_fd) {
  if (chdir(run.directory.c_str()) != 0) _exit(126);
  const int input = open(run.standard_input_path.c_str(), O_RDONLY);
  if (input < 0 || dup2(input, STDIN_FILENO) < 0) _exit(126);
  if (dup2(output_fd, STDOUT_FILENO) < 0) _exit(126);
  const int errors = run.standard_error_path.empty()
                         ? error_fd
                         : open(run.standard_error_path.c_str(), O_WRONLY);
  if (dup2(run.errors_to_output ? output_fd : errors, STDERR_FILENO) < 0) _exit(126);
  (void)signal(SIGPIPE, SIG_DFL);
  if (run.file_size_limit) {
    const rlimit limit{*run.file_size_limit, *run.file_size_limit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  execvp(argv[0], argv);
  _exit(127);
}

}  // namespace

std::string ProgramUnderTest() {
  const char* named = std::getenv("STUDENT_REPORT_UNDER_TEST");
  return named != nullptr && *named != '\0' ? named : STUDENT_REPORT_BINARY;
}

std::vector<std::string> ProgramRunner() {
  std::vector<std::string> words;
  const char* runner = std::getenv("STUDENT_REPORT_RUNNER");
  std::istringstream text(runner != nullptr ? runner : "");
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

bool ToolsRequired() {
  const char* required = std::getenv("STUDENT_REPORT_REQUIRE_TOOLS");
  return required != nullptr && *required != '\0';
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// The pipes and the file the program's standard output and error go to,
// the test's ends of them, and the bytes that fill a held pipe.
struct ChildStreams {
  int output_read = -1;  // -1: a file, or a pipe whose reader is closed
  int output_write = -1;
  int errors_read = -1;
  int errors_write = -1;
  std::size_t filler = 0;
};

std::vector<std::string> CommandWords(const ProgramRun& run) {
  std::vector<std::string> words = run.prefix;
  for (const std::string& word : ProgramRunner()) words.push_back(word);
  words.push_back(run.binary);
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  return words;
}

ChildStreams OpenStreams(const ProgramRun& run) {
  ChildStreams streams;
  if (!run.standard_output_path.empty()) {
    streams.output_write = open(run.standard_output_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (streams.output_write < 0) Fail("open " + run.standard_output_path);
  } else {
    int pipe_fds[2] = {-1, -1};
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) Fail("pipe");
    streams.output_read = pipe_fds[0];
    streams.output_write = pipe_fds[1];
    if (run.standard_output_closed) {
      close(streams.output_read);
      streams.output_read = -1;
    }
  }
  // A full pipe whose reader comes late: filled up but for a few bytes, and
  // non-blocking for the program too, since the flag is the pipe's.
  if (run.held_output.count() > 0 && streams.output_read >= 0) {
    const int size = fcntl(streams.output_write, F_GETPIPE_SZ);
    if (size <= 0) Fail("F_GETPIPE_SZ");
    streams.filler = static_cast<std::size_t>(size) - 16;
    const std::string bytes(streams.filler, '.');
    if (write(streams.output_write, bytes.data(), bytes.size()) !=
        static_cast<ssize_t>(streams.filler)) {
      Fail("fill the pipe");
    }
    if (!run.held_output_blocks)
      fcntl(streams.output_write, F_SETFL,
            fcntl(streams.output_write, F_GETFL) | O_NONBLOCK);
  }
  int error_fds[2] = {-1, -1};
  if (pipe2(error_fds, O_CLOEXEC) != 0) Fail("pipe");
  streams.errors_read = error_fds[0];
  streams.errors_write = error_fds[1];
  return streams;
}

// Reads what is there of a pipe into `into`; closes it at its end, or,
// once made non-blocking, when nothing is left in it.
void Drain(int& fd, std::string& into) {
  char block[4096];
  const ssize_t count = read(fd, block, sizeof block);
  if (count > 0) {
    into.append(block, static_cast<std::size_t>(count));
    return;
  }
  close(fd);
  fd = -1;
}

// Waits for the child to end, reading its pipes, sending SIGINT when the
// run asks for it, and killing it when it outlives PATIENCE; its wait
// status.
int AwaitChild(const ProgramRun& run, pid_t child, ChildStreams& streams,
               ProgramOutcome& outcome) {
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + PATIENCE;
  int wait_status = 0;
  bool interrupted = false;
  const auto interrupt = [&] {
    if (interrupted || !run.interrupt_after ||
        std::chrono::steady_clock::now() < started + *run.interrupt_after) {
      return;
    }
    kill(child, SIGINT);
    interrupted = true;
  };
  // The held output is not read at all for a while; the program may end
  // meanwhile.
  while (streams.filler > 0 &&
         std::chrono::steady_clock::now() < started + run.held_output) {
    interrupt();
    if (waitpid(child, &wait_status, WNOHANG) == child) {
      outcome.ended_while_held = true;
      return wait_status;
    }
    Nap();
  }
  for (;;) {
    interrupt();
    pollfd readable[2] = {{streams.output_read, POLLIN, 0},
                          {streams.errors_read, POLLIN, 0}};
    if (poll(readable, 2, 50) > 0) {
      if (readable[0].revents != 0) Drain(streams.output_read, outcome.output);
      if (readable[1].revents != 0) Drain(streams.errors_read, outcome.errors);
      continue;
    }
    if (waitpid(child, &wait_status, WNOHANG) == child) return wait_status;
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timed_out = true;
      kill(child, SIGKILL);
      waitpid(child, &wait_status, 0);
      return wait_status;
    }
  }
}

}  // namespace

ProgramOutcome RunProgram(const ProgramRun& run) {
  std::vector<std::string> words = CommandWords(run);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ChildStreams streams = OpenStreams(run);
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0)
    StartChild(run, argv.data(), streams.output_write, streams.errors_write);
  close(streams.output_write);
  close(streams.errors_write);

  ProgramOutcome outcome;
  const int wait_status = AwaitChild(run, child, streams, outcome);
  // Whatever is still in the pipes after the end; a process the program
  // left behind (a wine server) may hold them open.
  for (const int fd : {streams.output_read, streams.errors_read}) {
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  while (streams.output_read >= 0) Drain(streams.output_read, outcome.output);
  while (streams.errors_read >= 0) Drain(streams.errors_read, outcome.errors);
  outcome.output.erase(0, std::min(streams.filler, outcome.output.size()));
  outcome.exited = WIFEXITED(wait_status) && !outcome.timed_out;
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
}

namespace {

// The fields of /proc/PID/stat after the name, from the state on: the name
// in parentheses may hold blanks and parentheses of its own.
std::istringstream StatAfterName(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  return std::istringstream(name_end == std::string::npos ? ""
                                                          : line.substr(name_end + 1));
}

// Calls `visit` with each entry of `folder` and its name. A folder of /proc
// may go as it is read, with its process: that ends the listing, quietly.
template <typename Visit>
void EachEntry(const std::filesystem::path& folder, Visit visit) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    visit(entry->path(), entry->path().filename().string());
  }
}

bool IsProcess(const std::string& name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

char ProcessState(pid_t pid) {
  std::istringstream fields = StatAfterName(pid);
  char state = 0;
  fields >> state;
  return state;
}

bool KeyWaitSettings(pid_t pid) {
  const std::string input = "/proc/" + std::to_string(pid) + "/fd/0";
  const int fd = open(input.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios settings{};
  const bool got = tcgetattr(fd, &settings) == 0;
  close(fd);
  return got && (settings.c_lflag & ISIG) == 0;
}

bool SignalPending(pid_t pid, int signal_number) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ull << (signal_number - 1);
  bool pending = false;
  // Sent to the thread (SigPnd) or to the whole process (ShdPnd).
  for (std::string line; std::getline(status, line);) {
    if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
    pending = pending || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
  }
  return pending;
}

pid_t ProgramIn(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path program = fs::canonical(ProgramUnderTest(), error);
  const fs::path folder = fs::canonical(dir, error);
  pid_t found = -1;
  EachEntry("/proc", [&](const fs::path& process, const std::string& name) {
    std::error_code gone;  // a process may end while it is looked at
    if (found == -1 && IsProcess(name) &&
        fs::read_symlink(process / "exe", gone) == program &&
        fs::read_symlink(process / "cwd", gone) == folder) {
      found = static_cast<pid_t>(std::stol(name));
    }
  });
  return found;
}

std::uint64_t ReadPosition(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path wanted = fs::canonical(file, error);
  std::uint64_t furthest = 0;
  EachEntry("/proc", [&](const fs::path& process, const std::string& name) {
    if (!IsProcess(name)) return;
    EachEntry(process / "fd", [&](const fs::path& fd, const std::string& number) {
      std::error_code gone;
      if (fs::read_symlink(fd, gone) != wanted) return;
      std::ifstream info(process / "fdinfo" / number);
      std::string field;
      std::uint64_t position = 0;
      if (info >> field >> position && field == "pos:")
        furthest = std::max(furthest, position);
    });
  });
  return furthest;
}

}  // namespace report::test_support
