// Code page 866 and UTF-8 in the tests: expectations written readably in
// UTF-8, and failures shown readably.
#pragma once

#include <string>
#include <string_view>

namespace report::testing {

// UTF-8 to code page 866, for readable expectations.
std::string Cp866(const std::string& utf8);
// Code page 866 to UTF-8, for readable failure messages.
std::string Utf8(const std::string& cp866);
// Console cells, as UTF-8.
std::string Utf8(std::u16string_view glyphs);

}  // namespace report::testing
