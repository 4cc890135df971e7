#include "roster_check.h"

#include "check_sites.h"
#include "failure_line.h"
#include "field_widths.h"
#include "platform/cp866_glyphs.h"
#include "roster_encoding.h"
#include "roster_file.h"
#include "roster_reader.h"
#include "text_source.h"

namespace report {
namespace {

constexpr std::uint8_t TAB = 0x09;
constexpr std::uint8_t BLANK = 0x20;
constexpr std::uint32_t FIRST_MARK_COLUMN = FIRST_MARK_OFFSET + 1;

// The read statements of a record, each mark its own.
constexpr std::size_t FIELD_SLOTS = 6;  // name to date of birth
constexpr std::size_t FIRST_MARK_SLOT = FIELD_SLOTS;
constexpr std::size_t ENTRY_POINTS_SLOT = FIRST_MARK_SLOT + MARK_COUNT;
constexpr std::size_t PART_SLOTS = ENTRY_POINTS_SLOT + 1;

constexpr std::size_t SlotOf(RecordPart part, std::size_t mark = 0) {
  switch (part) {
    case RecordPart::MARK:
      return FIRST_MARK_SLOT + mark;
    case RecordPart::ENTRY_POINTS:
      return ENTRY_POINTS_SLOT;
    default:
      return static_cast<std::size_t>(part);
  }
}

constexpr std::size_t NAME_SLOT = SlotOf(RecordPart::FULL_NAME);
constexpr std::size_t BIRTH_DATE_SLOT = SlotOf(RecordPart::BIRTH_DATE);
static_assert(BIRTH_DATE_SLOT + 1 == FIELD_SLOTS);

struct FieldName {
  const char* words;
  std::size_t capacity;
};
// The fields before the marks, as a person names them.
constexpr FieldName FIELD_NAMES[FIELD_SLOTS] = {
    {"name", FULL_NAME_CAPACITY},    {"sex", SEX_CAPACITY},
    {"school", SCHOOL_CAPACITY},     {"residence", RESIDENCE_CAPACITY},
    {"scholarship", GRANT_CAPACITY}, {"date of birth", BIRTH_DATE_CAPACITY},
};

void AppendPart(LineText& text, std::size_t slot) {
  if (slot < FIELD_SLOTS) {
    text.Append("the ");
    text.Append(std::string_view(FIELD_NAMES[slot].words));
  } else if (slot < ENTRY_POINTS_SLOT) {
    text.Append("mark ");
    text.AppendNumber(static_cast<unsigned>(slot - FIRST_MARK_SLOT + 1));
  } else {
    text.Append("the entry points");
  }
}

bool IsTextField(std::size_t slot) {
  return slot < FIELD_SLOTS && FIELD_NAMES[slot].capacity > 1;
}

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
  bool cut = false;        // its line ends inside a field: told
  bool misplaced = false;  // a Tab or a Ctrl-Z in a field moved what follows: told
  bool broken = false;     // a line end the run does not see came before or inside it
  // The rest of its line, which the run skips.
  FilePlace skipped_place;
  ShortText<24> skipped;
  std::size_t skipped_bytes = 0;
  bool skipped_text = false;  // not only blanks
  bool skipped_at_once = false;
  bool skipped_lf = false;
};

// Watches the reader, byte by byte, and tells at once what one byte shows
// (controls, line ends); the rest is judged once the roster is read.
class RosterWatch final : public RosterObserver {
 public:
  explicit RosterWatch(RosterFindings& findings) : findings_(findings) {}

  void PartBegins(std::size_t record, RecordPart part, std::size_t mark,
                  FilePlace place) override {
    const std::size_t slot = SlotOf(part, mark);
    // A text field that took fewer bytes than it holds stopped at a CR, a
    // Ctrl-Z or the end of the data; the next byte consumed tells which. The
    // fields after it that took nothing are not the ones to pad.
    if (short_field_ < 0 && record == record_ && IsTextField(slot_) &&
        slot == slot_ + 1 && Current().parts[slot_].taken < FIELD_NAMES[slot_].capacity) {
      short_field_ = static_cast<int>(slot_);
    }
    record_ = record;
    slot_ = slot;
    Current().parts[slot].begin = place;
    Current().parts[slot].offset = consumed_;
    if (broken_) Current().broken = true;
  }

  void Consumed(std::uint8_t byte, ByteUse use, FilePlace place) override {
    RecordSeen& record = Current();
    PartSeen& part = record.parts[slot_];
    LineEnds(byte, use, place);
    if (short_field_ >= 0) {
      if (byte == CR && !record.cut && !record.broken && !quiet_controls)
        TellCut(record, place);
      short_field_ = -1;
    }
    if (use == ByteUse::TAKEN) {
      if (part.taken == 0) {
        part.first_taken = place;
        part.first_taken_offset = consumed_;
      }
      ++part.taken;
      if (byte == CTRL_Z) {
        if (!record.has_ctrl_z) record.ctrl_z = place;
        record.has_ctrl_z = true;
      } else {
        ++record.taken;
      }
    }
    if (use == ByteUse::SKIPPED) Skipped(record, byte, place);
    if (byte < BLANK && byte != CR && byte != LF && byte != CTRL_Z && !quiet_controls &&
        (use == ByteUse::TAKEN || use == ByteUse::PASSED) && !part.control_told) {
      part.control_told = true;
      TellControl(record, byte, use, place);
    }
    previous_ = byte;
    previous_place_ = place;
    ++consumed_;
  }

  // What follows the fourth record is looked at once the whole file is
  // known (TellMoreLines): here only where it begins.
  void Unread(std::span<const std::uint8_t> bytes, FilePlace place) override {
    unread_ahead = bytes.size();
    unread_place = place;
    read_to_the_end = true;
  }

  RecordSeen records[ROSTER_SIZE];
  // Set by Unread: the reader came through the four records.
  bool read_to_the_end = false;
  std::size_t unread_ahead = 0;
  FilePlace unread_place;
  // The file is in another character set, told once: controls are its
  // bytes, not the writer's mistakes.
  bool quiet_controls = false;
  bool broken() const { return broken_; }
  // A finding's text to fill in; past MAX_FINDINGS, one that is counted and
  // dropped.
  LineText& Add(FilePlace place, Severity severity) {
    if (findings_.count == MAX_FINDINGS) {
      ++findings_.left_out;
      dropped_.length = 0;
      return dropped_;
    }
    Finding& finding = findings_.items[findings_.count++];
    finding.place = place;
    finding.severity = severity;
    finding.text.length = 0;
    return finding.text;
  }

 private:
  RecordSeen& Current() { return records[record_]; }

  void LineEnds(std::uint8_t byte, ByteUse use, FilePlace place) {
    if (byte == CR && previous_ == CR && !crcr_told_) {
      crcr_told_ = true;
      broken_ = true;
      Current().broken = true;
      LineText& text = Add(previous_place_, Severity::ERROR);
      text.Append(
          "the line ends in two CRs (CR CR LF): the run takes the first for the line "
          "end and the second for the start of the next record, whose fields all move; "
          "end every line with one CR LF (student-report --convert does)");
    }
    if (byte == LF && previous_ != CR && !lf_told_) {
      lf_told_ = true;
      broken_ = true;
      if (use != ByteUse::SKIPPED) Current().broken = true;
      LineText& text = Add(place, Severity::ERROR);
      text.Append("the line ends in LF alone, not CR LF: the run sees no line end here ");
      text.Append(use == ByteUse::SKIPPED
                      ? "and skips the rest of the file as the end of this line, so the "
                        "records after it come out empty; "
                      : "and reads on into the next line; ");
      text.Append("save the file with CR LF line ends (student-report --convert does)");
    }
  }

  void TellCut(RecordSeen& record, FilePlace place) {
    record.cut = true;
    const auto field = static_cast<std::size_t>(short_field_);
    LineText& text = Add(place, Severity::ERROR);
    text.Append("the line ends inside ");
    AppendPart(text, field);
    text.Append(", which has ");
    text.AppendNumber(static_cast<unsigned>(record.parts[field].taken));
    text.Append(" of its ");
    text.AppendNumber(static_cast<unsigned>(FIELD_NAMES[field].capacity));
    text.Append(
        " characters: the run takes the line end into the next field and reads the rest "
        "of this record from the next line; pad ");
    AppendPart(text, field);
    text.Append(" with blanks");
  }

  void TellControl(RecordSeen& record, std::uint8_t byte, ByteUse use, FilePlace place) {
    const std::uint8_t shown[] = {byte};
    if (byte == TAB && use == ByteUse::TAKEN) {
      record.misplaced = true;
      LineText& text = Add(place, Severity::ERROR);
      text.Append("a Tab in ");
      AppendPart(text, slot_);
      text.Append(
          ": the run reads it as one character, not the blanks an editor shows, and "
          "every field after it moves; use blanks");
      return;
    }
    LineText& text = Add(place, Severity::WARNING);
    if (byte == TAB) {
      text.Append("a Tab before ");
      AppendPart(text, slot_);
      text.Append(": the run reads it as a blank here; use blanks");
      return;
    }
    text.Append("the control character ");
    text.AppendFound(shown);
    if (use == ByteUse::PASSED) {
      text.Append(" before ");
      AppendPart(text, slot_);
      text.Append(": the run skips it as a blank; remove it");
      return;
    }
    text.Append(" in ");
    AppendPart(text, slot_);
    if (byte == screen_controls::BEL || byte == screen_controls::BS) {
      text.Append(byte == screen_controls::BEL
                      ? ": the run sends it to the screen, which beeps"
                      : ": the run sends it to the screen, where the cursor steps back");
    } else {
      // What the screen shows for it.
      std::uint8_t glyph[MAX_GLYPH_UTF8_BYTES];
      const std::size_t size = GlyphUtf8(byte, glyph);
      text.Append(": the run shows it as \"");
      text.Append(std::span<const char>(reinterpret_cast<const char*>(glyph), size));
      text.Append("\"");
    }
    text.Append("; remove it");
  }

  static void Skipped(RecordSeen& record, std::uint8_t byte, FilePlace place) {
    const bool first = record.skipped_bytes++ == 0;
    if (byte == LF) record.skipped_lf = true;
    if (byte == BLANK && !record.skipped_text) return;
    if (!record.skipped_text) {
      record.skipped_text = true;
      record.skipped_place = place;
      record.skipped_at_once = first;
    }
    if (record.skipped.length < decltype(record.skipped)::capacity)
      record.skipped.bytes[record.skipped.length++] = byte;
  }

  RosterFindings& findings_;
  LineText dropped_;
  std::size_t record_ = 0;
  std::size_t slot_ = 0;
  std::size_t consumed_ = 0;
  int short_field_ = -1;
  std::uint8_t previous_ = 0;
  FilePlace previous_place_;
  bool lf_told_ = false;
  bool crcr_told_ = false;
  bool broken_ = false;
};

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

// The marks are not where the layout puts them: the date of birth holds
// more than one word (marks taken into it because a field before it is
// short), or the first mark begins after column 50. Says which field before
// them most likely has the wrong width; returns whether the marks are read
// as written all the same (blanks before them, and nothing else amiss).
bool TellMisplacedMarks(RosterWatch& watch, const StudentRecord& record,
                        const RecordSeen& seen, std::span<const std::uint8_t> line) {
  const FilePlace first = seen.parts[FIRST_MARK_SLOT].first_taken;
  const std::span<const std::uint8_t> date = record.birth_date.view();
  const bool swallowed = CountWords(date) > 1 && EndsInMark(date);
  if (!swallowed && first.column == FIRST_MARK_COLUMN) return true;

  const WidthGuess guess = GuessWrongWidth(line);
  if (!guess.found && !swallowed && guess.reads_well) {
    LineText& text = watch.Add(first, Severity::WARNING);
    text.Append("the marks begin at column ");
    text.AppendNumber(first.column);
    text.Append(", not ");
    text.AppendNumber(FIRST_MARK_COLUMN);
    text.Append(": blanks stand before them; the run reads them all the same");
    return true;
  }
  LineText& text =
      watch.Add(swallowed ? seen.parts[BIRTH_DATE_SLOT].begin : first, Severity::ERROR);
  if (swallowed) {
    text.Append("a field before the marks is short: the date of birth reads ");
    text.AppendQuoted(date);
    text.Append(", marks in it, and every mark after is read from the wrong place");
  } else {
    text.Append("the marks begin at column ");
    text.AppendNumber(first.column);
    text.Append(", not ");
    text.AppendNumber(FIRST_MARK_COLUMN);
    text.Append(
        ": a field before them is too long, or blanks stand before them, and "
        "the fields move");
  }
  if (!guess.found) return false;
  const std::size_t width = FIELD_NAMES[guess.field].capacity;
  text.Append("; most likely ");
  AppendPart(text, guess.field);
  if (guess.width == 0) {
    text.Append(", which seems to be left out: write it, in one character");
    return false;
  }
  text.Append(", which seems to hold ");
  text.AppendNumber(static_cast<unsigned>(guess.width));
  text.Append(guess.width == 1 ? " character" : " characters");
  text.Append(": make it exactly ");
  text.AppendNumber(static_cast<unsigned>(width));
  text.Append(width == 1 ? " character" : " characters");
  return false;
}

// Marks written with no blank between them ("44534") are one number to
// the run, and the marks after it are read from the entry points and the
// next line.
bool TellJoinedMarks(RosterWatch& watch, const RecordSeen& seen,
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
    LineText& text = watch.Add(mark.first_taken, Severity::ERROR);
    text.AppendQuoted(token);
    text.Append(
        " is read as one mark, and the marks after it from the entry points and the next "
        "line: put a blank between the marks");
    return true;
  }
  return false;
}

void JudgeRecord(RosterWatch& watch, const StudentRecord& record, const RecordSeen& seen,
                 std::size_t k, bool marks_read, std::span<const std::uint8_t> file) {
  if (seen.has_ctrl_z) {
    LineText& text = watch.Add(seen.ctrl_z, Severity::ERROR);
    text.Append("a Ctrl-Z (the end-of-file mark) inside record ");
    text.AppendNumber(static_cast<unsigned>(k + 1));
    text.Append(
        ": the run ends the field before it there and takes it for the next one-byte "
        "field, so the fields after it move; remove it");
  }
  if (seen.broken || seen.cut || seen.misplaced || seen.has_ctrl_z) return;
  const FilePlace first = seen.parts[FIRST_MARK_SLOT].first_taken;
  const bool first_mark_found = seen.parts[FIRST_MARK_SLOT].taken > 0;
  if (first_mark_found && first.line == seen.parts[NAME_SLOT].begin.line &&
      !TellMisplacedMarks(watch, record, seen,
                          file.subspan(seen.parts[NAME_SLOT].offset))) {
    return;  // the marks and the entry points read are not those written
  }
  if (TellJoinedMarks(watch, seen, file)) return;
  if (!marks_read) return;
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const PartSeen& mark = seen.parts[FIRST_MARK_SLOT + m];
    if (mark.taken == 0) {
      LineText& text = watch.Add(mark.begin, Severity::ERROR);
      text.Append("mark ");
      text.AppendNumber(static_cast<unsigned>(m + 1));
      text.Append(" of record ");
      text.AppendNumber(static_cast<unsigned>(k + 1));
      text.Append(" is missing: the file ends before it, and the run reads it as 0");
      return;
    }
  }
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const int value = record.marks[m];
    if (value >= 1 && value <= 5) continue;
    LineText& text =
        watch.Add(seen.parts[FIRST_MARK_SLOT + m].first_taken, Severity::WARNING);
    text.Append("mark ");
    text.AppendNumber(static_cast<unsigned>(m + 1));
    text.Append(" is ");
    text.AppendSigned(value);
    text.Append(", outside 1 to 5; the run counts it as written");
  }
  if (seen.skipped_text && !seen.skipped_lf) {
    const std::span<const std::uint8_t> points = record.entry_points.view();
    const bool cut = seen.skipped_at_once && !points.empty() && points.back() != BLANK;
    LineText& text =
        watch.Add(seen.skipped_place, cut ? Severity::ERROR : Severity::WARNING);
    if (cut) {
      text.Append("the entry points are cut: the run reads ");
      text.AppendQuoted(points);
      text.Append(" and skips ");
      text.AppendQuoted(seen.skipped.view());
      text.Append("; write them after one blank, in two digits at most");
    } else {
      text.Append("the run skips ");
      text.AppendQuoted(seen.skipped.view());
      text.Append(" after the entry points unread");
    }
  }
}

// The file's character set, when it is not code page 866, at 1:1 before
// anything else: most of what follows comes of it.
void TellEncoding(RosterWatch& watch, const EncodingGuess& guess) {
  if (guess.IsIn(Charset::CP866)) return;
  LineText& text = watch.Add({1, 1}, Severity::ERROR);
  const std::string_view advice = ThisPlatformHelp().convert_advice;
  if (guess.encoding == RosterEncoding::NOT_TEXT) {
    text.Append("this is not a text file");
    if (!guess.file_kind.empty()) {
      text.Append(" but ");
      text.Append(guess.file_kind);
    } else {
      text.Append(" (it holds NUL bytes)");
    }
    text.Append(
        ": the run would read its bytes as a roster; save the roster as plain text");
    return;
  }
  if (guess.encoding == RosterEncoding::OTHER_SINGLE_BYTE) {
    text.Append(
        "the file is in a single-byte character set other than code page 866 (its "
        "letters fall where code page 866 has box drawing): the run shows other "
        "characters for them; save it in UTF-8, then ");
    text.Append(advice);
    return;
  }
  switch (guess.charset) {
    case Charset::UTF16LE:
    case Charset::UTF16BE:
      text.Append("the file is in ");
      text.Append(EncodingWords(guess));
      text.Append(
          ", not code page 866: every character takes two bytes, so the run reads none "
          "of the fields right; ");
      break;
    case Charset::UTF8:
      if (guess.byte_order_mark) {
        text.Append(
            "the file is in UTF-8 and begins with a byte order mark, which the run reads "
            "as the name's first three characters \"я╗┐\"; ");
      } else {
        text.Append(
            "the file is in UTF-8, not code page 866: the run shows each Russian letter "
            "as two other characters, and the fields after it move; ");
      }
      break;
    default:
      text.Append("the file is in ");
      text.Append(EncodingWords(guess));
      text.Append(
          ", not code page 866: the run shows other characters for its letters; ");
      break;
  }
  text.Append(advice);
}

// No roster line is this long, whatever its notes after the entry points.
constexpr std::size_t LONGEST_LINE = 1024;

bool LineNeverEnds(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= LONGEST_LINE) return false;
  for (std::size_t i = 0; i < LONGEST_LINE; ++i)
    if (bytes[i] == CR || bytes[i] == LF) return false;
  return true;
}

// A no-break space (what some editors put for a blank that must not break)
// looks like a blank, but the run reads it as a character of the number.
void TellNoBreakSpace(RosterWatch& watch, const RunStop& stop) {
  constexpr std::uint8_t NO_BREAK_SPACE = 0xFF;
  const std::span<const std::uint8_t> token = stop.number.text.view();
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] != NO_BREAK_SPACE) continue;
    FilePlace place = stop.place;
    place.column += static_cast<std::uint32_t>(i);
    watch.Add(place, Severity::ERROR)
        .Append(
            "a no-break space (\\xFF), which looks like a blank but is none: the run "
            "reads the marks on both sides of it as one; type a plain blank");
    return;
  }
}

// A fifth record, however far past the fourth it starts: the first byte
// after it that is no blank or line end, before an end-of-file mark.
void TellMoreLines(RosterWatch& watch, std::span<const std::uint8_t> rest,
                   FilePlace place) {
  for (const std::uint8_t byte : rest) {
    if (byte == CTRL_Z) return;  // the end-of-file mark: nothing after it is read
    if (byte != BLANK && byte != CR && byte != LF) {
      watch.Add(place, Severity::WARNING)
          .Append(
              "more than four lines: the run reads four students and leaves this line "
              "and what follows unread; one roster holds four students");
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

bool Before(FilePlace a, FilePlace b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

void SortByPlace(RosterFindings& findings) {
  for (std::size_t i = 1; i < findings.count; ++i) {
    for (std::size_t j = i;
         j > 0 && Before(findings.items[j].place, findings.items[j - 1].place); --j) {
      const Finding moved = findings.items[j];
      findings.items[j] = findings.items[j - 1];
      findings.items[j - 1] = moved;
    }
  }
}

void CheckBytes(std::span<const std::uint8_t> bytes, IoOutcome ending,
                RosterFindings& findings) {
  RosterWatch watch(findings);
  const EncodingGuess guess = DetectEncoding(bytes);
  TellEncoding(watch, guess);
  // Not text, or two bytes a character: nothing else said of it would help.
  if (guess.encoding == RosterEncoding::NOT_TEXT || guess.IsIn(Charset::UTF16LE) ||
      guess.IsIn(Charset::UTF16BE)) {
    return;
  }
  if (LineNeverEnds(bytes)) {
    watch.Add({1, 1}, Severity::ERROR)
        .Append(
            "the first line runs on past any roster's line with no line end: it is not a "
            "roster; is it the right file?");
    return;
  }
  const bool layout_known = !guess.IsIn(Charset::UTF8);
  watch.quiet_controls = !layout_known;

  Roster roster;
  MemorySource source(bytes, ending);
  const RunStop stop = LoadRoster(source, roster, &watch);
  const bool bad_number = stop.outcome.status == io_status::INVALID_NUMBER;
  if (stop && !bad_number) findings.failure = stop;
  if (watch.read_to_the_end) {
    const std::size_t rest = source.handed() - watch.unread_ahead;
    TellMoreLines(watch, bytes.subspan(rest), watch.unread_place);
  }

  const std::size_t read = stop ? stop.record : ROSTER_SIZE;

  std::size_t present = 0;
  while (present < read && watch.records[present].taken > 0) ++present;
  if (!stop && present < ROSTER_SIZE && !watch.broken()) {
    if (present == 0 && !watch.records[0].has_ctrl_z) {
      watch.Add({1, 1}, Severity::ERROR)
          .Append("the file is empty: the run shows four empty records");
    } else {
      LineText& text =
          watch.Add(watch.records[present].parts[NAME_SLOT].begin, Severity::ERROR);
      text.Append("the file ends after ");
      text.AppendNumber(static_cast<unsigned>(present));
      text.Append(present == 1 ? " record" : " records");
      text.Append(
          ", not four: the run shows the rest as empty records, with marks 0; "
          "add one line for each student");
    }
  }
  for (std::size_t k = 0; k < present; ++k) {
    if (!layout_known) continue;
    // The record the run stopped in has no marks to judge, but where they
    // begin.
    JudgeRecord(watch, roster.slots[k], watch.records[k], k, !(stop && k + 1 == read),
                bytes);
  }
  if (bad_number) {
    LineText& text = watch.Add(stop.place, Severity::ERROR);
    AppendBadMark(text, stop);
    text.Append("; the run stops here with \"Runtime error 106\" and shows no table");
    TellNoBreakSpace(watch, stop);
  }
  SortByPlace(findings);
}

}  // namespace

void CheckRosterBytes(std::span<const std::uint8_t> bytes, RosterFindings& findings) {
  findings = {};
  CheckBytes(bytes, {}, findings);
}

void CheckRosterFile(FileSystem& files, const char* name, RosterFindings& findings) {
  findings = {};
  // One file at a time is checked; its bytes need not be on the stack.
  constinit static RosterFile file;
  const IoOutcome opened = ReadRosterFile(files, name, file);
  if (!opened.ok()) {
    findings.failure = CheckIo(opened, sites::OPEN);
    return;
  }
  if (file.larger) {
    RosterWatch watch(findings);
    watch.Add({1, 1}, Severity::ERROR)
        .Append(
            "the file is larger than any roster (64 KiB): it is not a roster; is it the "
            "right file?");
    return;
  }
  CheckBytes(file.view(), file.ending, findings);
}

IoOutcome WriteFindings(StandardOutput& output, const char* name,
                        const RosterFindings& findings) {
  const std::string_view file = name;
  for (std::size_t i = 0; i < findings.count; ++i) {
    const Finding& finding = findings.items[i];
    LineText line;
    line.AppendPlace(file, finding.place);
    line.Append(finding.severity == Severity::ERROR ? ": error: " : ": warning: ");
    line.Append(finding.text.view());
    if (const IoOutcome written = output.WriteLine(line.view()); !written.ok())
      return written;
  }
  return WriteLeftOutNote(output, name, findings.left_out);
}

IoOutcome WriteLeftOutNote(StandardOutput& output, const char* name,
                           std::size_t left_out) {
  if (left_out == 0) return {};
  LineText line;
  line.AppendArgument(name);
  line.Append(": note: ");
  line.AppendNumber(static_cast<unsigned>(left_out));
  line.Append(" more findings are not shown");
  return output.WriteLine(line.view());
}

int CheckRosters(FileSystem& files, std::span<const char* const> names,
                 StandardOutput& output, StandardError& errors) {
  static constexpr const char* const DEFAULT_NAMES[] = {INPUT_FILE_NAME};
  if (names.empty()) names = DEFAULT_NAMES;
  bool found = false;
  bool trouble = false;
  for (const char* name : names) {
    RosterFindings findings;
    CheckRosterFile(files, name, findings);
    if (const IoOutcome written = WriteFindings(output, name, findings); !written.ok()) {
      WriteFailureLine(errors, std::string_view("cannot write the findings"),
                       written.system_error);
      return EXIT_CHECK_TROUBLE;
    }
    found = found || findings.count > 0;
    if (findings.failure) {
      trouble = true;
      WriteFileFailureLine(errors, name, findings.failure);
    }
  }
  if (trouble) return EXIT_CHECK_TROUBLE;
  return found ? EXIT_CHECK_FINDINGS : EXIT_CHECK_CLEAN;
}

}  // namespace report
