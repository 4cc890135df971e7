/*
 * Writes the averages block and the ranking table as a chain of statements, each with its own
 * check site; the first one that yields a stop ends the printing, and that stop goes back to the
 * caller. Neither function sorts: both walk the slots as they stand, so the roster has to be
 * ranked between the two calls. The table's heading is written by the first function, and the rows
 * and closing line that complete it by the second.
 */
#include "ranking_table.h"

#include "check_sites.h"
#include "cp866.h"
#include "write_statement.h"

namespace report {
namespace {

constexpr auto SENTENCE =
    "ФИО студентов, упорядоченных по среднему баллу за последнюю сессию."_cp866;
constexpr auto AVERAGES_PREFIX = "Средний балл студентов - "_cp866;
constexpr auto AVERAGES_SUFFIX = "соответственно)"_cp866;
constexpr auto COMMA = ","_cp866;

// One byte a character in code page 866, with no terminator: 1 + 22 + 1 + 10 + 1 = 35, where 22 is
// the full name's capacity.
constexpr Cp866Text<35> HEADING[] = {
    "╔══════════════════════╦══════════╗"_cp866,
    "║          ФИО         ║ ср. балл ║"_cp866,
    "╠══════════════════════╬══════════╣"_cp866,
};
constexpr auto CLOSING = "╚══════════════════════╩══════════╝"_cp866;
static_assert(sizeof CLOSING.bytes == 35);

constexpr auto BAR = "║"_cp866;
constexpr auto BAR_THREE_BLANKS = "║   "_cp866;
constexpr auto THREE_BLANKS_BAR = "   ║"_cp866;

}  // namespace

RunStop PrintAverages(Console& console, const Roster& roster) {
  RunStop stop;
  if ((stop = WriteStatement(console, sites::EMPTY_LINE_BEFORE, LINE_END))) return stop;
  if ((stop = WriteStatement(console, sites::SENTENCE, SENTENCE, LINE_END))) return stop;
  if ((stop = WriteStatement(console, sites::AVERAGES_PREFIX, AVERAGES_PREFIX))) {
    return stop;
  }
  // A comma after every average, the last one included.
  for (const StudentRecord& record : roster.slots) {
    // The average goes out as a sum and a count, not as record.average, which the ranking
    // compares: marks 5, 4, 4, 5, 3 are passed as 21 over 5.
    if ((stop = WriteStatement(console, sites::AVERAGE_ITEM,
                               Average{SumOfMarks(record), MARK_COUNT}, COMMA))) {
      return stop;
    }
  }
  if ((stop =
           WriteStatement(console, sites::AVERAGES_SUFFIX, AVERAGES_SUFFIX, LINE_END))) {
    return stop;
  }
  if ((stop = WriteStatement(console, sites::EMPTY_LINE_AFTER, LINE_END))) return stop;
  for (const auto& line : HEADING) {
    if ((stop = WriteStatement(console, sites::RANKING_HEADING, line, LINE_END))) {
      return stop;
    }
  }
  // Still empty here, since a set stop has already returned above.
  return stop;
}

RunStop PrintRankingTable(Console& console, const Roster& roster) {
  for (const StudentRecord& record : roster.slots) {
    // The name fills its 22 columns by its capacity; the blanks take 3 + 3 of the second column's
    // 10, so an average must be 4 characters wide to meet the frame.
    if (RunStop stop = WriteStatement(
            console, sites::RANKED_LINE, BAR, record.full_name, BAR_THREE_BLANKS,
            Average{SumOfMarks(record), MARK_COUNT}, THREE_BLANKS_BAR, LINE_END)) {
      return stop;
    }
  }
  return WriteStatement(console, sites::RANKING_CLOSING, CLOSING, LINE_END);
}

}  // namespace report
