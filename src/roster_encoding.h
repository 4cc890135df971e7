// What character set a roster file is in, from its bytes: code page 866,
// as the run reads it, or one that people save rosters in by mistake, or no
// text at all. The roster check tells it, the conversion reads by it, and
// the run's words on a failure ask it of the fields it read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "charsets.h"
#include "student_record.h"
#include "words.h"

namespace report {

enum class RosterEncoding : std::uint8_t {
  // Text in one of the sets of charsets.h.
  IN_A_SET,
  // Single bytes whose letters fall where code page 866 has box drawing,
  // and that no single-byte set of charsets.h reads clearly better.
  OTHER_SINGLE_BYTE,
  // Single bytes that two of those sets (`charset` and `rival`) read about
  // as well, and differently: only the file's writer can tell which.
  ONE_OF_TWO,
  // NUL bytes that are not UTF-16, or the signature of a known kind of file.
  NOT_TEXT,
};

struct EncodingGuess {
  RosterEncoding encoding = RosterEncoding::IN_A_SET;
  Charset charset = Charset::CP866;  // the set, for IN_A_SET and ONE_OF_TWO
  Charset rival = Charset::CP866;    // the other set, for ONE_OF_TWO
  // The file begins with a byte order mark (UTF-8's EF BB BF, UTF-16's FF FE
  // or FE FF, UTF-32's FF FE 00 00 or 00 00 FE FF). With a single-byte
  // `charset` it is UTF-8's, which an editor put before text in that set.
  bool byte_order_mark = false;
  // For NOT_TEXT: what kind of file it seems to be ("a PNG picture"), or
  // NONE.
  Word file_kind = Word::NONE;

  bool IsIn(Charset set) const {
    return encoding == RosterEncoding::IN_A_SET && charset == set;
  }
};

// From the whole file: a byte order mark; a known signature; UTF-32 and
// UTF-16 by their zero bytes; any NUL else; UTF-8 by its well-formed
// sequences; and the single-byte sets by where the letters of Russian text
// fall in each, capitals and small ones. After UTF-8's mark, the rest is
// told by the same rules: an editor may have put it before text it never
// read as UTF-8.
EncodingGuess DetectEncoding(std::span<const std::uint8_t> bytes);

// The same from the text fields of the first `records` records (the one
// being read when the run stopped included), for the run, which reads no
// more of the file than its fields.
EncodingGuess GuessEncoding(const Roster& roster, std::size_t records);

// `named`, or for UTF-16 and UTF-32 the byte order that the mark or the
// zeros of `bytes` show, when they show one: "utf-16" names either.
Charset InByteOrderOf(Charset named, std::span<const std::uint8_t> bytes);

// The bytes of UTF-8's byte order mark.
inline constexpr std::size_t UTF8_MARK_SIZE = 3;
bool BeginsWithUtf8Mark(std::span<const std::uint8_t> bytes);

// The encoding's name as a student knows it, in the reader's language:
// "UTF-16 (what Windows editors call "Unicode")".
std::string_view EncodingWords(const EncodingGuess& guess);

}  // namespace report
