#include "check_watch.h"

#include "check_lines.h"
#include "check_words.h"
#include "platform/screen_controls.h"
#include "text_source.h"

namespace report {
namespace {

constexpr std::uint8_t TAB = 0x09;

// A field of the line that takes more than one byte.
bool IsTextField(std::size_t slot) {
  return slot < LINE_FIELDS && TraitsOfSlot(slot).kind != FieldKind::ONE_BYTE;
}

// A control the writer most likely did not mean, where the reader takes or
// passes it (a line end or an end-of-file mark is judged on its own).
bool IsStrayControl(std::uint8_t byte, ByteUse use) {
  return byte < BLANK && byte != CR && byte != LF && byte != CTRL_Z &&
         (use == ByteUse::TAKEN || use == ByteUse::PASSED);
}

void Skipped(RecordSeen& record, std::uint8_t byte, FilePlace place) {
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

}  // namespace

void RosterWatch::PartBegins(std::size_t record, RecordPart part, std::size_t mark,
                             FilePlace place) {
  const std::size_t slot = SlotOf(part, mark);
  // A text field that took fewer bytes than it holds stopped at a CR, a
  // Ctrl-Z or the end of the data; the next byte consumed tells which. The
  // fields after it that took nothing are not the ones to pad.
  if (!short_field_ && record == record_ && IsTextField(slot_) && slot == slot_ + 1 &&
      Current().parts[slot_].taken < LINE_FIELD_CAPACITIES[slot_]) {
    short_field_ = true;
    short_slot_ = slot_;
  }
  record_ = record;
  slot_ = slot;
  Current().parts[slot].begin = place;
  Current().parts[slot].offset = consumed_;
  if (broken_) Current().broken = true;
  if (part == RecordPart::FULL_NAME && !broken_ && !quiet_controls)
    JudgeLine(Current(), place);
}

// The line a record begins on, as a whole: when it is no student's record,
// that is told, and nothing read from it or after it; the students after it
// are all read from the wrong lines.
void RosterWatch::JudgeLine(RecordSeen& record, FilePlace place) {
  // CR CR LF is told as the line end it is, as its second CR goes by.
  if (previous_ == CR && consumed_ < file_.size() && file_[consumed_] == CR) return;
  FindingFacts facts;
  const FindingKind kind = JudgeWholeLine(file_, consumed_, record_, place, facts);
  if (kind != FindingKind::NONE) {
    facts.kind = kind;
    Tell(findings_, facts);
    record.whole_line = true;
    record.broken = true;
    broken_ = true;
    // A Tab is the export's separator, not a control to tell of each time.
    quiet_controls = kind == FindingKind::SPREADSHEET_ROW_TABS;
    return;
  }
  if (letters_lost_told_) return;
  if (JudgeLostLetters(LineAt(file_, consumed_), place, facts) != FindingKind::NONE) {
    facts.kind = FindingKind::LETTERS_LOST;
    Tell(findings_, facts);
    letters_lost_told_ = true;
  }
}

void RosterWatch::Consumed(std::uint8_t byte, ByteUse use, FilePlace place) {
  RecordSeen& record = Current();
  PartSeen& part = record.parts[slot_];
  LineEnds(byte, use, place);
  if (short_field_) {
    if (byte == CR && !record.cut && !record.broken && !quiet_controls) {
      record.cut = true;
      Tell(findings_, FindingFacts{.kind = FindingKind::LINE_ENDS_IN_FIELD,
                                   .place = place,
                                   .part = short_slot_,
                                   .count = record.parts[short_slot_].taken,
                                   .capacity = LINE_FIELD_CAPACITIES[short_slot_]});
    }
    short_field_ = false;
  }
  if (use == ByteUse::TAKEN) Taken(record, part, byte, place);
  if (use == ByteUse::SKIPPED) Skipped(record, byte, place);
  if (IsStrayControl(byte, use) && !quiet_controls && !part.control_told) {
    part.control_told = true;
    TellControl(record, byte, use, place);
  }
  previous_ = byte;
  previous_place_ = place;
  ++consumed_;
}

void RosterWatch::Unread(std::span<const std::uint8_t> bytes, FilePlace place) {
  unread_ahead = bytes.size();
  unread_place = place;
  read_to_the_end = true;
}

void RosterWatch::Taken(RecordSeen& record, PartSeen& part, std::uint8_t byte,
                        FilePlace place) const {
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

void RosterWatch::LineEnds(std::uint8_t byte, ByteUse use, FilePlace place) {
  if (byte == CR && previous_ == CR && !crcr_told_) {
    crcr_told_ = true;
    broken_ = true;
    Current().broken = true;
    Tell(findings_,
         FindingFacts{.kind = FindingKind::CR_CR_LINE_END, .place = previous_place_});
  }
  if (byte == LF && previous_ != CR && !lf_told_) {
    lf_told_ = true;
    broken_ = true;
    if (use != ByteUse::SKIPPED) Current().broken = true;
    Tell(findings_, FindingFacts{.kind = use == ByteUse::SKIPPED
                                             ? FindingKind::LF_ALONE_ENDS_THE_FILE
                                             : FindingKind::LF_ALONE,
                                 .place = place});
  }
}

void RosterWatch::TellControl(RecordSeen& record, std::uint8_t byte, ByteUse use,
                              FilePlace place) {
  FindingKind kind = FindingKind::CONTROL_SHOWN;
  if (byte == TAB) {
    kind =
        use == ByteUse::TAKEN ? FindingKind::TAB_IN_FIELD : FindingKind::TAB_BEFORE_FIELD;
    // A Tab taken for a character moves every field after it.
    if (use == ByteUse::TAKEN) record.misplaced = true;
  } else if (use == ByteUse::PASSED) {
    kind = FindingKind::CONTROL_BEFORE_FIELD;
  } else if (byte == screen_controls::BEL) {
    kind = FindingKind::CONTROL_BEEPS;
  } else if (byte == screen_controls::BS) {
    kind = FindingKind::CONTROL_STEPS_BACK;
  }
  Tell(findings_,
       FindingFacts{.kind = kind, .place = place, .part = slot_, .byte = byte});
}

}  // namespace report
