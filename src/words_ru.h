// The program's words in Russian, as a teacher would say them to students:
// the same keys as English's (words_en.h), in the same order, with the same
// placeholders. A field is named by its heading in the report's table, in
// quotes, after the word «поле» in the case the sentence needs.
#pragma once

#include "word_table.h"

namespace report {

// 1, 21, 101 оценка; 2 to 4, 22 to 24 оценки; 5 to 20, 25 оценок.
constexpr std::size_t RussianPluralForm(std::uint64_t number) {
  // Despite its name, this holds the last two digits, 0 to 99, not the tens digit: 7 gives 7, 111
  // gives 11 and 214 gives 14. The numbers that end in 11 to 14 break the rule of the last digit,
  // and they do so again in each hundred, so the tests below must compare this remainder. Were
  // they to compare the number itself, 11 would be caught but 111 would wrongly take the form for
  // 1.
  const std::uint64_t tens = number % 100;
  // Outside the endings 11 to 14, the last digit alone settles the form, so 3, 43 and 1003 all go
  // the same way. The number is unsigned, so neither remainder can be negative, and 0 needs no
  // case of its own: both remainders are 0, both tests fail and it takes the last form.
  const std::uint64_t ones = number % 10;
  // Form 0 is not only for a single thing. For 21 the remainders are 21 and 1, so it lands here
  // together with 1 and 101, and a text's first form must therefore read well after such numbers
  // too: "21 замечание не показано". For 11 the remainders are 11 and 1, so this test fails; the
  // next one fails as well, because the last digit is below 2, and 11 ends up with form 2.
  if (ones == 1 && tens != 11) return 0;
  // With the last digit held to 2, 3 or 4, the second half shuts out just the endings 12, 13 and
  // 14. So 3 passes because 3 is below 12, and 22 because 22 is above 14, but 112 leaves 12 and
  // falls through to form 2. The number picks only the place of the form; the grammatical case is
  // up to the text. After «до», FIELD_TOO_SHORT needs the genitive and writes
  // символа|символов|символов, so its second and third forms are the same word, yet both must be
  // there to keep the places right.
  if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return 1;
  // What is left is 0, the last digits 5 to 9, the round tens, and the endings 11 to 14: 0, 5, 11,
  // 20 and 112 all come here, as in «5 оценок». This is the highest place returned, in step with
  // the 3 given beside this function in RUSSIAN, so a placeholder in the table that chooses by
  // number has to list three forms, even where two of them are spelled alike, as in
  // {count:записи|записей|записей}. Copying an English placeholder with its two forms would leave
  // these numbers without one.
  return 2;
}

// clang-format off
inline constexpr WordText RUSSIAN_TEXTS[] = {
    {FindingKind::CR_CR_LINE_END, "строка кончается двумя CR (CR CR LF): первый "
     "программа принимает за конец строки, а второй — за начало следующей записи, и все "
     "её поля сдвигаются; заканчивайте строки одной парой CR LF {convert_does}"},
    {FindingKind::LF_ALONE, "строка кончается одним LF, без CR: программа не видит здесь "
     "конца строки и читает дальше, в следующую строку; сохраните файл с концами строк "
     "CR LF {convert_does}"},
    {FindingKind::LF_ALONE_ENDS_THE_FILE, "строка кончается одним LF, без CR: программа "
     "не видит здесь конца строки и пропускает весь остаток файла как её хвост, поэтому "
     "следующие записи пусты; сохраните файл с концами строк CR LF {convert_does}"},
    {FindingKind::LINE_ENDS_IN_FIELD, "строка кончается внутри поля {part} ({count} "
     "{count:символ|символа|символов} из {capacity}): программа принимает конец строки "
     "за следующее поле и читает остаток записи со следующей строки; дополните поле "
     "пробелами"},
    {FindingKind::TAB_IN_FIELD, "в поле {part} стоит табуляция: программа читает её как "
     "один символ, а не как пробелы, которые показывает редактор, и все следующие поля "
     "сдвигаются; замените её пробелами"},
    {FindingKind::TAB_BEFORE_FIELD, "перед полем {part} стоит табуляция: здесь программа "
     "читает её как пробел; замените её пробелами"},
    {FindingKind::CONTROL_BEFORE_FIELD, "перед полем {part} стоит управляющий символ "
     "{byte}: программа пропускает его как пробел; удалите его"},
    {FindingKind::CONTROL_BEEPS, "в поле {part} стоит управляющий символ {byte}: "
     "программа выводит его на экран, и раздаётся звуковой сигнал; удалите его"},
    {FindingKind::CONTROL_STEPS_BACK, "в поле {part} стоит управляющий символ {byte}: "
     "программа выводит его на экран, и курсор сдвигается назад; удалите его"},
    {FindingKind::CONTROL_SHOWN, "в поле {part} стоит управляющий символ {byte}: "
     "программа показывает его как «{glyph}»; удалите его"},
    {FindingKind::EMPTY_LINE, "пустая строка там, где должна начинаться запись {record}: "
     "программа читает её как начало этой записи, и все следующие поля сдвигаются; "
     "удалите пустую строку"},
    {FindingKind::NOT_A_RECORD, "эта строка — не запись о студенте, но программа читает "
     "её как запись {record}, и записи следующих студентов сдвигаются; удалите строку "
     "(строки, начинающиеся с #, пропускает только student-report --convert)"},
    {FindingKind::SPREADSHEET_ROW, "значения разделены знаком {text}, как их сохраняет "
     "электронная таблица, а программа читает каждое поле по его столбцам; {advice} (она "
     "расставит каждое значение по его полю)"},
    {FindingKind::SPREADSHEET_ROW_TABS, "значения разделены табуляциями, как их "
     "сохраняет электронная таблица, а программа читает каждое поле по его столбцам; "
     "{advice} (она расставит каждое значение по его полю)"},
    {FindingKind::LETTERS_LOST, "в поле {part} стоит {text}: буквы потерялись и стали "
     "знаками «?», когда файл сохранили в кодировке без них; наберите их заново и "
     "сохраните файл в UTF-8"},
    {FindingKind::NOT_TEXT, "это не текстовый файл, а {file_kind}: программа прочла бы "
     "его байты как список студентов; сохраните список как обычный текст"},
    {FindingKind::NOT_TEXT_WITH_NUL, "это не текстовый файл (в нём есть байты NUL): "
     "программа прочла бы его байты как список студентов; сохраните список как обычный "
     "текст"},
    {FindingKind::OTHER_SINGLE_BYTE, "файл в однобайтовой кодировке, но не в кодовой "
     "странице 866 (его буквы стоят там, где в ней псевдографика): программа покажет "
     "вместо них другие символы; сохраните его в UTF-8, затем {advice}"},
    {FindingKind::ONE_OF_TWO_SETS, "файл записан в кодировке {charset} или {rival}: в "
     "обеих его буквы читаются почти одинаково хорошо, но по-разному, и какая верна, "
     "знаете только вы; укажите её команде student-report --convert: --from {from} или "
     "--from {rival_from}"},
    {FindingKind::TWO_BYTES_A_CHARACTER, "файл записан в кодировке {charset}, а не в "
     "кодовой странице 866: каждый символ занимает два байта, поэтому программа не "
     "прочтёт правильно ни одного поля; {advice}"},
    {FindingKind::FOUR_BYTES_A_CHARACTER, "файл записан в кодировке {charset}, а не в "
     "кодовой странице 866: каждый символ занимает четыре байта, поэтому программа не "
     "прочтёт правильно ни одного поля; {advice}"},
    {FindingKind::UTF8_WITH_MARK, "файл записан в UTF-8 и начинается с метки порядка "
     "байтов, которую программа читает как первые три символа ФИО: «я╗┐»; {advice}"},
    {FindingKind::UTF8_MARK_BEFORE_CP866, "перед текстом в кодовой странице 866 стоит "
     "метка порядка байтов UTF-8 (её поставил редактор): программа читает её как первые "
     "три символа ФИО, «я╗┐»; удалите метку {convert_does}"},
    {FindingKind::UTF8_MARK_BEFORE_OTHER_SET, "перед текстом в кодировке {charset} стоит "
     "метка порядка байтов UTF-8 (её поставил редактор): программа читает её как начало "
     "ФИО, «я╗┐», а вместо букв покажет другие символы; {advice}"},
    {FindingKind::UTF8, "файл записан в UTF-8, а не в кодовой странице 866: программа "
     "показывает каждую русскую букву как два других символа, и следующие поля "
     "сдвигаются; {advice}"},
    {FindingKind::OTHER_CHARSET, "файл записан в кодировке {charset}, а не в кодовой "
     "странице 866: программа покажет вместо его букв другие символы; {advice}"},
    {FindingKind::LINE_NEVER_ENDS, "первая строка длиннее любой строки списка студентов "
     "и не кончается: это не список; тот ли это файл?"},
    {FindingKind::LARGER_THAN_A_ROSTER, "файл больше любого списка студентов "
     "({roster_kib} КиБ): это не список; тот ли это файл?"},
    {FindingKind::EMPTY, "файл пуст: программа покажет четыре пустые записи"},
    {FindingKind::TOO_FEW_RECORDS, "файл кончается после {count} "
     "{count:записи|записей|записей}, а не после четырёх: остальные программа покажет "
     "пустыми, с оценками 0; добавьте по строке на каждого студента"},
    {FindingKind::MORE_LINES, "в файле больше четырёх строк: программа читает только "
     "четырёх студентов, а эту строку и всё, что после неё, не читает; в одном списке — "
     "четыре студента"},
    {FindingKind::CTRL_Z_IN_RECORD, "в записи {record} стоит Ctrl-Z (знак конца файла): "
     "программа заканчивает на нём поле и принимает его за значение следующего "
     "однобайтового поля, поэтому следующие поля сдвигаются; удалите его"},
    {FindingKind::MARKS_AFTER_BLANKS, "оценки начинаются в столбце {column}, а не "
     "{first}: перед ними стоят пробелы; программа всё равно читает их правильно"},
    {FindingKind::FIELD_TOO_LONG, "в поле {part} {count} "
     "{count:символ|символа|символов}, на {difference} больше, чем в нём помещается "
     "({capacity}): программа читает поле {misread} как {text}, а не {other}, и "
     "следующие поля сдвигаются; оставьте в поле {part} ровно {capacity} "
     "{capacity:символ|символа|символов}"},
    {FindingKind::FIELD_TOO_SHORT, "в поле {part} {count} "
     "{count:символ|символа|символов}, на {difference} меньше, чем нужно ({capacity}): "
     "программа читает поле {misread} как {text}, а не {other}, и следующие поля "
     "сдвигаются; дополните поле {part} пробелами до {capacity} "
     "{capacity:символа|символов|символов}"},
    {FindingKind::FIELD_LEFT_OUT, "похоже, поле {part} пропущено: программа читает поле "
     "{misread} как {text}, а не {other}, и следующие поля сдвигаются; впишите его — "
     "один символ"},
    {FindingKind::FIELD_MISREAD, "программа читает поле {misread} как {text}, а такого "
     "там не пишут: в одном из полей перед ним больше или меньше символов, чем нужно, и "
     "поля сдвигаются; сверьте число символов в полях с линейкой образца"},
    {FindingKind::MARKS_JOINED, "{text} читается как одна оценка, а следующие оценки "
     "программа берёт из поля баллов и из следующей строки; поставьте пробел между "
     "оценками"},
    {FindingKind::MARK_MISSING, "в записи {record} нет поля {part}: файл кончается "
     "раньше, и программа читает его как 0"},
    {FindingKind::MARK_OUT_OF_RANGE, "в поле {part} стоит {value}, а оценка бывает от "
     "{lowest_mark} до {highest_mark}; программа учитывает её как есть"},
    {FindingKind::ENTRY_POINTS_CUT, "баллы при поступлении обрезаны: программа читает "
     "{text} и пропускает {other}; запишите их после одного пробела, не больше чем двумя "
     "цифрами"},
    {FindingKind::SKIPPED_AFTER_ENTRY_POINTS, "после баллов при поступлении программа "
     "пропускает {other}, не читая"},
    {FindingKind::NOT_A_NUMBER, "{not_a_number}; здесь программа останавливается с "
     "сообщением «Runtime error {invalid_number}» и таблицу не показывает"},
    {FindingKind::NO_BREAK_SPACE, "неразрывный пробел (\\xFF): он выглядит как пробел, "
     "но им не является, и программа читает оценки по обе стороны от него как одну; "
     "наберите обычный пробел"},

    {Word::PART_NAME, "«ФИО»"},
    {Word::PART_SEX, "«пол»"},
    {Word::PART_SCHOOL, "«что закончил»"},
    {Word::PART_RESIDENCE, "«СПб/иногородний»"},
    {Word::PART_SCHOLARSHIP, "«стипендия»"},
    {Word::PART_BIRTH_DATE, "«дата рождения»"},
    {Word::PART_MARK, "«оценка {number}»"},
    {Word::PART_ENTRY_POINTS, "«баллы при поступлении»"},
    {Word::NAMED_NAME, "«ФИО»"},
    {Word::NAMED_SEX, "«пол»"},
    {Word::NAMED_SCHOOL, "«что закончил»"},
    {Word::NAMED_RESIDENCE, "«СПб/иногородний»"},
    {Word::NAMED_SCHOLARSHIP, "«стипендия»"},
    {Word::NAMED_BIRTH_DATE, "«дата рождения»"},
    {Word::NAMED_MARK, "«оценка {number}»"},
    {Word::NAMED_ENTRY_POINTS, "«баллы при поступлении»"},
    {Word::NAMED_ALL_MARKS, "«оценки»"},
    {Word::CONVERT_DOES, "(так делает student-report --convert)"},
    {Word::QUOTED, "«{text}»"},
    {Word::LABEL_ERROR, "ошибка"},
    {Word::LABEL_WARNING, "предупреждение"},
    {Word::LABEL_NOTE, "примечание"},
    {Word::FINDINGS_LEFT_OUT, "ещё {count} {count:замечание не показано|замечания не "
     "показаны|замечаний не показано}"},
    {Word::CHARSET_CP866, "CP866 (кодовая страница 866)"},
    {Word::CHARSET_UTF8, "UTF-8"},
    {Word::CHARSET_UTF16LE, "UTF-16 (в редакторах Windows она называется «Юникод»)"},
    {Word::CHARSET_UTF16BE, "UTF-16 с обратным порядком байтов («Юникод big endian»)"},
    {Word::CHARSET_UTF32LE, "UTF-32"},
    {Word::CHARSET_UTF32BE, "UTF-32 с обратным порядком байтов"},
    {Word::CHARSET_WINDOWS_1251, "Windows-1251 (в редакторах Windows она называется "
     "«ANSI»)"},
    {Word::CHARSET_KOI8R, "KOI8-R"},
    {Word::CHARSET_KOI8U, "KOI8-U"},
    {Word::CHARSET_CP1125, "CP1125 (украинская кодировка DOS)"},
    {Word::CHARSET_MAC_CYRILLIC, "Mac Cyrillic (в macOS она называется «Кириллица (Mac "
     "OS)»)"},
    {Word::OTHER_SINGLE_BYTE_SET, "однобайтовая, но не кодовая страница 866"},
    {Word::NO_TEXT, "не текст"},
    {Word::FILE_PNG, "рисунок PNG"},
    {Word::FILE_JPEG, "рисунок JPEG"},
    {Word::FILE_GIF, "рисунок GIF"},
    {Word::FILE_PDF, "документ PDF"},
    {Word::FILE_ZIP, "таблица или документ (.xlsx, .docx, .odt: архив ZIP)"},
    {Word::FILE_OLD_OFFICE, "старый файл Excel или Word (.xls, .doc)"},
    {Word::FILE_RTF, "документ RTF"},
    {Word::FILE_PROGRAM, "программа"},
    {Word::FILE_GZIP, "архив gzip"},
    {Word::FILE_RAR, "архив RAR"},
    {Word::FILE_7ZIP, "архив 7-Zip"},
    {Word::MANUAL_POSIX, "в руководстве: man student-report"},
    {Word::MANUAL_WINDOWS, "в файле HOW-TO-RUN.ru.txt рядом с student-report.exe"},
    {Word::MANUAL_WEB, "в тексте над экраном страницы"},
    {Word::ADVICE_POSIX, "преобразуйте его командой student-report --convert"},
    {Word::ADVICE_WINDOWS, "преобразуйте его командой student-report --convert"},
    {Word::ADVICE_WEB, "страница преобразует его: см. «Преобразование в кодовую страницу "
     "866»"},
    {Word::CANNOT_OPEN, "не удаётся открыть {file}"},
    {Word::CANNOT_READ, "не удаётся прочитать {file}"},
    {Word::CANNOT_WRITE, "не удаётся записать {file}"},
    {Word::CANNOT_READ_RECORD, "не удаётся прочитать запись {record}"},
    {Word::BAD_MARK, "оценка {mark} в записи {record} — не число: {text}"},
    {Word::CANNOT_WRITE_REPORT, "не удаётся вывести отчёт"},
    {Word::CANNOT_WRITE_FINDINGS, "не удаётся вывести замечания"},
    {Word::CANNOT_WRITE_REFUSAL, "не удаётся вывести сообщение об ошибке"},
    {Word::CANNOT_WRITE_REFUSALS, "не удаётся вывести сообщения об ошибках"},
    {Word::CANNOT_WRITE_HELP, "не удаётся вывести справку"},
    {Word::CANNOT_WRITE_VERSION, "не удаётся вывести версию"},
    {Word::RUN_NOT_TEXT, "; это не текстовый файл"},
    {Word::RUN_LOOKS_LIKE, "; похоже, файл записан не в кодовой странице 866, а в "
     "кодировке {charset}; {advice}"},
    {Word::RUN_CHECK_TELLS_MORE, "; подробнее скажет student-report --check"},
    {Word::RUN_STOPPED,
     "{why}.\n{looked_in}Работа прервана; причину скажет там student-report --check. "
     "Нажмите клавишу."},
    {Word::RUN_LOOKED_IN, "Программа искала файл в папке {folder}\n"},
    {Word::DONE_PRESS_A_KEY, "Программа student-report закончила работу. Нажмите "
     "клавишу, чтобы закрыть окно."},
    {Word::NO_ROSTER_IN_FOLDER, "{folder}: ни в этой папке, ни в папках внутри неё нет "
     "файла {file}"},
    {Word::BAD_OPERANDS, "--convert принимает ИСТОЧНИК и не больше одной ЦЕЛИ"},
    {Word::AMBIGUOUS_OPTION, "параметр «{option}» неоднозначен; возможные "
     "варианты:{options}"},
    {Word::AMBIGUOUS_POSSIBILITY, " «--{option}»"},
    {Word::BAD_CHARSET, "недопустимый аргумент «{argument}» для «--from»"},
    {Word::VALID_CHARSETS, "Допустимые аргументы:{names}"},
    {Word::MISSING_ARGUMENT, "параметру «{option}» нужен аргумент"},
    {Word::CONVERT_ONLY, "параметр «{option}» используется только вместе с --convert"},
    {Word::INVALID_LETTER, "недопустимый параметр — «{letter}»"},
    {Word::UNRECOGNIZED_OPTION, "нераспознанный параметр «{option}»"},
    {Word::TRY_HELP, "По команде «student-report --help» можно получить дополнительную "
     "информацию."},
    {Word::HELP,
     "Использование: student-report [--help | --version]\n"
     "               student-report --check [ФАЙЛ]...\n"
     "               student-report --convert [--from ИМЯ] [--force] ИСТОЧНИК [ЦЕЛЬ]\n"
     "\n"
     "Читает четыре записи о студентах из файла input.txt в текущем каталоге,\n"
     "показывает их в таблице на экране шириной 80 столбцов со средней оценкой\n"
     "каждого студента и списком по среднему баллу, затем ждёт нажатия клавиши.\n"
     "Текст в файле и на экране — в кодовой странице 866.\n"
     "\n"
     "  -h, --help     показать эту справку и выйти\n"
     "  -V, --version  показать версию и выйти\n"
     "      --check    прочитать каждый ФАЙЛ (без него — input.txt; - — стандартный\n"
     "                 ввод; для папки — input.txt в ней и во всех папках внутри\n"
     "                 неё) так, как его читает программа, и показать, где он,\n"
     "                 скорее всего, неверен, по замечанию в строке:\n"
     "                 ФАЙЛ:СТРОКА:СТОЛБЕЦ: ошибка: ... (или предупреждение:);\n"
     "                 нет ошибок — значит, программа читает каждое поле там, где\n"
     "                 вы его написали; код {check_clean} — замечаний нет, {check_findings} — есть\n"
     "                 замечания, {check_trouble} — файл не прочитан\n"
     "      --convert  записать ИСТОЧНИК — список в одной из кодировок ниже (строки,\n"
     "                 которые начинаются с #, — примечания) или электронную\n"
     "                 таблицу, сохранённую как CSV или текст в Юникоде (строка\n"
     "                 на студента, столбцы в порядке полей списка, каждое\n"
     "                 значение встанет в своё поле), — как ЦЕЛЬ (без неё —\n"
     "                 input.txt) в кодовой странице 866 с концами строк CR LF,\n"
     "                 если проверка не нашла в нём ошибок; код {check_clean} или {check_findings}, как\n"
     "                 у --check, {check_trouble} — ничего не записано\n"
     "      --from ИМЯ  вместе с --convert: читать ИСТОЧНИК в кодировке ИМЯ, а не\n"
     "                 в той, на которую указывают его байты; ИМЯ, в любом\n"
     "                 регистре, — одно из этих (utf-16 и utf-32 — с любым\n"
     "                 порядком байтов):\n"
     "{names}\n"
     "      --force    вместе с --convert: записать ЦЕЛЬ, даже если в ней есть ошибки\n"
     "\n"
     "Если программа остановилась с сообщением «Runtime error», причину скажет\n"
     "student-report --check. Остальные слова командной строки не учитываются;\n"
     "неизвестный параметр отвергается с кодом {status}. Формат входного файла\n"
     "и коды завершения описаны {manual}."},
    {Word::VERSION_TERMS,
     "Лицензия MIT: <https://opensource.org/licenses/MIT>\n"
     "Это свободная программа: её можно изменять и распространять.\n"
     "Нет НИКАКИХ ГАРАНТИЙ в пределах, допустимых законом."},
    {Word::CONVERTED_TOO_LARGE, "файл больше любого списка студентов ({roster_kib} КиБ в "
     "кодовой странице 866); тот ли это файл?"},
    {Word::NO_CP866_FORM, "символа U+{code} нет в кодовой странице 866; запишите его "
     "по-другому"},
    {Word::LOOK_ALIKE_REMOVE, "символа U+{code} ({character}) нет в кодовой странице "
     "866: удалите его"},
    {Word::LOOK_ALIKE_WRITE, "символа U+{code} ({character}) нет в кодовой странице 866: "
     "напишите вместо него {instead}"},
    {Word::LETTER_WRITE, "{character} (U+{code}) нет в кодовой странице 866: напишите "
     "вместо неё {instead}"},
    {Word::ACCENT, "надстрочного знака U+{code} (комбинируемого знака над предыдущей "
     "буквой) нет в кодовой странице 866; напишите букву без него"},
    {Word::LONE_CR, "одиночный CR, без LF после него; заканчивайте строки символом LF "
     "или парой CR LF"},
    {Word::NOT_UTF8, "байт \\x{byte} не начинает ни одного символа UTF-8: файл в другой "
     "кодировке (укажите её параметром --from, а если это уже кодовая страница 866, "
     "проверьте файл командой student-report --check)"},
    {Word::HALF_UTF16_AT_END, "байт \\x{byte} — половина символа UTF-16 в конце файла"},
    {Word::HALF_UTF16, "байт \\x{byte} начинает половину символа UTF-16 (одиночный "
     "суррогат)"},
    {Word::PART_UTF32_AT_END, "байт \\x{byte} — часть символа UTF-32 в конце файла"},
    {Word::NOT_UTF32, "байт \\x{byte} не начинает ни одного символа UTF-32"},
    {Word::NOT_IN_SET, "байт \\x{byte} не обозначает никакого символа в кодировке "
     "{charset}"},
    {Word::READ_AS, "прочитан в кодировке {charset}, как подсказывают его буквы; если в "
     "отчёте они выйдут неправильно, преобразуйте файл ещё раз, указав --from и "
     "правильное имя:{names}"},
    {Word::OR, " или "},
    {Word::NOT_WRITTEN_UNCONVERTED, "{target} не записан: {source} не преобразуется в "
     "кодовую страницу 866"},
    {Word::NOT_WRITTEN_ERRORS, "{target} не записан: в {source} есть ошибки; исправьте "
     "их там или запишите файл всё равно, с --force"},
    {Word::SOURCE_NOT_TEXT, "это не текстовый файл; сохраните список как обычный текст "
     "(из электронной таблицы — как CSV)"},
    {Word::SOURCE_NOT_TEXT_BUT, "это не текстовый файл, а {file_kind}; сохраните список "
     "как обычный текст (из электронной таблицы — как CSV)"},
    {Word::SOURCE_OTHER_SINGLE_BYTE, "буквы стоят там, где их не ставит ни одна "
     "кодировка, в которой сохраняют списки; укажите кодировку файла параметром --from"},
    {Word::SOURCE_ONE_OF_TWO, "буквы читаются почти одинаково хорошо и в кодировке "
     "{charset}, и в кодировке {rival}, но по-разному; укажите ту, в которой записан "
     "файл: --from {from} или --from {rival_from}"},
    {Word::SOURCE_TOO_LARGE, "файл больше любого списка студентов ({roster_kib} КиБ); "
     "тот ли это файл?"},
    {Word::ONLY_NOTES, "в файле нет ни одной строки списка, только примечания (строки, "
     "которые начинаются с #), или нет вообще ничего"},
    {Word::TARGET_NOT_REGULAR, "{target} — не обычный файл (каталог, FIFO, устройство "
     "или сокет): он оставлен как есть, и ничего не записано"},
    {Word::FINDINGS_LOST, "{target} записан, но замечания о нём потеряны"},
    {Word::NAMES_FILES, "{word} — это {count} {count:файл|файла|файлов}, а --convert "
     "принимает один ИСТОЧНИК:{files}"},
    {Word::MISREAD_PAIRS, "в тексте стоит «{pair}» вместо «{letter}», и таких пар много: "
     "файл был в UTF-8, его прочли в другой кодировке и сохранили снова, и каждая "
     "русская буква стала двумя символами; возьмите список, каким он был до этого, или "
     "наберите буквы заново"},
    {Word::ZERO_WIDTH_SPACE, "пробел нулевой ширины, который редакторы не показывают"},
    {Word::ZERO_WIDTH_NON_JOINER, "разделитель нулевой ширины, который редакторы не "
     "показывают"},
    {Word::ZERO_WIDTH_JOINER, "соединитель нулевой ширины, который редакторы не "
     "показывают"},
    {Word::WORD_JOINER, "соединитель слов, который редакторы не показывают"},
    {Word::SOFT_HYPHEN, "мягкий перенос, который редакторы не показывают"},
    {Word::INNER_BYTE_ORDER_MARK, "метка порядка байтов внутри текста, которую редакторы "
     "не показывают"},
    {Word::EN_SPACE, "полукруглый пробел"},
    {Word::EM_SPACE, "круглый пробел"},
    {Word::FIGURE_SPACE, "пробел шириной в цифру"},
    {Word::THIN_SPACE, "тонкий пробел"},
    {Word::NARROW_NO_BREAK_SPACE, "узкий неразрывный пробел"},
    {Word::CURLY_QUOTE, "фигурная кавычка"},
    {Word::LOW_CURLY_QUOTE, "нижняя фигурная кавычка"},
    {Word::ANGLE_QUOTE, "кавычка-«ёлочка»"},
    {Word::CURLY_APOSTROPHE, "фигурный апостроф"},
    {Word::HYPHEN, "типографский дефис"},
    {Word::NO_BREAK_HYPHEN, "неразрывный дефис"},
    {Word::FIGURE_DASH, "цифровое тире"},
    {Word::EN_DASH, "короткое тире"},
    {Word::EM_DASH, "длинное тире"},
    {Word::MINUS_SIGN, "знак минуса"},
    {Word::ELLIPSIS, "многоточие"},
    {Word::UKRAINIAN_I, "украинской буквы і"},
    {Word::UKRAINIAN_CAPITAL_I, "украинской буквы І"},
    {Word::UKRAINIAN_GHE, "украинской буквы ґ"},
    {Word::UKRAINIAN_CAPITAL_GHE, "украинской буквы Ґ"},
    {Word::INSTEAD_BLANK, "обычный пробел"},
    {Word::INSTEAD_QUOTE, "прямую кавычку \""},
    {Word::INSTEAD_APOSTROPHE, "прямой апостроф '"},
    {Word::INSTEAD_HYPHEN, "дефис -"},
    {Word::INSTEAD_DOTS, "три точки ..."},
    {Word::INSTEAD_LATIN_I, "латинскую i"},
    {Word::INSTEAD_LATIN_CAPITAL_I, "латинскую I"},
    {Word::INSTEAD_GHE, "г"},
    {Word::INSTEAD_CAPITAL_GHE, "Г"},
    {Word::TABLE_COLUMN, "столбец {letter}"},
    {Word::TABLE_COLUMN_OF, "столбец {letter} ({part})"},
    {Word::TABLE_VALUE_TOO_LONG, "{column}: в значении {value} {count} "
     "{count:символ|символа|символов}, а в поле помещается {capacity}"},
    {Word::TABLE_NOT_A_NUMBER, "{column}: {value} — не оценка: запишите её цифрами"},
    {Word::TABLE_MARK_EMPTY, "{column} пуст: запишите оценку цифрами"},
    {Word::TABLE_MARKS_IN_ONE_CELL, "{column}: в {value} {count} "
     "{count:оценка|оценки|оценок}, а в ячейке оценок стоят все пять, через пробел"},
    {Word::TABLE_MARK_IN_ONE_CELL_NOT_A_NUMBER, "{column}: оценка {count} в {value} — не "
     "число: запишите пять оценок цифрами, через пробел"},
    {Word::TABLE_CELL_COUNT, "в строке {count} {count:ячейка|ячейки|ячеек}, а в строке "
     "студента их {cells_apart} (ФИО, пол, что закончил, СПб/иногородний, стипендия, "
     "дата рождения, пять оценок и баллы при поступлении) или {cells_together}, если "
     "пять оценок в одной ячейке"},
    {Word::TABLE_FIFTH_STUDENT, "пятый студент, а в списке их четыре; сохраните "
     "остальных отдельным списком"},
    {Word::TABLE_NO_STUDENT, "в таблице нет ни одной строки о студенте, только "
     "заголовки"},
    {Word::TABLE_LINE_END_IN_VALUE, "{column}: в значении есть конец строки, а поле "
     "списка — одна строка: соедините его строки"},
    {Word::TABLE_QUOTE_NEVER_CLOSED, "{column}: кавычка, которая открывает значение, "
     "нигде не закрыта, и в него попадает весь остаток файла; закройте её знаком \""},
    {Word::FORM_STUDENT_EMPTY, "студент {record} не заполнен: заполните его, иначе "
     "студенты после него сдвинутся на строку вверх"},
};
// clang-format on

inline constexpr Language RUSSIAN{"ru", 3, RussianPluralForm, RUSSIAN_TEXTS};

}  // namespace report
