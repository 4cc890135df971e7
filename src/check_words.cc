#include "check_words.h"

#include <string_view>

#include "charsets.h"
#include "failure_line.h"
#include "platform/cp866_glyphs.h"
#include "platform/process.h"
#include "words.h"

namespace report {
namespace {

// The facts of a finding by the names its words give them (words_en.h):
//   {part}      the field or mark of `part` ("the school", "mark 3"),
//               {misread} that of `misread`
//   {difference} how far {count} is from {capacity}
//   {record}    the record's number
//   {count}, {capacity}, {column}, {value}: those numbers
//   {first}     the column the marks begin at
//   {byte}      the control byte as it is shown, {glyph} what the screen
//               shows for it
//   {text}, {other}: roster bytes in quotes
//   {charset}, {file_kind}: of the encoding; {rival}, the other set the
//               letters may be in, {from} and {rival_from} the names
//               --from takes for the two
//   {advice}    how to convert the file on this platform
//   {not_a_number}: which mark of which record, and what it reads
enum class Fact : std::uint8_t {
  PART,
  MISREAD,
  DIFFERENCE,
  RECORD,
  COUNT,
  CAPACITY,
  COLUMN,
  FIRST,
  VALUE,
  BYTE,
  GLYPH,
  TEXT,
  OTHER,
  CHARSET,
  RIVAL,
  FROM,
  RIVAL_FROM,
  FILE_KIND,
  ADVICE,
  CONVERT_DOES,
  NOT_A_NUMBER,
  NONE,
};
// The names in braces, in the order of Fact.
constexpr std::string_view FACT_NAMES[] = {
    "part",   "misread",      "difference",   "record", "count",      "capacity",
    "column", "first",        "value",        "byte",   "glyph",      "text",
    "other",  "charset",      "rival",        "from",   "rival_from", "file_kind",
    "advice", "convert_does", "not_a_number",
};
static_assert(std::size(FACT_NAMES) == static_cast<std::size_t>(Fact::NONE));

Fact FactNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(FACT_NAMES); ++i) {
    if (FACT_NAMES[i] == name) return static_cast<Fact>(i);
  }
  return Fact::NONE;
}

// A part's words, or its name as a heading has it (`named`): a mark's
// with its number.
void AppendPartFrom(LineText& text, bool named, std::size_t slot) {
  const FieldTraits& field = TraitsOfSlot(slot);
  AppendWords(text, named ? field.named : field.words,
              {Number("number", static_cast<unsigned>(slot - SlotOf(field.part) + 1))});
}

void AppendPart(LineText& text, std::size_t slot) { AppendPartFrom(text, false, slot); }

void AppendGlyph(LineText& text, std::uint8_t byte) {
  std::uint8_t glyph[MAX_GLYPH_UTF8_BYTES];
  const std::size_t size = GlyphUtf8(byte, glyph);
  text.Append(std::span<const char>(reinterpret_cast<const char*>(glyph), size));
}

class FindingFilling final : public Filling {
 public:
  FindingFilling(const FindingFacts& facts, std::string_view file)
      : facts_(facts), file_(file) {}

  void Fill(LineText& text, std::string_view name) const override {
    const std::uint8_t byte[] = {facts_.byte};
    switch (FactNamed(name)) {
      case Fact::PART:
        AppendPart(text, facts_.part);
        break;
      case Fact::MISREAD:
        AppendPart(text, facts_.misread);
        break;
      case Fact::RECORD:
        text.AppendNumber(static_cast<unsigned>(facts_.record + 1));
        break;
      case Fact::DIFFERENCE:
      case Fact::COUNT:
      case Fact::CAPACITY:
      case Fact::COLUMN:
        text.AppendNumber(static_cast<unsigned>(Number(name)));
        break;
      case Fact::FIRST:
        text.AppendNumber(FIRST_MARK_COLUMN);
        break;
      case Fact::VALUE:
        text.AppendSigned(facts_.value);
        break;
      case Fact::BYTE:
        text.AppendFound(byte);
        break;
      case Fact::GLYPH:
        AppendGlyph(text, facts_.byte);
        break;
      case Fact::TEXT:
        AppendQuotedFound(text, facts_.text);
        break;
      case Fact::OTHER:
        AppendQuotedFound(text, facts_.other);
        break;
      default:
        FillWords(text, FactNamed(name));
        break;
    }
  }

  std::uint64_t Number(std::string_view name) const override {
    switch (FactNamed(name)) {
      case Fact::DIFFERENCE:
        return facts_.count > facts_.capacity ? facts_.count - facts_.capacity
                                              : facts_.capacity - facts_.count;
      case Fact::COUNT:
        return facts_.count;
      case Fact::CAPACITY:
        return facts_.capacity;
      case Fact::COLUMN:
        return facts_.column;
      default:
        return 0;
    }
  }

 private:
  // The facts that are words of the program's own.
  void FillWords(LineText& text, Fact fact) const {
    const EncodingGuess& guess = facts_.encoding;
    switch (fact) {
      case Fact::CHARSET:
        text.Append(guess.encoding == RosterEncoding::ONE_OF_TWO
                        ? CharsetWords(guess.charset)
                        : EncodingWords(guess));
        break;
      case Fact::RIVAL:
        text.Append(CharsetWords(guess.rival));
        break;
      case Fact::FROM:
        text.Append(CharsetName(guess.charset));
        break;
      case Fact::RIVAL_FROM:
        text.Append(CharsetName(guess.rival));
        break;
      case Fact::FILE_KIND:
        AppendWords(text, guess.file_kind);
        break;
      case Fact::ADVICE:
        AppendConvertAdvice(text, file_);
        break;
      case Fact::CONVERT_DOES:
        AppendWords(text, Word::CONVERT_DOES);
        break;
      case Fact::NOT_A_NUMBER:
        if (facts_.stop != nullptr) AppendBadMark(text, *facts_.stop);
        break;
      default:
        break;
    }
  }

  const FindingFacts& facts_;
  std::string_view file_;
};

}  // namespace

void AppendPartName(LineText& text, std::size_t slot) {
  AppendPartFrom(text, true, slot);
}

void Tell(RosterFindings& findings, const FindingFacts& facts) {
  if (findings.count == MAX_FINDINGS) {
    ++findings.left_out;
    return;
  }
  Finding& finding = findings.items[findings.count++];
  finding.place = facts.place;
  finding.severity = SeverityOf(facts.kind);
  finding.kind = facts.kind;
  // A finding of the file's set, or of UTF-8's mark before it: --convert
  // makes code page 866 of it.
  const EncodingGuess& set = facts.encoding;
  const bool convertible = set.encoding == RosterEncoding::IN_A_SET &&
                           (set.charset != Charset::CP866 || set.byte_order_mark);
  finding.charset = convertible ? CharsetName(set.charset) : std::string_view();
  finding.text.length = 0;
  AppendWords(finding.text, facts.kind, FindingFilling(facts, findings.file));
}

}  // namespace report
