// Which character set a roster's bytes are in: every set people save
// rosters in, and code page 866 text that other sets could take for theirs.
#include "roster_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "code_page.h"
#include "faulty_rosters.h"

namespace report {
namespace {

std::string SampleText() {
  std::string text;
  for (const std::string& line : test_support::SampleLinesUtf8()) text += line + "\r\n";
  return text;
}

// ISO 8859-5, which no Russian editor saves by default: А to я from 0xB0.
std::string Iso88595(const std::string& cp866) {
  std::string out;
  for (const char byte : cp866) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b <= 0xAF) {
      out += static_cast<char>(0xB0 + (b - 0x80));  // А to п
    } else if (b >= 0xE0 && b <= 0xEF) {
      out += static_cast<char>(0xE0 + (b - 0xE0));  // р to я
    } else {
      out += byte;
    }
  }
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  RosterEncoding encoding;
  Charset charset = Charset::CP866;  // for IN_A_SET
  bool byte_order_mark = false;
};
constexpr RosterEncoding IN_A_SET = RosterEncoding::IN_A_SET;

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Detected : public ::testing::TestWithParam<Case> {};

TEST_P(Detected, AsItIs) {
  const std::string& bytes = GetParam().bytes;
  const EncodingGuess guess =
      DetectEncoding({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(static_cast<int>(guess.encoding), static_cast<int>(GetParam().encoding));
  if (guess.encoding == IN_A_SET) {
    EXPECT_EQ(CharsetName(guess.charset), CharsetName(GetParam().charset));
  }
  EXPECT_EQ(guess.byte_order_mark, GetParam().byte_order_mark);
}

INSTANTIATE_TEST_SUITE_P(
    RosterEncoding, Detected,
    ::testing::Values(
        Case{"Empty", "", IN_A_SET}, Case{"Ascii", "Smith John  M school\r\n", IN_A_SET},
        Case{"Cp866", test_support::Cp866(SampleText()), IN_A_SET},
        // Code page 866 bytes that are also well-formed UTF-8, of characters
        // no roster holds: Ё and three small letters (U+26A2A), "сил" (U+1A2B).
        Case{"Cp866ThatLooksLikeUtf8", test_support::Cp866("Ёжик\r\n"), IN_A_SET},
        Case{"Cp866WithSil", test_support::Cp866("Васильев Сила\r\n"), IN_A_SET},
        Case{"Utf8", SampleText(), IN_A_SET, Charset::UTF8},
        Case{"Utf8WithMark", "\xEF\xBB\xBF" + SampleText(), IN_A_SET, Charset::UTF8,
             true},
        Case{"Utf8AfterAsciiNotes", std::string(600, '#') + "\n" + SampleText(), IN_A_SET,
             Charset::UTF8},
        Case{"Utf8WithABrokenByte", SampleText() + "\xD0 x\r\n", IN_A_SET, Charset::UTF8},
        Case{"Windows1251", test_support::Windows1251(SampleText()), IN_A_SET,
             Charset::WINDOWS_1251},
        Case{"Koi8r", test_support::Koi8r(SampleText()), IN_A_SET, Charset::KOI8R},
        Case{"Iso88595", Iso88595(test_support::Cp866(SampleText())),
             RosterEncoding::OTHER_SINGLE_BYTE},
        Case{"Utf16LeWithMark", "\xFF\xFE" + test_support::Utf16(SampleText(), true),
             IN_A_SET, Charset::UTF16LE, true},
        Case{"Utf16LeWithoutMark", test_support::Utf16(SampleText(), true), IN_A_SET,
             Charset::UTF16LE},
        Case{"Utf16BeWithoutMark", test_support::Utf16(SampleText(), false), IN_A_SET,
             Charset::UTF16BE},
        Case{"Png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12),
             RosterEncoding::NOT_TEXT},
        Case{"NulBytes", test_support::Cp866(SampleText()) + std::string(3, '\0'),
             RosterEncoding::NOT_TEXT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace report
