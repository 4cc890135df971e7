// What the roster check finds, before it is put in words: a finding is a
// kind and the facts its words need. The watch of the reader and the
// judgement after the read make them; check_words.h puts each in its words
// and keeps it with the others of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "line_text.h"
#include "read_place.h"
#include "record_layout.h"
#include "roster_encoding.h"
#include "run_stop.h"

namespace report {

enum class Severity : std::uint8_t { WARNING, ERROR };

struct Finding {
  FilePlace place;
  Severity severity = Severity::ERROR;
  FindingKind kind{};
  // The set the file is in, by --from's name, where --convert reads it into
  // code page 866; empty for every other finding.
  std::string_view charset;
  LineText text;
};

// More findings than this in one file are counted, not shown: by then the
// first ones say what is wrong.
inline constexpr std::size_t MAX_FINDINGS = 16;

struct RosterFindings {
  Finding items[MAX_FINDINGS];
  std::size_t count = 0;
  std::size_t left_out = 0;
  // The file's name, as given, for the words that name it.
  std::string_view file;
  // The open or a read of the file failed (not a mark): the file could not
  // be checked to its end, and the reason goes to standard error.
  RunStop failure;
};

// Where the first mark begins in a line, counted from 1 as a place is.
inline constexpr std::uint32_t FIRST_MARK_COLUMN = FIRST_MARK_OFFSET + 1;

enum class FindingKind : std::uint8_t {
  // Told by the watch as the bytes go by.
  CR_CR_LINE_END,
  LF_ALONE,
  LF_ALONE_ENDS_THE_FILE,
  LINE_ENDS_IN_FIELD,
  TAB_IN_FIELD,
  TAB_BEFORE_FIELD,
  CONTROL_BEFORE_FIELD,
  CONTROL_BEEPS,
  CONTROL_STEPS_BACK,
  CONTROL_SHOWN,
  // Told of a line as its record begins.
  EMPTY_LINE,
  NOT_A_RECORD,
  SPREADSHEET_ROW,
  SPREADSHEET_ROW_TABS,
  LETTERS_LOST,
  // Told of the file as a whole.
  NOT_TEXT,
  NOT_TEXT_WITH_NUL,
  OTHER_SINGLE_BYTE,
  ONE_OF_TWO_SETS,
  TWO_BYTES_A_CHARACTER,
  FOUR_BYTES_A_CHARACTER,
  UTF8_WITH_MARK,
  UTF8_MARK_BEFORE_CP866,
  UTF8_MARK_BEFORE_OTHER_SET,
  UTF8,
  OTHER_CHARSET,
  LINE_NEVER_ENDS,
  LARGER_THAN_A_ROSTER,
  EMPTY,
  TOO_FEW_RECORDS,
  MORE_LINES,
  // Told of a record once it is read.
  CTRL_Z_IN_RECORD,
  MARKS_AFTER_BLANKS,
  FIELD_TOO_LONG,
  FIELD_TOO_SHORT,
  FIELD_LEFT_OUT,
  FIELD_MISREAD,
  MARKS_JOINED,
  MARK_MISSING,
  MARK_OUT_OF_RANGE,
  ENTRY_POINTS_CUT,
  SKIPPED_AFTER_ENTRY_POINTS,
  NOT_A_NUMBER,
  NO_BREAK_SPACE,
  NONE,
};

// The kinds that are warnings: the run reads the roster as its writer
// meant all the same. Every other kind is an error.
constexpr Severity SeverityOf(FindingKind kind) {
  switch (kind) {
    case FindingKind::TAB_BEFORE_FIELD:
    case FindingKind::CONTROL_BEFORE_FIELD:
    case FindingKind::CONTROL_BEEPS:
    case FindingKind::CONTROL_STEPS_BACK:
    case FindingKind::CONTROL_SHOWN:
    case FindingKind::MORE_LINES:
    case FindingKind::MARKS_AFTER_BLANKS:
    case FindingKind::MARK_OUT_OF_RANGE:
    case FindingKind::SKIPPED_AFTER_ENTRY_POINTS:
      return Severity::WARNING;
    default:
      return Severity::ERROR;
  }
}

// The facts of a finding; each kind's words (words_en.h) say which they use.
struct FindingFacts {
  FindingKind kind = FindingKind::NONE;
  FilePlace place;
  std::size_t part = 0;                   // a slot (record_layout.h)
  std::size_t misread = 0;                // the slot the run reads otherwise
  std::size_t record = 0;                 // counted from 0
  std::size_t count = 0;                  // characters, records
  std::size_t capacity = 0;               // of a field
  std::uint32_t column = 0;               // where the marks begin
  int value = 0;                          // a mark as read
  std::uint8_t byte = 0;                  // a control
  std::span<const std::uint8_t> text{};   // roster bytes, quoted
  std::span<const std::uint8_t> other{};  // more of them
  EncodingGuess encoding{};
  const RunStop* stop = nullptr;  // the mark that is no number
};

}  // namespace report
