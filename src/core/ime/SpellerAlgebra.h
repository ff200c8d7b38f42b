#pragma once
// The spelling algebra of a Rime schema's speller: rules that turn each syllable of a
// pinyin table into the keys a scheme types it with (双拼's two keys, 注音's symbols). A
// rule is an operation and its fields, split by the character after the operation's name:
//   xlit/ABC/abc/      each character of the first field becomes the one below it
//   xform/RE/REPL/     a spelling RE matches becomes the replacement ($1 …)
//   derive/RE/REPL/    as xform, keeping the spelling it came from
//   erase/RE/          a spelling RE matches whole goes
//   abbrev/RE/REPL/    as derive, the new spelling marked as a short form
// Regular expressions are ECMAScript's, which the schemes' patterns keep to.

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ime {

struct AlgebraRule {
    enum class Kind { Transliterate, Transform, Derive, Erase, Abbreviate };
    Kind kind = Kind::Transform;
    std::regex pattern;      // all but Transliterate
    std::string replacement; // Transform, Derive, Abbreviate
    std::u16string from, to; // Transliterate: characters of the same count
    std::string text;        // the rule as written
};

// A syllable's spelling: the keys that type it.
struct Spelling {
    std::string keys;
    std::string syllable;
    bool derived = false;     // an alternative a derive or abbrev rule added
    bool abbreviated = false; // a short form

    friend bool operator==(const Spelling&, const Spelling&) = default;
    friend auto operator<=>(const Spelling&, const Spelling&) = default;
};

// A rule read from its text; none, with `error` saying why, for one that is no rule
// (an unknown operation, missing fields, a pattern that is no regular expression or longer
// than 200 characters, transliteration fields of different lengths).
std::optional<AlgebraRule> parseRule(std::string_view text, std::string* error = nullptr);

// Every spelling of every syllable after the rules, in order, sorted by keys then syllable.
// Spellings a rule turns into the same keys for the same syllable are kept once.
std::vector<Spelling> spell(const std::vector<AlgebraRule>& rules,
                            const std::vector<std::string>& syllables);

// The rules of a Rime schema's `speller: algebra:` list, as written (comments removed);
// empty when the schema has none.
std::vector<std::string> spellerAlgebraOf(std::string_view schemaYaml);

} // namespace kelvo::ime
