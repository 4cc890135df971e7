// The source's characters made into the roster's lines of code page 866:
// each character one byte, a letter and the accent an editor keeps apart
// from it one composed byte, every line ended by CR LF, the lines of notes
// ("#" first) left out, a byte order mark first dropped. What does not
// convert is refused where it stands, in characters; and the lines of the
// roster made are taken back to the lines of the source they came from, so
// that its findings name the file its writer mends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "charsets.h"
#include "check_finding.h"
#include "platform/process.h"
#include "read_place.h"

namespace report {

struct LineMap;

struct LineConversion {
  LineConversion(const char* name, Charset from, std::span<std::uint8_t> into,
                 StandardOutput& to)
      : source(name), charset(from), converted(into), output(to) {}

  // Makes the roster of `bytes` into `converted`, showing its refusals.
  void Convert(std::span<const std::uint8_t> bytes);

  const char* source;
  Charset charset;
  std::span<std::uint8_t> converted;
  StandardOutput& output;
  // A pass that only follows the lines, to take the roster's lines back to
  // the source's (PlaceInSource): nothing is written or refused.
  LineMap* map = nullptr;

  std::size_t length = 0;    // of `converted`
  std::size_t refusals = 0;  // the first MAX_FINDINGS are shown, the rest counted
  bool too_large = false;
  IoOutcome lost;                // the write of a refusal that failed, if one did
  bool lines_end_in_cr = false;  // CR alone ends the lines: the file has no LF
  std::uint32_t lines_written = 0;
  std::uint32_t last_source_line = 0;  // of the last line written
  // Where the next character stands in the source: the column in characters.
  FilePlace place;
  bool at_line_start = true;
  bool in_note = false;  // a line of notes, left out
  bool first_character = true;
  std::size_t pending_crs = 0;  // CRs, waiting to see whether an LF follows
  FilePlace cr_place;
  // The last character, kept until the next shows whether it is a base
  // letter whose accent follows.
  bool holding = false;
  char32_t held = 0;
  FilePlace held_place;

  // The steps of Convert.
  void Refuse(const LineText& line);
  void Emit(std::uint8_t byte);
  void EndLine();
  void Release();
  void Accent(char32_t mark, FilePlace at);
  void Character(char32_t character, FilePlace at);
  void RefuseLoneCr();
  void NotACharacter(std::span<const std::uint8_t> bytes, FilePlace at);
};

// Whether any CR of the file is followed by an LF: if none is, the lines end
// in CR alone, as old editors saved them, and the run reads them so.
bool HasLf(std::span<const std::uint8_t> bytes, Charset charset);

// Moves the findings of the roster that `made` made of `text` from its lines
// to the source's, in one pass over the source for all of them; whether any
// is an error.
bool PlaceInSource(RosterFindings& findings, std::span<const std::uint8_t> text,
                   const LineConversion& made);

}  // namespace report
