#include "scratch_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace report::test_support {

ScratchDirectory::ScratchDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "student-report-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // A directory whose permissions a test took away must not stop the
  // clean-up. Only real directories of the test's own are opened up again:
  // permissions set through a symbolic link land on what it points to, which
  // may be /dev/null or anything else outside this directory.
  const auto open_up = [&](const fs::path& directory) {
    if (fs::symlink_status(directory, ignored).type() == fs::file_type::directory) {
      fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  };
  open_up(path_);
  std::error_code walking;
  for (auto it = fs::recursive_directory_iterator(path_, walking);
       !walking && it != fs::recursive_directory_iterator(); it.increment(walking)) {
    open_up(it->path());
  }
  fs::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::Write(const std::string& name,
                                              const std::string& bytes) const {
  std::filesystem::path file = path_ / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::vector<std::string> ScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace report::test_support
