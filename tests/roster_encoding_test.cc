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

// The sample as Caps Lock types it.
std::string SampleInCapitals() {
  std::string text = SampleText();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    auto lead = static_cast<unsigned char>(text[i]);
    auto trail = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xD0 && trail >= 0xB0) {
      trail -= 0x20;  // а to п
    } else if (lead == 0xD1 && trail <= 0x8F) {
      lead = 0xD0;  // р to я
      trail += 0x20;
    } else {
      continue;
    }
    text[i] = static_cast<char>(lead);
    text[++i] = static_cast<char>(trail);
  }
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
  if (guess.encoding == IN_A_SET || guess.encoding == RosterEncoding::ONE_OF_TWO) {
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
        Case{"Windows1251InCapitals", test_support::Windows1251(SampleInCapitals()),
             IN_A_SET, Charset::WINDOWS_1251},
        Case{"Koi8rInCapitals", test_support::Koi8r(SampleInCapitals()), IN_A_SET,
             Charset::KOI8R},
        // KOI8-R and code page 866 read Є and Ї as box drawing and a degree
        // sign; code page 866's own Є is code page 1125's Ї, so only the
        // writer knows which.
        Case{"Koi8u", test_support::Koi8u(SampleText() + "Єрмакова Ївга\r\n"), IN_A_SET,
             Charset::KOI8U},
        Case{"Cp1125", test_support::Cp1125(SampleText() + "Єрмакова Ївга\r\n"),
             RosterEncoding::ONE_OF_TWO, Charset::CP1125},
        // Its capitals are code page 866's; the small letters tell.
        Case{"MacCyrillic", test_support::MacCyrillic(SampleText()), IN_A_SET,
             Charset::MAC_CYRILLIC},
        Case{"MacCyrillicInCapitals", test_support::MacCyrillic(SampleInCapitals()),
             IN_A_SET},
        // An editor's UTF-8 mark before text that never was UTF-8.
        Case{"MarkBeforeCp866", "\xEF\xBB\xBF" + test_support::Cp866(SampleText()),
             IN_A_SET, Charset::CP866, true},
        Case{"MarkBeforeWindows1251",
             "\xEF\xBB\xBF" + test_support::Windows1251(SampleText()), IN_A_SET,
             Charset::WINDOWS_1251, true},
        Case{"Utf32LeWithMark",
             std::string("\xFF\xFE\0\0", 4) + test_support::Utf32(SampleText(), true),
             IN_A_SET, Charset::UTF32LE, true},
        Case{"Utf32BeWithoutMark", test_support::Utf32(SampleText(), false), IN_A_SET,
             Charset::UTF32BE},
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

struct Named {
  const char* name;
  bool known;
  Charset charset = Charset::CP866;
};

// The names iconv and editors give the sets, in any case; and near misses.
TEST(CharsetNames, AreTheOnesPeopleUse) {
  const Named NAMES[] = {
      {"utf-8", true, Charset::UTF8},
      {"UTF8", true, Charset::UTF8},
      {"utf-16", true, Charset::UTF16LE},
      {"UTF-16LE", true, Charset::UTF16LE},
      {"utf-16be", true, Charset::UTF16BE},
      {"UCS-2", true, Charset::UTF16LE},
      {"utf-32", true, Charset::UTF32LE},
      {"Windows-1251", true, Charset::WINDOWS_1251},
      {"CP1251", true, Charset::WINDOWS_1251},
      {"1251", true, Charset::WINDOWS_1251},
      {"KOI8-R", true, Charset::KOI8R},
      {"koi8-u", true, Charset::KOI8U},
      {"cp866", true, Charset::CP866},
      {"IBM866", true, Charset::CP866},
      {"866", true, Charset::CP866},
      {"mac-cyrillic", true, Charset::MAC_CYRILLIC},
      {"MacCyrillic", true, Charset::MAC_CYRILLIC},
      {"x-mac-cyrillic", true, Charset::MAC_CYRILLIC},
      {"CP1125", true, Charset::CP1125},
      {"latin-1", false},
      {"koi8", false},
      {"utf-", false},
      {"", false},
      {"cp866 ", false},
  };
  for (const Named& named : NAMES) {
    Charset charset = Charset::UTF8;
    EXPECT_EQ(CharsetNamed(named.name, charset), named.known) << named.name;
    if (named.known) {
      EXPECT_EQ(CharsetName(charset), CharsetName(named.charset)) << named.name;
    }
  }
}

// "utf-16" and "utf-32" name either byte order: the file's mark or zeros
// tell which.
TEST(CharsetNames, UnicodeTakesTheByteOrderOfTheFile) {
  const std::string big = test_support::Utf16(SampleText(), false);
  const std::string little_marked = "\xFF\xFE" + test_support::Utf16(SampleText(), true);
  const auto span = [](const std::string& s) {
    return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(InByteOrderOf(Charset::UTF16LE, span(big)), Charset::UTF16BE);
  EXPECT_EQ(InByteOrderOf(Charset::UTF16BE, span(little_marked)), Charset::UTF16LE);
  EXPECT_EQ(
      InByteOrderOf(Charset::UTF32LE, span(test_support::Utf32(SampleText(), false))),
      Charset::UTF32BE);
  EXPECT_EQ(InByteOrderOf(Charset::UTF16LE, span(std::string("Smith"))),
            Charset::UTF16LE);
  EXPECT_EQ(InByteOrderOf(Charset::KOI8R, span(big)), Charset::KOI8R);
}

}  // namespace
}  // namespace report
