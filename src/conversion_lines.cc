/*
 * Turns decoded characters into CR LF lines of code page 866, staying one character behind the
 * input because a letter may still take an accent from the character after it. Convert decodes and
 * hands each valid character to Character, which sorts out line ends, notes and accents; Release
 * writes the held character's byte or refuses it, and EndLine closes the line. With map set, the
 * same steps run again without writing or refusing, so that PlaceInSource learns which source line
 * a roster line came from.
 */
#include "conversion_lines.h"

#include <string_view>

#include "conversion_refusals.h"
#include "platform/cp866_glyphs.h"
#include "platform/screen_controls.h"

namespace report {
namespace {

using screen_controls::CR;
using screen_controls::LF;

constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

// Letters that editors may keep as a base letter and a combining mark,
// which code page 866 has composed.
struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composed;
};
constexpr char32_t BREVE = 0x0306;
constexpr char32_t DIAERESIS = 0x0308;
constexpr Composition COMPOSITIONS[] = {
    {U'и', BREVE, U'й'},     {U'И', BREVE, U'Й'},     {U'е', DIAERESIS, U'ё'},
    {U'Е', DIAERESIS, U'Ё'}, {U'у', BREVE, U'ў'},     {U'У', BREVE, U'Ў'},
    {U'і', DIAERESIS, U'ї'}, {U'І', DIAERESIS, U'Ї'},
};

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

}  // namespace

// The findings a counting pass moves: each takes the source line of the
// roster line it names once that line is written, and is moved only once,
// since its new number may be that of a later line.
struct LineMap {
  RosterFindings& findings;
  bool moved[MAX_FINDINGS]{};

  void LineWritten(std::uint32_t roster_line, std::uint32_t source_line) {
    for (std::size_t i = 0; i < findings.count; ++i) {
      FilePlace& place = findings.items[i].place;
      if (moved[i] || place.line != roster_line) continue;
      place.line = source_line;
      moved[i] = true;
    }
  }
};

void LineConversion::Refuse(const LineText& line) {
  if (map != nullptr) return;
  // Counted even when not shown, so that EndRefused can tell how many were left out. The first
  // failed write stays in lost and stops the later ones.
  if (refusals++ < MAX_FINDINGS && lost.ok()) lost = output.WriteLine(line.view());
}

void LineConversion::Emit(std::uint8_t byte) {
  if (map != nullptr) return;
  if (length == converted.size()) {
    // The closing EndLine in Convert may still emit bytes after the room has run out; the flag
    // keeps this refusal to one.
    if (!too_large) {
      LineText line;
      AppendWords(StartRefusal(line, source, place), Word::CONVERTED_TOO_LARGE);
      Refuse(line);
    }
    too_large = true;
    return;
  }
  converted[length++] = byte;
}

void LineConversion::EndLine() {
  // The held character belongs to this line, so its byte has to go out before the CR LF.
  Release();
  if (!in_note) {
    Emit(CR);
    Emit(LF);
    ++lines_written;
    last_source_line = place.line;
    if (map != nullptr) map->LineWritten(lines_written, place.line);
  }
  ++place.line;
  place.column = 1;
  at_line_start = true;
  in_note = false;
}

// The character held is written: it has no accent to take.
void LineConversion::Release() {
  if (!holding) return;
  holding = false;
  const int byte = Cp866ByteOf(held);
  if (byte >= 0) {
    Emit(static_cast<std::uint8_t>(byte));
    return;
  }
  if (map != nullptr) return;
  LineText line;
  AppendNoCp866Form(StartRefusal(line, source, held_place), held);
  Refuse(line);
}

void LineConversion::Accent(char32_t mark, FilePlace at) {
  if (holding) {
    for (const Composition& c : COMPOSITIONS) {
      if (c.base == held && c.mark == mark) {
        // The composed letter stays held, so a second mark is tried against it, finds no pair and
        // is refused.
        held = c.composed;
        return;
      }
    }
  }
  if (map != nullptr) return;
  LineText line;
  AppendLoneAccent(StartRefusal(line, source, holding ? held_place : at), mark);
  Refuse(line);
}

void LineConversion::Character(char32_t character, FilePlace at) {
  const bool first = first_character;
  first_character = false;
  // Dropped before at_line_start changes, so a "#" right after the mark still opens a note.
  if (character == BYTE_ORDER_MARK && first) return;
  // A run of CRs before an LF is one line end: CR CR LF ends one line, not two. Before any other
  // character the run is refused once, at its first CR, and that character is then handled as
  // usual.
  if (pending_crs > 0 && character != CR) {
    const bool line_end = character == LF;
    if (!line_end) RefuseLoneCr();
    pending_crs = 0;
    if (line_end) {
      EndLine();
      return;
    }
  }
  if (character == CR) {
    if (lines_end_in_cr) {
      EndLine();
      return;
    }
    if (pending_crs++ == 0) cr_place = at;
    return;
  }
  if (character == LF) {
    EndLine();
    return;
  }
  if (at_line_start && character == '#') in_note = true;
  at_line_start = false;
  if (in_note) return;
  if (IsCombiningMark(character)) {
    Accent(character, at);
    return;
  }
  // Accents have returned above, so a letter and its separate accent take one column together.
  ++place.column;
  Release();
  holding = true;
  held = character;
  held_place = at;
}

void LineConversion::RefuseLoneCr() {
  if (map != nullptr) return;
  LineText line;
  AppendWords(StartRefusal(line, source, cr_place), Word::LONE_CR);
  Refuse(line);
}

void LineConversion::NotACharacter(std::span<const std::uint8_t> bytes, FilePlace at) {
  if (map != nullptr) return;
  LineText line;
  AppendNotACharacter(StartRefusal(line, source, at), bytes, charset);
  Refuse(line);
}

void LineConversion::Convert(std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size() && !too_large;) {
    const CharacterStep next = DecodeCharacter(bytes.subspan(i), charset);
    if (next.valid) {
      Character(next.character, place);
    } else if (!in_note) {
      // Released first, so that refusals keep the order of the file and an accent after the bad
      // bytes cannot join the letter before them.
      Release();
      NotACharacter(bytes.subspan(i, next.size), place);
      ++place.column;
      at_line_start = false;
    }
    i += next.size;
  }
  if (pending_crs > 0) {
    pending_crs = 0;
    RefuseLoneCr();
  }
  // A last line without a line end still gets its CR LF.
  if (!at_line_start) EndLine();
  Release();
}

// Decodes instead of searching for the byte 0x0A, which in UTF-16 may be half of another
// character, such as U+010A. Any LF counts, with or without a CR before it.
bool HasLf(std::span<const std::uint8_t> bytes, Charset charset) {
  for (std::size_t i = 0; i < bytes.size();) {
    const CharacterStep next = DecodeCharacter(bytes.subspan(i), charset);
    if (next.valid && next.character == LF) return true;
    i += next.size;
  }
  return false;
}

bool PlaceInSource(RosterFindings& findings, std::span<const std::uint8_t> text,
                   const LineConversion& made) {
  LineMap map{findings};
  // The empty target is enough: with map set, Emit returns before it looks at the room.
  LineConversion counting(made.source, made.charset, {}, made.output);
  counting.map = &map;
  // Has to match the first pass, or a file with CR alone would be split into other lines here.
  counting.lines_end_in_cr = made.lines_end_in_cr;
  counting.Convert(text);
  bool has_errors = false;
  for (std::size_t i = 0; i < findings.count; ++i) {
    Finding& finding = findings.items[i];
    // Past the last line written: the lines that would follow it.
    if (!map.moved[i])
      finding.place.line =
          made.last_source_line + (finding.place.line - made.lines_written);
    has_errors = has_errors || finding.severity == Severity::ERROR;
  }
  return has_errors;
}

}  // namespace report
