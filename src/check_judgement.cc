#include "check_judgement.h"

#include "check_words.h"
#include "field_widths.h"
#include "text_source.h"

namespace report {
namespace {

// The words of a text, as blanks part them.
std::size_t CountWords(std::span<const std::uint8_t> text) {
  std::size_t words = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != BLANK && (i == 0 || text[i - 1] == BLANK)) ++words;
  }
  return words;
}

// The text's last word is a number of a few digits, as a mark is.
bool EndsInMark(std::span<const std::uint8_t> text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == BLANK) --end;
  std::size_t begin = end;
  while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
  if (begin > 0 && (text[begin - 1] == '-' || text[begin - 1] == '+')) --begin;
  return begin < end && end - begin <= 3 && (begin == 0 || text[begin - 1] == BLANK);
}

// Which field most likely has the wrong width, told after the finding's
// own words.
void AddWidthGuess(FindingFacts& facts, const WidthGuess& guess) {
  if (!guess.found) return;
  facts.part = guess.field;
  facts.count = guess.width;
  facts.capacity = LINE_FIELD_CAPACITIES[guess.field];
  facts.then = guess.width == 0 ? FindingKind::FIELD_LEFT_OUT : FindingKind::FIELD_WIDTH;
}

// The marks are not where the layout puts them: the date of birth holds
// more than one word (marks taken into it because a field before it is
// short), or the first mark begins after column 50. Says which field before
// them most likely has the wrong width; returns whether the marks are read
// as written all the same (blanks before them, and nothing else amiss).
bool TellMisplacedMarks(RosterFindings& findings, const StudentRecord& record,
                        const RecordSeen& seen, std::span<const std::uint8_t> line) {
  const FilePlace first = seen.parts[FIRST_MARK_SLOT].first_taken;
  const std::span<const std::uint8_t> date = record.birth_date.view();
  const bool swallowed = CountWords(date) > 1 && EndsInMark(date);
  if (!swallowed && first.column == FIRST_MARK_COLUMN) return true;

  const WidthGuess guess = GuessWrongWidth(line);
  if (!guess.found && !swallowed && guess.reads_well) {
    Tell(findings, FindingFacts{.kind = FindingKind::MARKS_AFTER_BLANKS,
                                .place = first,
                                .column = first.column});
    return true;
  }
  FindingFacts facts;
  if (swallowed) {
    facts = {.kind = FindingKind::MARKS_IN_THE_DATE,
             .place = seen.parts[BIRTH_DATE_SLOT].begin,
             .text = date};
  } else {
    facts = {.kind = FindingKind::MARKS_MOVED, .place = first, .column = first.column};
  }
  AddWidthGuess(facts, guess);
  Tell(findings, facts);
  return false;
}

// Marks written with no blank between them ("44534") are one number to
// the run, and the marks after it are read from the entry points and the
// next line.
bool TellJoinedMarks(RosterFindings& findings, const RecordSeen& seen,
                     std::span<const std::uint8_t> file) {
  constexpr std::size_t LONGEST = MARK_COUNT;
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const PartSeen& mark = seen.parts[FIRST_MARK_SLOT + m];
    if (mark.taken < 2 || mark.taken > LONGEST) continue;
    const std::span<const std::uint8_t> token =
        file.subspan(mark.first_taken_offset, mark.taken);
    bool joined = true;
    for (const std::uint8_t byte : token) joined = joined && byte >= '1' && byte <= '5';
    if (!joined) continue;
    Tell(findings, FindingFacts{.kind = FindingKind::MARKS_JOINED,
                                .place = mark.first_taken,
                                .text = token});
    return true;
  }
  return false;
}

// A mark the file ends before: only the first is told.
bool TellMissingMark(RosterFindings& findings, const RecordSeen& seen, std::size_t k) {
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const PartSeen& mark = seen.parts[FIRST_MARK_SLOT + m];
    if (mark.taken > 0) continue;
    Tell(findings, FindingFacts{.kind = FindingKind::MARK_MISSING,
                                .place = mark.begin,
                                .part = FIRST_MARK_SLOT + m,
                                .record = k});
    return true;
  }
  return false;
}

void TellMarksOutOfRange(RosterFindings& findings, const StudentRecord& record,
                         const RecordSeen& seen) {
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const int value = record.marks[m];
    if (value >= 1 && value <= 5) continue;
    Tell(findings, FindingFacts{.kind = FindingKind::MARK_OUT_OF_RANGE,
                                .place = seen.parts[FIRST_MARK_SLOT + m].first_taken,
                                .part = FIRST_MARK_SLOT + m,
                                .value = value});
  }
}

// What the run skips after the entry points, on their own line.
void TellSkipped(RosterFindings& findings, const StudentRecord& record,
                 const RecordSeen& seen) {
  if (!seen.skipped_text || seen.skipped_lf) return;
  const std::span<const std::uint8_t> points = record.entry_points.view();
  const bool cut = seen.skipped_at_once && !points.empty() && points.back() != BLANK;
  Tell(findings, FindingFacts{.kind = cut ? FindingKind::ENTRY_POINTS_CUT
                                          : FindingKind::SKIPPED_AFTER_ENTRY_POINTS,
                              .place = seen.skipped_place,
                              .text = points,
                              .other = seen.skipped.view()});
}

// `marks_read`: the run read this record's marks; the record it stopped in
// has none to judge, but where they begin.
void JudgeRecord(RosterFindings& findings, const StudentRecord& record,
                 const RecordSeen& seen, std::size_t k, bool marks_read,
                 std::span<const std::uint8_t> file) {
  if (seen.has_ctrl_z) {
    Tell(findings,
         FindingFacts{
             .kind = FindingKind::CTRL_Z_IN_RECORD, .place = seen.ctrl_z, .record = k});
  }
  if (seen.broken || seen.cut || seen.misplaced || seen.has_ctrl_z) return;
  const FilePlace first = seen.parts[FIRST_MARK_SLOT].first_taken;
  const bool first_mark_found = seen.parts[FIRST_MARK_SLOT].taken > 0;
  if (first_mark_found && first.line == seen.parts[NAME_SLOT].begin.line &&
      !TellMisplacedMarks(findings, record, seen,
                          file.subspan(seen.parts[NAME_SLOT].offset))) {
    return;  // the marks and the entry points read are not those written
  }
  if (TellJoinedMarks(findings, seen, file)) return;
  if (!marks_read || TellMissingMark(findings, seen, k)) return;
  TellMarksOutOfRange(findings, record, seen);
  TellSkipped(findings, record, seen);
}

// A no-break space (what some editors put for a blank that must not break)
// looks like a blank, but the run reads it as a character of the number.
void TellNoBreakSpace(RosterFindings& findings, const RunStop& stop) {
  constexpr std::uint8_t NO_BREAK_SPACE = 0xFF;
  const std::span<const std::uint8_t> token = stop.number.text.view();
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != NO_BREAK_SPACE) continue;
    FilePlace place = stop.place;
    place.column += static_cast<std::uint32_t>(i);
    Tell(findings, FindingFacts{.kind = FindingKind::NO_BREAK_SPACE, .place = place});
    return;
  }
}

// A fifth record, however far past the fourth it starts: the first byte
// after it that is no blank or line end, before an end-of-file mark.
void TellMoreLines(RosterFindings& findings, std::span<const std::uint8_t> rest,
                   FilePlace place) {
  for (const std::uint8_t byte : rest) {
    if (byte == CTRL_Z) return;  // the end-of-file mark: nothing after it is read
    if (byte != BLANK && byte != CR && byte != LF) {
      Tell(findings, FindingFacts{.kind = FindingKind::MORE_LINES, .place = place});
      return;
    }
    if (byte == LF) {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
}

// Fewer than four records, where no broken line end explains it.
void TellMissingRecords(RosterFindings& findings, const RosterWatch& watch,
                        std::size_t present) {
  if (present == 0 && !watch.records[0].has_ctrl_z) {
    Tell(findings, FindingFacts{.kind = FindingKind::EMPTY, .place = {1, 1}});
    return;
  }
  Tell(findings, FindingFacts{.kind = FindingKind::TOO_FEW_RECORDS,
                              .place = watch.records[present].parts[NAME_SLOT].begin,
                              .count = present});
}

}  // namespace

void JudgeEncoding(const EncodingGuess& guess, RosterFindings& findings) {
  if (guess.IsIn(Charset::CP866)) return;
  FindingKind kind = FindingKind::OTHER_CHARSET;
  if (guess.encoding == RosterEncoding::NOT_TEXT) {
    kind = guess.file_kind == Word::NONE ? FindingKind::NOT_TEXT_WITH_NUL
                                         : FindingKind::NOT_TEXT;
  } else if (guess.encoding == RosterEncoding::OTHER_SINGLE_BYTE) {
    kind = FindingKind::OTHER_SINGLE_BYTE;
  } else if (guess.IsIn(Charset::UTF16LE) || guess.IsIn(Charset::UTF16BE)) {
    kind = FindingKind::TWO_BYTES_A_CHARACTER;
  } else if (guess.IsIn(Charset::UTF8)) {
    kind = guess.byte_order_mark ? FindingKind::UTF8_WITH_MARK : FindingKind::UTF8;
  }
  Tell(findings, FindingFacts{.kind = kind, .place = {1, 1}, .encoding = guess});
}

bool LineNeverEnds(std::span<const std::uint8_t> bytes) {
  // No roster line is this long, whatever its notes after the entry points.
  constexpr std::size_t LONGEST_LINE = 1024;
  if (bytes.size() <= LONGEST_LINE) return false;
  for (std::size_t i = 0; i < LONGEST_LINE; ++i)
    if (bytes[i] == CR || bytes[i] == LF) return false;
  return true;
}

void JudgeRoster(const ReadRoster& read, RosterFindings& findings) {
  const RosterWatch& watch = read.watch;
  const RunStop& stop = read.stop;
  const bool bad_number = stop.outcome.status == io_status::INVALID_NUMBER;
  if (watch.read_to_the_end) TellMoreLines(findings, read.rest, watch.unread_place);

  const std::size_t records_read = stop ? stop.record : ROSTER_SIZE;
  std::size_t present = 0;
  while (present < records_read && watch.records[present].taken > 0) ++present;
  if (!stop && present < ROSTER_SIZE && !watch.broken())
    TellMissingRecords(findings, watch, present);
  for (std::size_t k = 0; k < present && read.layout_known; ++k) {
    JudgeRecord(findings, read.roster.slots[k], watch.records[k], k,
                !(stop && k + 1 == records_read), read.file);
  }
  if (bad_number) {
    Tell(findings,
         FindingFacts{
             .kind = FindingKind::NOT_A_NUMBER, .place = stop.place, .stop = &stop});
    TellNoBreakSpace(findings, stop);
  }
}

}  // namespace report
