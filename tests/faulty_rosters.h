// Rosters with the mistakes people make, and what the roster check must
// find in each: shared by the check's unit tests and the end-to-end check of
// the built program (the Windows build's under wine too).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace report::test_support {

struct ExpectedFinding {
  unsigned line;
  unsigned column;
  bool error;          // false: a warning
  const char* phrase;  // a few words the finding's text holds
};

struct FaultyRoster {
  const char* name;
  std::string bytes;  // the file, as written
  std::vector<ExpectedFinding> findings;
};

// The sample's four lines in UTF-8, without their line ends.
std::vector<std::string> SampleLinesUtf8();
// Lines of UTF-8 text as a roster: code page 866, each line and its line
// end, CR LF unless told.
std::string Roster866(const std::vector<std::string>& utf8_lines,
                      const std::string& line_end = "\r\n");

const std::vector<FaultyRoster>& FaultyRosters();
void PrintTo(const FaultyRoster& roster, std::ostream* out);

}  // namespace report::test_support
