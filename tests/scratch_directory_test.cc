#include "scratch_directory.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace report::test_support {
namespace {

namespace fs = std::filesystem;

// The clean-up opens up what a test locked and removes it all, but never
// reaches through a link: a link named input.txt may point at /dev/null.
TEST(ScratchDirectory, CleanUpRemovesLockedDirectoriesAndLeavesLinkTargetsAlone) {
  ScratchDirectory outside;
  const fs::path target = outside.Write("target", "kept");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  const fs::path other_directory = outside.path() / "directory";
  fs::create_directory(other_directory);
  fs::permissions(other_directory, fs::perms::owner_read | fs::perms::owner_exec);

  fs::path removed;
  {
    ScratchDirectory dir;
    removed = dir.path();
    fs::create_symlink(target, dir.path() / "input.txt");
    fs::create_directory_symlink(other_directory, dir.path() / "link");
    fs::create_directories(dir.path() / "locked" / "inner");
    dir.Write("locked/inner/file", "x");
    fs::permissions(dir.path() / "locked" / "inner", fs::perms::none);
    fs::permissions(dir.path() / "locked", fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(removed)));

  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, S_IRUSR | S_IRGRP);
  ASSERT_EQ(stat(other_directory.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, S_IRUSR | S_IXUSR);
  fs::permissions(other_directory, fs::perms::owner_all);
}

}  // namespace
}  // namespace report::test_support
