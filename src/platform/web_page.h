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
}
