#include "check_words.h"

#include <string_view>

#include "failure_line.h"
#include "platform/cp866_glyphs.h"
#include "platform/process.h"

namespace report {
namespace {

struct KindWords {
  FindingKind kind;
  Severity severity;
  // The text; a name in braces stands for a fact:
  //   {part}      the field or mark of `part` ("the school", "mark 3"),
  //               {misread} that of `misread`
  //   {difference} how far {count} is from {capacity}
  //   {record}    the record's number
  //   {count}, {capacity}, {column}, {value}: those numbers; {s} and
  //   {capacity_s} an "s" unless the number is 1
  //   {first}     the column the marks begin at
  //   {byte}      the control byte as it is shown, {glyph} what the screen
  //               shows for it
  //   {text}, {other}: roster bytes in quotes
  //   {charset}, {file_kind}: of the encoding; {rival}, the other set the
  //               letters may be in, {from} and {rival_from} the names
  //               --from takes for the two
  //   {advice}    how to convert a file on this platform
  //   {not_a_number}: which mark of which record, and what it reads
  std::string_view text;
};

constexpr std::string_view CONVERT_DOES = "(student-report --convert does)";

// clang-format off
constexpr KindWords WORDS[] = {
    {FindingKind::CR_CR_LINE_END, Severity::ERROR,
     "the line ends in two CRs (CR CR LF): the run takes the first for the line end and "
     "the second for the start of the next record, whose fields all move; end every "
     "line with one CR LF {convert_does}"},
    {FindingKind::LF_ALONE, Severity::ERROR,
     "the line ends in LF alone, not CR LF: the run sees no line end here and reads on "
     "into the next line; save the file with CR LF line ends {convert_does}"},
    {FindingKind::LF_ALONE_ENDS_THE_FILE, Severity::ERROR,
     "the line ends in LF alone, not CR LF: the run sees no line end here and skips the "
     "rest of the file as the end of this line, so the records after it come out empty; "
     "save the file with CR LF line ends {convert_does}"},
    {FindingKind::LINE_ENDS_IN_FIELD, Severity::ERROR,
     "the line ends inside {part}, which has {count} of its {capacity} characters: the "
     "run takes the line end into the next field and reads the rest of this record from "
     "the next line; pad {part} with blanks"},
    {FindingKind::TAB_IN_FIELD, Severity::ERROR,
     "a Tab in {part}: the run reads it as one character, not the blanks an editor "
     "shows, and every field after it moves; use blanks"},
    {FindingKind::TAB_BEFORE_FIELD, Severity::WARNING,
     "a Tab before {part}: the run reads it as a blank here; use blanks"},
    {FindingKind::CONTROL_BEFORE_FIELD, Severity::WARNING,
     "the control character {byte} before {part}: the run skips it as a blank; remove "
     "it"},
    {FindingKind::CONTROL_BEEPS, Severity::WARNING,
     "the control character {byte} in {part}: the run sends it to the screen, which "
     "beeps; remove it"},
    {FindingKind::CONTROL_STEPS_BACK, Severity::WARNING,
     "the control character {byte} in {part}: the run sends it to the screen, where the "
     "cursor steps back; remove it"},
    {FindingKind::CONTROL_SHOWN, Severity::WARNING,
     "the control character {byte} in {part}: the run shows it as \"{glyph}\"; remove "
     "it"},
    {FindingKind::EMPTY_LINE, Severity::ERROR,
     "an empty line where record {record} should begin: the run reads it as the start "
     "of that record, and every field after it moves; remove the empty line"},
    {FindingKind::NOT_A_RECORD, Severity::ERROR,
     "this line is not a student's record, but the run reads it as record {record}, "
     "and the students after it move; remove the line (lines that begin with # are "
     "notes only to student-report --convert)"},
    {FindingKind::SPREADSHEET_ROW, Severity::ERROR,
     "the values are parted by {text}, as a spreadsheet saves its rows, but the run "
     "reads each field by its columns; {advice} (it lays each value out in its field)"},
    {FindingKind::SPREADSHEET_ROW_TABS, Severity::ERROR,
     "the values are parted by Tabs, as a spreadsheet saves its rows, but the run reads "
     "each field by its columns; {advice} (it lays each value out in its field)"},
    {FindingKind::LETTERS_LOST, Severity::ERROR,
     "{part} reads {text}: its letters were lost as \"?\" when the file was saved in a "
     "character set without them; type them again and save the file in UTF-8"},
    {FindingKind::NOT_TEXT, Severity::ERROR,
     "this is not a text file but {file_kind}: the run would read its bytes as a "
     "roster; save the roster as plain text"},
    {FindingKind::NOT_TEXT_WITH_NUL, Severity::ERROR,
     "this is not a text file (it holds NUL bytes): the run would read its bytes as a "
     "roster; save the roster as plain text"},
    {FindingKind::OTHER_SINGLE_BYTE, Severity::ERROR,
     "the file is in a single-byte character set other than code page 866 (its letters "
     "fall where code page 866 has box drawing): the run shows other characters for "
     "them; save it in UTF-8, then {advice}"},
    {FindingKind::ONE_OF_TWO_SETS, Severity::ERROR,
     "the file is in {charset} or in {rival}: the two read its letters about as well, "
     "and differently, so only you can tell which; name it to student-report --convert "
     "with --from {from} or --from {rival_from}"},
    {FindingKind::TWO_BYTES_A_CHARACTER, Severity::ERROR,
     "the file is in {charset}, not code page 866: every character takes two bytes, so "
     "the run reads none of the fields right; {advice}"},
    {FindingKind::FOUR_BYTES_A_CHARACTER, Severity::ERROR,
     "the file is in {charset}, not code page 866: every character takes four bytes, so "
     "the run reads none of the fields right; {advice}"},
    {FindingKind::UTF8_WITH_MARK, Severity::ERROR,
     "the file is in UTF-8 and begins with a byte order mark, which the run reads as the "
     "name's first three characters \"я╗┐\"; {advice}"},
    {FindingKind::UTF8_MARK_BEFORE_CP866, Severity::ERROR,
     "the file begins with UTF-8's byte order mark, but the rest is in code page 866, "
     "not UTF-8 (an editor put the mark before it): the run reads the mark as the "
     "name's first three characters \"я╗┐\"; remove the mark {convert_does}"},
    {FindingKind::UTF8_MARK_BEFORE_OTHER_SET, Severity::ERROR,
     "the file begins with UTF-8's byte order mark, but the rest is in {charset}, not "
     "UTF-8 (an editor put the mark before it): the run reads the mark as the name's "
     "first three characters \"я╗┐\" and shows other characters for the letters; "
     "{advice}"},
    {FindingKind::UTF8, Severity::ERROR,
     "the file is in UTF-8, not code page 866: the run shows each Russian letter as two "
     "other characters, and the fields after it move; {advice}"},
    {FindingKind::OTHER_CHARSET, Severity::ERROR,
     "the file is in {charset}, not code page 866: the run shows other characters for "
     "its letters; {advice}"},
    {FindingKind::LINE_NEVER_ENDS, Severity::ERROR,
     "the first line runs on past any roster's line with no line end: it is not a "
     "roster; is it the right file?"},
    {FindingKind::LARGER_THAN_A_ROSTER, Severity::ERROR,
     "the file is larger than any roster (64 KiB): it is not a roster; is it the right "
     "file?"},
    {FindingKind::EMPTY, Severity::ERROR,
     "the file is empty: the run shows four empty records"},
    {FindingKind::TOO_FEW_RECORDS, Severity::ERROR,
     "the file ends after {count} record{s}, not four: the run shows the rest as empty "
     "records, with marks 0; add one line for each student"},
    {FindingKind::MORE_LINES, Severity::WARNING,
     "more than four lines: the run reads four students and leaves this line and what "
     "follows unread; one roster holds four students"},
    {FindingKind::CTRL_Z_IN_RECORD, Severity::ERROR,
     "a Ctrl-Z (the end-of-file mark) inside record {record}: the run ends the field "
     "before it there and takes it for the next one-byte field, so the fields after it "
     "move; remove it"},
    {FindingKind::MARKS_AFTER_BLANKS, Severity::WARNING,
     "the marks begin at column {column}, not {first}: blanks stand before them; the run "
     "reads them all the same"},
    {FindingKind::FIELD_TOO_LONG, Severity::ERROR,
     "{part} is {count} characters, {difference} more than its {capacity}: the run "
     "reads {misread} as {text}, not {other}, and the fields after it move; make "
     "{part} exactly {capacity} character{capacity_s}"},
    {FindingKind::FIELD_TOO_SHORT, Severity::ERROR,
     "{part} is {count} character{s}, {difference} fewer than its {capacity}: the run "
     "reads {misread} as {text}, not {other}, and the fields after it move; pad {part} "
     "with blanks to {capacity} characters"},
    {FindingKind::FIELD_LEFT_OUT, Severity::ERROR,
     "{part} seems to be left out: the run reads {misread} as {text}, not {other}, and "
     "the fields after it move; write {part}, in one character"},
    {FindingKind::FIELD_MISREAD, Severity::ERROR,
     "the run reads {misread} as {text}, which is not what goes there: a field before "
     "it has too many or too few characters, and the fields after it move; count the "
     "characters of each field against the template's ruler"},
    {FindingKind::MARKS_JOINED, Severity::ERROR,
     "{text} is read as one mark, and the marks after it from the entry points and the "
     "next line: put a blank between the marks"},
    {FindingKind::MARK_MISSING, Severity::ERROR,
     "{part} of record {record} is missing: the file ends before it, and the run reads "
     "it as 0"},
    {FindingKind::MARK_OUT_OF_RANGE, Severity::WARNING,
     "{part} is {value}, outside 1 to 5; the run counts it as written"},
    {FindingKind::ENTRY_POINTS_CUT, Severity::ERROR,
     "the entry points are cut: the run reads {text} and skips {other}; write them after "
     "one blank, in two digits at most"},
    {FindingKind::SKIPPED_AFTER_ENTRY_POINTS, Severity::WARNING,
     "the run skips {other} after the entry points unread"},
    {FindingKind::NOT_A_NUMBER, Severity::ERROR,
     "{not_a_number}; the run stops here with \"Runtime error 106\" and shows no table"},
    {FindingKind::NO_BREAK_SPACE, Severity::ERROR,
     "a no-break space (\\xFF), which looks like a blank but is none: the run reads the "
     "marks on both sides of it as one; type a plain blank"},
};
// clang-format on

consteval bool InTheOrderOfTheKinds() {
  for (std::size_t i = 0; i < std::size(WORDS); ++i) {
    if (static_cast<std::size_t>(WORDS[i].kind) != i) return false;
  }
  return std::size(WORDS) == static_cast<std::size_t>(FindingKind::NONE);
}
static_assert(InTheOrderOfTheKinds(), "each kind of finding has its words, in order");

// The fields before the marks, as a person names them.
constexpr std::string_view FIELD_NAMES[LINE_FIELDS] = {
    "name", "sex", "school", "residence", "scholarship", "date of birth",
};

void AppendPart(LineText& text, std::size_t slot) {
  if (slot < FIRST_MARK_SLOT || slot >= ENTRY_POINTS_SLOT) text.Append("the ");
  AppendPartName(text, slot);
}

void AppendGlyph(LineText& text, std::uint8_t byte) {
  std::uint8_t glyph[MAX_GLYPH_UTF8_BYTES];
  const std::size_t size = GlyphUtf8(byte, glyph);
  text.Append(std::span<const char>(reinterpret_cast<const char*>(glyph), size));
}

void AppendPlural(LineText& text, std::size_t number) {
  if (number != 1) text.Append("s");
}

enum class Fact : std::uint8_t {
  PART,
  MISREAD,
  DIFFERENCE,
  RECORD,
  COUNT,
  S,
  CAPACITY,
  CAPACITY_S,
  COLUMN,
  FIRST,
  VALUE,
  BYTE,
  GLYPH,
  TEXT,
  OTHER,
  CHARSET,
  RIVAL,
  FROM,
  RIVAL_FROM,
  FILE_KIND,
  ADVICE,
  CONVERT_DOES,
  NOT_A_NUMBER,
  NONE,
};
// The names in braces, in the order of Fact.
constexpr std::string_view FACT_NAMES[] = {
    "part",       "misread",    "difference", "record",       "count",        "s",
    "capacity",   "capacity_s", "column",     "first",        "value",        "byte",
    "glyph",      "text",       "other",      "charset",      "rival",        "from",
    "rival_from", "file_kind",  "advice",     "convert_does", "not_a_number",
};
static_assert(std::size(FACT_NAMES) == static_cast<std::size_t>(Fact::NONE));

Fact FactNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(FACT_NAMES); ++i) {
    if (FACT_NAMES[i] == name) return static_cast<Fact>(i);
  }
  return Fact::NONE;
}

// The facts of the encoding: the set's words, or the other's, or the names
// --from takes for them; the kind of file that is no text. Nothing for
// another fact.
void AppendEncodingFact(LineText& text, Fact fact, const EncodingGuess& guess) {
  switch (fact) {
    case Fact::CHARSET:
      text.Append(guess.encoding == RosterEncoding::ONE_OF_TWO
                      ? CharsetWords(guess.charset)
                      : EncodingWords(guess));
      break;
    case Fact::RIVAL:
      text.Append(CharsetWords(guess.rival));
      break;
    case Fact::FROM:
      text.Append(CharsetName(guess.charset));
      break;
    case Fact::RIVAL_FROM:
      text.Append(CharsetName(guess.rival));
      break;
    case Fact::FILE_KIND:
      text.Append(guess.file_kind);
      break;
    default:
      break;
  }
}

// The facts that are numbers.
std::size_t NumberFact(Fact fact, const FindingFacts& facts) {
  switch (fact) {
    case Fact::DIFFERENCE:
      return facts.count > facts.capacity ? facts.count - facts.capacity
                                          : facts.capacity - facts.count;
    case Fact::RECORD:
      return facts.record + 1;
    case Fact::COUNT:
      return facts.count;
    case Fact::CAPACITY:
      return facts.capacity;
    case Fact::COLUMN:
      return facts.column;
    case Fact::FIRST:
      return FIRST_MARK_COLUMN;
    default:
      return 0;
  }
}

// The fact a name in braces stands for.
void AppendFact(LineText& text, Fact fact, const FindingFacts& facts,
                std::string_view file) {
  const std::uint8_t byte[] = {facts.byte};
  switch (fact) {
    case Fact::PART:
      AppendPart(text, facts.part);
      break;
    case Fact::MISREAD:
      AppendPart(text, facts.misread);
      break;
    case Fact::S:
      AppendPlural(text, facts.count);
      break;
    case Fact::CAPACITY_S:
      AppendPlural(text, facts.capacity);
      break;
    case Fact::VALUE:
      text.AppendSigned(facts.value);
      break;
    case Fact::BYTE:
      text.AppendFound(byte);
      break;
    case Fact::GLYPH:
      AppendGlyph(text, facts.byte);
      break;
    case Fact::TEXT:
      text.AppendQuoted(facts.text);
      break;
    case Fact::OTHER:
      text.AppendQuoted(facts.other);
      break;
    case Fact::ADVICE:
      AppendConvertAdvice(text, file);
      break;
    case Fact::CONVERT_DOES:
      text.Append(CONVERT_DOES);
      break;
    case Fact::NOT_A_NUMBER:
      if (facts.stop != nullptr) AppendBadMark(text, *facts.stop);
      break;
    case Fact::DIFFERENCE:
    case Fact::RECORD:
    case Fact::COUNT:
    case Fact::CAPACITY:
    case Fact::COLUMN:
    case Fact::FIRST:
      text.AppendNumber(static_cast<unsigned>(NumberFact(fact, facts)));
      break;
    default:  // the encoding's, or none
      AppendEncodingFact(text, fact, facts.encoding);
      break;
  }
}

void AppendWords(LineText& text, FindingKind kind, const FindingFacts& facts,
                 std::string_view file) {
  // Taken apart by hand: substr would bring the C++ library's exceptions.
  std::string_view words = WORDS[static_cast<std::size_t>(kind)].text;
  while (!words.empty()) {
    const std::size_t open = words.find('{');
    if (open == std::string_view::npos) {
      text.Append(words);
      return;
    }
    const std::size_t close = words.find('}', open);
    text.Append(std::string_view(words.data(), open));
    AppendFact(text,
               FactNamed(std::string_view(words.data() + open + 1, close - open - 1)),
               facts, file);
    words.remove_prefix(close + 1);
  }
}

}  // namespace

void AppendPartName(LineText& text, std::size_t slot) {
  if (slot < FIRST_MARK_SLOT) {
    text.Append(FIELD_NAMES[slot]);
  } else if (slot < ENTRY_POINTS_SLOT) {
    text.Append("mark ");
    text.AppendNumber(static_cast<unsigned>(slot - FIRST_MARK_SLOT + 1));
  } else {
    text.Append("entry points");
  }
}

void Tell(RosterFindings& findings, const FindingFacts& facts) {
  if (findings.count == MAX_FINDINGS) {
    ++findings.left_out;
    return;
  }
  Finding& finding = findings.items[findings.count++];
  finding.place = facts.place;
  finding.severity = WORDS[static_cast<std::size_t>(facts.kind)].severity;
  finding.text.length = 0;
  AppendWords(finding.text, facts.kind, facts, findings.file);
}

}  // namespace report
