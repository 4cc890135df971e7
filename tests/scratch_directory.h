// A directory of a test's own, for input.txt and whatever else it writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace report::test_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
  // The names in it, sorted: what a test left there.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

}  // namespace report::test_support
