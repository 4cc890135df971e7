// What a whole line of a roster shows on its own, where a record begins:
// an empty line, a line that is no student's record (a heading, the
// template's ruler without its "#"), a spreadsheet's row parted by
// separators, letters lost as "?". Each is told once, as the record begins,
// in place of what the fields read from it would show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "check_finding.h"

namespace report {

// The line that begins at `offset` of `file`, without its line end.
std::span<const std::uint8_t> LineAt(std::span<const std::uint8_t> file,
                                     std::size_t offset);

// What the line at `offset`, where record `record` (from 0) begins at
// `place`, is when it is not a student's record; FindingKind::NONE when it
// may be one. `facts` gets the finding's facts.
FindingKind JudgeWholeLine(std::span<const std::uint8_t> file, std::size_t offset,
                           std::size_t record, FilePlace place, FindingFacts& facts);

// Question marks in the fields before the marks, in place of letters an
// editor could not save: FindingKind::LETTERS_LOST with the field and its
// text, or FindingKind::NONE. `place` is where the line begins.
FindingKind JudgeLostLetters(std::span<const std::uint8_t> line, FilePlace place,
                             FindingFacts& facts);

}  // namespace report
