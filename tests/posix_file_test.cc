// The file adapter: the status each operating system error becomes, and a
// block read failing in the middle of a real file, through the adapter's
// read seam.
#include "platform/posix_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "fakes.h"
#include "fixtures.h"
#include "run.h"
#include "scratch_directory.h"

namespace report {
namespace {

using testing::MemoryConsole;
using testing::MemoryOutput;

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
    testing::MemoryErrors errors;
    status_ = report::Run(console, files, output, errors);
    return output.text;
  }

  int status_ = -1;

 private:
  testing::ScratchDirectory directory_;
  std::filesystem::path previous_;
};

TEST_F(FailingDisk, FailedReadInTheMiddleStopsWith162AtTheNextCheck) {
  // The second block would begin inside the third student's name.
  const std::string sample = testing::SampleRoster();
  EXPECT_EQ(RunFailingAfter(sample, 128), "Runtime error 162 at 0001:005B.\r\n");
  EXPECT_EQ(status_, 162);
}

TEST_F(FailingDisk, FailedReadThatCutsANumberShortIs106) {
  // The block ends right after a "$" whose digits were yet to come.
  std::string data = testing::SampleRoster().substr(0, 112);
  data += "4 4 5 3" + std::string(8, ' ') + "$A 92\r\n";
  ASSERT_EQ(data[127], '$');
  EXPECT_EQ(RunFailingAfter(data, 128), "Runtime error 106 at 0001:0145.\r\n");
  EXPECT_EQ(status_, 106);
}

}  // namespace
}  // namespace report
