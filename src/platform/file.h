// The file system as the program sees it: open a file by name for reading,
// then read it in blocks; put a whole new file in the place of another; and
// the names a pattern or a folder holds.
// posix_file.cc, win32_file.cc and web_file.cc realise it; tests hand out
// bytes of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "io_status.h"

namespace report {

// Names, in one buffer of fixed size, as a folder or a pattern gives them:
// room for a class, and many classes, but small enough for the web page's
// fixed memory.
class NameList {
 public:
  static constexpr std::size_t MAX_NAMES = 512;
  static constexpr std::size_t MAX_TEXT = std::size_t{64} * 1024;

  void Clear() { count_ = 0, used_ = 0, full_ = false; }
  // The parts as one name; false, and `full`, when it does not fit.
  bool Add(std::initializer_list<std::string_view> parts) {
    std::size_t length = 1;
    for (const std::string_view part : parts) length += part.size();
    if (count_ == MAX_NAMES || MAX_TEXT - used_ < length) {
      full_ = true;
      return false;
    }
    starts_[count_++] = used_;
    for (const std::string_view part : parts) {
      for (const char c : part) text_[used_++] = c;
    }
    text_[used_++] = '\0';
    return true;
  }
  // From the `first` on, by name, as a folder lists them: letters in any
  // case as one, then by their bytes (a name in UTF-8 by its characters).
  void Sort(std::size_t first = 0) {
    for (std::size_t i = first + 1; i < count_; ++i) {
      for (std::size_t j = i; j > first && Before(starts_[j], starts_[j - 1]); --j) {
        const std::size_t moved = starts_[j];
        starts_[j] = starts_[j - 1];
        starts_[j - 1] = moved;
      }
    }
  }
  std::size_t size() const { return count_; }
  bool full() const { return full_; }
  const char* operator[](std::size_t i) const { return text_ + starts_[i]; }

 private:
  static char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  bool Before(std::size_t a, std::size_t b) const {
    const auto* x = reinterpret_cast<const unsigned char*>(text_ + a);
    const auto* y = reinterpret_cast<const unsigned char*>(text_ + b);
    std::size_t i = 0;
    while (x[i] != 0 &&
           Folded(static_cast<char>(x[i])) == Folded(static_cast<char>(y[i])))
      ++i;
    if (x[i] != 0 || y[i] != 0) {
      return static_cast<unsigned char>(Folded(static_cast<char>(x[i]))) <
             static_cast<unsigned char>(Folded(static_cast<char>(y[i])));
    }
    return std::string_view(text_ + a) < std::string_view(text_ + b);
  }

  char text_[MAX_TEXT]{};
  std::size_t starts_[MAX_NAMES]{};
  std::size_t count_ = 0;
  std::size_t used_ = 0;
  bool full_ = false;
};

class ByteSource {
 public:
  // Reads up to the buffer's size; `count` is 0 at the end of data.
  virtual IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) = 0;

 protected:
  ~ByteSource() = default;
};

class FileSystem {
 public:
  // Opens an existing file, relative to the current directory, read only,
  // and sets `file` when it succeeds. The file stays open until the process
  // ends, or until the next open: one file is read at a time.
  virtual IoOutcome OpenForReading(const char* name, ByteSource*& file) = 0;
  // The same for the process's standard input, which stays open when the
  // reading is closed. A platform that has none to give (the web page)
  // says it is not found.
  virtual IoOutcome OpenStandardInput(ByteSource*& /*file*/) {
    CloseReading();
    return {io_status::FILE_NOT_FOUND};
  }
  // Closes the file being read, if any: it may then be replaced.
  virtual void CloseReading() = 0;

  // The names a word of the command line stands for: where the platform's
  // programs expand patterns themselves (Windows: * and ? in the last part
  // of a path), the names that match it, in name order, each with the path
  // before the pattern as typed, FILE_NOT_FOUND when none does; elsewhere
  // (the shell has done it) the word itself.
  virtual IoOutcome ExpandPattern(const char* word, NameList& names) {
    names.Clear();
    names.Add({word});
    return {};
  }
  // The current folder, where input.txt is looked for, as a person finds
  // it, in UTF-8; empty where there is none to name (the web page).
  virtual std::string_view CurrentFolder() { return {}; }
  // Whether `name` is a folder. The web page has none.
  virtual bool IsFolder(const char* /*name*/) { return false; }
  // The folder `folder` and each folder in it, in name order, as paths that
  // end in the platform's separator, `folder` first and as typed; a folder
  // that cannot be listed gives itself alone.
  virtual void ListFolderAndSubfolders(const char* folder, NameList& names) {
    names.Clear();
    names.Add({folder, "/"});
  }

  // Writes `bytes` as the whole new content of the file `name`: into a new
  // file beside it, flushed to the disk, which then takes its name in one
  // step. A symbolic link is followed, and the file it names is replaced;
  // the new file keeps the old one's mode, and its owner and group where
  // the caller may give them. Other hard links to the old file keep the old
  // content. A name that is there but is no regular file (a directory, a
  // FIFO, a device, a socket) is refused with NOT_A_REGULAR_FILE and left
  // alone. On any failure, a break included, the file of that name stays
  // as it was, and nothing of the new one is left behind.
  virtual IoOutcome ReplaceWholeFile(const char* name,
                                     std::span<const std::uint8_t> bytes) = 0;

 protected:
  ~FileSystem() = default;
};

}  // namespace report
