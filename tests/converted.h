// A conversion in memory, for the tests of --convert: the source under its
// name, an input.txt that was there before, and what the conversion said.
#pragma once

#include <string>

#include "fakes.h"
#include "roster_conversion.h"

namespace report::test_support {

inline constexpr char OLD_ROSTER[] = "the old roster";

struct Converted {
  int status = -1;
  MemoryFileSystem files;
  MemoryOutput output;
  MemoryErrors errors;
};

// Converts `source`, as the file `name`, into input.txt, which holds
// OLD_ROSTER unless the test put something else there.
inline void Convert(Converted& c, const std::string& source,
                    ConversionOptions options = {}, const char* name = "roster.txt") {
  c.files.named[name] = source;
  if (!c.files.named.contains("input.txt")) c.files.named["input.txt"] = OLD_ROSTER;
  c.status = ConvertRoster(c.files, name, "input.txt", options, c.output, c.errors);
}

}  // namespace report::test_support
