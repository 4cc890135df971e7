/*
 * Reads a whole roster into a fixed buffer block by block, and serves bytes in memory through the
 * same block interface. In both, a block of zero bytes marks the end.
 */
#include "roster_file.h"

#include <algorithm>

namespace report {

IoOutcome ReadRosterFile(FileSystem& files, const char* name, RosterFile& file) {
  file.length = 0;
  file.larger = false;
  file.ending = {};
  ByteSource* source = nullptr;
  const IoOutcome opened = name == STANDARD_INPUT_NAME
                               ? files.OpenStandardInput(source)
                               : files.OpenForReading(name, source);
  if (!opened.ok()) return opened;
  for (;;) {
    std::span<std::uint8_t> room(file.bytes + file.length,
                                 MAX_ROSTER_FILE_BYTES - file.length);
    std::uint8_t past[1];
    // A file of exactly MAX_ROSTER_FILE_BYTES ends on this probe with a count of 0, so `larger`
    // stays false; a probed byte is never added to `length`.
    if (room.empty()) room = past;  // one byte more tells whether it ends here
    std::size_t count = 0;
    file.ending = source->ReadBlock(room, count);
    if (!file.ending.ok() || count == 0) break;
    if (room.data() == past) {
      file.larger = true;
      break;
    }
    file.length += count;
  }
  files.CloseReading();
  return {};
}

IoOutcome MemorySource::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = std::min(buffer.size(), bytes_.size() - position_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count,
              buffer.begin());
  position_ += count;
  // An empty buffer also gives a count of 0, and so returns `ending_` even with bytes left.
  return count == 0 ? ending_ : IoOutcome{};
}

}  // namespace report
