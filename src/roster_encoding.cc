#include "roster_encoding.h"

#include "words.h"

namespace report {
namespace {

struct Signature {
  std::string_view bytes;
  Word kind;
};
// The beginnings of the files that are most often taken for a roster: what
// a spreadsheet, a word processor or a camera saves.
constexpr Signature SIGNATURES[] = {
    {"\x89PNG\r\n\x1A\n", Word::FILE_PNG},
    {"\xFF\xD8\xFF", Word::FILE_JPEG},
    {"GIF8", Word::FILE_GIF},
    {"%PDF-", Word::FILE_PDF},
    {std::string_view("PK\x03\x04", 4), Word::FILE_ZIP},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", Word::FILE_OLD_OFFICE},
    {"{\\rtf", Word::FILE_RTF},
    {"\x7F"
     "ELF",
     Word::FILE_PROGRAM},
    {"\x1F\x8B", Word::FILE_GZIP},
    {"Rar!", Word::FILE_RAR},
    {"7z\xBC\xAF\x27\x1C", Word::FILE_7ZIP},
};

bool BeginsWith(std::span<const std::uint8_t> bytes, std::string_view start) {
  if (bytes.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (bytes[i] != static_cast<std::uint8_t>(start[i])) return false;
  return true;
}

// UTF-16 without a mark: ASCII, digits and blanks, has a zero in every
// other byte, and Cyrillic a 0x04 there.
bool LooksLikeUtf16(std::span<const std::uint8_t> bytes, std::size_t high_half) {
  const std::size_t pairs = bytes.size() / 2;
  std::size_t zeros_here = 0;
  std::size_t zeros_there = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if (bytes[i + high_half] == 0) ++zeros_here;
    if (bytes[i + 1 - high_half] == 0) ++zeros_there;
  }
  return pairs > 0 && zeros_here * 4 >= pairs && zeros_there * 8 <= zeros_here;
}

// How often each small letter а to я comes in Russian text, roughly, in
// steps that make a whole roster's sum tell the sets apart.
constexpr int LETTER_WEIGHTS[32] = {
    8, 2, 5, 2, 3, 8, 1, 2, 7, 1, 4, 4, 3, 7, 10, 3,  // а to п
    5, 5, 6, 3, 1, 1, 1, 1, 1, 1, 0, 2, 2, 1, 1,  2,  // р to я
};
// What a byte that is no letter, or a capital inside a word, costs.
constexpr int NOT_A_LETTER = 20;
constexpr int CAPITAL_AFTER_SMALL = 8;
constexpr int CAPITAL_AFTER_CAPITAL = 2;

// How much the upper half of `bytes` reads like Russian names in `charset`.
int Score(std::span<const std::uint8_t> bytes, Charset charset, int& letters) {
  int score = 0;
  letters = 0;
  char32_t previous = 0;
  for (const std::uint8_t byte : bytes) {
    if (byte < 0x80) {
      previous = 0;
      continue;
    }
    const char32_t c = SingleByteCharacter(charset, byte);
    const bool capital = IsCyrillicCapital(c);
    if (!capital && !IsCyrillicSmall(c)) {
      score -= NOT_A_LETTER;
      previous = 0;
      continue;
    }
    ++letters;
    const char32_t small = capital ? c + (U'а' - U'А') : c;
    if (small >= U'а' && small <= U'я') score += LETTER_WEIGHTS[small - U'а'];
    if (capital && IsCyrillicSmall(previous)) score -= CAPITAL_AFTER_SMALL;
    if (capital && IsCyrillicCapital(previous)) score -= CAPITAL_AFTER_CAPITAL;
    previous = c;
  }
  return score;
}

// What a roster in UTF-8 holds beyond ASCII: Cyrillic letters, the Latin
// ones of code page 866, quotes and dashes, box drawing, the number sign, a
// byte order mark. Other characters a well-formed sequence may stand for
// ("сил" in code page 866 is U+1A2B, "Ёжик" U+26A2A) are chance.
bool LikelyInARoster(char32_t c) {
  return (c >= 0x00A0 && c <= 0x00FF) || (c >= 0x0400 && c <= 0x04FF) ||
         (c >= 0x2010 && c <= 0x206F) || c == 0x2116 || (c >= 0x2500 && c <= 0x25FF) ||
         c == 0xFEFF;
}

EncodingGuess InSet(Charset charset, bool byte_order_mark = false) {
  EncodingGuess guess;
  guess.charset = charset;
  guess.byte_order_mark = byte_order_mark;
  return guess;
}

EncodingGuess Other(RosterEncoding encoding, Word file_kind = Word::NONE) {
  EncodingGuess guess;
  guess.encoding = encoding;
  guess.file_kind = file_kind;
  return guess;
}

// The letters of a few names are enough to tell; fewer say nothing.
constexpr int FEWEST_LETTERS = 6;

EncodingGuess SingleByteEncoding(std::span<const std::uint8_t> bytes) {
  constexpr Charset CANDIDATES[] = {Charset::CP866, Charset::WINDOWS_1251,
                                    Charset::KOI8R};
  int scores[3] = {};
  int letters[3] = {};
  for (std::size_t i = 0; i < 3; ++i) scores[i] = Score(bytes, CANDIDATES[i], letters[i]);
  std::size_t best = 0;
  for (std::size_t i = 1; i < 3; ++i)
    if (scores[i] > scores[best]) best = i;
  if (best == 0) return {};
  int second = scores[0];
  for (std::size_t i = 1; i < 3; ++i)
    if (i != best && scores[i] > second) second = scores[i];
  const int margin = scores[best] - second;
  const bool clear = letters[best] >= FEWEST_LETTERS && scores[best] > 0 &&
                     margin >= NOT_A_LETTER && margin * 8 >= scores[best];
  if (clear) return InSet(CANDIDATES[best]);
  // Code page 866 reads it no worse than the others: nothing to say.
  if (scores[0] >= 0 || scores[0] + NOT_A_LETTER >= scores[best]) return {};
  return Other(RosterEncoding::OTHER_SINGLE_BYTE);
}

}  // namespace

EncodingGuess DetectEncoding(std::span<const std::uint8_t> bytes) {
  if (BeginsWith(bytes, "\xEF\xBB\xBF")) return InSet(Charset::UTF8, true);
  if (BeginsWith(bytes, "\xFF\xFE")) return InSet(Charset::UTF16LE, true);
  if (BeginsWith(bytes, "\xFE\xFF")) return InSet(Charset::UTF16BE, true);
  for (const Signature& signature : SIGNATURES)
    if (BeginsWith(bytes, signature.bytes))
      return Other(RosterEncoding::NOT_TEXT, signature.kind);
  if (LooksLikeUtf16(bytes, 1)) return InSet(Charset::UTF16LE);
  if (LooksLikeUtf16(bytes, 0)) return InSet(Charset::UTF16BE);

  std::size_t sequences = 0;  // well-formed, of characters a roster holds
  std::size_t stray = 0;      // bytes above 0x7F in none of those
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == 0) return Other(RosterEncoding::NOT_TEXT);
    const Utf8Step step = DecodeUtf8(bytes.subspan(i));
    if (step.valid && step.size > 1 && LikelyInARoster(step.character)) {
      ++sequences;
    } else if (!step.valid || step.size > 1) {
      stray += step.size;
    }
    i += step.size;
  }
  // A few broken sequences among many whole ones are the conversion's to
  // show; a stray sequence among single bytes is chance.
  if (sequences > 0 && stray <= sequences) return InSet(Charset::UTF8);
  if (stray == 0) return {};
  return SingleByteEncoding(bytes);
}

EncodingGuess GuessEncoding(const Roster& roster, std::size_t records) {
  if (records > ROSTER_SIZE) records = ROSTER_SIZE;
  // The fields in the order of their lines, up to the marks: a UTF-8
  // sequence may run across the end of one field into the next.
  std::uint8_t text[ROSTER_SIZE * FIRST_MARK_OFFSET];
  std::size_t length = 0;
  const auto put = [&](std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) text[length++] = byte;
  };
  for (std::size_t k = 0; k < records; ++k) {
    const StudentRecord& record = roster.slots[k];
    put(record.full_name.view());
    put({&record.sex, 1});
    put(record.school.view());
    put(record.residence.view());
    put({&record.grant, 1});
    put(record.birth_date.view());
  }
  return DetectEncoding({text, length});
}

std::string_view EncodingWords(const EncodingGuess& guess) {
  switch (guess.encoding) {
    case RosterEncoding::IN_A_SET:
      return CharsetWords(guess.charset);
    case RosterEncoding::OTHER_SINGLE_BYTE:
      return TextOf(Word::OTHER_SINGLE_BYTE_SET);
    default:
      return TextOf(Word::NO_TEXT);
  }
}

}  // namespace report
