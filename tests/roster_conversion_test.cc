// The roster conversion over in-memory files: what converts and how, from
// each character set people save rosters in; what is refused and where, in
// the source's own lines; and that a refusal, a roster with errors or a
// failed write leaves the target as it was.
#include "roster_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "code_page.h"
#include "converted.h"
#include "fakes.h"
#include "faulty_rosters.h"
#include "roster_file.h"

namespace report {
namespace {

using test_support::MemoryErrors;
using test_support::MemoryFileSystem;
using test_support::MemoryOutput;

using test_support::Convert;
using test_support::Converted;
using test_support::OLD_ROSTER;

std::string SampleUtf8(const std::string& line_end, bool last_line_end = true) {
  std::string text;
  const auto lines = test_support::SampleLinesUtf8();
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += lines[i] + (i + 1 < lines.size() || last_line_end ? line_end : "");
  return text;
}

// A text in another set, line by line, with `line_end` after each.
std::string SampleAs(std::string (*encode)(const std::string&),
                     const std::string& line_end) {
  std::string text;
  for (const std::string& line : test_support::SampleLinesUtf8())
    text += encode(line) + line_end;
  return text;
}
std::string Utf16Le(const std::string& utf8) { return test_support::Utf16(utf8, true); }
std::string Utf16Be(const std::string& utf8) { return test_support::Utf16(utf8, false); }
std::string Utf32Le(const std::string& utf8) { return test_support::Utf32(utf8, true); }
std::string Utf32Be(const std::string& utf8) { return test_support::Utf32(utf8, false); }

// The names the warning of a guess offers besides the one it took.
constexpr char OTHERS_866[] = "windows-1251, koi8-r, koi8-u, cp1125 or mac-cyrillic";
constexpr char CP866_OTHERS_1251[] = "cp866, koi8-r, koi8-u, cp1125 or mac-cyrillic";
constexpr char CP866_OTHERS_KOI8R[] =
    "cp866, windows-1251, koi8-u, cp1125 or mac-cyrillic";

struct Source {
  const char* name;
  std::string bytes;
  // The set its bytes are guessed to be in, told in a note; empty when
  // they leave no doubt.
  const char* told;
  // The other names the warning offers.
  const char* others = "";
};

void PrintTo(const Source& s, std::ostream* out) { *out << s.name; }

class FromEverySet : public ::testing::TestWithParam<Source> {};

// Whatever the editor saved, the result is the sample's input.txt, byte for
// byte; notes and a byte order mark are left out.
TEST_P(FromEverySet, GivesTheSample) {
  Converted c;
  Convert(c, GetParam().bytes);
  const std::string told = GetParam().told;
  // A sure guess is no finding: the status is a clean roster's.
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text << c.errors.text;
  EXPECT_EQ(c.files.named["input.txt"],
            test_support::Roster866(test_support::SampleLinesUtf8()));
  EXPECT_EQ(c.output.text,
            told.empty()
                ? ""
                : "roster.txt: note: read as " + told +
                      ", as its letters suggest; if they come out wrong in the "
                      "report, convert it again with --from and the right name: " +
                      GetParam().others + "\n");
  EXPECT_EQ(c.errors.text, "");
}

INSTANTIATE_TEST_SUITE_P(
    RosterConversion, FromEverySet,
    ::testing::Values(
        Source{"Utf8Lf", SampleUtf8("\n"), ""},
        Source{"Utf8CrLf", SampleUtf8("\r\n"), ""},
        Source{"Utf8NoLastLineEnd", SampleUtf8("\n", false), ""},
        Source{"Utf8WithMark", "\xEF\xBB\xBF" + SampleUtf8("\r\n", false), ""},
        Source{"Utf8WithNotes",
               "# a ruler\n#2345678901234567890\n" + SampleUtf8("\n") + "# the end", ""},
        Source{"Utf16LeWithMark", "\xFF\xFE" + SampleAs(Utf16Le, Utf16Le("\r\n")), ""},
        Source{"Utf16LeLf", SampleAs(Utf16Le, Utf16Le("\n")), ""},
        Source{"Utf16BeWithMark", "\xFE\xFF" + SampleAs(Utf16Be, Utf16Be("\r\n")), ""},
        Source{"Utf16BeLf", SampleAs(Utf16Be, Utf16Be("\n")), ""},
        Source{"Utf32LeWithMark",
               std::string("\xFF\xFE\0\0", 4) + SampleAs(Utf32Le, Utf32Le("\r\n")), ""},
        Source{"Utf32BeLf", SampleAs(Utf32Be, Utf32Be("\n")), ""},
        Source{"Windows1251", SampleAs(test_support::Windows1251, "\r\n"),
               "Windows-1251 (what Windows editors call \"ANSI\")", CP866_OTHERS_1251},
        Source{"Koi8r", SampleAs(test_support::Koi8r, "\n"), "KOI8-R",
               CP866_OTHERS_KOI8R},
        Source{"Cp866Lf", SampleAs(test_support::Cp866, "\n"), "code page 866",
               OTHERS_866},
        Source{"Cp866CrCrLf", SampleAs(test_support::Cp866, "\r\r\n"), "code page 866",
               OTHERS_866},
        Source{"Cp866CrAlone", SampleAs(test_support::Cp866, "\r"), "code page 866",
               OTHERS_866},
        // An editor's UTF-8 mark before text that never was UTF-8.
        Source{"MarkBeforeCp866", "\xEF\xBB\xBF" + SampleAs(test_support::Cp866, "\r\n"),
               "code page 866", OTHERS_866},
        Source{"MarkBeforeWindows1251",
               "\xEF\xBB\xBF" + SampleAs(test_support::Windows1251, "\r\n"),
               "Windows-1251 (what Windows editors call \"ANSI\")", CP866_OTHERS_1251},
        Source{"MacCyrillic", SampleAs(test_support::MacCyrillic, "\r"),
               "Mac Cyrillic (what macOS calls \"Cyrillic (Mac OS)\")",
               "cp866, windows-1251, koi8-r, koi8-u or cp1125"}),
    [](const auto& info) { return std::string(info.param.name); });

// Letters as some sources keep them, ё as е and a diaeresis, which an
// editor shows as one character: composed, and one column.
TEST(RosterConversion, ComposesLettersAndCountsThemAsOneColumn) {
  Converted c;
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  // Олег becomes Алёна, the ё decomposed, and the marks after it one off.
  std::string line = lines[0];
  line.replace(line.find("Олег"), 8, "Але\xCC\x88на");  // one letter more
  line.replace(line.find("Петрович "), 17, "Петрович");
  Convert(c, line + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n");
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text;
  lines[0].replace(lines[0].find("Олег"), 8, "Алёна");
  lines[0].replace(lines[0].find("Петрович "), 17, "Петрович");
  EXPECT_EQ(c.files.named["input.txt"], test_support::Roster866(lines));
}

// The sample as Caps Lock types it: every Cyrillic letter a capital.
std::string Capitals(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if ((lead != 0xD0 && lead != 0xD1) || i + 1 == utf8.size()) {
      out += utf8[i];
      continue;
    }
    const unsigned code =
        ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    const unsigned capital = code >= 0x430 && code <= 0x44F   ? code - 0x20
                             : code >= 0x450 && code <= 0x45F ? code - 0x50
                                                              : code;
    out += static_cast<char>(0xC0 | (capital >> 6));
    out += static_cast<char>(0x80 | (capital & 0x3F));
  }
  return out;
}

// The sample with its fourth name in Ukrainian letters that code page 866
// has (Є Ї є), in the same 22 characters.
std::vector<std::string> UkrainianLines() {
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[3].replace(0, std::string("Орлова Вера Павловна  ").size(),
                   "Єрмакова Ївга Лаєвна  ");
  return lines;
}

enum class ByGuess : std::uint8_t { CONVERTS, NAMES_BOTH };

struct InEverySet {
  const char* name;
  std::string (*encode)(const std::string&);
  Charset charset;
  bool ukrainian;
  // By the guess, in small letters and in capitals: converted exactly, or
  // refused with this set and `rival` named.
  ByGuess small;
  ByGuess capitals;
  const char* rival = "";
};

void PrintTo(const InEverySet& s, std::ostream* out) { *out << s.name; }

class CapitalsAndSmall : public ::testing::TestWithParam<InEverySet> {};

// Never the wrong letters: the guess converts to the sample's own bytes, or
// names both sets it cannot tell apart; named with --from, the set always
// converts exactly.
TEST_P(CapitalsAndSmall, ConvertExactlyOrNameBothSets) {
  const InEverySet& set = GetParam();
  for (const bool capitals : {false, true}) {
    std::vector<std::string> lines =
        set.ukrainian ? UkrainianLines() : test_support::SampleLinesUtf8();
    if (capitals)
      for (std::string& line : lines) line = Capitals(line);
    std::string source;
    for (const std::string& line : lines) source += set.encode(line + "\r\n");
    const std::string expected = test_support::Roster866(lines);
    SCOPED_TRACE(capitals ? "in capitals" : "in small letters");

    Converted guessed;
    Convert(guessed, source);
    if ((capitals ? set.capitals : set.small) == ByGuess::CONVERTS) {
      EXPECT_NE(guessed.status, EXIT_CHECK_TROUBLE) << guessed.output.text;
      EXPECT_EQ(guessed.files.named["input.txt"], expected) << guessed.output.text;
    } else {
      EXPECT_EQ(guessed.status, EXIT_CHECK_TROUBLE);
      EXPECT_EQ(guessed.files.named["input.txt"], OLD_ROSTER);
      const std::string from = "--from " + std::string(CharsetName(set.charset));
      const std::string rival = "--from " + std::string(set.rival);
      const std::string from_or = from + " or ";
      const std::string rival_or = rival + " or ";
      EXPECT_TRUE(guessed.output.text.find(from_or + rival) != std::string::npos ||
                  guessed.output.text.find(rival_or + from) != std::string::npos)
          << guessed.output.text;
    }

    Converted named;
    Convert(named, source, {true, set.charset, false});
    EXPECT_NE(named.status, EXIT_CHECK_TROUBLE) << named.output.text;
    EXPECT_EQ(named.files.named["input.txt"], expected) << named.output.text;
  }
}

constexpr ByGuess CONVERTS = ByGuess::CONVERTS;
constexpr ByGuess NAMES_BOTH = ByGuess::NAMES_BOTH;

INSTANTIATE_TEST_SUITE_P(
    RosterConversion, CapitalsAndSmall,
    ::testing::Values(
        InEverySet{"Cp866", test_support::Cp866, Charset::CP866, false, CONVERTS,
                   CONVERTS},
        InEverySet{"Windows1251", test_support::Windows1251, Charset::WINDOWS_1251, false,
                   CONVERTS, CONVERTS},
        InEverySet{"Koi8r", test_support::Koi8r, Charset::KOI8R, false, CONVERTS,
                   CONVERTS},
        InEverySet{"Koi8u", test_support::Koi8u, Charset::KOI8U, true, CONVERTS,
                   CONVERTS},
        InEverySet{"Cp1125", test_support::Cp1125, Charset::CP1125, true, NAMES_BOTH,
                   NAMES_BOTH, "cp866"},
        InEverySet{"MacCyrillic", test_support::MacCyrillic, Charset::MAC_CYRILLIC, false,
                   CONVERTS, CONVERTS},
        InEverySet{"Utf16Le", Utf16Le, Charset::UTF16LE, false, CONVERTS, CONVERTS},
        InEverySet{"Utf16Be", Utf16Be, Charset::UTF16BE, false, CONVERTS, CONVERTS},
        InEverySet{"Utf32Le", Utf32Le, Charset::UTF32LE, false, CONVERTS, CONVERTS},
        InEverySet{"Utf32Be", Utf32Be, Charset::UTF32BE, false, CONVERTS, CONVERTS}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of a few names and words, in capitals or as written, in every
// single-byte set: the guess writes them exactly or names two sets to
// choose from, and never writes other letters.
TEST(RosterConversion, TheGuessNeverWritesOtherLetters) {
  const std::vector<std::string> words = {
      "Смирнов", "Олег",   "Петрович", "школа",   "лицей",   "Петрова", "Анна",
      "Ким",     "Денис",  "Орлова",   "Вера",    "иногор",  "СПб",     "Ёлкин",
      "Щукин",   "Жуков",  "Яковлев",  "Фёдоров", "Зайцева", "Ульяна",  "Эдуард",
      "Юрьевич", "Хохлов", "Чернова",  "гимназ",  "Мария",   "Иван",    "Попов"};
  using Encode = std::string (*)(const std::string&);
  const std::pair<Encode, Charset> sets[] = {
      {test_support::Windows1251, Charset::WINDOWS_1251},
      {test_support::Koi8r, Charset::KOI8R},
      {test_support::MacCyrillic, Charset::MAC_CYRILLIC},
      {test_support::Cp866, Charset::CP866}};
  // The same lines every run, so that a failure can be seen again.
  std::mt19937 random(35);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int trial = 0; trial < 400; ++trial) {
    std::string text;
    const auto count = 1 + random() % 8;
    for (unsigned k = 0; k < count; ++k)
      text += (k > 0 ? " " : "") + words[random() % words.size()];
    if (random() % 2 == 0) text = Capitals(text);
    const auto& [encode, charset] = sets[random() % std::size(sets)];
    Converted c;
    Convert(c, encode(text + "\r\n"), {false, Charset::UTF8, true});
    SCOPED_TRACE(text + " in " + std::string(CharsetName(charset)));
    if (c.files.named["input.txt"] == OLD_ROSTER) {
      EXPECT_NE(c.output.text.find(" or --from "), std::string::npos) << c.output.text;
      continue;
    }
    EXPECT_EQ(c.files.named["input.txt"], test_support::Cp866(text) + "\r\n")
        << c.output.text;
  }
}

// Read, the Ukrainian sets' і is still no letter of code page 866: refused
// with the Latin i to write instead.
TEST(RosterConversion, TheUkrainianIIsRefusedFromEverySet) {
  using Encode = std::string (*)(const std::string&);
  for (const auto& [encode, charset] :
       {std::pair<Encode, Charset>{test_support::Koi8u, Charset::KOI8U},
        std::pair<Encode, Charset>{test_support::Cp1125, Charset::CP1125}}) {
    Converted c;
    Convert(c, encode("Кім Денис\r\n"), {true, charset, false});
    EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
    EXPECT_EQ(
        c.output.text,
        "roster.txt:1:2: error: the Ukrainian letter і (U+0456) has no code page 866 "
        "form: write Latin i instead\n");
    EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
  }
}

// An editor's UTF-8 mark before code page 866 text goes, whether the set
// is guessed or named.
TEST(RosterConversion, DropsUtf8sMarkBeforeANamedSingleByteSet) {
  Converted c;
  Convert(c, "\xEF\xBB\xBF" + SampleAs(test_support::Cp866, "\r\n"),
          {true, Charset::CP866, false});
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.output.text;
  EXPECT_EQ(c.files.named["input.txt"],
            test_support::Roster866(test_support::SampleLinesUtf8()));
}

// The set named overrides the guess: a file of Windows-1251 read as KOI8-R
// converts, into other letters.
TEST(RosterConversion, TheSetNamedOverridesTheGuess) {
  Converted c;
  Convert(c, SampleAs(test_support::Windows1251, "\r\n"), {true, Charset::KOI8R, false});
  EXPECT_EQ(c.output.text.find("read as"), std::string::npos) << c.output.text;
  EXPECT_NE(c.files.named["input.txt"], OLD_ROSTER);
  EXPECT_NE(c.files.named["input.txt"],
            test_support::Roster866(test_support::SampleLinesUtf8()));
}

// The roster made is checked before it is written; its findings name the
// source and the source's own lines, past the notes.
TEST(RosterConversion, ARosterWithErrorsIsNotWrittenUnlessForced) {
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[1].replace(lines[1].find("Сергеевна"), 18, "Сергеевн");  // the name one short
  const std::string notes = "# ruler\n# more notes\n";
  std::string source = notes;
  for (const std::string& line : lines) source += line + "\n";
  const std::string finding =
      "roster.txt:4:1: error: the name is 21 characters, 1 fewer than its 22";

  Converted refused;
  Convert(refused, source);
  EXPECT_EQ(refused.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(refused.files.named["input.txt"], OLD_ROSTER);
  EXPECT_EQ(refused.files.replaces, 0);
  EXPECT_TRUE(refused.output.text.starts_with(finding)) << refused.output.text;
  EXPECT_EQ(refused.errors.text,
            "student-report: input.txt is not written: roster.txt has errors: mend them "
            "there, or write it all the same with --force\n");

  Converted forced;
  Convert(forced, source, {false, Charset::UTF8, true});
  EXPECT_EQ(forced.status, EXIT_CHECK_FINDINGS);
  EXPECT_EQ(forced.files.named["input.txt"], test_support::Roster866(lines));
  EXPECT_TRUE(forced.output.text.starts_with(finding)) << forced.output.text;
  EXPECT_EQ(forced.errors.text, "");
}

TEST(RosterConversion, WarningsOnlyAreWrittenWithStatusOne) {
  Converted c;
  std::string source = SampleUtf8("\n");
  source.replace(source.find("5 5 4 5 4"), 9, "5 7 4 5 4");
  Convert(c, "# note\n" + source);
  EXPECT_EQ(c.status, EXIT_CHECK_FINDINGS);
  EXPECT_TRUE(c.output.text.starts_with("roster.txt:3:52: warning: mark 2 is 7"))
      << c.output.text;
  EXPECT_NE(c.files.named["input.txt"], OLD_ROSTER);
}

// Each finding names the source line its roster line came from, however
// the notes before it shift the count: here the second roster line is the
// source's fourth, and the fourth its sixth, a number the second's finding
// must not be taken for again.
TEST(RosterConversion, EachFindingNamesItsOwnSourceLine) {
  std::vector<std::string> lines = test_support::SampleLinesUtf8();
  lines[1].replace(lines[1].find("5 5 4 5 4"), 9, "5 7 4 5 4");
  lines[3].replace(lines[3].find("5 4 3 5 4"), 9, "5 4 3 5 9");
  const std::string source =
      lines[0] + "\n# one\n# two\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n";
  Converted c;
  Convert(c, source);
  EXPECT_EQ(c.status, EXIT_CHECK_FINDINGS);
  EXPECT_EQ(c.output.text,
            "roster.txt:4:52: warning: mark 2 is 7, outside 1 to 5; the run counts it "
            "as written\n"
            "roster.txt:6:58: warning: mark 5 is 9, outside 1 to 5; the run counts it "
            "as written\n");
}

struct Refusal {
  const char* name;
  std::string source;
  std::string shown;  // the refusals, one a line
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class Refused : public ::testing::TestWithParam<Refusal> {};

// Nothing is written, and the existing input.txt stays as it was.
TEST_P(Refused, WritesNothingAndSaysWhere) {
  Converted c;
  Convert(c, GetParam().source, {true, Charset::UTF8, false});
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.output.text, GetParam().shown);
  EXPECT_EQ(
      c.errors.text,
      "student-report: input.txt is not written: roster.txt does not convert to code "
      "page 866\n");
  EXPECT_EQ(c.files.replaces, 0);
  EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
}

constexpr char NOT_UTF8[] =
    " starts no UTF-8 character: the file is in another character set (name it with "
    "--from, or if it is code page 866 already, check it with student-report --check)\n";

INSTANTIATE_TEST_SUITE_P(
    RosterConversion, Refused,
    ::testing::Values(
        // Columns count characters, as the editor shows them; a broken
        // sequence is named by the byte that starts it.
        Refusal{"CodePage866AsUtf8", "Ким\r\n" + test_support::Cp866("Ким"),
                std::string("roster.txt:2:1: error: the byte \\x8A") + NOT_UTF8 +
                    "roster.txt:2:2: error: the byte \\xA8" + NOT_UTF8 +
                    "roster.txt:2:3: error: the byte \\xAC" + NOT_UTF8},
        Refusal{"BrokenSequenceNamesItsLead", "Ким \xD0 Денис\n",
                std::string("roster.txt:1:5: error: the byte \\xD0") + NOT_UTF8},
        Refusal{"NoCodePage866Form", "Ким Дени\xCC\x81с Zoë 😀\n",
                "roster.txt:1:8: error: the accent U+0301 (a combining mark over the "
                "letter before it) has no code page 866 form; write the letter without "
                "it\n"
                "roster.txt:1:13: error: the character U+00EB has no code page 866 form; "
                "write it another way\n"
                "roster.txt:1:15: error: the character U+1F600 has no code page 866 "
                "form; write it another way\n"},
        Refusal{"InvisibleAndLookAlikes",
                "a\xE2\x80\x8B"
                "b\xC2\xAD"
                "c \xE2\x80\x9C"
                "d\xE2\x80\x9D \xE2\x80\x94\n",
                "roster.txt:1:2: error: the character U+200B, a zero-width space, which "
                "editors do not show, has no code page 866 form: remove it\n"
                "roster.txt:1:4: error: the character U+00AD, a soft hyphen, which "
                "editors do not show, has no code page 866 form: remove it\n"
                "roster.txt:1:7: error: the character U+201C, a curly quote, has no code "
                "page 866 form: write \" instead\n"
                "roster.txt:1:9: error: the character U+201D, a curly quote, has no code "
                "page 866 form: write \" instead\n"
                "roster.txt:1:11: error: the character U+2014, an em dash, has no code "
                "page 866 form: write - instead\n"},
        // Letters code page 866 lacks, by name, with the nearest it has.
        Refusal{
            "UkrainianLetters", "Іван Ґонта і Київ\n",
            "roster.txt:1:1: error: the Ukrainian letter І (U+0406) has no code page "
            "866 form: write Latin I instead\n"
            "roster.txt:1:6: error: the Ukrainian letter Ґ (U+0490) has no code page "
            "866 form: write Г instead\n"
            "roster.txt:1:12: error: the Ukrainian letter і (U+0456) has no code page "
            "866 form: write Latin i instead\n"},
        // UTF-8 read as Windows-1251 or Latin-1 and saved again: told once
        // for the file, where the first pair stands.
        Refusal{"MisreadAsWindows1251", "Ким\nРЎРјРёСЂРЅРѕРІ РћР»РµРі\n",
                "roster.txt:2:1: error: the text holds \"РЎ\" for \"С\", and more such "
                "pairs: the file was UTF-8, read as another character set and saved "
                "again, which made each Russian letter two characters; take the roster "
                "from before that, or type its letters again\n"},
        Refusal{"MisreadAsLatin1", "Ким Ð¡Ð¼Ð¸Ñ€Ð½Ð¾Ð²\n",
                "roster.txt:1:5: error: the text holds \"Ð¡\" for \"С\", and more such "
                "pairs: the file was UTF-8, read as another character set and saved "
                "again, which made each Russian letter two characters; take the roster "
                "from before that, or type its letters again\n"},
        Refusal{"OverlongAndSurrogate", "a\xC0\xAF b\xED\xA0\x80\n",
                std::string("roster.txt:1:2: error: the byte \\xC0") + NOT_UTF8 +
                    "roster.txt:1:5: error: the byte \\xED" + NOT_UTF8},
        Refusal{"LoneCr", "Ким\rДенис\n",
                "roster.txt:1:4: error: a CR alone, with no LF after it; end the lines "
                "with LF or CR LF\n"},
        Refusal{"CutShort", "Ким \xD0",
                std::string("roster.txt:1:5: error: the byte \\xD0") + NOT_UTF8},
        Refusal{"OnlyNotes", "# a note\n# and another\n",
                "roster.txt:1:1: error: the file holds no roster line, only notes (lines "
                "that begin with #) or nothing at all\n"},
        Refusal{"Empty", "",
                "roster.txt:1:1: error: the file holds no roster line, only notes (lines "
                "that begin with #) or nothing at all\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RosterConversion, WhatIsNoTextIsRefusedWhole) {
  for (const std::string& source : {std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16),
                                    SampleUtf8("\n") + std::string(4, '\0')}) {
    Converted c;
    Convert(c, source);
    EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
    EXPECT_TRUE(
        c.output.text.starts_with("roster.txt:1:1: error: this is not a text file"))
        << c.output.text;
    EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
  }
}

// Read whole and closed before the replace, so a file converted onto
// itself is replaced, on Windows too.
TEST(RosterConversion, OntoItself) {
  Converted c;
  c.files.named["roster.txt"] = SampleUtf8("\n");
  c.status = ConvertRoster(c.files, "roster.txt", "roster.txt", {}, c.output, c.errors);
  EXPECT_EQ(c.status, EXIT_CHECK_CLEAN) << c.errors.text;
  EXPECT_EQ(c.files.named["roster.txt"],
            test_support::Roster866(test_support::SampleLinesUtf8()));
}

// Refusals that cannot be written are told in the system's words; nothing
// is written either.
TEST(RosterConversion, RefusalsLostAreTold) {
  Converted c;
  c.output.fail_after_lines = 0;
  Convert(c, "Zoë\n");
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
  EXPECT_EQ(
      c.errors.text,
      "student-report: input.txt is not written: roster.txt does not convert to code "
      "page 866\n"
      "student-report: cannot write the refusals: system error 32\n");
}

// A write that fails, as on a full disk, leaves the target as it was.
TEST(RosterConversion, AFailedWriteLeavesTheTargetAsItWas) {
  Converted c;
  c.files.fail_replace_after = 10;
  Convert(c, SampleUtf8("\n"));
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.named["input.txt"], OLD_ROSTER);
  EXPECT_EQ(c.errors.text, "student-report: cannot write input.txt: system error 28\n");
}

// The target written, the findings lost: 1, not 2, and the system's words.
TEST(RosterConversion, FindingsLostAfterTheWriteAreStatusOne) {
  Converted c;
  c.output.fail_after_lines = 0;
  std::string source = SampleUtf8("\n");
  source.replace(source.find("5 5 4 5 4"), 9, "5 7 4 5 4");
  Convert(c, source);
  EXPECT_EQ(c.status, EXIT_CHECK_FINDINGS);
  EXPECT_NE(c.files.named["input.txt"], OLD_ROSTER);
  EXPECT_EQ(c.errors.text,
            "student-report: input.txt is written, but its findings are lost: system "
            "error 32\n");
}

TEST(RosterConversion, ASourceThatCannotBeReadWritesNothing) {
  Converted c;
  c.files.named["input.txt"] = OLD_ROSTER;
  c.status = ConvertRoster(c.files, "nowhere.txt", "input.txt", {}, c.output, c.errors);
  EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
  EXPECT_EQ(c.files.replaces, 0);
  EXPECT_EQ(c.errors.text, "student-report: cannot open nowhere.txt: system error 2\n");
}

TEST(RosterConversion, TooLargeForARosterIsRefused) {
  for (const std::size_t size :
       {MAX_ROSTER_FILE_BYTES + 1, MAX_ROSTER_FILE_BYTES / 2 + 1}) {
    Converted c;
    // Half the limit in LFs is past it in CR LFs.
    Convert(c, size > MAX_ROSTER_FILE_BYTES ? std::string(size, 'a')
                                            : std::string(size, '\n'));
    EXPECT_EQ(c.status, EXIT_CHECK_TROUBLE);
    EXPECT_EQ(c.files.replaces, 0);
    EXPECT_NE(c.output.text.find("larger than any roster"), std::string::npos);
  }
}

}  // namespace
}  // namespace report
