#include "roster_table.h"

#include <string_view>

#include "table_cells.h"
#include "table_words.h"

namespace report {

using table_bytes::TAB;

namespace {

constexpr std::size_t ENTRY_POINTS_LEAD = TraitsOf(RecordPart::ENTRY_POINTS).lead;

static_assert(FIRST_MARK_OFFSET + MARK_COUNT * (MAX_MARK_CHARACTERS + 1) +
                      ENTRY_POINTS_CAPACITY + 2 <=
                  TABLE_LINE_BYTES,
              "a student's line fits its room");

// The part of the record a column holds, for a row of `cells` cells; none
// past the roster's columns.
std::size_t PartOfColumn(std::size_t column, std::size_t cells) {
  if (column < LINE_FIELDS) return column;
  if (cells == CELLS_MARKS_TOGETHER) {
    if (column == LINE_FIELDS) return ALL_MARKS_PART;
    return column == LINE_FIELDS + 1 ? ENTRY_POINTS_SLOT : NO_PART;
  }
  if (column < ENTRY_POINTS_SLOT) return FIRST_MARK_SLOT + column - LINE_FIELDS;
  return column == ENTRY_POINTS_SLOT ? ENTRY_POINTS_SLOT : NO_PART;
}

// The laying out of one row into the next line of the roster.
struct LineMaker {
  std::span<const std::uint8_t> text;
  const Row& row;
  std::size_t cells;  // that count
  RosterTable& table;
  TableLine& line;
  RosterFindings& refusals;
  std::size_t start;  // of the line in table.bytes
  bool fits = true;

  void Put(std::uint8_t byte) {
    if (table.length < sizeof table.bytes) table.bytes[table.length++] = byte;
  }
  void PadTo(std::size_t offset) {
    while (table.length < start + offset) Put(BLANK);
  }
  void Put(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) Put(byte);
  }

  void Refuse(TableRefusal kind, std::size_t column, const Value& value,
              std::size_t count = 0, std::size_t capacity = 0) {
    fits = false;
    TellTable(refusals, {.kind = kind,
                         .row = row.line,
                         .column = column,
                         .part = PartOfColumn(column, cells),
                         .value = value.view(),
                         .count = count,
                         .capacity = capacity});
  }

  // Starts part `slot`, from `column` of the table, where the line stands.
  void Begin(std::size_t slot, std::size_t column) {
    line.part_start[slot] = static_cast<std::uint8_t>(table.length - start);
    line.part_column[slot] = static_cast<std::uint8_t>(column);
  }

  // A text field of the line, padded to its capacity.
  void Field(std::size_t field, std::size_t lead, std::size_t capacity,
             std::size_t column) {
    Value value;
    ReadValue(text, row.cells[column], value);
    if (value.length + lead > capacity) {
      Refuse(TableRefusal::VALUE_TOO_LONG, column, value, value.length, capacity - lead);
      return;
    }
    Begin(field, column);
    const std::size_t end = table.length + capacity;
    for (std::size_t i = 0; i < lead; ++i) Put(BLANK);
    Put(value.view());
    while (table.length < end) Put(BLANK);
  }

  void Mark(std::size_t mark, std::span<const std::uint8_t> bytes, std::size_t column) {
    Begin(FIRST_MARK_SLOT + mark, column);
    if (mark > 0) Put(BLANK);
    Put(bytes);
  }

  void MarksApart() {
    for (std::size_t mark = 0; mark < MARK_COUNT; ++mark) {
      const std::size_t column = LINE_FIELDS + mark;
      Value value;
      ReadValue(text, row.cells[column], value);
      if (value.length == 0) {
        Refuse(TableRefusal::MARK_EMPTY, column, value);
      } else if (!IsNumber(value.view())) {
        Refuse(TableRefusal::NOT_A_NUMBER, column, value);
      } else if (value.length > MAX_MARK_CHARACTERS) {
        Refuse(TableRefusal::VALUE_TOO_LONG, column, value, value.length,
               MAX_MARK_CHARACTERS);
      } else {
        Mark(mark, value.view(), column);
      }
    }
  }

  void MarksTogether();
  void EntryPoints(std::size_t column);
};

// The five marks of one cell, parted by blanks.
void LineMaker::MarksTogether() {
  const std::size_t column = LINE_FIELDS;
  Value value;
  ReadValue(text, row.cells[column], value);
  const std::span<const std::uint8_t> all = value.view();
  std::size_t marks = 0;
  bool each_a_number = true;
  for (std::size_t at = 0; at < all.size();) {
    if (all[at] == BLANK || all[at] == TAB) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < all.size() && all[end] != BLANK && all[end] != TAB) ++end;
    const std::span<const std::uint8_t> mark = all.subspan(at, end - at);
    if (each_a_number && (!IsNumber(mark) || mark.size() > MAX_MARK_CHARACTERS)) {
      each_a_number = false;
      Refuse(TableRefusal::MARK_IN_ONE_CELL_NOT_A_NUMBER, column, value, marks + 1);
    }
    if (each_a_number && marks < MARK_COUNT) Mark(marks, mark, column);
    ++marks;
    at = end;
  }
  if (each_a_number && marks != MARK_COUNT)
    Refuse(TableRefusal::MARKS_IN_ONE_CELL, column, value, marks);
}

// The entry points, after one blank; the line ends after them.
void LineMaker::EntryPoints(std::size_t column) {
  Value value;
  ReadValue(text, row.cells[column], value);
  if (value.length + ENTRY_POINTS_LEAD > ENTRY_POINTS_CAPACITY) {
    Refuse(TableRefusal::VALUE_TOO_LONG, column, value, value.length,
           ENTRY_POINTS_CAPACITY - ENTRY_POINTS_LEAD);
    return;
  }
  Begin(ENTRY_POINTS_SLOT, column);
  Put(BLANK);
  Put(value.view());
}

// The line of a student's row; false, with the refusals told, when a
// value does not fit.
bool LayOutStudent(LineMaker& maker) {
  for (std::size_t field = 0; field < LINE_FIELDS; ++field) {
    maker.PadTo(OffsetOf(field));
    maker.Field(field, RECORD_FIELDS[field].lead, RECORD_FIELDS[field].capacity, field);
  }
  maker.PadTo(FIRST_MARK_OFFSET);
  if (maker.cells == CELLS_MARKS_APART) {
    maker.MarksApart();
  } else {
    maker.MarksTogether();
  }
  maker.EntryPoints(maker.cells - 1);
  maker.Put(CR);
  maker.Put(LF);
  return maker.fits;
}

// The reading of the rows, one at a time.
struct TableReader {
  Scanner scanner;
  RosterTable& table;
  RosterFindings& refusals;
  bool first_row = true;
  bool fits = true;
  bool full = false;  // a fifth student was refused: the rest is not read

  void Refuse(TableRefusal kind, const Row& row, std::size_t count = 0) {
    fits = false;
    TellTable(refusals, {.kind = kind, .row = row.line, .count = count});
  }

  // A value of the row that no field can take whatever its length: its
  // quote never closed, or a line end inside it. True when one is told.
  bool RefuseBroken(const Row& row, std::size_t cells) {
    bool told = false;
    for (std::size_t column = 0; column < row.count && column < MAX_CELLS; ++column) {
      const Cell& cell = row.cells[column];
      if (!cell.unclosed && !cell.line_end) continue;
      Value value;
      ReadValue(scanner.text, cell, value);
      told = true;
      TellTable(refusals, {.kind = cell.unclosed ? TableRefusal::QUOTE_NEVER_CLOSED
                                                 : TableRefusal::LINE_END_IN_VALUE,
                           .row = row.line,
                           .column = column,
                           .part = PartOfColumn(column, cells),
                           .value = value.view()});
    }
    fits = fits && !told;
    return told;
  }

  void Take(const Row& row) {
    const std::span<const std::uint8_t> text = scanner.text;
    const std::size_t cells = CountedCells(text, row);
    if (cells == 0 && row.count <= MAX_CELLS) return;  // an empty row
    const bool first = first_row;
    first_row = false;
    if (first && IsHeadings(text, row)) return;
    if (RefuseBroken(row, cells)) return;
    if (cells != CELLS_MARKS_APART && cells != CELLS_MARKS_TOGETHER) {
      Refuse(TableRefusal::CELL_COUNT, row, cells);
      return;
    }
    if (table.line_count == ROSTER_SIZE) {
      Refuse(TableRefusal::FIFTH_STUDENT, row);
      full = true;
      return;
    }
    TableLine& line = table.lines[table.line_count];
    line = {};
    line.row = row.line;
    LineMaker maker{text, row, cells, table, line, refusals, table.length};
    if (LayOutStudent(maker)) {
      ++table.line_count;
    } else {
      fits = false;
      table.length = maker.start;
    }
  }
};

}  // namespace

std::size_t ValueRoom(std::size_t slot) {
  if (slot < LINE_FIELDS) return RECORD_FIELDS[slot].capacity - RECORD_FIELDS[slot].lead;
  if (slot < ENTRY_POINTS_SLOT) return MAX_MARK_CHARACTERS;
  return ENTRY_POINTS_CAPACITY - ENTRY_POINTS_LEAD;
}

bool LayOutTable(std::span<const std::uint8_t> text, std::uint8_t separator,
                 RosterTable& table, RosterFindings& refusals) {
  table.length = 0;
  table.line_count = 0;
  TableReader reader{{text, separator}, table, refusals};
  // One conversion a process: a row of 64 cells need not be on the stack.
  constinit static Row row;
  while (!reader.scanner.AtEnd() && !reader.full) {
    reader.scanner.ReadRow(row);
    reader.Take(row);
  }
  table.text_lines = reader.scanner.line - 1;
  if (reader.fits && table.line_count == 0) {
    TellTable(refusals, {.kind = TableRefusal::NO_STUDENT, .row = 1});
    return false;
  }
  return reader.fits;
}

void PlaceInTable(RosterFindings& findings, const RosterTable& table) {
  for (std::size_t i = 0; i < findings.count; ++i) {
    Finding& finding = findings.items[i];
    const std::uint32_t line = finding.place.line;
    if (line > table.line_count) {
      // Past the students' lines: the lines that would follow the table.
      finding.place = {
          table.text_lines + (line - static_cast<std::uint32_t>(table.line_count)), 0};
      continue;
    }
    const TableLine& made = table.lines[line - 1];
    std::size_t part = 0;
    while (part + 1 < PART_SLOTS && made.part_start[part + 1] < finding.place.column)
      ++part;
    LineText words;
    AppendTableColumn(words, made.part_column[part], part);
    words.Append(": ");
    words.Append(finding.text.view());
    finding.text = words;
    finding.place = {made.row, 0};
  }
}

}  // namespace report
