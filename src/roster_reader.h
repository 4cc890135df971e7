// LoadRoster: fills the roster from input.txt, one positional field per read
// statement, each statement checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/file.h"
#include "read_place.h"
#include "run_stop.h"
#include "student_record.h"
#include "text_source.h"

namespace report {

inline constexpr char INPUT_FILE_NAME[] = "input.txt";

// Sees a roster read as it happens: where each read statement begins, every
// byte consumed and what it was taken for, and at the end what follows the
// last record unread. The roster check is one.
class RosterObserver : public ByteObserver {
 public:
  // `record` and `mark` count from 0; `mark` only for RecordPart::MARK.
  virtual void PartBegins(std::size_t record, RecordPart part, std::size_t mark,
                          FilePlace place) = 0;
  // After the fourth record: the bytes read ahead that no read consumed (one
  // block at most), and where they begin.
  virtual void Unread(std::span<const std::uint8_t> bytes, FilePlace place) = 0;

 protected:
  ~RosterObserver() = default;
};

// Opens `name` (input.txt for the run), which stays open for the rest of the
// run, and reads the four records with their averages. Returns the first
// check that failed; the records read so far are then of no further use.
RunStop LoadRoster(FileSystem& files, Roster& roster, const char* name = INPUT_FILE_NAME,
                   RosterObserver* observer = nullptr);
// The same from a file already open.
RunStop LoadRoster(ByteSource& file, Roster& roster, RosterObserver* observer = nullptr);

}  // namespace report
