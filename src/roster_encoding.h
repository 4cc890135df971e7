// What a roster file that is not code page 866 gives itself away by, seen in
// the text fields read so far. The run's words on a failure and the roster
// check both ask it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "student_record.h"

namespace report {

enum class RosterEncoding : std::uint8_t { CP866, UTF8, WINDOWS_1251 };

struct EncodingGuess {
  RosterEncoding encoding = RosterEncoding::CP866;
  // The file begins with the UTF-8 byte order mark, EF BB BF.
  bool byte_order_mark = false;
};

// From the text fields of the first `records` records (the one being read
// when the run stopped included). UTF-8: its two- and three-byte sequences
// make most of the bytes above 0x7F; Windows-1251: its capital letters are
// code page 866's box drawing, which no name or town holds.
EncodingGuess GuessEncoding(const Roster& roster, std::size_t records);

}  // namespace report
