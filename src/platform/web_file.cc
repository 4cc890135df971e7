/*
 * Serves file reads and replacements from the page's imports; opening selects the file that later
 * ReadBlock calls draw on.
 */
#include "web_file.h"

#include "web_page.h"

namespace report {

IoOutcome WebFile::ReadBlock(std::span<std::uint8_t> buffer, std::size_t& count) {
  count = web_page_read_file(buffer.data(), buffer.size());
  return {};
}

IoOutcome WebFileSystem::OpenForReading(const char* name, ByteSource*& file) {
  // Where the page has no such file, `file` stays as the caller left it.
  if (!web_page_open_file(name)) return {io_status::FILE_NOT_FOUND};
  file = &file_;
  return {};
}

IoOutcome WebFileSystem::ReplaceWholeFile(const char* name,
                                          std::span<const std::uint8_t> bytes) {
  web_page_replace_file(name, bytes.data(), bytes.size());
  return {};
}

}  // namespace report
