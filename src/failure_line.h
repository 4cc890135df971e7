// The plain words on a failure, for a person: one line on standard error,
// "student-report: " and what failed, then the system's own words on it.
// The run writes it besides the run-time error line, where standard error
// is not where the report goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "line_text.h"
#include "platform/process.h"
#include "roster_encoding.h"
#include "run_stop.h"
#include "words.h"

namespace report {

void WriteFailureLine(StandardError& errors, std::span<const char> what,
                      std::uint32_t system_error);
// "student-report: " and the words of `doing`, whose {file} is `name`, and
// the system's words: "cannot write input.txt: No space left on device".
void WriteFailureLine(StandardError& errors, Word doing, const char* name,
                      std::uint32_t system_error);
// The same for words with no placeholder: "cannot write the findings".
void WriteFailureLine(StandardError& errors, Word what, std::uint32_t system_error);

// Where the manual is on this platform, in the reader's language.
void AppendManual(LineText& text);

// The one rule for a write to standard output that was lost (`lost` not
// ok): told on standard error as WHAT and the system's words, unless
// standard error goes where standard output goes, where the telling would
// be lost the same way; the caller's status tells it all the same.
void TellLostWrite(StandardError& errors, std::span<const char> what,
                   const IoOutcome& lost);
void TellLostWrite(StandardError& errors, Word what, const IoOutcome& lost);

// What stopped the reading of the roster file `name`, in words: its open,
// a read and where it stood, or a mark that is not a number, with its
// place and the text found; or, for a stop elsewhere in the run, writing
// the report.
void DescribeStop(LineText& what, const char* name, const RunStop& stop);

// "mark K of record R is not a number: "TEXT"", for a stop at a mark.
void AppendBadMark(LineText& what, const RunStop& stop);

// That, with the system's words, on standard error.
void WriteFileFailureLine(StandardError& errors, const char* name, const RunStop& stop);

// How to convert `file` on this platform, as a clause: "convert it with
// student-report --convert 'my roster.txt'", the name quoted where the
// shell needs it (and left out where there is none).
void AppendConvertAdvice(LineText& what, std::string_view file);

// What stopped the run, for input.txt; a bad mark in a file that looks like
// another character set says so, and how to convert it.
void WriteRunFailureLine(StandardError& errors, const RunStop& stop,
                         EncodingGuess encoding);

}  // namespace report
