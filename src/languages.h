// The languages the program speaks, and each as a run reads it. A new
// language is its table's file (words_en.h is the model) and a line here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "word_table.h"
#include "words.h"
#include "words_en.h"
#include "words_ru.h"

namespace report {

// The languages, English first: a new one is its table's file and a line.
inline constexpr const Language* LANGUAGES[] = {
    &ENGLISH,
    &RUSSIAN,
};

// What a run reads of a language: its plural rule and its texts, packed end
// to end, each found by where it starts. The tables as written hold a
// pointer for each text, which the loader would relocate, one by one, at
// every start, whatever the run goes on to do; offsets ask nothing of it.
struct SpokenLanguage {
  // cppcheck-suppress unusedStructMember
  std::size_t (*plural_form)(std::uint64_t number);
  const char* bytes;
  const std::uint32_t* starts;  // text i is bytes[starts[i]] to bytes[starts[i + 1]]
};

// The command line's own words, its refusals and the help: a build that
// has no command line (the page, which types none) carries them empty, and
// is the smaller for it.
#ifndef STUDENT_REPORT_NO_COMMAND_LINE
#define STUDENT_REPORT_NO_COMMAND_LINE 0
#endif
inline constexpr bool NO_COMMAND_LINE = STUDENT_REPORT_NO_COMMAND_LINE != 0;
inline constexpr bool Carried(std::size_t index) {
  return !NO_COMMAND_LINE || index < WordKey(Word::BAD_OPERANDS).index ||
         index > WordKey(Word::VERSION_TERMS).index;
}

template <std::size_t L>
constexpr std::size_t PackedSize() {
  std::size_t size = 0;
  for (std::size_t i = 0; i < WORD_COUNT; ++i)
    if (Carried(i)) size += LANGUAGES[L]->texts[i].text.size();
  return size;
}
template <std::size_t L>
struct PackedTexts {
  char bytes[PackedSize<L>()];
  std::uint32_t starts[WORD_COUNT + 1];
};
// Each language in an evaluation of its own, within the compiler's steps.
template <std::size_t L>
constexpr PackedTexts<L> Pack() {
  PackedTexts<L> packed{};
  std::uint32_t at = 0;
  for (std::size_t i = 0; i < WORD_COUNT; ++i) {
    packed.starts[i] = at;
    if (!Carried(i)) continue;
    for (const char c : LANGUAGES[L]->texts[i].text) packed.bytes[at++] = c;
  }
  packed.starts[WORD_COUNT] = at;
  return packed;
}
template <std::size_t L>
inline constexpr PackedTexts<L> PACKED = Pack<L>();

// Every packed text is the table's, key for key.
template <std::size_t L>
constexpr bool PackedAsWritten() {
  for (std::size_t i = 0; i < WORD_COUNT; ++i) {
    const std::uint32_t start = PACKED<L>.starts[i];
    const std::string_view packed(PACKED<L>.bytes + start,
                                  PACKED<L>.starts[i + 1] - start);
    if (packed != (Carried(i) ? LANGUAGES[L]->texts[i].text : "")) return false;
  }
  return true;
}

template <std::size_t... L>
constexpr std::array<SpokenLanguage, sizeof...(L)> Spoken(
    std::index_sequence<L...> /*languages*/) {
  static_assert((PackedAsWritten<L>() && ...), "the packed texts are the tables'");
  return {{{LANGUAGES[L]->plural_form, PACKED<L>.bytes, PACKED<L>.starts}...}};
}
inline constexpr std::array<SpokenLanguage, std::size(LANGUAGES)> SPOKEN =
    Spoken(std::make_index_sequence<std::size(LANGUAGES)>());

inline std::string_view TextAt(const SpokenLanguage& language, std::size_t index) {
  const std::uint32_t start = language.starts[index];
  return {language.bytes + start, language.starts[index + 1] - start};
}

template <std::size_t... L>
constexpr std::array<std::string_view, sizeof...(L)> LanguageCodes(
    std::index_sequence<L...> /*languages*/) {
  return {LANGUAGES[L]->code...};
}
inline constexpr std::array<std::string_view, std::size(LANGUAGES)> LANGUAGE_CODES =
    LanguageCodes(std::make_index_sequence<std::size(LANGUAGES)>());

}  // namespace report
