// What the conversion says of what it will not convert, every text a key
// of the words' tables: the start of a refusal ("SOURCE:LINE:COLUMN:
// error: "), a character code page 866 lacks (with what to write instead
// of one that looks like another), an accent with no letter to take it, a
// CR alone, bytes that are no character, a source that is no roster text;
// and the end of a conversion that refused, which writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "charsets.h"
#include "check_finding.h"
#include "line_text.h"
#include "misreading.h"
#include "platform/process.h"
#include "read_place.h"
#include "roster_encoding.h"

namespace report {

// "SOURCE:LINE:COLUMN: error: ", the start of every refusal; `line` back.
LineText& StartRefusal(LineText& line, std::string_view source, FilePlace at);

// The words for `character`, which code page 866 has no byte for: a letter
// of another language, or a sign that looks like one it has, named with
// what to write instead; any other by its U+ number.
void AppendNoCp866Form(LineText& line, char32_t character);

// The words for the combining `mark` that no letter before it takes.
void AppendLoneAccent(LineText& line, char32_t mark);

// The words for `bytes`, which make no character of `charset`.
void AppendNotACharacter(LineText& line, std::span<const std::uint8_t> bytes,
                         Charset charset);

// The words for a guess that reads no set the conversion takes (not text,
// a single-byte set it does not know, one of two sets alike); false when the
// guess found a set to read.
bool AppendGuessRefusal(LineText& line, const EncodingGuess& guess);

// Refuses the source as a whole, at `at`, in `words` already written, or
// in the words of `word`: the refusal, then on standard error that
// `target` is not written. EXIT_CHECK_TROUBLE.
int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, std::span<const char> words, FilePlace at = {1, 1});
int RefuseWhole(StandardOutput& output, StandardError& errors, const char* source,
                const char* target, Word word);
// A source that a wrong reading made, refused once, where it shows first.
int RefuseMisread(StandardOutput& output, StandardError& errors, const char* source,
                  const char* target, const Misreading& misread);

// On standard error: `target` is not written, and `why`.
void TellNotWritten(StandardError& errors, const char* target, const char* source,
                    Word why);

// The end of a conversion whose `refusals` were shown, the first loss of
// them `lost`: the count of those left out, and that nothing is written.
int EndRefused(StandardOutput& output, StandardError& errors, const char* source,
               const char* target, std::size_t refusals, IoOutcome lost);

// The refusals of a table's rows and values, and that nothing is written.
int EndTableRefused(StandardOutput& output, StandardError& errors, const char* source,
                    const char* target, const RosterFindings& refusals);

}  // namespace report
