#include "field_widths.h"

#include <algorithm>
#include <iterator>

#include "cp866.h"
#include "roster_file.h"
#include "text_source.h"

namespace report {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The fields of the line by their place in it, as the table of the fields
// has them.
bool Is(std::size_t f, RecordPart part) { return f == static_cast<std::size_t>(part); }
bool IsKind(std::size_t f, FieldKind kind) {
  return f < LINE_FIELDS && RECORD_FIELDS[f].kind == kind;
}

// How much wider than its capacity a field may have been written.
constexpr std::size_t MOST_WIDER = 12;

bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }
bool IsMark(std::int32_t value) { return value >= LOWEST_MARK && value <= HIGHEST_MARK; }
// Letters of code page 866: Latin, Russian and the others it has.
bool IsLetter(std::uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF7);
}
bool IsSmall(std::uint8_t byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 0xA0 && byte <= 0xAF) ||
         (byte >= 0xE0 && byte <= 0xEF) || byte == 0xF1;
}

// The letters people write for a sex and for a scholarship.
constexpr auto SEX_LETTERS = "МЖмжMFmf"_cp866;
constexpr auto GRANT_LETTERS = "днДНyYnN+-"_cp866;

template <std::size_t N>
bool OneOf(std::uint8_t byte, const Cp866Text<N>& letters) {
  return std::find(std::begin(letters.bytes), std::end(letters.bytes), byte) !=
         std::end(letters.bytes);
}

bool IsWordField(std::size_t f) { return IsKind(f, FieldKind::TEXT); }
bool IsOneByte(std::size_t f) { return IsKind(f, FieldKind::ONE_BYTE); }
bool IsDate(std::size_t f) { return IsKind(f, FieldKind::DATE); }

Bytes TrimEnd(Bytes text) {
  while (!text.empty() && text.back() == BLANK) text = text.first(text.size() - 1);
  return text;
}

// A piece longer than its field: what stands past the capacity, if more
// than blanks, does not fit.
bool Overflows(std::size_t f, Bytes piece) {
  return TrimEnd(piece).size() > LINE_FIELD_CAPACITIES[f];
}

int OneByteScore(Bytes piece, bool is_sex) {
  if (piece.empty()) return -1;  // left out: the next field's first byte is taken
  const std::uint8_t byte = piece[0];
  int score = -3;
  if (is_sex ? OneOf(byte, SEX_LETTERS) : OneOf(byte, GRANT_LETTERS)) {
    score = 3;
  } else if (IsLetter(byte)) {
    score = 1;
  } else if (byte == BLANK) {
    score = -4;
  }
  // Two: the letter and a blank after it, as if fields were parted, or the
  // letter twice.
  if (piece.size() > 1) score += piece[1] == BLANK || piece[1] == byte ? -1 : -4;
  return score;
}

// A word field: begins with a letter, never with a blank (fields are
// padded after their text); a name holds no digit.
int WordScore(Bytes piece, bool is_name) {
  // An empty word field weighs less than a word cut in two (-3 with its
  // one-byte neighbour), for a field left out is the likelier mistake.
  if (TrimEnd(piece).empty()) return -2;
  int score = IsLetter(piece[0]) ? 2 : piece[0] == BLANK ? -3 : -1;
  for (const std::uint8_t byte : piece)
    if (is_name && IsDigit(byte)) score -= 2;
  return score;
}

// A date: blanks around digits parted by dots, dashes or slashes, and
// nothing else: no blank between digits (a mark taken in), no letter.
int DateScore(Bytes piece) {
  std::size_t begin = 0;
  std::size_t end = piece.size();
  while (begin < end && piece[begin] == BLANK) ++begin;
  while (end > begin && piece[end - 1] == BLANK) --end;
  if (begin == end) return -3;
  int digits = 0;
  int separators = 0;
  int last_group = 0;  // digits after the last separator: the year
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint8_t byte = piece[i];
    if (IsDigit(byte)) {
      ++digits;
      ++last_group;
    } else if (byte == '.' || byte == '-' || byte == '/') {
      ++separators;
      last_group = 0;
    } else {
      return byte == BLANK ? -4 : -3;
    }
  }
  if (digits < 4 || separators < 1) return 0;
  // The date is written with a blank in its last place, which parts it from
  // the marks; a date that fills it has most likely moved right.
  const std::size_t last = BIRTH_DATE_CAPACITY - 1;
  if (piece.size() > last && piece[last] != BLANK) return 1;
  // A year of four digits, or two.
  return last_group == 4 || last_group == 2 ? 4 : 2;
}

// A word field whose end cuts a word in two: its last word, a single
// letter, goes on in the next field ("школа С|Пб"), or small letters run on
// into a word field or the sex ("шк|ола", "Сергеевн|а").
int CutWord(std::size_t f, Bytes piece, Bytes next) {
  if (!IsWordField(f) || piece.empty() || next.empty() || !IsLetter(piece.back()) ||
      !IsLetter(next[0])) {
    return 0;
  }
  const std::size_t n = piece.size();
  if (n >= 2 && piece[n - 2] == BLANK) return -2;
  const bool runs_on = IsSmall(piece.back()) && IsSmall(next[0]);
  if (runs_on && IsWordField(f + 1)) return -2;
  if (runs_on && Is(f + 1, RecordPart::SEX) && !OneOf(next[0], SEX_LETTERS)) return -3;
  return 0;
}

// How much the piece reads as its field on its own.
int PieceScore(std::size_t f, Bytes piece) {
  int score = 0;
  if (IsWordField(f)) {
    score = WordScore(piece, Is(f, RecordPart::FULL_NAME));
  } else if (IsDate(f)) {
    score = DateScore(piece);
  } else {
    score = OneByteScore(piece, Is(f, RecordPart::SEX));
  }
  return Overflows(f, piece) ? score - 1 : score;
}

// What follows the date as the run reads it: five marks, the entry points
// and the rest of the line, each a slice of the tail.
struct Tail {
  Bytes marks[MARK_COUNT];
  std::int32_t values[MARK_COUNT]{};
  std::size_t marks_read = 0;  // before one that is no number, or the end
  Bytes entry_points;
  bool skips_text = false;
  int score = 0;
};

Tail ReadTail(Bytes tail) {
  MemorySource bytes(tail);
  TextSource source;
  source.file = &bytes;
  Tail read;
  const auto offset = [&source] { return std::size_t{source.place.column} - 1; };
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    const std::int32_t value = ReadInteger(source);
    const std::size_t length = source.number.text.length;
    if (!source.pending.ok() || length == 0) {
      read.score -= source.pending.ok() ? 2 : 4;
      return read;
    }
    read.marks[m] = tail.subspan(source.number.place.column - 1, length);
    read.values[m] = value;
    read.marks_read = m + 1;
    // A mark is one digit; "05" is more likely the end of a date.
    read.score += length == 1 && IsMark(value) ? 1 : -1;
  }
  const std::size_t points_at = offset();
  read.entry_points =
      tail.subspan(points_at, ReadField<ENTRY_POINTS_CAPACITY>(source).length);
  const Bytes points = read.entry_points;
  if (points.empty()) {
    read.score -= 2;
  } else if (points[0] == BLANK && points.size() > 1 && IsDigit(points[1])) {
    read.score += 2;
  }
  for (const std::uint8_t byte : tail.subspan(offset()))
    read.skips_text = read.skips_text || byte != BLANK;
  if (read.skips_text) read.score -= 3;
  return read;
}

// The line cut into the six fields with `widths`, and what follows.
struct Layout {
  Bytes pieces[LINE_FIELDS];
  Tail tail;
  std::size_t tail_at = 0;
  int score = 0;
  bool every_field_fits = true;
};

Layout LayOut(Bytes line, const std::size_t (&widths)[LINE_FIELDS]) {
  Layout layout;
  std::size_t at = 0;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const std::size_t end = std::min(at + widths[f], line.size());
    layout.pieces[f] = line.subspan(at, end - at);
    at = end;
  }
  layout.tail_at = at;
  layout.tail = ReadTail(line.subspan(at));
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const Bytes next = f + 1 < LINE_FIELDS ? layout.pieces[f + 1] : line.subspan(at);
    // Words cut at a field's end weigh against a layout, but a line may
    // hold them ("технкм" and "иногор" fill their fields).
    const int score = PieceScore(f, layout.pieces[f]);
    layout.score += score + CutWord(f, layout.pieces[f], next);
    // A date that fills its last place is read, but not as a right one.
    layout.every_field_fits = layout.every_field_fits && score > (IsDate(f) ? 1 : 0);
  }
  layout.score += layout.tail.score;
  const Tail& tail = layout.tail;
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    layout.every_field_fits =
        layout.every_field_fits && m < tail.marks_read && IsMark(tail.values[m]);
  }
  layout.every_field_fits = layout.every_field_fits && !tail.entry_points.empty();
  return layout;
}

// The first field that holds what no student writes there: a blank (or
// nothing) for the sex or the scholarship, a letter or a blank between
// digits in the date. LINE_FIELDS when there is none.
std::size_t CannotBeWritten(const Layout& layout) {
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const Bytes piece = layout.pieces[f];
    if (IsOneByte(f) && (piece.empty() || piece[0] == BLANK)) return f;
    if (IsDate(f) && DateScore(piece) < 0) return f;
  }
  return LINE_FIELDS;
}

// The first place where two layouts read differently, a text field by its
// text before the blanks that pad it.
// A field written too long is only cut, and one left out holds nothing to
// compare: the difference that tells is in the fields after it.
void FindDifference(const Layout& read, const Layout& written,
                    LayoutJudgement& judgement) {
  const std::size_t capacity = LINE_FIELD_CAPACITIES[judgement.field];
  const bool cut_or_none = judgement.width > capacity || judgement.width == 0;
  const std::size_t from = judgement.field + (cut_or_none ? 1 : 0);
  const auto same = [](Bytes a, Bytes b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  };
  for (std::size_t f = from; f < LINE_FIELDS; ++f) {
    const Bytes as_read = TrimEnd(read.pieces[f]);
    const Bytes as_written = TrimEnd(written.pieces[f]);
    if (same(as_read, as_written)) continue;
    judgement.differs = f;
    judgement.read_as = read.pieces[f];
    judgement.written_as = written.pieces[f];
    return;
  }
  for (std::size_t m = 0; m < MARK_COUNT; ++m) {
    if (same(read.tail.marks[m], written.tail.marks[m])) continue;
    judgement.differs = FIRST_MARK_SLOT + m;
    judgement.read_as = read.tail.marks[m];
    judgement.written_as = written.tail.marks[m];
    return;
  }
  judgement.differs = ENTRY_POINTS_SLOT;
  judgement.read_as = read.tail.entry_points;
  judgement.written_as = written.tail.entry_points;
}

}  // namespace

LayoutJudgement JudgeLayout(std::span<const std::uint8_t> line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == CR || line[i] == LF || line[i] == CTRL_Z) {
      line = line.first(i);
      break;
    }
  }
  std::size_t widths[LINE_FIELDS];
  std::copy(std::begin(LINE_FIELD_CAPACITIES), std::end(LINE_FIELD_CAPACITIES), widths);
  const Layout as_read = LayOut(line, widths);
  LayoutJudgement judgement;
  judgement.fields_right = as_read.every_field_fits;
  judgement.reads_right = as_read.every_field_fits && !as_read.tail.skips_text;
  const std::size_t unwritable = CannotBeWritten(as_read);
  judgement.misread = unwritable < LINE_FIELDS;
  // A line that reads right was written so, whatever else would read too:
  // no other layout need be weighed.
  if (judgement.reads_right) return judgement;
  int best_score = as_read.score * 64;
  Layout best = as_read;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const std::size_t capacity = LINE_FIELD_CAPACITIES[f];
    for (std::size_t width = 0; width <= capacity + MOST_WIDER; ++width) {
      if (width == capacity) continue;
      widths[f] = width;
      const Layout layout = LayOut(line, widths);
      // A smaller mistake is the likelier one, and of two that read as
      // well, the smaller.
      const std::size_t off = width > capacity ? width - capacity : capacity - width;
      const int score =
          (layout.score - 1 - static_cast<int>(off / 4)) * 64 - static_cast<int>(off);
      if (score > best_score) {
        best_score = score;
        best = layout;
        judgement.moved = true;
        judgement.field = f;
        judgement.width = width;
      }
    }
    widths[f] = capacity;
  }
  if (judgement.moved) {
    FindDifference(as_read, best, judgement);
  } else if (judgement.misread) {
    judgement.differs = unwritable;
    judgement.read_as = as_read.pieces[unwritable];
  }
  return judgement;
}

}  // namespace report
