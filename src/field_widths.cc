#include "field_widths.h"

#include <algorithm>
#include <iterator>

#include "cp866.h"
#include "text_source.h"

namespace report {
namespace {

enum Field : std::size_t { NAME, SEX, SCHOOL, RESIDENCE, GRANT, DATE };

// How far a text field may be off, and a one-byte field.
constexpr int MOST_OFF = 6;
// A layout must read this much better than the run's to be told.
constexpr int CLEARLY_BETTER = 3;

bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }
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

int OneByteScore(std::span<const std::uint8_t> field, bool is_sex) {
  if (field.empty()) return -1;  // left out: the next field's first byte is taken
  const std::uint8_t byte = field[0];
  int score = -3;
  if (is_sex ? OneOf(byte, SEX_LETTERS) : OneOf(byte, GRANT_LETTERS)) {
    score = 3;
  } else if (IsLetter(byte)) {
    score = 1;
  }
  // Two: the letter and a blank after it, as if fields were parted, or the
  // letter twice.
  if (field.size() > 1) score += field[1] == BLANK || field[1] == byte ? -1 : -4;
  return score;
}

// A word field: begins with a letter; a name holds no digit.
int WordScore(std::span<const std::uint8_t> field, bool is_name) {
  if (field.empty()) return -3;
  int score = IsLetter(field[0]) ? 2 : field[0] == BLANK ? -3 : -1;
  for (const std::uint8_t byte : field)
    if (is_name && IsDigit(byte)) score -= 2;
  return score;
}

// A date: blanks around digits parted by dots, dashes or slashes, and
// nothing else: no blank between digits (a mark taken in), no letter.
int DateScore(std::span<const std::uint8_t> field) {
  std::size_t begin = 0;
  std::size_t end = field.size();
  while (begin < end && field[begin] == BLANK) ++begin;
  while (end > begin && field[end - 1] == BLANK) --end;
  if (begin == end) return -3;
  int digits = 0;
  int separators = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const std::uint8_t byte = field[i];
    if (IsDigit(byte)) {
      ++digits;
    } else if (byte == '.' || byte == '-' || byte == '/') {
      ++separators;
    } else {
      return byte == BLANK ? -4 : -2;
    }
  }
  return digits >= 4 && separators >= 1 ? 4 : 0;
}

// What follows the date: a blank (the date's own last one will do), then
// numbers.
int MarksScore(std::span<const std::uint8_t> rest, bool after_blank) {
  if (rest.empty()) return -3;
  int score = rest[0] == BLANK || (after_blank && IsDigit(rest[0])) ? 2 : -3;
  std::size_t i = 0;
  while (i < rest.size() && rest[i] == BLANK) ++i;
  if (i < rest.size() && !IsDigit(rest[i]) && rest[i] != '-' && rest[i] != '+')
    score -= 2;
  return score;
}

bool IsWordField(std::size_t f) { return f == NAME || f == SCHOOL || f == RESIDENCE; }

// A word field whose end cuts a word in two: its last word, a single
// letter, goes on in the next field ("школа С|Пб"), or small letters run on
// into a word field or the sex ("шк|ола", "Сергеевн|а").
int CutWord(std::size_t f, std::span<const std::uint8_t> field,
            std::span<const std::uint8_t> next) {
  if (!IsWordField(f) || field.empty() || next.empty() || !IsLetter(field.back()) ||
      !IsLetter(next[0])) {
    return 0;
  }
  const std::size_t n = field.size();
  if (n >= 2 && field[n - 2] == BLANK) return -2;
  const bool runs_on = IsSmall(field.back()) && IsSmall(next[0]);
  if (runs_on && IsWordField(f + 1)) return -2;
  if (runs_on && f + 1 == SEX && !OneOf(next[0], SEX_LETTERS)) return -3;
  return 0;
}

struct Layout {
  int score = 0;
  bool every_field_fits = true;  // each reads as what it is
};

// The line laid out with `widths`; how much it reads like a student line.
Layout LayOut(std::span<const std::uint8_t> line, const int (&widths)[LINE_FIELDS]) {
  std::span<const std::uint8_t> fields[LINE_FIELDS];
  std::size_t at = 0;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const auto width = static_cast<std::size_t>(widths[f]);
    const std::size_t end = at + width < line.size() ? at + width : line.size();
    fields[f] = line.subspan(at, end - at);
    at = end;
  }
  Layout layout;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    int score = 0;
    if (IsWordField(f)) {
      score = WordScore(fields[f], f == NAME) + CutWord(f, fields[f], fields[f + 1]);
    } else if (f == DATE) {
      score = DateScore(fields[f]);
    } else {
      score = OneByteScore(fields[f], f == SEX);
    }
    layout.score += score;
    layout.every_field_fits = layout.every_field_fits && score > 0;
  }
  const int marks = MarksScore(line.subspan(at), at > 0 && line[at - 1] == BLANK);
  layout.score += marks;
  layout.every_field_fits = layout.every_field_fits && marks > 0;
  return layout;
}

}  // namespace

WidthGuess GuessWrongWidth(std::span<const std::uint8_t> line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' || line[i] == '\n') {
      line = line.first(i);
      break;
    }
  }
  int widths[LINE_FIELDS];
  for (std::size_t f = 0; f < LINE_FIELDS; ++f)
    widths[f] = static_cast<int>(LINE_FIELD_CAPACITIES[f]);
  const Layout as_read = LayOut(line, widths);
  WidthGuess best;
  best.reads_well = as_read.every_field_fits;
  int best_score = as_read.score + CLEARLY_BETTER - 1;
  for (std::size_t f = 0; f < LINE_FIELDS; ++f) {
    const int off = LINE_FIELD_CAPACITIES[f] == 1 ? 1 : MOST_OFF;
    for (int d = -off; d <= off; ++d) {
      if (d == 0 || widths[f] + d < 0) continue;
      widths[f] += d;
      // A smaller mistake is the likelier one.
      const int score = LayOut(line, widths).score - (d < 0 ? -d : d);
      widths[f] -= d;
      if (score > best_score) {
        best_score = score;
        best.found = true;
        best.field = f;
        const int given = widths[f] + d;
        best.width = static_cast<std::size_t>(given);
      }
    }
  }
  return best;
}

}  // namespace report
