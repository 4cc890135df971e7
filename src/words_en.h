// The program's words in English, the language every other table is
// checked against: the same keys, in the same order, and the same
// placeholders (words.h tells how they are written).
#pragma once

#include "word_table.h"

namespace report {

// One form for 1, the other for every other number.
constexpr std::size_t EnglishPluralForm(std::uint64_t number) {
  // The result is the zero-based place of a form in a placeholder such as {count:|s}, whose forms
  // are parted by a bar: place 0 is the empty ending and place 1 is "s". So a count of 1 gives "1
  // record", while 0 and 21 give place 1, "0 records" and "21 records", since only 1 itself is
  // singular here, not each number that ends in 1. The results stay within 0 and 1, in step with
  // the 2 given beside this function in ENGLISH and with the two forms written in each such
  // placeholder above; a third result would need both changed.
  return number == 1 ? 0 : 1;
}

// clang-format off
inline constexpr WordText ENGLISH_TEXTS[] = {
    {FindingKind::CR_CR_LINE_END, "the line ends in two CRs (CR CR LF): the run takes "
     "the first for the line end and the second for the start of the next record, whose "
     "fields all move; end every line with one CR LF {convert_does}"},
    {FindingKind::LF_ALONE, "the line ends in LF alone, not CR LF: the run sees no line "
     "end here and reads on into the next line; save the file with CR LF line ends "
     "{convert_does}"},
    {FindingKind::LF_ALONE_ENDS_THE_FILE, "the line ends in LF alone, not CR LF: the run "
     "sees no line end here and skips the rest of the file as the end of this line, so "
     "the records after it come out empty; save the file with CR LF line ends "
     "{convert_does}"},
    {FindingKind::LINE_ENDS_IN_FIELD, "the line ends inside {part}, which has {count} of "
     "its {capacity} characters: the run takes the line end into the next field and "
     "reads the rest of this record from the next line; pad {part} with blanks"},
    {FindingKind::TAB_IN_FIELD, "a Tab in {part}: the run reads it as one character, not "
     "the blanks an editor shows, and every field after it moves; use blanks"},
    {FindingKind::TAB_BEFORE_FIELD, "a Tab before {part}: the run reads it as a blank "
     "here; use blanks"},
    {FindingKind::CONTROL_BEFORE_FIELD, "the control character {byte} before {part}: the "
     "run skips it as a blank; remove it"},
    {FindingKind::CONTROL_BEEPS, "the control character {byte} in {part}: the run sends "
     "it to the screen, which beeps; remove it"},
    {FindingKind::CONTROL_STEPS_BACK, "the control character {byte} in {part}: the run "
     "sends it to the screen, where the cursor steps back; remove it"},
    {FindingKind::CONTROL_SHOWN, "the control character {byte} in {part}: the run shows "
     "it as \"{glyph}\"; remove it"},
    {FindingKind::EMPTY_LINE, "an empty line where record {record} should begin: the run "
     "reads it as the start of that record, and every field after it moves; remove the "
     "empty line"},
    {FindingKind::NOT_A_RECORD, "this line is not a student's record, but the run reads "
     "it as record {record}, and the students after it move; remove the line (lines that "
     "begin with # are notes only to student-report --convert)"},
    {FindingKind::SPREADSHEET_ROW, "the values are parted by {text}, as a spreadsheet "
     "saves its rows, but the run reads each field by its columns; {advice} (it lays "
     "each value out in its field)"},
    {FindingKind::SPREADSHEET_ROW_TABS, "the values are parted by Tabs, as a spreadsheet "
     "saves its rows, but the run reads each field by its columns; {advice} (it lays "
     "each value out in its field)"},
    {FindingKind::LETTERS_LOST, "{part} reads {text}: its letters were lost as \"?\" "
     "when the file was saved in a character set without them; type them again and save "
     "the file in UTF-8"},
    {FindingKind::NOT_TEXT, "this is not a text file but {file_kind}: the run would read "
     "its bytes as a roster; save the roster as plain text"},
    {FindingKind::NOT_TEXT_WITH_NUL, "this is not a text file (it holds NUL bytes): the "
     "run would read its bytes as a roster; save the roster as plain text"},
    {FindingKind::OTHER_SINGLE_BYTE, "the file is in a single-byte character set other "
     "than code page 866 (its letters fall where code page 866 has box drawing): the run "
     "shows other characters for them; save it in UTF-8, then {advice}"},
    {FindingKind::ONE_OF_TWO_SETS, "the file is in {charset} or in {rival}: the two read "
     "its letters about as well, and differently, so only you can tell which; name it to "
     "student-report --convert with --from {from} or --from {rival_from}"},
    {FindingKind::TWO_BYTES_A_CHARACTER, "the file is in {charset}, not code page 866: "
     "every character takes two bytes, so the run reads none of the fields right; "
     "{advice}"},
    {FindingKind::FOUR_BYTES_A_CHARACTER, "the file is in {charset}, not code page 866: "
     "every character takes four bytes, so the run reads none of the fields right; "
     "{advice}"},
    {FindingKind::UTF8_WITH_MARK, "the file is in UTF-8 and begins with a byte order "
     "mark, which the run reads as the name's first three characters \"я╗┐\"; {advice}"},
    {FindingKind::UTF8_MARK_BEFORE_CP866, "the file begins with UTF-8's byte order mark, "
     "but the rest is in code page 866, not UTF-8 (an editor put the mark before it): "
     "the run reads the mark as the name's first three characters \"я╗┐\"; remove the "
     "mark {convert_does}"},
    {FindingKind::UTF8_MARK_BEFORE_OTHER_SET, "the file begins with UTF-8's byte order "
     "mark, but the rest is in {charset}, not UTF-8 (an editor put the mark before it): "
     "the run reads the mark as the name's first three characters \"я╗┐\" and shows "
     "other characters for the letters; {advice}"},
    {FindingKind::UTF8, "the file is in UTF-8, not code page 866: the run shows each "
     "Russian letter as two other characters, and the fields after it move; {advice}"},
    {FindingKind::OTHER_CHARSET, "the file is in {charset}, not code page 866: the run "
     "shows other characters for its letters; {advice}"},
    {FindingKind::LINE_NEVER_ENDS, "the first line runs on past any roster's line with "
     "no line end: it is not a roster; is it the right file?"},
    {FindingKind::LARGER_THAN_A_ROSTER, "the file is larger than any roster "
     "({roster_kib} KiB): it is not a roster; is it the right file?"},
    {FindingKind::EMPTY, "the file is empty: the run shows four empty records"},
    {FindingKind::TOO_FEW_RECORDS, "the file ends after {count} record{count:|s}, not "
     "four: the run shows the rest as empty records, with marks 0; add one line for each "
     "student"},
    {FindingKind::MORE_LINES, "more than four lines: the run reads four students and "
     "leaves this line and what follows unread; one roster holds four students"},
    {FindingKind::CTRL_Z_IN_RECORD, "a Ctrl-Z (the end-of-file mark) inside record "
     "{record}: the run ends the field before it there and takes it for the next "
     "one-byte field, so the fields after it move; remove it"},
    {FindingKind::MARKS_AFTER_BLANKS, "the marks begin at column {column}, not {first}: "
     "blanks stand before them; the run reads them all the same"},
    {FindingKind::FIELD_TOO_LONG, "{part} is {count} characters, {difference} more than "
     "its {capacity}: the run reads {misread} as {text}, not {other}, and the fields "
     "after it move; make {part} exactly {capacity} character{capacity:|s}"},
    {FindingKind::FIELD_TOO_SHORT, "{part} is {count} character{count:|s}, {difference} "
     "fewer than its {capacity}: the run reads {misread} as {text}, not {other}, and the "
     "fields after it move; pad {part} with blanks to {capacity} characters"},
    {FindingKind::FIELD_LEFT_OUT, "{part} seems to be left out: the run reads {misread} "
     "as {text}, not {other}, and the fields after it move; write {part}, in one "
     "character"},
    {FindingKind::FIELD_MISREAD, "the run reads {misread} as {text}, which is not what "
     "goes there: a field before it has too many or too few characters, and the fields "
     "after it move; count the characters of each field against the template's ruler"},
    {FindingKind::MARKS_JOINED, "{text} is read as one mark, and the marks after it from "
     "the entry points and the next line: put a blank between the marks"},
    {FindingKind::MARK_MISSING, "{part} of record {record} is missing: the file ends "
     "before it, and the run reads it as 0"},
    {FindingKind::MARK_OUT_OF_RANGE, "{part} is {value}, outside {lowest_mark} to "
     "{highest_mark}; the run counts it as written"},
    {FindingKind::ENTRY_POINTS_CUT, "the entry points are cut: the run reads {text} and "
     "skips {other}; write them after one blank, in two digits at most"},
    {FindingKind::SKIPPED_AFTER_ENTRY_POINTS, "the run skips {other} after the entry "
     "points unread"},
    {FindingKind::NOT_A_NUMBER, "{not_a_number}; the run stops here with \"Runtime error "
     "{invalid_number}\" and shows no table"},
    {FindingKind::NO_BREAK_SPACE, "a no-break space (\\xFF), which looks like a blank "
     "but is none: the run reads the marks on both sides of it as one; type a plain "
     "blank"},

    {Word::PART_NAME, "the name"},
    {Word::PART_SEX, "the sex"},
    {Word::PART_SCHOOL, "the school"},
    {Word::PART_RESIDENCE, "the residence"},
    {Word::PART_SCHOLARSHIP, "the scholarship"},
    {Word::PART_BIRTH_DATE, "the date of birth"},
    {Word::PART_MARK, "mark {number}"},
    {Word::PART_ENTRY_POINTS, "the entry points"},
    {Word::NAMED_NAME, "name"},
    {Word::NAMED_SEX, "sex"},
    {Word::NAMED_SCHOOL, "school"},
    {Word::NAMED_RESIDENCE, "residence"},
    {Word::NAMED_SCHOLARSHIP, "scholarship"},
    {Word::NAMED_BIRTH_DATE, "date of birth"},
    {Word::NAMED_MARK, "mark {number}"},
    {Word::NAMED_ENTRY_POINTS, "entry points"},
    {Word::NAMED_ALL_MARKS, "marks"},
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
    {Word::CHARSET_UTF32LE, "UTF-32"},
    {Word::CHARSET_UTF32BE, "UTF-32, big-endian"},
    {Word::CHARSET_WINDOWS_1251, "Windows-1251 (what Windows editors call \"ANSI\")"},
    {Word::CHARSET_KOI8R, "KOI8-R"},
    {Word::CHARSET_KOI8U, "KOI8-U"},
    {Word::CHARSET_CP1125, "code page 1125 (the Ukrainian DOS set)"},
    {Word::CHARSET_MAC_CYRILLIC, "Mac Cyrillic (what macOS calls \"Cyrillic (Mac OS)\")"},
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
    {Word::ADVICE_WEB, "the page tries to convert it, and \"Converted to code page 866\" "
     "says how that went"},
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
    {Word::RUN_LOOKS_LIKE, "; the file looks like {charset}, not code page 866: "
     "{advice}"},
    {Word::RUN_CHECK_TELLS_MORE, "; student-report --check tells more"},
    {Word::RUN_STOPPED,
     "{why}.\n{looked_in}The run stopped: student-report --check there says why. Press "
     "a key."},
    {Word::RUN_LOOKED_IN, "It looked in {folder}\n"},
    {Word::DONE_PRESS_A_KEY, "student-report is done. Press a key to close."},
    {Word::NO_ROSTER_IN_FOLDER, "{folder}: no {file} in this folder or in the folders in "
     "it"},
    {Word::BAD_OPERANDS, "--convert takes a SOURCE and at most one TARGET"},
    {Word::AMBIGUOUS_OPTION, "option '{option}' is ambiguous; possibilities:{options}"},
    {Word::AMBIGUOUS_POSSIBILITY, " '--{option}'"},
    {Word::BAD_CHARSET, "invalid argument '{argument}' for '--from'"},
    {Word::VALID_CHARSETS, "Valid arguments are:{names}"},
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
    "      --check    read each FILE (input.txt without one, standard input\n"
    "                 for -, for a folder the input.txt in it and in each\n"
    "                 folder in it) as the run does and show where it is\n"
    "                 likely wrong, one finding a line:\n"
    "                 FILE:LINE:COLUMN: error: ... (or warning:); no error\n"
    "                 means the run reads each field where you wrote it;\n"
    "                 status {check_clean} for no finding, {check_findings} for findings, {check_trouble} for a file\n"
    "                 unread\n"
    "      --convert  write SOURCE, a roster in one of the character sets\n"
    "                 below (lines that begin with # are notes), or a\n"
    "                 spreadsheet saved as CSV or Unicode text (a student a\n"
    "                 row, the columns in the roster's order, each value laid\n"
    "                 out into its field), as TARGET\n"
    "                 (input.txt without one) in code page 866 with CR LF\n"
    "                 line ends, once the check finds no error in it;\n"
    "                 status {check_clean} or {check_findings} as --check, {check_trouble} when nothing was written\n"
    "      --from NAME  with --convert: read SOURCE in NAME, not the\n"
    "                 character set its bytes suggest; NAME, in any case, is\n"
    "                 one of these (utf-16 and utf-32 take either byte order):\n"
    "{names}\n"
    "      --force    with --convert: write TARGET even when it has errors\n"
    "\n"
    "When a run stops with \"Runtime error\", student-report --check says why.\n"
    "Other words on the command line are ignored; an unknown option is\n"
    "refused with status {status}. The input file's layout and the exit\n"
    "statuses are in {manual}."},
    {Word::VERSION_TERMS,
     "License MIT: <https://opensource.org/licenses/MIT>\n"
     "This is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law."},
    {Word::CONVERTED_TOO_LARGE, "the file is larger than any roster ({roster_kib} KiB in "
     "code page 866); is it the right file?"},
    {Word::NO_CP866_FORM, "the character U+{code} has no code page 866 form; write it "
     "another way"},
    {Word::LOOK_ALIKE_REMOVE, "the character U+{code}, {character}, has no code page 866 "
     "form: remove it"},
    {Word::LOOK_ALIKE_WRITE, "the character U+{code}, {character}, has no code page 866 "
     "form: write {instead} instead"},
    {Word::LETTER_WRITE, "{character} (U+{code}) has no code page 866 form: write "
     "{instead} instead"},
    {Word::ACCENT, "the accent U+{code} (a combining mark over the letter before it) has "
     "no code page 866 form; write the letter without it"},
    {Word::LONE_CR, "a CR alone, with no LF after it; end the lines with LF or CR LF"},
    {Word::NOT_UTF8, "the byte \\x{byte} starts no UTF-8 character: the file is in "
     "another character set (name it with --from, or if it is code page 866 already, "
     "check it with student-report --check)"},
    {Word::HALF_UTF16_AT_END, "the byte \\x{byte} is half a UTF-16 character, at the end "
     "of the file"},
    {Word::HALF_UTF16, "the byte \\x{byte} starts half a UTF-16 character (a surrogate "
     "alone)"},
    {Word::PART_UTF32_AT_END, "the byte \\x{byte} is part of a UTF-32 character, at the "
     "end of the file"},
    {Word::NOT_UTF32, "the byte \\x{byte} starts no UTF-32 character"},
    {Word::NOT_IN_SET, "the byte \\x{byte} stands for no character in {charset}"},
    {Word::READ_AS, "read as {charset}, as its letters suggest; if they come out wrong "
     "in the report, convert it again with --from and the right name:{names}"},
    {Word::OR, " or "},
    {Word::NOT_WRITTEN_UNCONVERTED, "{target} is not written: {source} does not convert "
     "to code page 866"},
    {Word::NOT_WRITTEN_ERRORS, "{target} is not written: {source} has errors: mend them "
     "there, or write it all the same with --force"},
    {Word::SOURCE_NOT_TEXT, "this is not a text file; save the roster as plain text "
     "(from a spreadsheet, as CSV)"},
    {Word::SOURCE_NOT_TEXT_BUT, "this is not a text file but {file_kind}; save the "
     "roster as plain text (from a spreadsheet, as CSV)"},
    {Word::SOURCE_OTHER_SINGLE_BYTE, "the letters fall where no character set that "
     "rosters are saved in puts them; name the file's character set with --from"},
    {Word::SOURCE_ONE_OF_TWO, "the letters read about as well in {charset} as in "
     "{rival}, and differently; name the one the file is in: --from {from} or --from "
     "{rival_from}"},
    {Word::SOURCE_TOO_LARGE, "the file is larger than any roster ({roster_kib} KiB); is "
     "it the right file?"},
    {Word::ONLY_NOTES, "the file holds no roster line, only notes (lines that begin with "
     "#) or nothing at all"},
    {Word::TARGET_NOT_REGULAR, "{target} is not a regular file (a directory, a FIFO, a "
     "device or a socket): it is left alone and nothing is written"},
    {Word::FINDINGS_LOST, "{target} is written, but its findings are lost"},
    {Word::NAMES_FILES, "{word} names {count} files, and --convert takes one "
     "SOURCE:{files}"},
    {Word::MISREAD_PAIRS, "the text holds \"{pair}\" for \"{letter}\", and more such "
     "pairs: the file was UTF-8, read as another character set and saved again, which "
     "made each Russian letter two characters; take the roster from before that, or type "
     "its letters again"},
    {Word::ZERO_WIDTH_SPACE, "a zero-width space, which editors do not show"},
    {Word::ZERO_WIDTH_NON_JOINER, "a zero-width non-joiner, which editors do not show"},
    {Word::ZERO_WIDTH_JOINER, "a zero-width joiner, which editors do not show"},
    {Word::WORD_JOINER, "a word joiner, which editors do not show"},
    {Word::SOFT_HYPHEN, "a soft hyphen, which editors do not show"},
    {Word::INNER_BYTE_ORDER_MARK, "a byte order mark inside the text, which editors do "
     "not show"},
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
    {Word::UKRAINIAN_I, "the Ukrainian letter і"},
    {Word::UKRAINIAN_CAPITAL_I, "the Ukrainian letter І"},
    {Word::UKRAINIAN_GHE, "the Ukrainian letter ґ"},
    {Word::UKRAINIAN_CAPITAL_GHE, "the Ukrainian letter Ґ"},
    {Word::INSTEAD_BLANK, "a blank"},
    {Word::INSTEAD_QUOTE, "\""},
    {Word::INSTEAD_APOSTROPHE, "'"},
    {Word::INSTEAD_HYPHEN, "-"},
    {Word::INSTEAD_DOTS, "..."},
    {Word::INSTEAD_LATIN_I, "Latin i"},
    {Word::INSTEAD_LATIN_CAPITAL_I, "Latin I"},
    {Word::INSTEAD_GHE, "г"},
    {Word::INSTEAD_CAPITAL_GHE, "Г"},
    {Word::TABLE_COLUMN, "column {letter}"},
    {Word::TABLE_COLUMN_OF, "column {letter} ({part})"},
    {Word::TABLE_VALUE_TOO_LONG, "{column}: {value} is {count} character{count:|s}, the "
     "field holds {capacity}"},
    {Word::TABLE_NOT_A_NUMBER, "{column}: {value} is not a mark: write it in digits"},
    {Word::TABLE_MARK_EMPTY, "{column} is empty: write the mark in digits"},
    {Word::TABLE_MARKS_IN_ONE_CELL, "{column}: {value} holds {count} mark{count:|s}: one "
     "cell of marks holds all five, one blank apart"},
    {Word::TABLE_MARK_IN_ONE_CELL_NOT_A_NUMBER, "{column}: mark {count} of {value} is "
     "not a number: write the five marks in digits, one blank apart"},
    {Word::TABLE_CELL_COUNT, "the row has {count} cell{count:|s}: a student's row has "
     "{cells_apart} (name, sex, school, residence, scholarship, date of birth, the five "
     "marks and the entry points), or {cells_together} with the five marks in one cell"},
    {Word::TABLE_FIFTH_STUDENT, "a fifth student: a roster holds four; save the others "
     "as a roster of their own"},
    {Word::TABLE_NO_STUDENT, "the table holds no student's row, only its headings"},
    {Word::TABLE_LINE_END_IN_VALUE, "{column}: the value holds a line end, and a field "
     "of the roster is one line: join its lines"},
    {Word::TABLE_QUOTE_NEVER_CLOSED, "{column}: the quote that opens the value is never "
     "closed, so the rest of the file is taken into it; close it with \""},
    {Word::FORM_STUDENT_EMPTY, "student {record} is empty: fill it in, or the students "
     "after it move up a line"},
};
// clang-format on

inline constexpr Language ENGLISH{"en", 2, EnglishPluralForm, ENGLISH_TEXTS};

}  // namespace report
