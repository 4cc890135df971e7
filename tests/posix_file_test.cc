// The file adapter: the status each operating system error becomes, and a
// block read failing in the middle of a real file, through the adapter's
// read seam.
#include "platform/posix_file.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "fixtures.h"
#include "run.h"
#include "scratch_directory.h"
#include "text_source.h"

namespace report {
namespace {

using test_support::MemoryConsole;
using test_support::MemoryOutput;

TEST(IoStatusFromErrno, MapsErrorsToTheirStatuses) {
  const struct {
    int error;
    std::uint16_t status;
  } cases[] = {
      {ENOENT, 2},       {ENOTDIR, 3},     {ELOOP, 3},
      {ENAMETOOLONG, 3}, {EMFILE, 4},      {ENFILE, 4},
      {EACCES, 5},       {EPERM, 5},       {EISDIR, 5},
      {ENXIO, 152},      {ENODEV, 152},    {EIO, 162},
      {0, 162},          {ENOSPC, ENOSPC}, {EOVERFLOW, EOVERFLOW},
#ifdef ENOMEDIUM
      {ENOMEDIUM, 152},
#endif
  };
  for (const auto& c : cases) EXPECT_EQ(IoStatusFromErrno(c.error), c.status) << c.error;
}

// Reads what the file holds up to `readable` bytes in all, then fails as a
// failing disk does.
std::size_t readable = 0;
std::size_t delivered = 0;
ssize_t ReadThenFail(int fd, void* buffer, std::size_t count) {
  if (delivered >= readable) {
    errno = EIO;
    return -1;
  }
  const std::size_t allowed = std::min(count, readable - delivered);
  const ssize_t got = read(fd, buffer, allowed);
  if (got > 0) delivered += static_cast<std::size_t>(got);
  return got;
}

// The run opens input.txt in the current directory: the test's own, while
// it lasts.
class FailingDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // The run over `data` in input.txt, whose reads fail after `limit` bytes.
  std::string RunFailingAfter(const std::string& data, std::size_t limit) {
    directory_.Write("input.txt", data);
    readable = limit;
    delivered = 0;
    PosixFileSystem files(ReadThenFail);
    MemoryConsole console;
    MemoryOutput output;
    test_support::MemoryErrors errors;
    status_ = report::Run(console, files, output, errors);
    return output.text;
  }

  int status_ = -1;

 private:
  test_support::ScratchDirectory directory_;
  std::filesystem::path previous_;
};

TEST_F(FailingDisk, FailedReadInTheMiddleStopsWith162AtTheNextCheck) {
  // The second block would begin inside the third student's name.
  const std::string sample = test_support::SampleRoster();
  EXPECT_EQ(RunFailingAfter(sample, BLOCK_SIZE), "Runtime error 162 at 0001:005B.\r\n");
  EXPECT_EQ(status_, 162);
}

TEST_F(FailingDisk, FailedReadThatCutsANumberShortIs106) {
  // The block ends right after a "$" whose digits were yet to come.
  std::string data = test_support::SampleRoster().substr(0, 112);
  data += "4 4 5 3" + std::string(8, ' ') + "$A 92\r\n";
  ASSERT_EQ(data[127], '$');
  EXPECT_EQ(RunFailingAfter(data, BLOCK_SIZE), "Runtime error 106 at 0001:0145.\r\n");
  EXPECT_EQ(status_, 106);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

namespace fs = std::filesystem;

// Writes a few bytes, then fails as a full disk does.
ssize_t WriteThenFail(int fd, const void* buffer, std::size_t count) {
  static bool wrote = false;
  if (wrote) {
    wrote = false;
    errno = ENOSPC;
    return -1;
  }
  wrote = true;
  return write(fd, buffer, std::min<std::size_t>(count, 3));
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Each case both ways: the new file unnamed until whole, where the system
// makes one, and named from the start, where it does not.
class ReplaceWholeFile : public ::testing::TestWithParam<bool> {};

// The new file takes the old one's place whole, with its mode, and leaves
// nothing else behind.
TEST_P(ReplaceWholeFile, PutsTheNewFileInPlaceWithTheOldMode) {
  test_support::ScratchDirectory dir;
  const fs::path target = dir.Write("input.txt", "the old roster");
  fs::permissions(target,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  PosixFileSystem files(::read, ::write, GetParam());
  ASSERT_TRUE(files.ReplaceWholeFile(target.c_str(), Bytes("new")).ok());
  EXPECT_EQ(Contents(target), "new");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"input.txt"});

  // A file that was not there gets the mode a new file gets.
  const mode_t mask = umask(027);
  const fs::path fresh = dir.path() / "fresh.txt";
  const IoOutcome made = files.ReplaceWholeFile(fresh.c_str(), Bytes("x"));
  umask(mask);
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(fs::status(fresh).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A write that fails halfway, or a place that cannot be written, leaves
// the old file as it was and no new one beside it.
TEST_P(ReplaceWholeFile, AFailureLeavesTheOldFileAndNothingElse) {
  test_support::ScratchDirectory dir;
  const fs::path target = dir.Write("input.txt", "the old roster");
  PosixFileSystem failing(::read, WriteThenFail, GetParam());
  const IoOutcome written =
      failing.ReplaceWholeFile(target.c_str(), Bytes("a new roster"));
  EXPECT_EQ(written.status, ENOSPC);
  EXPECT_EQ(written.system_error, static_cast<std::uint32_t>(ENOSPC));
  EXPECT_EQ(Contents(target), "the old roster");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"input.txt"});

  PosixFileSystem files(::read, ::write, GetParam());
  const fs::path nowhere = dir.path() / "no-such-directory" / "input.txt";
  EXPECT_EQ(files.ReplaceWholeFile(nowhere.c_str(), Bytes("x")).status,
            io_status::FILE_NOT_FOUND);
  fs::create_directory(dir.path() / "a-directory");
  EXPECT_FALSE(
      files.ReplaceWholeFile((dir.path() / "a-directory").c_str(), Bytes("x")).ok());
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a-directory", "input.txt"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "a-directory"));
}

// What is there and is no regular file is left alone: a FIFO, a directory,
// a device node (where this user may make one).
TEST_P(ReplaceWholeFile, RefusesWhatIsNoRegularFile) {
  test_support::ScratchDirectory dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir.path() / "directory");
  std::vector<std::string> names = {"directory", "fifo"};
  const fs::path device = dir.path() / "device";
  // The numbers of /dev/null.
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    names.insert(names.begin(), "device");
  }
  PosixFileSystem files(::read, ::write, GetParam());
  for (const std::string& name : names) {
    EXPECT_EQ(files.ReplaceWholeFile((dir.path() / name).c_str(), Bytes("x")).status,
              io_status::NOT_A_REGULAR_FILE)
        << name;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  if (names.size() == 3) {
    EXPECT_TRUE(fs::is_character_file(device));
  }
  EXPECT_TRUE(fs::is_empty(dir.path() / "directory"));
  EXPECT_EQ(dir.Entries().size(), names.size());
}

// A symbolic link stays, and the file it names (through more links, and
// relative to the link's own directory) takes the new content; one that
// names nothing makes that file. A hard link keeps the old content.
TEST_P(ReplaceWholeFile, FollowsSymbolicLinks) {
  test_support::ScratchDirectory dir;
  const fs::path real = dir.Write("real.txt", "the old roster");
  fs::create_directory(dir.path() / "class");
  fs::create_symlink("../real.txt", dir.path() / "class" / "input.txt");
  fs::create_symlink("class/input.txt", dir.path() / "link.txt");
  fs::create_hard_link(real, dir.path() / "hard.txt");
  PosixFileSystem files(::read, ::write, GetParam());
  ASSERT_TRUE(
      files.ReplaceWholeFile((dir.path() / "link.txt").c_str(), Bytes("new")).ok());
  EXPECT_EQ(Contents(real), "new");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "class" / "input.txt"));
  EXPECT_EQ(Contents(dir.path() / "hard.txt"), "the old roster");

  fs::create_symlink("made.txt", dir.path() / "dangling.txt");
  ASSERT_TRUE(
      files.ReplaceWholeFile((dir.path() / "dangling.txt").c_str(), Bytes("made")).ok());
  EXPECT_EQ(Contents(dir.path() / "made.txt"), "made");
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"class", "dangling.txt", "hard.txt", "link.txt",
                                      "made.txt", "real.txt"}));
}

// The new file's name beside the old one is short: any name the directory
// takes can be replaced.
TEST_P(ReplaceWholeFile, TakesTheLongestNames) {
  test_support::ScratchDirectory dir;
  const std::string name(250, 'n');
  dir.Write(name, "old");
  PosixFileSystem files(::read, ::write, GetParam());
  ASSERT_TRUE(files.ReplaceWholeFile((dir.path() / name).c_str(), Bytes("new")).ok());
  EXPECT_EQ(Contents(dir.path() / name), "new");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
}

// Run by root on another user's file, the file stays that user's.
TEST_P(ReplaceWholeFile, KeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  test_support::ScratchDirectory dir;
  const fs::path target = dir.Write("input.txt", "old");
  constexpr uid_t OTHER_USER = 65534;  // nobody
  constexpr gid_t OTHER_GROUP = 65534;
  ASSERT_EQ(chown(target.c_str(), OTHER_USER, OTHER_GROUP), 0);
  PosixFileSystem files(::read, ::write, GetParam());
  ASSERT_TRUE(files.ReplaceWholeFile(target.c_str(), Bytes("new")).ok());
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, OTHER_USER);
  EXPECT_EQ(info.st_gid, OTHER_GROUP);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ReplaceWholeFile, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "Unnamed" : "Named");
                         });

}  // namespace
}  // namespace report
