// The roster check's watch of the reader: what the run's own reader did
// with each byte of the file, kept for each record and each of its read
// statements, and what one byte shows on its own (controls, line ends, a
// line cut inside a field) told at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "check_finding.h"
#include "roster_reader.h"
#include "short_text.h"

namespace report {

// One read statement of a record as the reader went through it.
struct PartSeen {
  FilePlace begin;
  std::size_t offset = 0;  // of its first byte in the file
  FilePlace first_taken;
  std::size_t first_taken_offset = 0;
  std::size_t taken = 0;  // bytes taken, a Ctrl-Z included
  bool control_told = false;
};

struct RecordSeen {
  PartSeen parts[PART_SLOTS];
  std::size_t taken = 0;  // bytes taken, but for Ctrl-Z
  FilePlace ctrl_z;       // the first Ctrl-Z taken into a field
  bool has_ctrl_z = false;
  bool cut = false;         // its line ends inside a field: told
  bool misplaced = false;   // a Tab or a Ctrl-Z in a field moved what follows: told
  bool broken = false;      // a line end the run does not see came before or inside it
  bool whole_line = false;  // its line is no student's record: told
  // The rest of its line, which the run skips, from its first byte that is
  // no blank.
  FilePlace skipped_place;
  ShortText<24> skipped;
  std::size_t skipped_bytes = 0;
  bool skipped_text = false;     // not only blanks
  bool skipped_at_once = false;  // right after the entry points
  bool skipped_lf = false;
};

class RosterWatch final : public RosterObserver {
 public:
  // `file`: the bytes the reader reads, for a look at a whole line.
  RosterWatch(RosterFindings& findings, std::span<const std::uint8_t> file)
      : findings_(findings), file_(file) {}

  void PartBegins(std::size_t record, RecordPart part, std::size_t mark,
                  FilePlace place) override;
  void Consumed(std::uint8_t byte, ByteUse use, FilePlace place) override;
  // What follows the fourth record is judged once the whole file is known:
  // here only where it begins.
  void Unread(std::span<const std::uint8_t> bytes, FilePlace place) override;

  RecordSeen records[ROSTER_SIZE];
  // Set by Unread: the reader came through the four records.
  bool read_to_the_end = false;
  std::size_t unread_ahead = 0;
  FilePlace unread_place;
  // The file is in another character set, told once: controls are its
  // bytes, not the writer's mistakes.
  bool quiet_controls = false;
  // A line end the run does not see came somewhere.
  bool broken() const { return broken_; }

 private:
  RecordSeen& Current() { return records[record_]; }
  void LineEnds(std::uint8_t byte, ByteUse use, FilePlace place);
  void Taken(RecordSeen& record, PartSeen& part, std::uint8_t byte,
             FilePlace place) const;
  void TellControl(RecordSeen& record, std::uint8_t byte, ByteUse use, FilePlace place);
  void JudgeLine(RecordSeen& record, FilePlace place);

  RosterFindings& findings_;
  std::span<const std::uint8_t> file_;
  bool letters_lost_told_ = false;
  std::size_t record_ = 0;
  std::size_t slot_ = 0;
  std::size_t consumed_ = 0;
  // A text field that ended short, until the next byte tells why.
  bool short_field_ = false;
  std::size_t short_slot_ = 0;
  std::uint8_t previous_ = 0;
  FilePlace previous_place_;
  bool lf_told_ = false;
  bool crcr_told_ = false;
  bool broken_ = false;
};

}  // namespace report
