#include "student_table.h"

#include "check_sites.h"
#include "cp866.h"
#include "write_statement.h"

namespace report {
namespace {

constexpr Cp866Text<78> HEADING[] = {
    "╔══════════════════════╦═══╦══════╦══════╦════╦═════════════╦═══════╦════════╗"_cp866,
    "║                      ║   ║ Что  ║ СПб/ ║Сти-║  дата рожд  ║ оценки║баллы   ║"_cp866,
    "║        ФИО           ║пол║законч║иногор║пен-║             ║за посл║набр при║"_cp866,
    "║                      ║   ║      ║      ║дия ║             ║семестр║поступл ║"_cp866,
    "╠══════════════════════╬═══╬══════╬══════╬════╬═════════════╬═══════╬════════╣"_cp866,
};
constexpr auto CLOSING =
    "╚══════════════════════╩═══╩══════╩══════╩════╩═════════════╩═══════╩════════╝"_cp866;
static_assert(sizeof CLOSING.bytes == 78);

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
  for (const StudentRecord& record : roster.slots) {
    if (RunStop stop = PrintStudentLine(console, record)) return stop;
  }
  return WriteStatement(console, sites::STUDENT_CLOSING, CLOSING, LINE_END);
}

}  // namespace report
