/*
 * Builds roster files in memory as raw bytes and pairs each with the findings a check of it is to
 * report. The text starts as four UTF-8 lines; a case may edit one of them while it is still
 * UTF-8, and then the lines are encoded, in code page 866 or another set, and joined with the line
 * end under test. Expected lines and columns are literals that follow from the sample's fixed
 * widths, so a change to the sample can shift them and can break the search patterns of the edits.
 * The helpers share no state; only the finished table is kept.
 */
#include "faulty_rosters.h"

#include <functional>

#include "code_page.h"

namespace report::test_support {

// The blanks count, since fields are told apart by width alone: name 22 characters, sex 1, school
// 6, residence 6, scholarship 1, date 13 with two blanks before it and one after. That makes 49,
// so mark 1 stands in column 50, the marks in 50, 52, 54, 56 and 58, the entry points in 60 and
// 61, and the line end in 62. In "иногорд" the first six letters are the residence and the last is
// the scholarship.
std::vector<std::string> SampleLinesUtf8() {
  return {
      "Смирнов Олег Петрович Мшкола СПб   д  12.03.2005 4 4 5 3 4 78",
      "Петрова Анна СергеевнаЖлицей иногорд  01.11.2004 5 5 4 5 4 92",
      "Ким Денис Олегович    Мтехнкминогорн  27.06.2005 3 4 3 4 5 64",
      "Орлова Вера Павловна  ЖгимназСПб   д  09.02.2005 5 4 3 5 4 85",
  };
}

std::string Roster866(const std::vector<std::string>& utf8_lines,
                      const std::string& line_end) {
  std::string roster;
  // Only the line goes through Cp866; the line end is added as the bytes given, so "\r\r\n"
  // reaches the roster unchanged. The last line gets its end too, and an empty string in the list
  // becomes an empty line, as EmptyLineBetween needs.
  for (const std::string& line : utf8_lines) roster += Cp866(line) + line_end;
  return roster;
}

namespace {

// The sample with one of its lines (counted from 1) changed.
std::string SampleWith(std::size_t line,
                       const std::function<void(std::string&)>& change) {
  std::vector<std::string> lines = SampleLinesUtf8();
  // The line number must be from 1 to 4. The change works on UTF-8, where a Cyrillic letter is two
  // bytes, while the findings count columns after the conversion, where it is one: "Сергеевн" for
  // "Сергеевна" takes two bytes away here but makes the name 21 characters instead of 22.
  change(lines[line - 1]);
  return Roster866(lines);
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  // The first match is the one replaced, so a pattern must be long enough to pass over earlier
  // ones: "2005 3" ties the blank before mark 1 to the end of the date. A pattern that is not in
  // the text gives npos, and replace then throws std::out_of_range, so an edit that no longer fits
  // the sample fails loudly instead of leaving the roster without its mistake.
  text.replace(text.find(from), from.size(), to);
}

std::string Utf8Roster(const std::string& prefix) {
  std::string roster = prefix;
  for (const std::string& line : SampleLinesUtf8()) roster += line + "\r\n";
  return roster;
}

std::string Utf16Sample(bool little_endian, const std::string& line_end) {
  std::string roster;
  // The line end is encoded together with its line, because it must be made of two-byte units as
  // well: CR LF is 0D 00 0A 00 in little-endian order. Added raw, the two bytes would read as the
  // single unit 0x0A0D. No byte order mark is written; the case that wants one puts it in front.
  for (const std::string& line : SampleLinesUtf8())
    roster += Utf16(line + line_end, little_endian);
  return roster;
}

// The sample in another character set, with CR LF line ends.
std::string SampleIn(std::string (*encode)(const std::string&),
                     const std::string& line_end = "\r\n") {
  std::string roster;
  // Unlike Utf16Sample, this encodes the line alone and adds the line end as it is. The default
  // suits sets that keep CR and LF as single bytes; for UTF-32 the caller passes an end already
  // encoded, eight bytes for the two characters.
  for (const std::string& line : SampleLinesUtf8()) roster += encode(line) + line_end;
  return roster;
}

// The sample as Caps Lock types it, in KOI8-R: its capitals are its small
// letters' bytes with 0x20 added.
std::string Koi8rCapitals(const std::string& utf8) {
  std::string out = Koi8r(utf8);
  for (char& byte : out) {
    // Where char is signed, bytes from 0x80 up are negative and would never pass the comparison
    // with 0xC0.
    const auto b = static_cast<unsigned char>(byte);
    // Only the small letters lie in this range, so capitals, digits and blanks stay as they are.
    // The small с, 0xD3, becomes 0xF3, the capital С; the highest, 0xDF, becomes 0xFF and still
    // fits the byte.
    if (b >= 0xC0 && b <= 0xDF) byte = static_cast<char>(b + 0x20);
  }
  return out;
}

// Fixes the second argument, so that the function has the one-parameter form that SampleIn takes
// as a pointer.
std::string Utf32Le(const std::string& utf8) { return Utf32(utf8, true); }

// The sample with a Ukrainian name of letters code page 866 has, Є and Ї.
std::string UkrainianSampleIn(std::string (*encode)(const std::string&)) {
  std::vector<std::string> lines = SampleLinesUtf8();
  // The two edits cancel out in width: the first name and surname grow from 11 characters to 13,
  // and the next edit takes two away, so the name field is still 22 characters and no later field
  // moves.
  Replace(lines[3], "Орлова Вера", "Єрмакова Ївга");
  Replace(lines[3], "Павловна  ", "Павлова ");
  std::string roster;
  for (const std::string& line : lines) roster += encode(line) + "\r\n";
  return roster;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultyRoster. A failed case is then shown by its name instead of a dump of the object's bytes.
void PrintTo(const FaultyRoster& roster, std::ostream* out) { *out << roster.name; }

const std::vector<FaultyRoster>& FaultyRosters() {
  // Built once, on the first call. Picture passes its length, 16, because a string made from the
  // literal alone would end at the first NUL.
  static const std::vector<FaultyRoster> rosters = {
      {"Sample", Roster866(SampleLinesUtf8()), {}},
      {"TabInTheName",
       SampleWith(3, [](std::string& l) { Replace(l, "Олегович    М", "Олегович\tМ"); }),
       {{3, 19, true, "a Tab in the name"},
        {4, 1, true, "mark 5 of record 3 is not a number"}}},
      {"DateOneShort",
       SampleWith(1, [](std::string& l) { Replace(l, "12.03.2005", "12.3.2005"); }),
       {{1, 37, true, "the date of birth is 12 characters, 1 fewer than its 13"}}},
      {"NameOneShort",
       SampleWith(2, [](std::string& l) { Replace(l, "Сергеевна", "Сергеевн"); }),
       {{2, 1, true, "the name is 21 characters, 1 fewer than its 22"}}},
      {"NameOneLong",
       SampleWith(1, [](std::string& l) { Replace(l, "Петрович ", "Петрович  "); }),
       {{1, 1, true,
         "the name is 23 characters, 1 more than its 22: the run reads the sex as \" "
         "\""}}},
      // Each field before the marks a character too long and too short,
      // named by the field the writer got wrong.
      {"NameOneLetterTooMany",
       SampleWith(2, [](std::string& l) { Replace(l, "Сергеевна", "Сергеевнаа"); }),
       {{2, 1, true, "the name is 23 characters, 1 more than its 22"}}},
      {"SexTwoCharacters",
       SampleWith(2, [](std::string& l) { Replace(l, "Жлицей", "Ж лицей"); }),
       {{2, 23, true, "the sex is 2 characters, 1 more than its 1"}}},
      {"SexLeftOut",
       SampleWith(2, [](std::string& l) { Replace(l, "Жлицей", "лицей"); }),
       {{2, 23, true, "the sex seems to be left out"}}},
      {"SchoolOneLong",
       SampleWith(2, [](std::string& l) { Replace(l, "лицей ", "лицей  "); }),
       {{2, 24, true, "the school is 7 characters, 1 more than its 6"}}},
      {"SchoolOneShort",
       SampleWith(2, [](std::string& l) { Replace(l, "лицей ", "лицей"); }),
       {{2, 24, true, "the school is 5 characters, 1 fewer than its 6"}}},
      {"ResidenceOneLong",
       SampleWith(1, [](std::string& l) { Replace(l, "СПб   д", "СПб    д"); }),
       {{1, 30, true, "the residence is 7 characters"}}},
      {"ResidenceOneShort",
       SampleWith(1, [](std::string& l) { Replace(l, "СПб   д", "СПб  д"); }),
       {{1, 30, true, "the residence is 5 characters"}}},
      {"ScholarshipTwice",
       SampleWith(1, [](std::string& l) { Replace(l, "д  12", "дд  12"); }),
       {{1, 36, true, "the scholarship is 2 characters"}}},
      {"ScholarshipLeftOut",
       SampleWith(1, [](std::string& l) { Replace(l, "д  12", "  12"); }),
       {{1, 36, true, "the scholarship seems to be left out"}}},
      // A blank more before the date moves it in its column: the run
      // shows it a place to the right, without its last blank.
      {"DateOneLong",
       SampleWith(1, [](std::string& l) { Replace(l, "  12.03", "   12.03"); }),
       {{1, 36, true, "the run reads the date of birth as \"   12.03.2005\""}}},
      // Blanks after the date, before the marks, are read all the same, in
      // any record.
      {"BlanksBeforeTheMarks",
       SampleWith(3, [](std::string& l) { Replace(l, "2005 3", "2005    3"); }),
       {{3, 53, false, "blanks stand before them; the run reads them all the same"}}},
      {"MarksWrittenTogether",
       SampleWith(1, [](std::string& l) { Replace(l, "4 4 5 3 4", "44534"); }),
       {{1, 50, true, "\"44534\" is read as one mark"},
        {2, 1, true, "mark 3 of record 1 is not a number"}}},
      {"NoBreakSpaceBetweenMarks",
       SampleWith(1, [](std::string& l) { Replace(l, "5 3", "5\u00A03"); }),
       {{1, 54, true, R"(is not a number: "5\xFF3")"},
        {1, 55, true, R"(a no-break space (\xFF))"}}},
      {"BlankBeforeTheEntryPoints",
       SampleWith(1, [](std::string& l) { Replace(l, " 78", "  78"); }),
       {{1, 62, true, R"(the run reads "  7" and skips "8")"}}},
      {"TextAfterTheEntryPoints",
       SampleWith(4, [](std::string& l) { l += "  note"; }),
       {{4, 64, false, "skips \"note\""}}},
      {"FiveStudents",
       Roster866({SampleLinesUtf8()[0], SampleLinesUtf8()[1], SampleLinesUtf8()[2],
                  SampleLinesUtf8()[3], SampleLinesUtf8()[0]}),
       {{5, 1, false, "more than four lines"}}},
      {"TrailingBlankLinesAndCtrlZ", Roster866(SampleLinesUtf8()) + "\r\n  \r\n\x1A", {}},
      {"ThreeStudents",
       Roster866({SampleLinesUtf8()[0], SampleLinesUtf8()[1], SampleLinesUtf8()[2]}),
       {{4, 1, true, "the file ends after 3 records"}}},
      {"Empty", "", {{1, 1, true, "the file is empty"}}},
      {"MarkOutOfRange",
       SampleWith(2, [](std::string& l) { Replace(l, "5 5 4 5 4", "5 7 4 0 4"); }),
       {{2, 52, false, "mark 2 is 7, outside 1 to 5"},
        {2, 56, false, "mark 4 is 0, outside 1 to 5"}}},
      {"MarkNotANumber",
       SampleWith(2, [](std::string& l) { Replace(l, "5 5 4 5 4", "5 5 п 5 4"); }),
       {{2, 54, true, "mark 3 of record 2 is not a number: \"п\""}}},
      {"LfLineEnds", Roster866(SampleLinesUtf8(), "\n"), {{1, 62, true, "LF alone"}}},
      // CR alone ends a line for the run, as CR LF does: read as the sample.
      {"CrLineEnds", Roster866(SampleLinesUtf8(), "\r"), {}},
      {"CrLineEndsAndAMarkNotANumber",
       Roster866({SampleLinesUtf8()[0],
                  "Петрова Анна СергеевнаЖлицей иногорд  01.11.2004 5 5 x 5 4 92",
                  SampleLinesUtf8()[2], SampleLinesUtf8()[3]},
                 "\r"),
       {{2, 54, true, "mark 3 of record 2 is not a number: \"x\""}}},
      {"CrCrLf",
       Roster866(SampleLinesUtf8(), "\r\r\n"),
       {{1, 62, true, "two CRs"}, {3, 26, true, "mark 1 of record 2 is not a number"}}},
      {"Utf8",
       Utf8Roster(""),
       {{1, 1, true, "in UTF-8, not code page 866"},
        {1, 50, true, "mark 1 of record 1 is not a number: \"╨╗╨░\""}}},
      {"Utf8WithByteOrderMark",
       Utf8Roster("\xEF\xBB\xBF"),
       {{1, 1, true, "byte order mark"},
        {1, 50, true, "mark 1 of record 1 is not a number"}}},
      {"Windows1251", SampleIn(Windows1251), {{1, 1, true, "in Windows-1251"}}},
      {"Koi8r", SampleIn(Koi8r), {{1, 1, true, "in KOI8-R"}}},
      {"MacCyrillic", SampleIn(MacCyrillic), {{1, 1, true, "in Mac Cyrillic"}}},
      {"Koi8rInCapitals", SampleIn(Koi8rCapitals), {{1, 1, true, "in KOI8-R"}}},
      // Ukrainian letters where code page 866 has a sign: only the writer
      // knows which of the two.
      {"Cp1125",
       UkrainianSampleIn(Cp1125),
       {{1, 1, true,
         "in code page 1125 (the Ukrainian DOS set) or in code page 866: the two read "
         "its "
         "letters about as well, and differently, so only you can tell which; name it to "
         "student-report --convert with --from cp1125 or --from cp866"}}},
      {"Utf32",
       SampleIn(Utf32Le, Utf32Le("\r\n")),
       {{1, 1, true, "in UTF-32, not code page 866: every character takes four bytes"}}},
      // What a Windows editor saves as "Unicode", and the same without its
      // mark or in the other byte order: one finding, no flood of controls.
      {"Utf16WithMark",
       "\xFF\xFE" + Utf16Sample(true, "\r\n"),
       {{1, 1, true, "in UTF-16 (what Windows editors call \"Unicode\")"}}},
      {"Utf16WithoutMarkLf", Utf16Sample(true, "\n"), {{1, 1, true, "in UTF-16"}}},
      {"Utf16BigEndian", Utf16Sample(false, "\r\n"), {{1, 1, true, "big-endian"}}},
      // The template copied without converting: its notes are ASCII, but
      // its students are not.
      {"Utf8TemplateCopied",
       "# a note\r\n#2345678901234567890123456789012345678901234567890\r\n" +
           Utf8Roster(""),
       {{1, 1, true, "in UTF-8, not code page 866"},
        {2, 26, true, "mark 1 of record 1 is not a number"}}},
      {"Picture",
       std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16),
       {{1, 1, true, "not a text file but a PNG picture"}}},
      {"NulBytes",
       Roster866(SampleLinesUtf8()) + std::string(8, '\0'),
       {{1, 1, true, "not a text file (it holds NUL bytes)"}}},
      {"NoLineEnd", std::string(2000, 'x'), {{1, 1, true, "it is not a roster"}}},
      // Far past the block the reader reads ahead.
      {"FifthStudentFarAway",
       Roster866(SampleLinesUtf8()) + std::string(150, ' ') + "\r\n\r\n" +
           Roster866({SampleLinesUtf8()[0]}),
       {{7, 1, false, "more than four lines"}}},
      {"CtrlZInAName",
       SampleWith(2, [](std::string& l) { Replace(l, "Петрова ", "Петрова\x1A"); }),
       {{2, 8, true, "a Ctrl-Z"}, {2, 35, true, "mark 1 of record 2 is not a number"}}},
      {"LineEndsInTheName",
       Roster866({"Ким Денис"}),
       {{1, 10, true, "the line ends inside the name, which has 9 of its 22"},
        {2, 1, true, "the file ends after 1 record"}}},
      {"EscapeInTheName",
       SampleWith(1, [](std::string& l) { Replace(l, "Олег", "О\x1Bег"); }),
       {{1, 10, false,
         "the control character \\x1B in the name: the run shows it as \"←\""}}},
      // Lines that are no student's record, told as the lines they are.
      {"EmptyLineFirst",
       "\r\n" + Roster866(SampleLinesUtf8()),
       {{1, 1, true, "an empty line where record 1 should begin"},
        {2, 26, true, "mark 1 of record 1 is not a number"}}},
      {"EmptyLineBetween",
       Roster866({SampleLinesUtf8()[0], "", SampleLinesUtf8()[1], SampleLinesUtf8()[2]}),
       {{2, 1, true, "remove the empty line"},
        {3, 26, true, "mark 1 of record 2 is not a number"}}},
      {"HeadingLine",
       Roster866({"ФИО                   полшкола СПб   с  дата         оценки баллы",
                  SampleLinesUtf8()[0], SampleLinesUtf8()[1], SampleLinesUtf8()[2]}),
       {{1, 1, true, "this line is not a student's record"},
        {1, 54, true, "mark 1 of record 1 is not a number: \"оценки\""}}},
      {"RulerWithoutItsHash",
       Roster866({"2345678901234567890123456789012345678901234567890123456789012345",
                  SampleLinesUtf8()[0], SampleLinesUtf8()[1], SampleLinesUtf8()[2]}),
       {{1, 1, true, "this line is not a student's record"},
        {1, 50, true, "mark 1 of record 1 is not a number"}}},
      {"SpreadsheetRows",
       Roster866({"Смирнов Олег Петрович;М;школа;СПб;д;12.03.2005;4;4;5;3;4;78",
                  "Петрова Анна Сергеевна;Ж;лицей;иногор;д;01.11.2004;5;5;4;5;4;92"}),
       {{1, 22, true, "the values are parted by \";\", as a spreadsheet saves"},
        {1, 50, true, "mark 1 of record 1 is not a number"}}},
      {"SpreadsheetTabs",
       Roster866(
           {"Смирнов Олег Петрович\tМ\tшкола\tСПб\tд\t12.03.2005\t4\t4\t5\t3\t4\t78"}),
       {{1, 22, true, "the values are parted by Tabs"}}},
      {"LettersLostAsQuestionMarks",
       SampleWith(2, [](std::string& l) { Replace(l, "Петрова Анна", "??????? ????"); }),
       {{2, 1, true,
         "the name reads \"??????? ???? Сергеевна\": its letters were lost"}}},
      // A Ctrl-Z stops the fields before it as the reader stops them.
      {"CtrlZAfterPartOfTheDate",
       SampleWith(4,
                  [](std::string& l) { l = l.substr(0, l.find("09.02") + 5) + "\x1A"; }),
       {{4, 44, true, "mark 1 of record 4 is missing"}}},
      {"SchoolLeftOut",
       SampleWith(2, [](std::string& l) { Replace(l, "Жлицей ", "Ж"); }),
       {{2, 24, true, "the school is 0 characters, 6 fewer than its 6"},
        {3, 1, true, "mark 4 of record 2 is not a number"}}},
      {"CrLineEndsThreeStudents",
       Roster866({SampleLinesUtf8()[0], SampleLinesUtf8()[1], SampleLinesUtf8()[2]},
                 "\r"),
       {{4, 1, true, "the file ends after 3 records"}}},
      {"MoreLinesAfterACrAlone",
       Roster866(SampleLinesUtf8()) + "\r\r\n" + Cp866("лишнее") + "\r\n",
       {{7, 1, false, "more than four lines"}}},
      // Notes after the entry points are notes, separators or not.
      {"NotesWithSeparators",
       SampleWith(1, [](std::string& l) { l += ";a,b,c,d,e;f;g;h;i"; }),
       {{1, 62, true, "the entry points are cut"}}},
      {"TabBetweenMarks",
       SampleWith(4, [](std::string& l) { Replace(l, "5 4 3 5 4", "5\t4 3 5 4"); }),
       {{4, 51, false, "a Tab before mark 2"}}},
  };
  return rosters;
}

}  // namespace report::test_support
