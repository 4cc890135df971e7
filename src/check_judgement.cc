#include "check_judgement.h"

#include "check_words.h"
#include "field_widths.h"
#include "text_source.h"

namespace report {
namespace {

// Where a field begins when every field before it is full.
std::uint32_t FieldOffset(std::size_t field) {
  return static_cast<std::uint32_t>(OffsetOf(field));
}

FindingKind MoveKind(const LayoutJudgement& judgement) {
  // A text field written with nothing is too short, by all it holds.
  if (judgement.width == 0 && RECORD_FIELDS[judgement.field].kind == FieldKind::ONE_BYTE)
    return FindingKind::FIELD_LEFT_OUT;
  return judgement.width > LINE_FIELD_CAPACITIES[judgement.field]
             ? FindingKind::FIELD_TOO_LONG
             : FindingKind::FIELD_TOO_SHORT;
}

// The line laid out as the run reads it, set against the best layout of
// the same characters: a field written at another width than its own, or
// one the run reads as what nobody writes there, is an error, and the marks
// and entry points read after it are not those written. Returns whether
// they are.
bool TellMovedField(RosterFindings& findings, const RecordSeen& seen,
                    std::span<const std::uint8_t> line) {
  const LayoutJudgement judgement = JudgeLayout(line);
  FilePlace place = seen.parts[NAME_SLOT].begin;
  if (judgement.moved) {
    place.column += FieldOffset(judgement.field);
    Tell(findings, FindingFacts{.kind = MoveKind(judgement),
                                .place = place,
                                .part = judgement.field,
                                .misread = judgement.differs,
                                .count = judgement.width,
                                .capacity = LINE_FIELD_CAPACITIES[judgement.field],
                                .text = judgement.read_as,
                                .other = judgement.written_as});
    return false;
  }
  if (judgement.misread) {
    place.column += FieldOffset(judgement.differs);
    Tell(findings, FindingFacts{.kind = FindingKind::FIELD_MISREAD,
                                .place = place,
                                .misread = judgement.differs,
                                .text = judgement.read_as});
    return false;
  }
  const FilePlace first = seen.parts[FIRST_MARK_SLOT].first_taken;
  if (judgement.reads_right && first.column != FIRST_MARK_COLUMN) {
    Tell(findings, FindingFacts{.kind = FindingKind::MARKS_AFTER_BLANKS,
                                .place = first,
                                .column = first.column});
  }
  return true;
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
    if (value >= LOWEST_MARK && value <= HIGHEST_MARK) continue;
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
  if (!TellMovedField(findings, seen, file.subspan(seen.parts[NAME_SLOT].offset)))
    return;  // the marks and the entry points read are not those written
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
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::uint8_t byte = rest[i];
    if (byte == CTRL_Z) return;  // the end-of-file mark: nothing after it is read
    if (byte != BLANK && byte != CR && byte != LF) {
      Tell(findings, FindingFacts{.kind = FindingKind::MORE_LINES, .place = place});
      return;
    }
    // Lines end as the reader ends them: at an LF, or a CR no LF follows.
    const bool cr_alone = byte == CR && (i + 1 == rest.size() || rest[i + 1] != LF);
    if (byte == LF || cr_alone) {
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
  if (guess.IsIn(Charset::CP866) && !guess.byte_order_mark) return;
  FindingKind kind = FindingKind::OTHER_CHARSET;
  if (guess.encoding == RosterEncoding::NOT_TEXT) {
    kind = guess.file_kind == Word::NONE ? FindingKind::NOT_TEXT_WITH_NUL
                                         : FindingKind::NOT_TEXT;
  } else if (guess.encoding == RosterEncoding::OTHER_SINGLE_BYTE) {
    kind = FindingKind::OTHER_SINGLE_BYTE;
  } else if (guess.encoding == RosterEncoding::ONE_OF_TWO) {
    kind = FindingKind::ONE_OF_TWO_SETS;
  } else if (BytesACharacter(guess.charset) > 1) {
    kind = BytesACharacter(guess.charset) == 2 ? FindingKind::TWO_BYTES_A_CHARACTER
                                               : FindingKind::FOUR_BYTES_A_CHARACTER;
  } else if (guess.IsIn(Charset::UTF8)) {
    kind = guess.byte_order_mark ? FindingKind::UTF8_WITH_MARK : FindingKind::UTF8;
  } else if (guess.byte_order_mark) {
    kind = guess.IsIn(Charset::CP866) ? FindingKind::UTF8_MARK_BEFORE_CP866
                                      : FindingKind::UTF8_MARK_BEFORE_OTHER_SET;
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
