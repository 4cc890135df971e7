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

// UTF-32 without a mark: every character's two high bytes are zero, and
// the low byte of most is not.
bool LooksLikeUtf32(std::span<const std::uint8_t> bytes, bool little) {
  const std::size_t units = bytes.size() / 4;
  std::size_t wide = 0;
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const std::uint8_t high = little ? bytes[i + 3] : bytes[i];
    const std::uint8_t next = little ? bytes[i + 2] : bytes[i + 1];
    const std::uint8_t low = little ? bytes[i] : bytes[i + 3];
    if (high == 0 && next == 0 && low != 0) ++wide;
  }
  return units > 0 && wide * 8 >= units * 7;
}

// How often each small letter а to я comes in Russian text, roughly, in
// steps that make a whole roster's sum tell the sets apart. Capitals count
// as their small letters.
constexpr int LETTER_WEIGHTS[32] = {
    8, 2, 5, 2, 3, 8, 1, 2, 7, 1, 4, 4, 3, 7, 10, 3,  // а to п
    5, 5, 6, 3, 1, 1, 1, 1, 1, 1, 0, 2, 2, 1, 1,  2,  // р to я
};
// What a byte that is no letter costs, and a word whose case is none of
// "имя", "Имя", "ИМЯ": a capital after a small letter, or a small one after
// two capitals.
constexpr int NOT_A_LETTER = 20;
constexpr int MIXED_CASE = 8;

struct Reading {
  int score = 0;
  int letters = 0;
  int not_letters = 0;  // bytes of the upper half
};

// How much the upper half of `bytes` reads like Russian names in `charset`.
Reading Score(std::span<const std::uint8_t> bytes, Charset charset) {
  Reading reading;
  bool after_small = false;
  int capitals = 0;  // in a row, just before
  for (const std::uint8_t byte : bytes) {
    const char32_t c = SingleByteCharacter(charset, byte);
    const bool capital = byte >= 0x80 && IsCyrillicCapital(c);
    if (!capital && !(byte >= 0x80 && IsCyrillicSmall(c))) {
      if (byte >= 0x80) {
        reading.score -= NOT_A_LETTER;
        ++reading.not_letters;
      }
      after_small = false;
      capitals = 0;
      continue;
    }
    ++reading.letters;
    const char32_t small = capital ? c + (U'а' - U'А') : c;
    if (small >= U'а' && small <= U'я') reading.score += LETTER_WEIGHTS[small - U'а'];
    if ((capital && after_small) || (!capital && capitals >= 2))
      reading.score -= MIXED_CASE;
    after_small = !capital;
    capitals = capital ? capitals + 1 : 0;
  }
  return reading;
}

// Two sets read the file alike when every byte of its upper half that it
// holds stands for the same character in both.
bool ReadAlike(const bool (&present)[128], Charset one, Charset other) {
  for (std::size_t i = 0; i < 128; ++i) {
    const auto byte = static_cast<std::uint8_t>(0x80 + i);
    if (present[i] && SingleByteCharacter(one, byte) != SingleByteCharacter(other, byte))
      return false;
  }
  return true;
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

struct Candidate {
  Charset charset = Charset::CP866;
  Reading reading;
};

// The candidate that reads best, the earlier of equals; and the best of
// those that read the file otherwise than it, if any does.
struct Ranking {
  Reading cp866;
  Candidate best;
  Candidate rival;
  bool has_rival = false;
};

Ranking Rank(std::span<const std::uint8_t> bytes, const bool (&present)[128]) {
  Candidate candidates[CHARSET_COUNT];
  std::size_t count = 0;
  for (const CharsetEntry& entry : Charsets())
    if (entry.guessed) candidates[count++] = {entry.charset, Score(bytes, entry.charset)};
  Ranking ranking;
  ranking.best = candidates[0];
  for (std::size_t i = 0; i < count; ++i) {
    if (candidates[i].charset == Charset::CP866) ranking.cp866 = candidates[i].reading;
    if (candidates[i].reading.score > ranking.best.reading.score)
      ranking.best = candidates[i];
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ReadAlike(present, candidates[i].charset, ranking.best.charset)) continue;
    if (!ranking.has_rival || candidates[i].reading.score > ranking.rival.reading.score)
      ranking.rival = candidates[i];
    ranking.has_rival = true;
  }
  return ranking;
}

EncodingGuess SingleByteEncoding(std::span<const std::uint8_t> bytes) {
  bool present[128] = {};
  for (const std::uint8_t byte : bytes)
    if (byte >= 0x80) present[byte - 0x80] = true;
  const Ranking ranking = Rank(bytes, present);
  const Candidate& best = ranking.best;
  // Code page 866 reads it as well: it is what the run reads it as.
  if (ReadAlike(present, best.charset, Charset::CP866)) return {};
  const Candidate& rival = ranking.rival;  // there is one: code page 866 at least
  const int margin = best.reading.score - rival.reading.score;
  const bool rival_is_866 = ReadAlike(present, rival.charset, Charset::CP866);
  // The rival takes bytes for signs that the best reads, all of them, as
  // letters (KOI8-R's box drawing where KOI8-U has Є and Ї). Not so against
  // code page 866, whose own signs (°) are code page 1125's letters.
  const bool letters_lost =
      !rival_is_866 && best.reading.not_letters == 0 && rival.reading.not_letters > 0;
  const bool clear = best.reading.letters >= FEWEST_LETTERS && best.reading.score > 0 &&
                     margin >= NOT_A_LETTER &&
                     (margin * 8 >= best.reading.score || letters_lost);
  if (clear) return InSet(best.charset);
  // Nothing reads it well: code page 866, the run's own, unless it reads it
  // worse still.
  if (best.reading.score <= 0) {
    return ranking.cp866.score >= 0 ? EncodingGuess{}
                                    : Other(RosterEncoding::OTHER_SINGLE_BYTE);
  }
  // Code page 866's letters fall where the other sets have signs, but for
  // Mac Cyrillic's capitals: another set that reads a file better is a
  // sign of it, however small; only the writer knows which of the two.
  EncodingGuess guess = Other(RosterEncoding::ONE_OF_TWO);
  guess.charset = best.charset;
  guess.rival = rival.charset;
  return guess;
}

enum class Utf8Verdict : std::uint8_t { NO_HIGH_BYTES, UTF8, NOT_UTF8, HAS_NUL };

Utf8Verdict JudgeUtf8(std::span<const std::uint8_t> bytes) {
  std::size_t sequences = 0;  // well-formed, of characters a roster holds
  std::size_t stray = 0;      // bytes above 0x7F in none of those
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == 0) return Utf8Verdict::HAS_NUL;
    const CharacterStep step = DecodeUtf8(bytes.subspan(i));
    if (step.valid && step.size > 1 && LikelyInARoster(step.character)) {
      ++sequences;
    } else if (!step.valid || step.size > 1) {
      stray += step.size;
    }
    i += step.size;
  }
  // A few broken sequences among many whole ones are the conversion's to
  // show; a stray sequence among single bytes is chance.
  if (sequences > 0 && stray <= sequences) return Utf8Verdict::UTF8;
  return stray == 0 ? Utf8Verdict::NO_HIGH_BYTES : Utf8Verdict::NOT_UTF8;
}

// After UTF-8's mark: UTF-8, or text in a single-byte set that an editor
// put the mark before.
EncodingGuess AfterUtf8Mark(std::span<const std::uint8_t> rest) {
  if (JudgeUtf8(rest) != Utf8Verdict::NOT_UTF8) return InSet(Charset::UTF8, true);
  EncodingGuess guess = SingleByteEncoding(rest);
  guess.byte_order_mark = true;
  return guess;
}

}  // namespace

bool BeginsWithUtf8Mark(std::span<const std::uint8_t> bytes) {
  return BeginsWith(bytes, "\xEF\xBB\xBF");
}

EncodingGuess DetectEncoding(std::span<const std::uint8_t> bytes) {
  if (BeginsWithUtf8Mark(bytes)) return AfterUtf8Mark(bytes.subspan(UTF8_MARK_SIZE));
  if (BeginsWith(bytes, std::string_view("\xFF\xFE\0\0", 4)))
    return InSet(Charset::UTF32LE, true);
  if (BeginsWith(bytes, std::string_view("\0\0\xFE\xFF", 4)))
    return InSet(Charset::UTF32BE, true);
  if (BeginsWith(bytes, "\xFF\xFE")) return InSet(Charset::UTF16LE, true);
  if (BeginsWith(bytes, "\xFE\xFF")) return InSet(Charset::UTF16BE, true);
  for (const Signature& signature : SIGNATURES)
    if (BeginsWith(bytes, signature.bytes))
      return Other(RosterEncoding::NOT_TEXT, signature.kind);
  if (LooksLikeUtf32(bytes, true)) return InSet(Charset::UTF32LE);
  if (LooksLikeUtf32(bytes, false)) return InSet(Charset::UTF32BE);
  if (LooksLikeUtf16(bytes, 1)) return InSet(Charset::UTF16LE);
  if (LooksLikeUtf16(bytes, 0)) return InSet(Charset::UTF16BE);
  switch (JudgeUtf8(bytes)) {
    case Utf8Verdict::HAS_NUL:
      return Other(RosterEncoding::NOT_TEXT);
    case Utf8Verdict::UTF8:
      return InSet(Charset::UTF8);
    case Utf8Verdict::NO_HIGH_BYTES:
      return {};
    default:
      return SingleByteEncoding(bytes);
  }
}

Charset InByteOrderOf(Charset named, std::span<const std::uint8_t> bytes) {
  const CharsetForm form = CharsetOf(named).form;
  if (form != CharsetForm::UTF16 && form != CharsetForm::UTF32) return named;
  const EncodingGuess guess = DetectEncoding(bytes);
  const bool shown =
      guess.encoding == RosterEncoding::IN_A_SET && CharsetOf(guess.charset).form == form;
  return shown ? guess.charset : named;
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
    VisitLineFields(roster.slots[k],
                    [&](RecordPart, const auto& field) { put(FieldBytes(field)); });
  }
  return DetectEncoding({text, length});
}

std::string_view EncodingWords(const EncodingGuess& guess) {
  switch (guess.encoding) {
    case RosterEncoding::IN_A_SET:
      return CharsetWords(guess.charset);
    case RosterEncoding::OTHER_SINGLE_BYTE:
    case RosterEncoding::ONE_OF_TWO:
      return TextOf(Word::OTHER_SINGLE_BYTE_SET);
    default:
      return TextOf(Word::NO_TEXT);
  }
}

}  // namespace report
