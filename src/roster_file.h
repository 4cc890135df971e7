// A roster file read whole, for the check and the conversion, which look at
// all of it before they say anything: bounded by the largest file that can
// be a roster, so that a device or a stream that never ends ends here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file.h"

namespace report {

// Far more than four students and their notes, in any character set: the
// most a roster read whole holds, and the most a conversion writes.
inline constexpr std::size_t MAX_ROSTER_FILE_BYTES = std::size_t{64} * 1024;

struct RosterFile {
  std::uint8_t bytes[MAX_ROSTER_FILE_BYTES]{};
  std::size_t length = 0;
  bool larger = false;  // more followed the bytes kept: it is no roster
  // How the reading ended: a failure after `length` bytes, or none.
  IoOutcome ending;
  std::span<const std::uint8_t> view() const { return {bytes, length}; }
};

// The name that stands for standard input, as in GNU tools; ./- names a
// file called "-".
inline constexpr std::string_view STANDARD_INPUT_NAME = "-";

// Opens `name` (standard input for "-"), reads it into `file` up to its end
// or its limit, and closes it again. Returns the open's outcome; a failed read is kept in
// file.ending with the bytes read before it.
IoOutcome ReadRosterFile(FileSystem& files, const char* name, RosterFile& file);

// Bytes in memory as a file to read, which ends with `ending`: a failure
// where the file it was read from failed, or its end.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes, IoOutcome ending = {})
      : bytes_(bytes), ending_(ending) {}
  IoOutcome ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) override;
  // How many bytes have been handed out so far.
  std::size_t handed() const { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  IoOutcome ending_;
  std::size_t position_ = 0;
};

}  // namespace report
