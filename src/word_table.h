// What a language's table of words is made of (words_en.h, words_ru.h): a
// text for each key, the findings' kinds first and then words.h's Word, in
// that order, and the rule of its plural forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "check_finding.h"
#include "words.h"

namespace report {

inline constexpr std::size_t FINDING_KIND_COUNT =
    static_cast<std::size_t>(FindingKind::NONE);
inline constexpr std::size_t WORD_COUNT =
    FINDING_KIND_COUNT + static_cast<std::size_t>(Word::NONE);

// A table's key: a kind of finding or a Word, written as either in the
// table, which is why it converts from both.
struct WordKey {
  std::size_t index;
  // cppcheck-suppress noExplicitConstructor
  constexpr WordKey(FindingKind kind)  // NOLINT(google-explicit-constructor)
      : index(static_cast<std::size_t>(kind)) {}
  // cppcheck-suppress noExplicitConstructor
  constexpr WordKey(Word word)  // NOLINT(google-explicit-constructor)
      : index(FINDING_KIND_COUNT + static_cast<std::size_t>(word)) {}
};

struct WordText {
  WordKey key;
  std::string_view text;
};

struct Language {
  std::string_view code;  // ISO 639, as the system names the language
  // How many forms a plural placeholder gives, and which of them a number
  // takes, counted from 0.
  std::size_t plural_forms;
  std::size_t (*plural_form)(std::uint64_t number);
  std::span<const WordText> texts;
};

}  // namespace report
