// Which field of a student line has the wrong width, when the marks are not
// where the layout puts them: the line is laid out again with each field
// wider or narrower by a few characters, and the layout whose fields look
// most like a name, a sex, a school, a residence, a scholarship and a date
// of birth (and the marks after them) tells which field its writer got
// wrong and by how much.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "record_layout.h"

namespace report {

struct WidthGuess {
  bool found = false;     // a layout reads clearly better than the run's
  std::size_t field = 0;  // 0 to 5: name, sex, school, residence, scholarship, date
  std::size_t width = 0;  // how many characters the writer gave it
  // The run's own layout reads as a student line: each field is what it
  // should be, and what follows the date is a blank and numbers.
  bool reads_well = false;
};

// From the bytes of one student line (code page 866), up to its line end.
WidthGuess GuessWrongWidth(std::span<const std::uint8_t> line);

}  // namespace report
