#include "roster_encoding.h"

#include <span>

namespace report {
namespace {

struct Tally {
  std::size_t high_bytes = 0;    // above 0x7F
  std::size_t in_sequences = 0;  // of those, in well-formed UTF-8 sequences
  std::size_t sequences = 0;
  std::size_t box_drawing = 0;  // 0xB0 to 0xDF outside such sequences
};

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// One record's text in the order of its line, up to its marks: a UTF-8
// sequence may run across the end of one field into the next.
void Count(const StudentRecord& record, Tally& tally) {
  std::uint8_t line[FIRST_MARK_OFFSET];
  std::size_t length = 0;
  const auto put = [&](std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) line[length++] = byte;
  };
  put(record.full_name.view());
  put({&record.sex, 1});
  put(record.school.view());
  put(record.residence.view());
  put({&record.grant, 1});
  put(record.birth_date.view());

  for (std::size_t i = 0; i < length;) {
    const std::uint8_t lead = line[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t size = 0;
    if (lead >= 0xC2 && lead <= 0xDF) size = 2;
    if (lead >= 0xE0 && lead <= 0xEF) size = 3;
    bool sequence = size != 0 && i + size <= length;
    for (std::size_t k = 1; sequence && k < size; ++k)
      sequence = IsContinuation(line[i + k]);
    if (sequence) {
      ++tally.sequences;
      tally.in_sequences += size;
      tally.high_bytes += size;
      i += size;
      continue;
    }
    ++tally.high_bytes;
    if (lead >= 0xB0 && lead <= 0xDF) ++tally.box_drawing;
    ++i;
  }
}

}  // namespace

EncodingGuess GuessEncoding(const Roster& roster, std::size_t records) {
  EncodingGuess guess;
  if (records > ROSTER_SIZE) records = ROSTER_SIZE;
  if (records == 0) return guess;
  const ShortText<FULL_NAME_CAPACITY>& first = roster.slots[0].full_name;
  guess.byte_order_mark = first.length >= 3 && first.bytes[0] == 0xEF &&
                          first.bytes[1] == 0xBB && first.bytes[2] == 0xBF;
  Tally tally;
  for (std::size_t k = 0; k < records; ++k) Count(roster.slots[k], tally);
  // A couple of stray glyphs is no tell; most of the text is.
  if (guess.byte_order_mark ||
      (tally.sequences >= 2 && tally.in_sequences * 4 >= tally.high_bytes * 3)) {
    guess.encoding = RosterEncoding::UTF8;
  } else if (tally.box_drawing >= 2) {
    guess.encoding = RosterEncoding::WINDOWS_1251;
  }
  return guess;
}

}  // namespace report
