/*
 * Prints the roster as a box whose drawn lines are constants and whose student lines are put
 * together from field bytes and separators as they are written. The column widths tie the two
 * together: the line length and the compile-time checks of the drawn lines come from them, so a
 * changed field capacity stops the build until the box is redrawn. The first write that stops the
 * run ends the table there, and its RunStop goes up to the caller.
 */
#include "student_table.h"

#include <algorithm>
#include <iterator>

#include "check_sites.h"
#include "cp866.h"
#include "write_statement.h"

namespace report {
namespace {

// The box's columns, as a student line fills them when every text field is
// full and every mark one digit, from the padding written around the fields
// below.
constexpr std::size_t COLUMN_WIDTHS[] = {
    FULL_NAME_CAPACITY,             // "║" name
    1 + SEX_CAPACITY + 1,           // "║ " sex " ║"
    SCHOOL_CAPACITY,                // school "║"
    RESIDENCE_CAPACITY,             // residence "║ "
    1 + GRANT_CAPACITY + 2,         // grant "  ║"
    BIRTH_DATE_CAPACITY,            // date "║ "
    1 + MARK_COUNT + 1,             // marks " ║"
    3 + ENTRY_POINTS_CAPACITY + 2,  // "   " points "  ║"
};
// The opening bar, then each column with the bar after it: the eight widths add up to 69, so 1 +
// 69 + 8 gives 78.
constexpr std::size_t LINE_BYTES = [] {
  std::size_t bytes = 1;
  for (const std::size_t width : COLUMN_WIDTHS) bytes += width + 1;
  return bytes;
}();
static_assert(LINE_BYTES == 78);
static_assert(std::size(COLUMN_WIDTHS) == RECORD_PARTS, "a column for each field");

// A drawing line of the box has its bars, and only there, where the columns
// put them.
constexpr bool BarsWhereTheColumnsAre(const Cp866Text<LINE_BYTES>& line) {
  // A junction drawn in a line but absent from this list counts as no bar, and the line fails.
  constexpr std::uint8_t BARS[] = {0xBA, 0xC9, 0xCB, 0xBB, 0xCC,
                                   0xCE, 0xB9, 0xC8, 0xCA, 0xBC};
  std::size_t next_bar = 0;
  std::size_t column = 0;
  for (std::size_t at = 0; at < LINE_BYTES; ++at) {
    bool is_bar = false;
    for (const std::uint8_t bar : BARS) is_bar = is_bar || line.bytes[at] == bar;
    // Fails on a bar missing from a column's edge as well as on one standing elsewhere; the edges
    // fall at 0, 23, 27, 34, 41, 46, 60, 68 and 77.
    if (is_bar != (at == next_bar)) return false;
    // At the last edge no width is left to add: next_bar stays at 77 and the widths are not read
    // past their end.
    if (at == next_bar && column < std::size(COLUMN_WIDTHS)) {
      next_bar += COLUMN_WIDTHS[column++] + 1;
    }
  }
  return column == std::size(COLUMN_WIDTHS);
}

constexpr Cp866Text<LINE_BYTES> HEADING[] = {
    "╔══════════════════════╦═══╦══════╦══════╦════╦═════════════╦═══════╦════════╗"_cp866,
    "║                      ║   ║ Что  ║ СПб/ ║Сти-║  дата рожд  ║ оценки║баллы   ║"_cp866,
    "║        ФИО           ║пол║законч║иногор║пен-║             ║за посл║набр при║"_cp866,
    "║                      ║   ║      ║      ║дия ║             ║семестр║поступл ║"_cp866,
    "╠══════════════════════╬═══╬══════╬══════╬════╬═════════════╬═══════╬════════╣"_cp866,
};
constexpr auto CLOSING =
    "╚══════════════════════╩═══╩══════╩══════╩════╩═════════════╩═══════╩════════╝"_cp866;
static_assert(BarsWhereTheColumnsAre(CLOSING),
              "a bar of the closing line is not where the field widths put it");
static_assert(std::all_of(std::begin(HEADING), std::end(HEADING), BarsWhereTheColumnsAre),
              "a bar of the heading is not where the field widths put it");

constexpr auto BAR = "║"_cp866;
constexpr auto BAR_BLANK = "║ "_cp866;
constexpr auto BLANK_BAR = " ║"_cp866;
constexpr auto TWO_BLANKS_BAR = "  ║"_cp866;
constexpr auto BLANK_BAR_THREE_BLANKS = " ║   "_cp866;

// One student line, in three statements; where it is split does not show.
RunStop PrintStudentLine(Console& console, const StudentRecord& record) {
  const std::int16_t* marks = record.marks;
  if (RunStop stop = WriteStatement(
          console, sites::STUDENT_LINE_START, BAR, record.full_name, BAR_BLANK,
          Byte{record.sex}, BLANK_BAR, record.school, BAR, record.residence, BAR_BLANK)) {
    return stop;
  }
  // The blank before the grant went out with the statement above, and this one ends with the blank
  // before the marks, so their order matters.
  if (RunStop stop = WriteStatement(console, sites::STUDENT_LINE_MIDDLE,
                                    Byte{record.grant}, TWO_BLANKS_BAR, record.birth_date,
                                    BAR_BLANK, Mark{marks[0]}, Mark{marks[1]})) {
    return stop;
  }
  return WriteStatement(console, sites::STUDENT_LINE_END, Mark{marks[2]}, Mark{marks[3]},
                        Mark{marks[4]}, BLANK_BAR_THREE_BLANKS, record.entry_points,
                        TWO_BLANKS_BAR, LINE_END);
}

}  // namespace

RunStop PrintStudentTable(Console& console, const Roster& roster) {
  for (const auto& line : HEADING) {
    if (RunStop stop = WriteStatement(console, sites::STUDENT_HEADING, line, LINE_END)) {
      return stop;
    }
  }
  // Slots are still in input order here, as the run ranks the roster only after this table.
  for (const StudentRecord& record : roster.slots) {
    if (RunStop stop = PrintStudentLine(console, record)) return stop;
  }
  return WriteStatement(console, sites::STUDENT_CLOSING, CLOSING, LINE_END);
}

}  // namespace report
