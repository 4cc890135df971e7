// The file system of the program in a web page: the files the page holds,
// input.txt among them once a roster is chosen (web_page.h).
#pragma once

#include "file.h"

namespace report {

class WebFile final : public ByteSource {
 public:
  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override;
};

class WebFileSystem final : public FileSystem {
 public:
  IoOutcome OpenForReading(const char* name, ByteSource*& file) override;
  // The page's files are bytes it holds: nothing stays open.
  void CloseReading() override {}
  // The page takes the new content in one step: nothing is half written.
  IoOutcome ReplaceWholeFile(const char* name,
                             std::span<const std::uint8_t> bytes) override;

 private:
  WebFile file_;  // the one file being read
};

}  // namespace report
