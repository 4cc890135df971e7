// The roster check's judgement: once the reader is through, what the file
// as a whole and each record it read show, from the bytes and from what
// the watch saw the reader do with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "check_finding.h"
#include "check_watch.h"
#include "student_record.h"

namespace report {

// The file's character set, when it is not code page 866, at 1:1 before
// anything else: most of what follows comes of it.
void JudgeEncoding(const EncodingGuess& guess, RosterFindings& findings);

// The first line runs on past any roster line's length with no line end.
bool LineNeverEnds(std::span<const std::uint8_t> bytes);

// The roster as the reader left it: `stop` is where it stopped, `rest` the
// file's bytes after the last it consumed, `file` all of them.
struct ReadRoster {
  const Roster& roster;
  const RosterWatch& watch;
  const RunStop& stop;
  std::span<const std::uint8_t> file;
  std::span<const std::uint8_t> rest;
  // The fields are laid out as code page 866 lays them (not UTF-8).
  bool layout_known = true;
};

void JudgeRoster(const ReadRoster& read, RosterFindings& findings);

}  // namespace report
