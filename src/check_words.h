// The roster check's words: one text for each kind of finding, with the
// facts it names filled in, and the list of a file's findings they go to.
#pragma once

#include "check_finding.h"

namespace report {

// Puts the finding in its words at the end of `findings`; past
// MAX_FINDINGS, it is only counted.
void Tell(RosterFindings& findings, const FindingFacts& facts);

// The name of a part of the record, as a person names it: "school",
// "mark 3", "entry points".
void AppendPartName(LineText& text, std::size_t slot);

}  // namespace report
