#include "roster_conversion.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "check_sites.h"
#include "failure_line.h"
#include "line_text.h"
#include "platform/cp866_glyphs.h"
#include "roster_check.h"
#include "text_source.h"

namespace report {
namespace {

// The refusals shown for one source; the rest are counted.
constexpr std::size_t MAX_REFUSALS = 16;
constexpr char32_t BYTE_ORDER_MARK = 0xFEFF;

// The converted file, built whole before anything is written.
std::uint8_t converted[MAX_CONVERTED_BYTES];

struct Conversion {
  Conversion(const char* name, StandardOutput& to) : source(name), output(to) {}

  const char* source;
  StandardOutput& output;
  std::size_t length = 0;  // of `converted`
  std::size_t refusals = 0;
  bool too_large = false;
  bool lost_output = false;
  // Where the next character stands in the source: the column in characters.
  FilePlace place;
  bool at_line_start = true;
  bool in_note = false;  // a line of notes, left out
  bool first_character = true;
  bool pending_cr = false;  // a CR, waiting to see whether an LF follows
  FilePlace cr_place;
  // The UTF-8 sequence being decoded.
  char32_t code = 0;
  int remaining = 0;
  int size = 0;
  std::uint8_t lead = 0;
  FilePlace sequence_place;

  LineText& Refusal(FilePlace at, LineText& line) const {
    line.AppendPlace(std::string_view(source), at);
    line.Append(": error: ");
    return line;
  }
  void Refuse(const LineText& line) {
    if (refusals++ < MAX_REFUSALS && !lost_output)
      lost_output = !output.WriteLine(line.view()).ok();
  }

  void Emit(std::uint8_t byte) {
    if (length == MAX_CONVERTED_BYTES) {
      if (!too_large) {
        LineText line;
        Refusal(place, line)
            .Append(
                "the file is larger than any roster (64 KiB in code page 866); is it the "
                "right file?");
        Refuse(line);
      }
      too_large = true;
      return;
    }
    converted[length++] = byte;
  }

  void EndLine() {
    if (!in_note) {
      Emit(CR);
      Emit(LF);
    }
    ++place.line;
    place.column = 1;
    at_line_start = true;
    in_note = false;
  }

  void Character(char32_t character, FilePlace at) {
    const bool first = first_character;
    first_character = false;
    if (pending_cr) {
      pending_cr = false;
      if (character == LF) {
        EndLine();
        return;
      }
      RefuseLoneCr();
    }
    if (character == BYTE_ORDER_MARK && first) return;
    if (character == CR) {
      pending_cr = true;
      cr_place = at;
      return;
    }
    if (character == LF) {
      EndLine();
      return;
    }
    ++place.column;
    if (at_line_start && character == '#') in_note = true;
    at_line_start = false;
    if (in_note) return;
    const int byte = Cp866ByteOf(character);
    if (byte >= 0) {
      Emit(static_cast<std::uint8_t>(byte));
      return;
    }
    LineText line;
    Refusal(at, line).Append("the character U+");
    line.AppendHex(character, 4);  // four digits at least, as U+ names are written
    line.Append(" has no code page 866 form; write it another way");
    Refuse(line);
  }

  void RefuseLoneCr() {
    LineText line;
    Refusal(cr_place, line)
        .Append("a CR alone, with no LF after it; end the lines with LF or CR LF");
    Refuse(line);
  }

  void NotUtf8(std::uint8_t byte, FilePlace at) {
    LineText line;
    Refusal(at, line).Append("the byte \\x");
    line.AppendHex(byte, 2);  // whatever it is: it is not text
    line.Append(
        " is not UTF-8: the file is in another character set (if it is code page 866 "
        "already, check it with student-report --check)");
    Refuse(line);
  }

  void Byte(std::uint8_t byte) {
    if (in_note && byte != LF) return;  // an LF is never part of a sequence
    if (remaining > 0) {
      if ((byte & 0xC0) == 0x80) {
        code = (code << 6) | (byte & 0x3F);
        if (--remaining > 0) return;
        // Overlong forms, UTF-16 surrogates and what lies past U+10FFFF are
        // not characters.
        const char32_t least = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
          NotUtf8(lead, sequence_place);
          ++place.column;
          return;
        }
        Character(code, sequence_place);
        return;
      }
      remaining = 0;
      NotUtf8(byte, sequence_place);
      ++place.column;
    }
    if (byte < 0x80) {
      Character(byte, place);
      return;
    }
    size = byte >= 0xC2 && byte <= 0xDF   ? 2
           : byte >= 0xE0 && byte <= 0xEF ? 3
           : byte >= 0xF0 && byte <= 0xF4 ? 4
                                          : 0;
    if (size == 0) {
      NotUtf8(byte, place);
      ++place.column;
      at_line_start = false;
      return;
    }
    code = byte & (0x7F >> size);
    lead = byte;
    remaining = size - 1;
    sequence_place = place;
  }

  void End() {
    if (remaining > 0) {
      NotUtf8(lead, sequence_place);
      remaining = 0;
    }
    if (pending_cr) {
      pending_cr = false;
      RefuseLoneCr();
    }
    if (!at_line_start) EndLine();
  }
};

}  // namespace

int ConvertRoster(FileSystem& files, const char* source, const char* target,
                  StandardOutput& output, StandardError& errors) {
  ByteSource* file = nullptr;
  RunStop stop = CheckIo(files.OpenForReading(source, file), sites::OPEN);
  if (stop) {
    WriteFileFailureLine(errors, source, stop);
    return EXIT_CHECK_TROUBLE;
  }
  Conversion conversion(source, output);
  std::uint8_t block[BLOCK_SIZE];
  for (;;) {
    std::size_t count = 0;
    const IoOutcome read = file->ReadBlock(block, count);
    if (!read.ok()) {
      WriteFailureLine(errors, "cannot read ", source, read.system_error);
      return EXIT_CHECK_TROUBLE;
    }
    if (count == 0) break;
    for (std::size_t i = 0; i < count && !conversion.too_large; ++i)
      conversion.Byte(block[i]);
    if (conversion.too_large) break;
  }
  conversion.End();
  if (conversion.refusals > 0) {
    if (conversion.refusals > MAX_REFUSALS) {
      LineText line;
      line.AppendArgument(source);
      line.Append(": note: ");
      line.AppendNumber(static_cast<unsigned>(conversion.refusals - MAX_REFUSALS));
      line.Append(" more are not shown");
      (void)output.WriteLine(line.view());
    }
    LineText what;
    what.AppendArgument(target);
    what.Append(" is not written: ");
    what.AppendArgument(source);
    what.Append(" does not convert to code page 866");
    WriteFailureLine(errors, what.view(), 0);
    return EXIT_CHECK_TROUBLE;
  }
  const IoOutcome written = files.ReplaceWholeFile(
      target, std::span<const std::uint8_t>(converted, conversion.length));
  if (!written.ok()) {
    WriteFailureLine(errors, "cannot write ", target, written.system_error);
    return EXIT_CHECK_TROUBLE;
  }
  const char* const names[] = {target};
  return CheckRosters(files, names, output, errors);
}

}  // namespace report
