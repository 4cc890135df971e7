// The roster conversion: a roster as people save it (UTF-8, UTF-16, the
// "ANSI" of a Russian Windows, KOI8-R, or code page 866 with other line
// ends) turned into the code page 866 input.txt that the run reads, with
// CR LF after every line. Each character becomes one byte, so columns
// counted in characters in the editor become the byte columns of the file:
// a letter and the accent an editor shows on it are one character, and
// become its one composed byte. Lines that begin with "#" are notes (the
// ruler of examples/input-utf8.txt) and are left out; a byte order mark is
// dropped. A spreadsheet's export is a table of values, which are laid out
// into the roster's fixed columns (roster_table.h).
//
// The conversion never replaces a roster with a broken one: what it made
// is checked first, and written only when the check finds no error (or
// when told to all the same).
#pragma once

#include <cstddef>

#include "charsets.h"
#include "exit_status.h"
#include "platform/file.h"
#include "platform/process.h"

namespace report {

struct ConversionOptions {
  // The source's character set as its writer names it (--from), instead of
  // the one its bytes suggest.
  bool charset_named = false;
  Charset charset = Charset::UTF8;
  // Write a roster with errors all the same (--force).
  bool force = false;
};

// The --convert run: reads `source` whole and makes the code page 866
// roster of it; what does not convert is shown as
// "SOURCE:LINE:COLUMN: error: ...", COLUMN in characters, and then nothing
// is written. Then checks the roster made, its findings named by the
// source's own lines, and replaces `target` with it in one step unless the
// check finds errors. Returns EXIT_CHECK_CLEAN when written without a
// finding, EXIT_CHECK_FINDINGS when written with findings (or written but
// its findings lost), EXIT_CHECK_TROUBLE when nothing was written.
int ConvertRoster(FileSystem& files, const char* source, const char* target,
                  const ConversionOptions& options, StandardOutput& output,
                  StandardError& errors);

// The same for the SOURCE as typed: where the platform expands patterns
// (FileSystem::ExpandPattern), the one file it matches; one that matches
// none or more than one is refused, its files named, and nothing is written
// (EXIT_CHECK_TROUBLE).
int ConvertRosterNamed(FileSystem& files, const char* word, const char* target,
                       const ConversionOptions& options, StandardOutput& output,
                       StandardError& errors);

}  // namespace report
