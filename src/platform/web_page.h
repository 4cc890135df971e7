// What the web page gives the program: its screen, its keyboard, its files
// and its text panes. These are imports of the WebAssembly module, realised
// in web_page.js; each run of the program is an instance of its own, handed
// the page object of page.js, so nothing here outlives a run.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Terminal bytes for the page's terminal: UTF-8 glyphs, CR, LF, BS, BEL and
// the two escape sequences of ClearScreen, never anything from a file as it
// stands.
void web_page_show(const std::uint8_t* bytes, std::size_t count);

// The bytes of the next key press, as the terminal sent them (one key, or a
// paste), at most `size` of them; the rest of a longer one is dropped. A key
// typed before the call is taken at once; otherwise the program sleeps until
// one comes, and the page says that it waits.
std::size_t web_page_wait_key(std::uint8_t* buffer, std::size_t size);

// Drops the key presses not yet taken.
void web_page_discard_keys();

// Opens the page's file `name` (UTF-8) for reading from its start: false when
// the page has none of that name. One file is read at a time.
bool web_page_open_file(const char* name);

// The next bytes of the open file, at most `size`; 0 at its end.
std::size_t web_page_read_file(std::uint8_t* buffer, std::size_t size);

// Puts `bytes` in the place of the page's file `name`, whole.
void web_page_replace_file(const char* name, const std::uint8_t* bytes,
                           std::size_t count);

// One line of UTF-8 text, without its line end: a finding of the roster
// check (standard output's lines), or words on a failure (standard error's).
void web_page_finding_line(const char* text, std::size_t length);
void web_page_message_line(const char* text, std::size_t length);

// Whether the page is in the language of ISO 639 code `code` (ASCII), for
// the program's own words: asked when the first of them is written.
bool web_page_reads_language(const char* code, std::size_t length);

// The facts of process.h's notes, for the page to decide by. Texts are
// UTF-8, by their bytes and length.
void web_page_roster_file(const char* name, std::size_t length);
void web_page_finding(const char* file, std::size_t file_length, std::uint32_t line,
                      std::uint32_t column, bool error, std::uint32_t kind,
                      const char* charset, std::size_t charset_length);
void web_page_converted(const char* from, std::size_t from_length, const char* words,
                        std::size_t words_length, const char* target,
                        std::size_t target_length, std::size_t bytes);
void web_page_run_error(std::uint32_t code, std::uint32_t segment, std::uint32_t offset,
                        const char* line, std::size_t length);
// The ending by its name: "complete", "findings", "trouble", "broken-off",
// "usage" or "run-error".
void web_page_end(int status, const char* ending);

// The report as data, for the page's table of a class (Console's
// KeepReportRow and KeepReportStop): a student of a complete report, the
// name in UTF-8 as its glyphs show it, the marks, the average as printed;
// or the exit status of a run that stopped and why, in UTF-8.
void web_page_report_row(std::size_t record, std::size_t rank, const char* name,
                         std::size_t name_length, const std::int16_t* marks,
                         std::size_t mark_count, const char* average,
                         std::size_t average_length);
void web_page_report_stop(std::uint32_t status, const char* why, std::size_t length);

// The page's form (roster_form.h). The page calls the exports below on an
// instance of its own, with no run in it, and is answered through these:
// each field of a student's line (its key, room and FormFieldKind), the
// glyph of each code page 866 byte; the roster the form's values make,
// a value read into a field, and the words on a field.
void web_page_form_field(const char* key, std::size_t key_length, std::size_t room,
                         std::uint8_t kind);
void web_page_form_glyphs(const char32_t* glyphs, std::size_t count);
// How many students a form holds, and the most bytes of a roster it reads.
void web_page_form_limits(std::size_t students, std::size_t roster_room);
void web_page_form_roster(const std::uint8_t* bytes, std::size_t count);
void web_page_form_value(std::size_t student, std::size_t field,
                         const std::uint8_t* bytes, std::size_t count);
void web_page_form_note(std::size_t student, std::size_t field, bool error,
                        const char* words, std::size_t length);

// What the page calls: the fields and the glyphs; the roster of the form's
// values (code page 866, each ended by a NUL, every field of every student
// in order) with its notes; the values and findings of a roster read.
void web_form_describe();
void web_form_lay_out(const std::uint8_t* values, std::size_t count);
void web_form_read(const std::uint8_t* roster, std::size_t count);
}
