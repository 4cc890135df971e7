#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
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

namespace report::testing {
namespace {

constexpr auto TIME_LIMIT = std::chrono::seconds(20);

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
  if (dup2(run.errors_to_output ? output_fd : error_fd, STDERR_FILENO) < 0) _exit(126);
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

ProgramOutcome RunProgram(const ProgramRun& run) {
  std::vector<std::string> words = run.prefix;
  for (const std::string& word : ProgramRunner()) words.push_back(word);
  words.push_back(run.binary);
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  int output_fd = -1;
  if (!run.standard_output_path.empty()) {
    output_fd = open(run.standard_output_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (output_fd < 0) Fail("open " + run.standard_output_path);
  } else {
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) Fail("pipe");
    output_fd = pipe_fds[1];
    if (run.standard_output_closed) {
      close(pipe_fds[0]);
      pipe_fds[0] = -1;
    }
  }

  // A full pipe whose reader comes late: filled up but for a few bytes, and
  // non-blocking for the program too, since the flag is the pipe's.
  std::size_t filler = 0;
  if (run.held_output.count() > 0 && pipe_fds[0] >= 0) {
    const int size = fcntl(output_fd, F_GETPIPE_SZ);
    if (size <= 0) Fail("F_GETPIPE_SZ");
    filler = static_cast<std::size_t>(size) - 16;
    const std::string bytes(filler, '.');
    if (write(output_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(filler)) {
      Fail("fill the pipe");
    }
    if (!run.held_output_blocks)
      fcntl(output_fd, F_SETFL, fcntl(output_fd, F_GETFL) | O_NONBLOCK);
  }

  int error_fds[2] = {-1, -1};
  if (pipe2(error_fds, O_CLOEXEC) != 0) Fail("pipe");

  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) StartChild(run, argv.data(), output_fd, error_fds[1]);
  close(output_fd);
  close(error_fds[1]);

  ProgramOutcome outcome;
  // Reads what is there of a pipe into `into`; closes it at its end, or,
  // once made non-blocking, when nothing is left in it.
  const auto drain = [](int& fd, std::string& into) {
    char block[4096];
    const ssize_t count = read(fd, block, sizeof block);
    if (count > 0) {
      into.append(block, static_cast<std::size_t>(count));
      return;
    }
    close(fd);
    fd = -1;
  };
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + TIME_LIMIT;
  int wait_status = 0;
  bool reaped = false;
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
  while (filler > 0 && std::chrono::steady_clock::now() < started + run.held_output) {
    interrupt();
    if (waitpid(child, &wait_status, WNOHANG) == child) {
      reaped = true;
      outcome.ended_while_held = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  while (!reaped) {
    interrupt();
    pollfd readable[2] = {{pipe_fds[0], POLLIN, 0}, {error_fds[0], POLLIN, 0}};
    if (poll(readable, 2, 50) > 0) {
      if (readable[0].revents != 0) drain(pipe_fds[0], outcome.output);
      if (readable[1].revents != 0) drain(error_fds[0], outcome.errors);
      continue;
    }
    if (waitpid(child, &wait_status, WNOHANG) == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timed_out = true;
      kill(child, SIGKILL);
      waitpid(child, &wait_status, 0);
      break;
    }
  }
  // Whatever is still in the pipes after the end; a process the program
  // left behind (a wine server) may hold them open.
  for (const int fd : {pipe_fds[0], error_fds[0]}) {
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  while (pipe_fds[0] >= 0) drain(pipe_fds[0], outcome.output);
  while (error_fds[0] >= 0) drain(error_fds[0], outcome.errors);
  outcome.output.erase(0, std::min(filler, outcome.output.size()));
  outcome.exited = WIFEXITED(wait_status) && !outcome.timed_out;
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
}

}  // namespace report::testing
