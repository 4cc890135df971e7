// The program's words in English, the language every other table is
// checked against: the same keys, in the same order, and the same
// placeholders (words.h tells how they are written).
#pragma once

#include "word_table.h"

namespace report {

// One form for 1, the other for every other number.
constexpr std::size_t EnglishPluralForm(std::uint64_t number) {
  return number == 1 ? 0 : 1;
}

// clang-format off
inline constexpr WordText ENGLISH_TEXTS[] = {
    {FindingKind::CR_CR_LINE_END,
     "the line ends in two CRs (CR CR LF): the run takes the first for the line end and "
     "the second for the start of the next record, whose fields all move; end every "
     "line with one CR LF {convert_does}"},
    {FindingKind::LF_ALONE,
     "the line ends in LF alone, not CR LF: the run sees no line end here and reads on "
     "into the next line; save the file with CR LF line ends {convert_does}"},
    {FindingKind::LF_ALONE_ENDS_THE_FILE,
     "the line ends in LF alone, not CR LF: the run sees no line end here and skips the "
     "rest of the file as the end of this line, so the records after it come out empty; "
     "save the file with CR LF line ends {convert_does}"},
    {FindingKind::LINE_ENDS_IN_FIELD,
     "the line ends inside {part}, which has {count} of its {capacity} characters: the "
     "run takes the line end into the next field and reads the rest of this record from "
     "the next line; pad {part} with blanks"},
    {FindingKind::TAB_IN_FIELD,
     "a Tab in {part}: the run reads it as one character, not the blanks an editor "
     "shows, and every field after it moves; use blanks"},
    {FindingKind::TAB_BEFORE_FIELD,
     "a Tab before {part}: the run reads it as a blank here; use blanks"},
    {FindingKind::CONTROL_BEFORE_FIELD,
     "the control character {byte} before {part}: the run skips it as a blank; remove "
     "it"},
    {FindingKind::CONTROL_BEEPS,
     "the control character {byte} in {part}: the run sends it to the screen, which "
     "beeps; remove it"},
    {FindingKind::CONTROL_STEPS_BACK,
     "the control character {byte} in {part}: the run sends it to the screen, where the "
     "cursor steps back; remove it"},
    {FindingKind::CONTROL_SHOWN,
     "the control character {byte} in {part}: the run shows it as \"{glyph}\"; remove "
     "it"},
    {FindingKind::NOT_TEXT,
     "this is not a text file but {file_kind}: the run would read its bytes as a "
     "roster; save the roster as plain text"},
    {FindingKind::NOT_TEXT_WITH_NUL,
     "this is not a text file (it holds NUL bytes): the run would read its bytes as a "
     "roster; save the roster as plain text"},
    {FindingKind::OTHER_SINGLE_BYTE,
     "the file is in a single-byte character set other than code page 866 (its letters "
     "fall where code page 866 has box drawing): the run shows other characters for "
     "them; save it in UTF-8, then {advice}"},
    {FindingKind::TWO_BYTES_A_CHARACTER,
     "the file is in {charset}, not code page 866: every character takes two bytes, so "
     "the run reads none of the fields right; {advice}"},
    {FindingKind::UTF8_WITH_MARK,
     "the file is in UTF-8 and begins with a byte order mark, which the run reads as the "
     "name's first three characters \"я╗┐\"; {advice}"},
    {FindingKind::UTF8,
     "the file is in UTF-8, not code page 866: the run shows each Russian letter as two "
     "other characters, and the fields after it move; {advice}"},
    {FindingKind::OTHER_CHARSET,
     "the file is in {charset}, not code page 866: the run shows other characters for "
     "its letters; {advice}"},
    {FindingKind::LINE_NEVER_ENDS,
     "the first line runs on past any roster's line with no line end: it is not a "
     "roster; is it the right file?"},
    {FindingKind::LARGER_THAN_A_ROSTER,
     "the file is larger than any roster (64 KiB): it is not a roster; is it the right "
     "file?"},
    {FindingKind::EMPTY,
     "the file is empty: the run shows four empty records"},
    {FindingKind::TOO_FEW_RECORDS,
     "the file ends after {count} record{count:|s}, not four: the run shows the rest as empty "
     "records, with marks 0; add one line for each student"},
    {FindingKind::MORE_LINES,
     "more than four lines: the run reads four students and leaves this line and what "
     "follows unread; one roster holds four students"},
    {FindingKind::CTRL_Z_IN_RECORD,
     "a Ctrl-Z (the end-of-file mark) inside record {record}: the run ends the field "
     "before it there and takes it for the next one-byte field, so the fields after it "
     "move; remove it"},
    {FindingKind::MARKS_AFTER_BLANKS,
     "the marks begin at column {column}, not {first}: blanks stand before them; the run "
     "reads them all the same"},
    {FindingKind::MARKS_IN_THE_DATE,
     "a field before the marks is short: the date of birth reads {text}, marks in it, "
     "and every mark after is read from the wrong place"},
    {FindingKind::MARKS_MOVED,
     "the marks begin at column {column}, not {first}: a field before them is too long, "
     "or blanks stand before them, and the fields move"},
    {FindingKind::MARKS_JOINED,
     "{text} is read as one mark, and the marks after it from the entry points and the "
     "next line: put a blank between the marks"},
    {FindingKind::MARK_MISSING,
     "{part} of record {record} is missing: the file ends before it, and the run reads "
     "it as 0"},
    {FindingKind::MARK_OUT_OF_RANGE,
     "{part} is {value}, outside 1 to 5; the run counts it as written"},
    {FindingKind::ENTRY_POINTS_CUT,
     "the entry points are cut: the run reads {text} and skips {other}; write them after "
     "one blank, in two digits at most"},
    {FindingKind::SKIPPED_AFTER_ENTRY_POINTS,
     "the run skips {other} after the entry points unread"},
    {FindingKind::NOT_A_NUMBER,
     "{not_a_number}; the run stops here with \"Runtime error 106\" and shows no table"},
    {FindingKind::NO_BREAK_SPACE,
     "a no-break space (\\xFF), which looks like a blank but is none: the run reads the "
     "marks on both sides of it as one; type a plain blank"},
    {FindingKind::FIELD_LEFT_OUT,
     "; most likely {part}, which seems to be left out: write it, in one character"},
    {FindingKind::FIELD_WIDTH,
     "; most likely {part}, which seems to hold {count} character{count:|s}: make it exactly "
     "{capacity} character{capacity:|s}"},

    {Word::PART_NAME, "the name"},
    {Word::PART_SEX, "the sex"},
    {Word::PART_SCHOOL, "the school"},
    {Word::PART_RESIDENCE, "the residence"},
    {Word::PART_SCHOLARSHIP, "the scholarship"},
    {Word::PART_BIRTH_DATE, "the date of birth"},
    {Word::PART_MARK, "mark {number}"},
    {Word::PART_ENTRY_POINTS, "the entry points"},
    {Word::CONVERT_DOES, "(student-report --convert does)"},
    {Word::QUOTED, "\"{text}\""},
    {Word::LABEL_ERROR, "error"},
    {Word::LABEL_WARNING, "warning"},
    {Word::LABEL_NOTE, "note"},
    {Word::FINDINGS_LEFT_OUT, "{count} more findings are not shown"},
    {Word::CHARSET_CP866, "code page 866"},
    {Word::CHARSET_UTF8, "UTF-8"},
    {Word::CHARSET_UTF16LE, "UTF-16 (what Windows editors call \"Unicode\")"},
    {Word::CHARSET_UTF16BE, "UTF-16, big-endian (\"Unicode big endian\")"},
    {Word::CHARSET_WINDOWS_1251, "Windows-1251 (what Windows editors call \"ANSI\")"},
    {Word::CHARSET_KOI8R, "KOI8-R"},
    {Word::OTHER_SINGLE_BYTE_SET, "a single-byte character set other than code page 866"},
    {Word::NO_TEXT, "no text"},
    {Word::FILE_PNG, "a PNG picture"},
    {Word::FILE_JPEG, "a JPEG picture"},
    {Word::FILE_GIF, "a GIF picture"},
    {Word::FILE_PDF, "a PDF document"},
    {Word::FILE_ZIP, "a spreadsheet or document (.xlsx, .docx, .odt: a ZIP archive)"},
    {Word::FILE_OLD_OFFICE, "an old Excel or Word file (.xls, .doc)"},
    {Word::FILE_RTF, "an RTF document"},
    {Word::FILE_PROGRAM, "a program"},
    {Word::FILE_GZIP, "a gzip archive"},
    {Word::FILE_RAR, "a RAR archive"},
    {Word::FILE_7ZIP, "a 7-Zip archive"},
    {Word::MANUAL_POSIX, "the manual: man student-report"},
    {Word::MANUAL_WINDOWS, "HOW-TO-RUN.txt, beside student-report.exe"},
    {Word::MANUAL_WEB, "the text above the page's screen"},
    {Word::ADVICE_POSIX, "convert it with student-report --convert"},
    {Word::ADVICE_WINDOWS, "convert it with student-report --convert"},
    {Word::ADVICE_WEB,
     "the page converts it for the report: \"Save input.txt (code page 866)\" keeps the "
     "result"},
    {Word::CANNOT_OPEN, "cannot open {file}"},
    {Word::CANNOT_READ, "cannot read {file}"},
    {Word::CANNOT_WRITE, "cannot write {file}"},
    {Word::CANNOT_READ_RECORD, "cannot read record {record}"},
    {Word::BAD_MARK, "mark {mark} of record {record} is not a number: {text}"},
    {Word::CANNOT_WRITE_REPORT, "cannot write the report"},
    {Word::CANNOT_WRITE_FINDINGS, "cannot write the findings"},
    {Word::CANNOT_WRITE_REFUSAL, "cannot write the refusal"},
    {Word::CANNOT_WRITE_REFUSALS, "cannot write the refusals"},
    {Word::CANNOT_WRITE_HELP, "cannot write the help"},
    {Word::CANNOT_WRITE_VERSION, "cannot write the version"},
    {Word::RUN_NOT_TEXT, "; the file is not a text file"},
    {Word::RUN_LOOKS_LIKE, "; the file looks like {charset}, not code page 866: {advice}"},
    {Word::RUN_CHECK_TELLS_MORE, "; student-report --check tells more"},
    {Word::RUN_STOPPED,
     "student-report stopped: {why}. Run student-report --check to see why. Press a key "
     "to close."},
    {Word::BAD_OPERANDS, "--convert takes a SOURCE and at most one TARGET"},
    {Word::AMBIGUOUS_OPTION, "option '{option}' is ambiguous; possibilities:{options}"},
    {Word::AMBIGUOUS_POSSIBILITY, " '--{option}'"},
    {Word::BAD_CHARSET, "invalid argument '{argument}' for '--from'"},
    {Word::VALID_CHARSETS, "Valid arguments are: {names}"},
    {Word::MISSING_ARGUMENT, "option '{option}' requires an argument"},
    {Word::CONVERT_ONLY, "option '{option}' goes with --convert only"},
    {Word::INVALID_LETTER, "invalid option -- '{letter}'"},
    {Word::UNRECOGNIZED_OPTION, "unrecognized option '{option}'"},
    {Word::TRY_HELP, "Try 'student-report --help' for more information."},
    {Word::HELP,

    "Usage: student-report [--help | --version]\n"
    "       student-report --check [FILE]...\n"
    "       student-report --convert [--from NAME] [--force] SOURCE [TARGET]\n"
    "\n"
    "Reads four student records from input.txt in the current directory,\n"
    "shows them in a table on an 80-column screen with each student's\n"
    "average mark and a ranking by it, then waits for one key.\n"
    "Text, in the file and on the screen, is code page 866.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "      --check    read each FILE (input.txt without one) as the run does\n"
    "                 and show where it is likely wrong, one finding a line:\n"
    "                 FILE:LINE:COLUMN: error: ... (or warning:); status 0\n"
    "                 for no finding, 1 for findings, 2 for a file unread\n"
    "      --convert  write SOURCE, a roster in UTF-8, UTF-16, Windows-1251,\n"
    "                 KOI8-R or code page 866 (lines that begin with # are\n"
    "                 notes), as TARGET (input.txt without one) in code page\n"
    "                 866 with CR LF line ends, once the check finds no error\n"
    "                 in it; status 0 or 1 as --check, 2 when nothing was\n"
    "                 written\n"
    "      --from NAME  with --convert: read SOURCE in NAME (utf-8, utf-16le,\n"
    "                 utf-16be, windows-1251, koi8-r, cp866), not the\n"
    "                 character set its bytes suggest\n"
    "      --force    with --convert: write TARGET even when it has errors\n"
    "\n"
    "When a run stops with \"Runtime error\", student-report --check says why.\n"
    "Other words on the command line are ignored; an unknown option is\n"
    "refused with status {status}. The input file's layout and the exit\n"
    "statuses are in {manual}."},
    {Word::CONVERTED_TOO_LARGE,
     "the file is larger than any roster (64 KiB in code page 866); is it the right "
     "file?"},
    {Word::SPREADSHEET,
     "the fields are parted by \";\", as a spreadsheet exports them: the roster takes "
     "each field in fixed columns, padded with blanks (the ruler of input-utf8.txt shows "
     "them); copy the cells into a text editor and pad them"},
    {Word::NO_CP866_FORM,
     "the character U+{code} has no code page 866 form; write it another way"},
    {Word::LOOK_ALIKE_REMOVE,
     "the character U+{code}, {character}, has no code page 866 form: remove it"},
    {Word::LOOK_ALIKE_WRITE,
     "the character U+{code}, {character}, has no code page 866 form: write {instead} "
     "instead"},
    {Word::ACCENT,
     "the accent U+{code} (a combining mark over the letter before it) has no code page "
     "866 form; write the letter without it"},
    {Word::LONE_CR, "a CR alone, with no LF after it; end the lines with LF or CR LF"},
    {Word::NOT_UTF8,
     "the byte \\x{byte} starts no UTF-8 character: the file is in another character set "
     "(name it with --from, or if it is code page 866 already, check it with "
     "student-report --check)"},
    {Word::HALF_UTF16_AT_END,
     "the byte \\x{byte} is half a UTF-16 character, at the end of the file"},
    {Word::HALF_UTF16, "the byte \\x{byte} starts half a UTF-16 character (a surrogate alone)"},
    {Word::NOT_IN_SET, "the byte \\x{byte} stands for no character in {charset}"},
    {Word::READ_AS,
     "read as {charset}, as its letters suggest; if they come out wrong in the report, "
     "convert it again with --from and the right name: windows-1251, koi8-r or cp866"},
    {Word::NOT_WRITTEN_UNCONVERTED,
     "{target} is not written: {source} does not convert to code page 866"},
    {Word::NOT_WRITTEN_ERRORS,
     "{target} is not written: {source} has errors: mend them there, or write it all the "
     "same with --force"},
    {Word::SOURCE_NOT_TEXT, "this is not a text file; save the roster as plain text"},
    {Word::SOURCE_NOT_TEXT_BUT,
     "this is not a text file but {file_kind}; save the roster as plain text"},
    {Word::SOURCE_OTHER_SINGLE_BYTE,
     "the letters fall where no character set that rosters are saved in puts them; name "
     "the file's character set with --from"},
    {Word::SOURCE_TOO_LARGE,
     "the file is larger than any roster (64 KiB); is it the right file?"},
    {Word::ONLY_NOTES,
     "the file holds no roster line, only notes (lines that begin with #) or nothing at "
     "all"},
    {Word::TARGET_NOT_REGULAR,
     "{target} is not a regular file (a directory, a FIFO, a device or a socket): it is "
     "left alone and nothing is written"},
    {Word::FINDINGS_LOST, "{target} is written, but its findings are lost"},
    {Word::ZERO_WIDTH_SPACE, "a zero-width space, which editors do not show"},
    {Word::ZERO_WIDTH_NON_JOINER, "a zero-width non-joiner, which editors do not show"},
    {Word::ZERO_WIDTH_JOINER, "a zero-width joiner, which editors do not show"},
    {Word::WORD_JOINER, "a word joiner, which editors do not show"},
    {Word::SOFT_HYPHEN, "a soft hyphen, which editors do not show"},
    {Word::INNER_BYTE_ORDER_MARK,
     "a byte order mark inside the text, which editors do not show"},
    {Word::EN_SPACE, "an en space"},
    {Word::EM_SPACE, "an em space"},
    {Word::FIGURE_SPACE, "a figure space"},
    {Word::THIN_SPACE, "a thin space"},
    {Word::NARROW_NO_BREAK_SPACE, "a narrow no-break space"},
    {Word::CURLY_QUOTE, "a curly quote"},
    {Word::LOW_CURLY_QUOTE, "a low curly quote"},
    {Word::ANGLE_QUOTE, "an angle quote"},
    {Word::CURLY_APOSTROPHE, "a curly apostrophe"},
    {Word::HYPHEN, "a hyphen"},
    {Word::NO_BREAK_HYPHEN, "a no-break hyphen"},
    {Word::FIGURE_DASH, "a figure dash"},
    {Word::EN_DASH, "an en dash"},
    {Word::EM_DASH, "an em dash"},
    {Word::MINUS_SIGN, "a minus sign"},
    {Word::ELLIPSIS, "an ellipsis"},
    {Word::INSTEAD_BLANK, "a blank"},
    {Word::INSTEAD_QUOTE, "\""},
    {Word::INSTEAD_APOSTROPHE, "'"},
    {Word::INSTEAD_HYPHEN, "-"},
    {Word::INSTEAD_DOTS, "..."},
};
// clang-format on

inline constexpr Language ENGLISH{"en", 2, EnglishPluralForm, ENGLISH_TEXTS};

}  // namespace report
