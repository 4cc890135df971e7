// Code page 866 and UTF-8 in the tests: expectations written readably in
// UTF-8, and failures shown readably.
#pragma once

#include <string>
#include <string_view>

namespace report::test_support {

// UTF-8 to code page 866, for readable expectations.
std::string Cp866(const std::string& utf8);
// Code page 866 to UTF-8, for readable failure messages.
std::string Utf8(const std::string& cp866);
// Console cells, as UTF-8.
std::string Utf8(std::u16string_view glyphs);

// UTF-8 text as other programs save it: UTF-16 of either byte order, and
// the single-byte sets of Russian Windows and of old Unix systems. Each
// written out here from the sets' own tables, for Russian letters.
std::string Utf16(const std::string& utf8, bool little_endian);
std::string Windows1251(const std::string& utf8);
std::string Koi8r(const std::string& utf8);
// KOI8-R with the Ukrainian letters; code page 866 with them where it has
// Є є Ї ї Ў ў ° ∙ (code page 1125); the classic Mac OS set; UTF-32.
std::string Koi8u(const std::string& utf8);
std::string Cp1125(const std::string& utf8);
std::string MacCyrillic(const std::string& utf8);
std::string Utf32(const std::string& utf8, bool little_endian);

}  // namespace report::test_support
