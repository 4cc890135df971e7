#include "roster_table.h"

#include <string_view>

#include "charsets.h"
#include "platform/cp866_glyphs.h"
#include "table_words.h"

namespace report {
namespace {

constexpr std::uint8_t TAB = 0x09;
constexpr std::uint8_t LF = 0x0A;
constexpr std::uint8_t CR = 0x0D;
constexpr std::uint8_t BLANK = 0x20;
constexpr std::uint8_t QUOTE = '"';
constexpr std::uint8_t SEPARATORS[] = {';', TAB, ','};
// A first line parted into fewer cells is a line of fixed columns.
constexpr std::size_t MIN_TABLE_CELLS = 5;

// A student's row: the six fields, then the five marks in five cells and
// the entry points, or the marks in one cell.
constexpr std::size_t CELLS_MARKS_APART = LINE_FIELDS + MARK_COUNT + 1;
constexpr std::size_t CELLS_MARKS_TOGETHER = LINE_FIELDS + 2;
// Cells of a row kept to be read; a row with more is refused all the same.
constexpr std::size_t MAX_CELLS = 64;
// The most of a value kept, to be laid out or shown.
constexpr std::size_t MAX_VALUE_BYTES = 256;

// The blanks before each field's value, as examples/input.txt has them:
// the date of birth stands two blanks from the scholarship.
constexpr std::size_t LEAD_BLANKS[LINE_FIELDS] = {0, 0, 0, 0, 0, 2};
constexpr std::size_t ENTRY_POINTS_LEAD = 1;
constexpr std::size_t FIELD_OFFSETS[LINE_FIELDS] = {
    FULL_NAME_OFFSET, SEX_OFFSET,   SCHOOL_OFFSET,
    RESIDENCE_OFFSET, GRANT_OFFSET, BIRTH_DATE_OFFSET,
};

constexpr std::size_t LineFieldsLength() {
  std::size_t length = 0;
  for (const std::size_t capacity : LINE_FIELD_CAPACITIES) length += capacity;
  return length;
}
static_assert(LineFieldsLength() == FIRST_MARK_OFFSET, "the fields fill the line");
static_assert(FIRST_MARK_OFFSET + MARK_COUNT * (MAX_MARK_CHARACTERS + 1) +
                      ENTRY_POINTS_CAPACITY + 2 <=
                  TABLE_LINE_BYTES,
              "a student's line fits its room");

// The words a heading of the name's or of the sex's column begins with, in
// small letters; a row that begins with one is the table's headings.
struct Heading {
  std::size_t slot;
  std::string_view word;
};
constexpr std::size_t SEX_SLOT = 1;
constexpr Heading HEADINGS[] = {
    {NAME_SLOT, "фио"},      {NAME_SLOT, "ф.и.о"},   {NAME_SLOT, "фамилия"},
    {NAME_SLOT, "имя"},      {NAME_SLOT, "студент"}, {NAME_SLOT, "ученик"},
    {NAME_SLOT, "учащийся"}, {NAME_SLOT, "name"},    {NAME_SLOT, "full name"},
    {NAME_SLOT, "student"},  {NAME_SLOT, "surname"}, {SEX_SLOT, "пол"},
    {SEX_SLOT, "sex"},       {SEX_SLOT, "gender"},
};

// A code page 866 letter in small: А-П, Р-Я, Ё and A-Z.
constexpr std::uint8_t Small(std::uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<std::uint8_t>(byte + 0x20);
  if (byte >= 0x80 && byte <= 0x8F) return static_cast<std::uint8_t>(byte + 0x20);
  if (byte >= 0x90 && byte <= 0x9F) return static_cast<std::uint8_t>(byte + 0x50);
  if (byte == 0xF0) return 0xF1;
  return byte;
}

constexpr bool IsLetter(std::uint8_t byte) {
  const std::uint8_t small = Small(byte);
  return (small >= 'a' && small <= 'z') || (small >= 0xA0 && small <= 0xAF) ||
         (small >= 0xE0 && small <= 0xEF) || small == 0xF1;
}

bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// A cell of a row: where its text stands in the text read, quotes and all.
struct Cell {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool quoted = false;
  bool line_end = false;  // a quoted line end inside it
  bool unclosed = false;  // its quote runs to the end of the text
};

struct Row {
  std::uint32_t line = 0;  // where it begins
  Cell cells[MAX_CELLS];
  std::size_t count = 0;  // may be more than MAX_CELLS
};

// A value as the spreadsheet shows it: its quotes taken off, "" as one
// quote, the blanks around it left out; `length` counts it whole, the
// bytes keep MAX_VALUE_BYTES of it.
struct Value {
  std::uint8_t bytes[MAX_VALUE_BYTES]{};
  std::size_t length = 0;
  std::span<const std::uint8_t> view() const {
    return {bytes, length < MAX_VALUE_BYTES ? length : MAX_VALUE_BYTES};
  }
};

void ReadValue(std::span<const std::uint8_t> text, const Cell& cell, Value& value) {
  value.length = 0;
  std::size_t kept = 0;  // up to the last byte that is no blank
  bool in_quotes = cell.quoted;
  for (std::size_t at = cell.begin; at < cell.end; ++at) {
    const std::uint8_t byte = text[at];
    if (in_quotes && byte == QUOTE) {
      if (at + 1 == cell.end || text[at + 1] != QUOTE) {
        in_quotes = false;
        continue;
      }
      ++at;  // "" is one quote
    }
    if (byte == BLANK && value.length == 0) continue;
    if (value.length < MAX_VALUE_BYTES) value.bytes[value.length] = byte;
    ++value.length;
    if (byte != BLANK) kept = value.length;
  }
  value.length = kept;
}

struct Scanner {
  std::span<const std::uint8_t> text;
  std::uint8_t separator = 0;
  std::size_t at = 0;
  std::uint32_t line = 1;

  // Passes the line end at `at`, CR LF or either alone.
  void PassLineEnd() {
    if (text[at] == CR && at + 1 < text.size() && text[at + 1] == LF) ++at;
    ++at;
    ++line;
  }

  // Reads one cell; true when another cell of the row follows.
  bool ReadCell(Cell& cell) {
    cell = {};
    bool in_quotes = at < text.size() && text[at] == QUOTE;
    cell.quoted = in_quotes;
    cell.begin = at + (in_quotes ? 1 : 0);
    at = cell.begin;
    while (at < text.size()) {
      const std::uint8_t byte = text[at];
      if (byte == QUOTE && cell.quoted) {
        in_quotes = !in_quotes;
      } else if (in_quotes && (byte == CR || byte == LF)) {
        cell.line_end = true;
        if (byte == LF || at + 1 == text.size() || text[at + 1] != LF) ++line;
      } else if (!in_quotes && (byte == separator || byte == CR || byte == LF)) {
        cell.end = at;
        if (byte == separator) {
          ++at;
          return true;
        }
        PassLineEnd();
        return false;
      }
      ++at;
    }
    cell.end = at;
    cell.unclosed = in_quotes;
    return false;
  }

  void ReadRow(Row& row) {
    row.line = line;
    row.count = 0;
    Cell cell;
    bool more = true;
    while (more) {
      more = ReadCell(cell);
      if (row.count < MAX_CELLS) row.cells[row.count] = cell;
      ++row.count;
    }
  }
};

bool IsEmpty(std::span<const std::uint8_t> text, const Cell& cell) {
  Value value;
  ReadValue(text, cell, value);
  return value.length == 0;
}

// The cells of the row that count: the empty ones after the last left out,
// as long as the row keeps one of a student's forms.
std::size_t CountedCells(std::span<const std::uint8_t> text, const Row& row) {
  std::size_t count = row.count;
  if (count > MAX_CELLS) return count;
  std::size_t filled = count;
  while (filled > 0 && IsEmpty(text, row.cells[filled - 1])) --filled;
  if (filled == 0) return 0;
  for (const std::size_t form : {CELLS_MARKS_APART, CELLS_MARKS_TOGETHER}) {
    while (count > form && IsEmpty(text, row.cells[count - 1])) --count;
    if (count == form) return count;
  }
  while (count > 0 && IsEmpty(text, row.cells[count - 1])) --count;
  return count;
}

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

// Whether `value` begins with the word, in small letters or capitals, and
// the word ends there.
bool BeginsWithWord(std::span<const std::uint8_t> value, std::string_view word) {
  std::size_t at = 0;
  const auto* chars = reinterpret_cast<const std::uint8_t*>(word.data());
  for (std::size_t i = 0; i < word.size();) {
    const Utf8Step step = DecodeUtf8({chars + i, word.size() - i});
    if (at == value.size() || Small(value[at]) != Cp866ByteOf(step.character))
      return false;
    ++at;
    i += step.size;
  }
  return at == value.size() || !IsLetter(value[at]);
}

bool IsHeadings(std::span<const std::uint8_t> text, const Row& row) {
  for (const Heading& heading : HEADINGS) {
    if (heading.slot >= row.count) continue;
    Value value;
    ReadValue(text, row.cells[heading.slot], value);
    if (BeginsWithWord(value.view(), heading.word)) return true;
  }
  return false;
}

// A whole number as the run reads a mark: a sign, if any, and digits.
bool IsNumber(std::span<const std::uint8_t> value) {
  std::size_t at = 0;
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) at = 1;
  if (at == value.size()) return false;
  for (; at < value.size(); ++at) {
    if (!IsDigit(value[at])) return false;
  }
  return true;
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
      if (!IsNumber(value.view())) {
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
    maker.PadTo(FIELD_OFFSETS[field]);
    maker.Field(field, LEAD_BLANKS[field], LINE_FIELD_CAPACITIES[field], field);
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

bool IsLineEnd(std::uint8_t byte) { return byte == CR || byte == LF; }

// How many of each separator a line holds.
struct SeparatorCounts {
  std::size_t counts[std::size(SEPARATORS)]{};

  void Count(std::uint8_t byte) {
    for (std::size_t i = 0; i < std::size(SEPARATORS); ++i) {
      if (byte == SEPARATORS[i]) ++counts[i];
    }
  }
  // The one that parts the line into the most cells, when they are enough
  // for a table; 0 for none.
  std::uint8_t Separator() const {
    std::size_t most = 0;
    for (std::size_t i = 1; i < std::size(SEPARATORS); ++i) {
      if (counts[i] > counts[most]) most = i;
    }
    return counts[most] + 1 >= MIN_TABLE_CELLS ? SEPARATORS[most] : 0;
  }
};

}  // namespace

std::uint8_t TableSeparator(std::span<const std::uint8_t> text) {
  std::size_t at = 0;
  while (at < text.size() && IsLineEnd(text[at])) ++at;
  // The separators outside quotes, up to the end of the row; and all of
  // them up to the end of the line, for a row whose quote is never closed.
  SeparatorCounts row;
  SeparatorCounts line;
  bool in_quotes = false;
  bool line_ended = false;
  for (; at < text.size(); ++at) {
    const std::uint8_t byte = text[at];
    line_ended = line_ended || IsLineEnd(byte);
    if (byte == QUOTE) in_quotes = !in_quotes;
    if (!in_quotes && IsLineEnd(byte)) break;
    if (!in_quotes) row.Count(byte);
    if (!line_ended) line.Count(byte);
  }
  return (in_quotes ? line : row).Separator();
}

bool LayOutTable(std::span<const std::uint8_t> text, std::uint8_t separator,
                 RosterTable& table, RosterFindings& refusals) {
  table.length = 0;
  table.line_count = 0;
  TableReader reader{{text, separator}, table, refusals};
  // One conversion a process: a row of 64 cells need not be on the stack.
  constinit static Row row;
  while (reader.scanner.at < text.size() && !reader.full) {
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
    if (line == 0 || line > table.line_count) {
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
