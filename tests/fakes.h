// In-memory stand-ins for the platform: a console that records what the
// report writes, and a file that hands out bytes given by the test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file.h"
#include "platform/process.h"

namespace report::test_support {

inline std::string Bytes(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

class MemoryConsole final : public Console {
 public:
  void ClearScreen() override { ++clears; }
  IoOutcome Write(std::span<const std::uint8_t> statement) override {
    statements.push_back(Bytes(statement));
    transcript += statements.back();
    const bool broken = statements.size() >= break_at_statement;
    const bool failed = statements.size() >= fail_at_statement;
    return {failed ? io_status::WRITE_FAULT : io_status::NONE,
            broken ? Break::WITH_CARET_C : Break::NONE, failed ? WRITE_SYSTEM_ERROR : 0};
  }
  IoOutcome WaitKey(std::uint8_t& key) override {
    ++key_waits;
    key = 0;
    return {io_status::NONE, break_at_key ? Break::WITH_CARET_C : Break::NONE};
  }
  void DiscardTypedKeys() override { ++discards; }
  void HoldIfClosing(std::span<const char> why) override {
    held.assign(why.begin(), why.end());
  }
  // Each row kept as "record rank name|marks|average", the marks blank
  // apart; a stop as "status why".
  void KeepReportRow(const ReportRow& row) override {
    std::string kept = std::to_string(row.record) + " " + std::to_string(row.rank) + " " +
                       Bytes(row.full_name) + "|";
    for (const std::int16_t mark : row.marks) kept += std::to_string(mark) + " ";
    kept_rows.push_back(kept + "|" + std::string(row.average.begin(), row.average.end()));
  }
  void KeepReportStop(std::uint32_t status, std::span<const char> why) override {
    kept_stop = std::to_string(status) + " " + std::string(why.begin(), why.end());
  }

  std::vector<std::string> kept_rows;
  std::string kept_stop;
  int clears = 0;
  std::string held;  // the line of the last hold
  int key_waits = 0;
  int discards = 0;
  // This statement (counted from 1) and every later one fail, as the
  // system's error WRITE_SYSTEM_ERROR.
  static constexpr std::uint32_t WRITE_SYSTEM_ERROR = 28;
  std::size_t fail_at_statement = SIZE_MAX;
  bool break_at_key = false;
  // A break arrives while this statement (counted from 1) is written.
  std::size_t break_at_statement = SIZE_MAX;
  std::vector<std::string> statements;
  std::string transcript;
};

// Bytes handed out in blocks of at most `block_limit`; a read past
// `fail_after` bytes fails with `failure_status`.
class MemoryFile final : public ByteSource {
 public:
  explicit MemoryFile(std::string data) : data_(std::move(data)) {}

  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override {
    ++reads;
    count = 0;
    if (position_ >= fail_after)
      return {failure_status, Break::NONE, failure_system_error};
    count = std::min(
        {buffer.size(), data_.size() - position_, block_limit, fail_after - position_});
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i] = static_cast<std::uint8_t>(data_[position_ + i]);
    }
    position_ += count;
    return {};
  }

  std::size_t block_limit = SIZE_MAX;
  std::size_t fail_after = SIZE_MAX;
  IoStatus failure_status = io_status::HARDWARE_FAILURE;
  std::uint32_t failure_system_error = 5;
  int reads = 0;

 private:
  std::string data_;
  std::size_t position_ = 0;
};

// One file, handed out whatever the name, unless `named` holds the name;
// ReplaceWholeFile writes into `named`, and can fail after some bytes, as a full
// disk does, leaving the file it replaces as it was.
class MemoryFileSystem final : public FileSystem {
 public:
  explicit MemoryFileSystem(std::string data = {}) : file(std::move(data)) {}
  IoOutcome OpenForReading(const char* name, ByteSource*& opened) override {
    opened_name = name;
    open_now = name;
    ++opens;
    if (open_status != io_status::NONE)
      return {open_status, Break::NONE, open_system_error};
    if (const auto found = named.find(name); found != named.end()) {
      named_file = std::make_unique<MemoryFile>(found->second);
      opened = named_file.get();
      return {};
    }
    if (!named.empty()) return {io_status::FILE_NOT_FOUND, Break::NONE, 2};
    opened = &file;
    return {};
  }
  void CloseReading() override { open_now.clear(); }
  std::string_view CurrentFolder() override { return folder; }
  // As Windows does, a file still open for reading cannot be replaced.
  IoOutcome ReplaceWholeFile(const char* name,
                             std::span<const std::uint8_t> bytes) override {
    ++replaces;
    if (open_now == name) return {io_status::ACCESS_DENIED, Break::NONE, 5};
    if (bytes.size() > fail_replace_after)
      return {io_status::WRITE_FAULT, Break::NONE, 28};
    named[name] = Bytes(bytes);
    return {};
  }

  MemoryFile file;
  IoStatus open_status = io_status::NONE;
  std::uint32_t open_system_error = 0;
  std::string opened_name;
  std::string open_now;  // the file open for reading, if any
  int opens = 0;
  std::map<std::string, std::string> named;
  std::unique_ptr<MemoryFile> named_file;
  std::size_t fail_replace_after = SIZE_MAX;
  int replaces = 0;
  std::string folder;  // the current one
};

class MemoryOutput final : public StandardOutput {
 public:
  IoOutcome Write(std::span<const std::uint8_t> bytes) override {
    text.append(bytes.begin(), bytes.end());
    return {};
  }
  IoOutcome WriteLine(std::span<const char> line) override {
    if (lines_written++ >= fail_after_lines)
      return {io_status::WRITE_FAULT, Break::NONE, 32};
    text.append(line.begin(), line.end());
    text += '\n';
    return {};
  }
  std::string text;
  std::size_t lines_written = 0;
  std::size_t fail_after_lines = SIZE_MAX;
};

// Standard error, apart from standard output unless `shared`; the system's
// words for an error code are "system error N".
class MemoryErrors final : public StandardError {
 public:
  void WriteLine(std::span<const char> line) override {
    text.append(line.begin(), line.end());
    text += '\n';
  }
  bool SharesStandardOutput() override { return shared; }
  std::span<const char> DescribeSystemError(std::uint32_t code) override {
    words = code == 0 ? "" : "system error " + std::to_string(code);
    return words;
  }
  bool shared = false;
  std::string text;

 private:
  std::string words;
};

}  // namespace report::test_support
