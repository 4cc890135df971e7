#include "words.h"

#include <algorithm>
#include <array>
#include <utility>

#include "charsets.h"
#include "exit_status.h"
#include "languages.h"
#include "platform/io_status.h"
#include "platform/process.h"
#include "record_layout.h"
#include "roster_file.h"
#include "table_cells.h"
#include "word_table.h"

namespace report {
namespace {

// Every name a placeholder may have; a misspelt one does not build.
constexpr std::string_view FACT_NAMES[] = {
    "part",       "record", "count",        "capacity",     "column",    "first",
    "value",      "byte",   "glyph",        "text",         "other",     "charset",
    "file_kind",  "advice", "convert_does", "not_a_number", "number",    "file",
    "mark",       "why",    "option",       "options",      "argument",  "names",
    "letter",     "status", "manual",       "code",         "character", "instead",
    "target",     "source", "misread",      "difference",   "rival",     "from",
    "rival_from", "folder", "pair",         "word",         "files",     "looked_in",
};

// The numbers the words tell that are the program's own facts, filled in
// whatever the caller gives: each stays where it is kept, and a text names
// it instead of writing it again.
struct OwnNumber {
  std::string_view name;
  std::uint32_t number;
};
constexpr OwnNumber OWN_NUMBERS[] = {
    {"roster_kib", MAX_ROSTER_FILE_BYTES / 1024},
    {"lowest_mark", LOWEST_MARK},
    {"highest_mark", HIGHEST_MARK},
    {"invalid_number", io_status::INVALID_NUMBER},
    {"check_clean", EXIT_CHECK_CLEAN},
    {"check_findings", EXIT_CHECK_FINDINGS},
    {"check_trouble", EXIT_CHECK_TROUBLE},
    {"cells_apart", CELLS_MARKS_APART},
    {"cells_together", CELLS_MARKS_TOGETHER},
};
static_assert(MAX_ROSTER_FILE_BYTES % 1024 == 0, "a roster's largest size is whole KiB");

constexpr const OwnNumber* OwnNumberNamed(std::string_view name) {
  for (const OwnNumber& own : OWN_NUMBERS)
    if (own.name == name) return &own;
  return nullptr;
}

// The next placeholder of `text` from `at`: its name, and how many plural
// forms it gives (0 for a fact itself); false at the end or on a brace that
// does not close.
struct Placeholder {
  std::string_view name;
  std::size_t forms = 0;
  std::size_t end = 0;  // past its closing brace
};
constexpr bool NextPlaceholder(std::string_view text, std::size_t at,
                               Placeholder& found) {
  const std::size_t open = text.find('{', at);
  if (open == std::string_view::npos) return false;
  const std::size_t close = text.find('}', open);
  if (close == std::string_view::npos) return false;
  const std::string_view inner = text.substr(open + 1, close - open - 1);
  const std::size_t colon = inner.find(':');
  found.name = inner.substr(0, colon);
  found.forms = 0;
  if (colon != std::string_view::npos) {
    found.forms = 1;
    for (const char c : inner.substr(colon + 1)) found.forms += c == '|' ? 1 : 0;
  }
  found.end = close + 1;
  return true;
}

constexpr bool IsFactName(std::string_view name) {
  // std::ranges is not in every standard library the program is built with.
  return OwnNumberNamed(name) != nullptr ||
         std::any_of(std::begin(FACT_NAMES), std::end(FACT_NAMES),
                     [name](std::string_view known) { return known == name; });
}

constexpr bool Names(std::string_view text, std::string_view name) {
  Placeholder found;
  for (std::size_t at = 0; NextPlaceholder(text, at, found); at = found.end)
    if (found.name == name) return true;
  return false;
}

// Each placeholder of `words` is a fact's, with `forms` plural forms, and
// one that `other` names too; a brace that does not close is none.
constexpr bool PlaceholdersFit(std::string_view words, std::string_view other,
                               std::size_t forms) {
  std::size_t braces = 0;
  for (const char c : words) braces += c == '{' ? 1 : 0;
  std::size_t placeholders = 0;
  Placeholder found;
  for (std::size_t at = 0; NextPlaceholder(words, at, found); at = found.end) {
    ++placeholders;
    if (!IsFactName(found.name) || !Names(other, found.name)) return false;
    if (found.forms != 0 && found.forms != forms) return false;
  }
  return placeholders == braces;
}

// The first text of `language` whose key or placeholders are wrong, by its
// place in the table (the key's index), or WORD_COUNT for none; a table
// cut short gives its size.
constexpr std::size_t FirstWrongText(const Language& language) {
  for (std::size_t i = 0; i < WORD_COUNT; ++i) {
    if (i >= language.texts.size()) return i;
    const std::string_view text = language.texts[i].text;
    const std::string_view english = ENGLISH.texts[i].text;
    if (language.texts[i].key.index != i) return i;
    if (!PlaceholdersFit(/*words=*/text, /*other=*/english, language.plural_forms) ||
        !PlaceholdersFit(/*words=*/english, /*other=*/text, ENGLISH.plural_forms))
      return i;
  }
  return language.texts.size() == WORD_COUNT ? WORD_COUNT : WORD_COUNT + 1;
}
// A failure names the language and the place of the text, the finding
// kinds counted first (the compiler shows both sides); each language is
// checked on its own, within the compiler's steps for one evaluation.
template <std::size_t L>
constexpr bool LanguageAgrees() {
  static_assert(FirstWrongText(*LANGUAGES[L]) == WORD_COUNT,
                "every language's table agrees with English's");
  return true;
}
template <std::size_t... L>
constexpr bool TablesAgree(std::index_sequence<L...> /*languages*/) {
  return (LanguageAgrees<L>() && ...);
}
static_assert(FirstWrongText(ENGLISH) == WORD_COUNT,
              "English has a text for every key, in order, with known placeholders");
static_assert(FirstWrongText(RUSSIAN) == WORD_COUNT,
              "Russian has a text for every key, in order, with English's placeholders");
static_assert(TablesAgree(std::make_index_sequence<std::size(LANGUAGES)>()));

// The reader's language, asked of the platform when the first word is
// written.
struct Reader {
  bool chosen = false;
  std::size_t language = 0;
  WordsSet set = WordsSet::UTF8;
};
constinit Reader reader;
// How deep in texts inside texts the words being written are: the outer
// text alone puts its words in the reader's set.
constinit int depth = 0;

const SpokenLanguage& ReadersLanguage() {
  if (!reader.chosen) {
    const LanguageChoice choice = ChooseLanguage(LANGUAGE_CODES);
    reader.chosen = true;
    reader.set = choice.set;
    // A set without the letters of the language keeps its English.
    reader.language = choice.set == WordsSet::OTHER ? 0 : choice.language;
  }
  return SPOKEN[reader.language];
}

// What a character with no byte in a single-byte set is written as instead.
char StandIn(char32_t character) {
  switch (character) {
    case U'«':
    case U'»':
    case U'“':
    case U'”':
    case U'„':
      return '"';
    case U'–':
    case U'—':
      return '-';
    case U'\u00A0':
      return ' ';
    default:
      return '?';
  }
}

// The UTF-8 from `from` to the end, in place, in the reader's single-byte
// set: no character takes more bytes there than in UTF-8.
void Recode(LineText& text, std::size_t from) {
  if (depth != 1 || reader.language == 0 || reader.set == WordsSet::UTF8) return;
  const Charset charset =
      reader.set == WordsSet::KOI8R ? Charset::KOI8R : Charset::WINDOWS_1251;
  std::size_t written = from;
  for (std::size_t i = from; i < text.length;) {
    const CharacterStep step = DecodeUtf8(
        {reinterpret_cast<const std::uint8_t*>(text.text + i), text.length - i});
    i += step.size;
    if (step.valid && step.character < 0x80) {
      text.text[written++] = static_cast<char>(step.character);
      continue;
    }
    char byte = step.valid ? StandIn(step.character) : '?';
    for (unsigned b = 0x80; step.valid && b <= 0xFF; ++b) {
      if (SingleByteCharacter(charset, static_cast<std::uint8_t>(b)) == step.character)
        byte = static_cast<char>(b);
    }
    if (step.character == U'…' && byte == '?') {
      for (int dot = 0; dot < 3; ++dot) text.text[written++] = '.';
      continue;
    }
    text.text[written++] = byte;
  }
  text.length = written;
}

void AppendOurs(LineText& text, std::string_view words) {
  const std::size_t from = text.length;
  text.Append(words);
  Recode(text, from);
}

// The form-th of the forms "one|few|many".
std::string_view Form(std::string_view forms, std::size_t form) {
  for (; form > 0; --form) {
    const std::size_t bar = forms.find('|');
    if (bar == std::string_view::npos) return {};
    forms.remove_prefix(bar + 1);
  }
  const std::size_t bar = forms.find('|');
  return bar == std::string_view::npos ? forms : std::string_view(forms.data(), bar);
}

void AppendPlaceholder(LineText& text, std::string_view inner, const Filling& filling) {
  const std::size_t colon = inner.find(':');
  const std::string_view name(inner.data(),
                              colon == std::string_view::npos ? inner.size() : colon);
  const OwnNumber* own = OwnNumberNamed(name);
  if (colon == std::string_view::npos) {
    const std::size_t from = text.length;
    if (own != nullptr) {
      text.AppendNumber(own->number);
    } else {
      filling.Fill(text, inner);
    }
    if (!filling.Kept(inner)) Recode(text, from);
    return;
  }
  const std::string_view forms(inner.data() + colon + 1, inner.size() - colon - 1);
  const std::uint64_t number = own != nullptr ? own->number : filling.Number(name);
  AppendOurs(text, Form(forms, ReadersLanguage().plural_form(number)));
}

}  // namespace

void AppendText(LineText& text, std::string_view words, const Filling& filling) {
  ++depth;
  // Taken apart by hand: substr would bring the C++ library's exceptions.
  while (!words.empty()) {
    const std::size_t open = words.find('{');
    const std::size_t close = words.find('}', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
      AppendOurs(text, words);
      break;
    }
    AppendOurs(text, std::string_view(words.data(), open));
    AppendPlaceholder(text, std::string_view(words.data() + open + 1, close - open - 1),
                      filling);
    words.remove_prefix(close + 1);
  }
  --depth;
}

bool IsOwnNumber(std::string_view name, std::uint32_t& number) {
  const OwnNumber* own = OwnNumberNamed(name);
  if (own != nullptr) number = own->number;
  return own != nullptr;
}

std::string_view TextOf(Word word) {
  return TextAt(ReadersLanguage(), WordKey(word).index);
}

void AppendWords(LineText& text, Word word, const Filling& filling) {
  AppendText(text, TextOf(word), filling);
}

void AppendWords(LineText& text, Word word, std::initializer_list<Fact> facts) {
  AppendWords(text, word, Facts(facts));
}

void AppendWords(LineText& text, FindingKind kind, const Filling& filling) {
  AppendText(text, TextAt(ReadersLanguage(), WordKey(kind).index), filling);
}

void AppendQuotedFound(LineText& text, std::span<const std::uint8_t> bytes) {
  LineText found;
  found.AppendFound(bytes);
  AppendWords(text, Word::QUOTED, {Words("text", found.view())});
}

std::size_t LanguageCount() { return std::size(LANGUAGES); }
std::string_view LanguageCode(std::size_t language) { return LANGUAGE_CODES[language]; }

void UseLanguage(std::size_t language, WordsSet set) {
  reader.chosen = true;
  reader.language = language < std::size(LANGUAGES) ? language : 0;
  reader.set = set;
}

const Fact* Facts::Find(std::string_view name) const {
  for (const Fact& fact : facts_)
    if (fact.name == name) return &fact;
  return nullptr;
}

void Facts::Fill(LineText& text, std::string_view name) const {
  const Fact* fact = Find(name);
  if (fact == nullptr) return;
  if (fact->kind == Fact::Kind::NUMBER) {
    text.AppendNumber(static_cast<std::uint32_t>(fact->number));
  } else if (fact->kind == Fact::Kind::USERS) {
    text.AppendArgument(fact->words);
  } else {
    text.Append(fact->words);
  }
}

std::uint64_t Facts::Number(std::string_view name) const {
  const Fact* fact = Find(name);
  return fact == nullptr ? 0 : fact->number;
}

bool Facts::Kept(std::string_view name) const {
  const Fact* fact = Find(name);
  return fact != nullptr &&
         (fact->kind == Fact::Kind::USERS || fact->kind == Fact::Kind::WRITTEN);
}

}  // namespace report
