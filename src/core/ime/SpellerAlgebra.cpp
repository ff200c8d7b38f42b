/*
 * Reads a Rime schema's speller algebra and applies it to syllables. spellerAlgebraOf takes the
 * rule texts out of the YAML line by line. parseRule turns each text into an AlgebraRule, checking
 * the operation, the field count, the pattern's length and its counted repeats before compiling
 * the regular expression. spell then runs the rules in order, each rule mapping the whole current
 * set of spellings to the next one. At the end it keeps one spelling per keys and syllable.
 */
#include "SpellerAlgebra.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace kelvo::ime {
namespace {

// parseRule rejects a rule with fewer fields than `fields`; any extra fields are ignored.
struct Operation {
    std::string_view name;
    AlgebraRule::Kind kind;
    std::size_t fields; // after the name
};
// Names are matched exactly, so an operation not listed here fails with "unknown operation".
constexpr Operation kOperations[] = {
    {"xlit", AlgebraRule::Kind::Transliterate, 2}, {"xform", AlgebraRule::Kind::Transform, 2},
    {"derive", AlgebraRule::Kind::Derive, 2},      {"erase", AlgebraRule::Kind::Erase, 1},
    {"abbrev", AlgebraRule::Kind::Abbreviate, 2},
};

// The schemes' patterns are a few dozen characters; the regular expressions of the standard
// library recurse as deep as a pattern nests, so a longer one in a learner's file is refused
// rather than risked.
constexpr std::size_t kLongestPattern = 200;

// A counted repeat ("a{3}") is built as that many copies: counts are held small, and to a
// few, so that a short pattern cannot unfold into millions of states.
constexpr int kLargestRepeat = 9;
constexpr int kMostRepeats = 3;

// Whether the counted repeats of a pattern stay within those bounds.
bool repeatsBounded(std::string_view pattern) {
    // Every '{' counts as a repeat. Digits inside braces build a number, and a comma restarts it,
    // so both bounds of "{2,5}" are checked. For "a{3}b{12}" the number reaches 12 at its second
    // digit, which is over 9, so this returns false.
    int repeats = 0, number = 0;
    bool inBraces = false;
    for (const char c : pattern) {
        if (c == '{') {
            inBraces = true;
            number = 0;
            if (++repeats > kMostRepeats) return false;
        } else if (c == '}') {
            inBraces = false;
        } else if (inBraces && c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            if (number > kLargestRepeat) return false;
        } else if (inBraces && c == ',') {
            number = 0;
        }
    }
    return true;
}

// The reason is stored only when `error` is given; with a null `error` it is dropped.
bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The fields after the operation's name, split by the character that follows the name; a
// separator at the end closes the last field.
std::vector<std::string> fieldsOf(std::string_view rest) {
    // For "/a/b/" the separator is '/' and the fields are "a" and "b". "/a/b" gives the same two
    // fields, and "/a//" gives "a" and "". Any character may separate, as in "xlit|abc|xyz|".
    std::vector<std::string> fields;
    if (rest.empty()) return fields;
    const char separator = rest.front();
    rest.remove_prefix(1);
    while (!rest.empty()) {
        const std::size_t end = rest.find(separator);
        fields.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return fields;
}

std::string transliterated(const std::string& keys, const AlgebraRule& rule) {
    // The mapping works on UTF-16 units, so a multi-byte symbol in from or to lines up by
    // position. Each character is looked up once, so there is no chaining: from "ab" to "ba" turns
    // "ab" into "ba".
    std::u16string text = text::fromUtf8(keys);
    for (char16_t& c : text)
        if (const std::size_t at = rule.from.find(c); at != std::u16string::npos) c = rule.to[at];
    return text::toUtf8(text);
}

} // namespace

std::optional<AlgebraRule> parseRule(std::string_view text, std::string* error) {
    // The operation name is the leading run of lowercase letters, and the separator is whatever
    // follows it. A bare "xform" gets no fields and fails the count below.
    const auto name =
        std::find_if_not(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const std::string_view operation(text.data(), static_cast<std::size_t>(name - text.begin()));
    const auto known = std::find_if(std::begin(kOperations), std::end(kOperations),
                                    [&](const Operation& o) { return o.name == operation; });
    if (known == std::end(kOperations)) {
        fail(error, "unknown operation \"" + std::string(operation) + "\"");
        return std::nullopt;
    }
    const std::vector<std::string> fields = fieldsOf(text.substr(operation.size()));
    // An empty first field is refused too: an empty pattern, or an empty xlit source.
    if (fields.size() < known->fields || fields[0].empty()) {
        fail(error, std::string(operation) + " needs " + std::to_string(known->fields) + " fields");
        return std::nullopt;
    }
    AlgebraRule rule;
    rule.kind = known->kind;
    rule.text = std::string(text);
    // xlit's fields are lists of characters rather than patterns, so the pattern checks below do
    // not apply to it.
    if (rule.kind == AlgebraRule::Kind::Transliterate) {
        rule.from = text::fromUtf8(fields[0]);
        rule.to = text::fromUtf8(fields[1]);
        // The lengths are compared in UTF-16 units, the units transliterated maps by.
        if (rule.from.size() != rule.to.size()) {
            fail(error, "xlit's fields differ in length");
            return std::nullopt;
        }
        return rule;
    }
    // The length is counted in UTF-8 bytes.
    if (fields[0].size() > kLongestPattern) {
        fail(error, "a pattern longer than " + std::to_string(kLongestPattern) + " characters");
        return std::nullopt;
    }
    if (!repeatsBounded(fields[0])) {
        fail(error, "a pattern that repeats more than " + std::to_string(kMostRepeats) +
                        " times, or more than " + std::to_string(kLargestRepeat) + " over");
        return std::nullopt;
    }
    try {
        rule.pattern = std::regex(fields[0], std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        fail(error, "\"" + fields[0] + "\" is no regular expression (" + e.what() + ")");
        return std::nullopt;
    }
    // Erase has one field and so no replacement.
    if (known->fields == 2) rule.replacement = fields[1];
    return rule;
}

std::vector<Spelling> spell(const std::vector<AlgebraRule>& rules,
                            const std::vector<std::string>& syllables) {
    // A set drops spellings that come out the same and keeps the rest ordered. Each spelling
    // starts with its keys equal to its syllable.
    std::set<Spelling> current;
    for (const std::string& syllable : syllables)
        current.insert({syllable, syllable});
    // Each rule sees every spelling the earlier rules left, including ones an earlier derive
    // added.
    for (const AlgebraRule& rule : rules) {
        std::set<Spelling> next;
        for (const Spelling& s : current) {
            switch (rule.kind) {
            case AlgebraRule::Kind::Transliterate: {
                Spelling changed = s;
                changed.keys = transliterated(s.keys, rule);
                next.insert(std::move(changed));
                break;
            }
            case AlgebraRule::Kind::Erase:
                // regex_match needs the whole spelling to match, so erase/^a/ would erase nothing
                // longer than "a".
                if (!std::regex_match(s.keys, rule.pattern)) next.insert(s);
                break;
            case AlgebraRule::Kind::Transform:
            case AlgebraRule::Kind::Derive:
            case AlgebraRule::Kind::Abbreviate: {
                std::string keys = std::regex_replace(s.keys, rule.pattern, rule.replacement);
                // A replacement that changes nothing, or that empties the keys, keeps only the
                // original spelling.
                if (keys == s.keys || keys.empty()) {
                    next.insert(s);
                    break;
                }
                // Transform replaces the spelling, while Derive and Abbreviate also keep the
                // original. For example, derive/^zh/z/ on "zhi" yields both "zhi" and a derived
                // "zi".
                if (rule.kind != AlgebraRule::Kind::Transform) next.insert(s);
                Spelling changed = s;
                changed.keys = std::move(keys);
                // The flags carry over, so a later Transform does not clear them.
                changed.derived = s.derived || rule.kind != AlgebraRule::Kind::Transform;
                changed.abbreviated = s.abbreviated || rule.kind == AlgebraRule::Kind::Abbreviate;
                next.insert(std::move(changed));
                break;
            }
            }
        }
        current = std::move(next);
    }
    // One spelling of the same keys for a syllable: reached two ways, the plainer one counts.
    std::map<std::pair<std::string, std::string>, Spelling> plainest;
    for (const Spelling& s : current) {
        auto [at, added] = plainest.try_emplace({s.keys, s.syllable}, s);
        // The plainer spelling wins: first one that is not derived, then one that is not
        // abbreviated.
        if (!added && (at->second.derived > s.derived ||
                       (at->second.derived == s.derived && at->second.abbreviated > s.abbreviated)))
            at->second = s;
    }
    std::vector<Spelling> out;
    out.reserve(plainest.size());
    // The map's order gives the sort by keys, then syllable.
    for (auto& [key, s] : plainest)
        out.push_back(std::move(s));
    return out;
}

std::vector<std::string> spellerAlgebraOf(std::string_view yaml) {
    std::vector<std::string> rules;
    bool inSpeller = false, inAlgebra = false;
    std::size_t algebraIndent = 0;
    while (!yaml.empty()) {
        const std::size_t end = yaml.find('\n');
        std::string_view line = yaml.substr(0, end);
        // A last line with no newline is taken whole.
        yaml.remove_prefix(end == std::string_view::npos ? yaml.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t indent = line.find_first_not_of(' ');
        // Blank lines and whole-line comments are skipped before their indentation can end a
        // section.
        if (indent == std::string_view::npos || line[indent] == '#') continue;
        std::string_view content = line.substr(indent);
        // A comment after a value begins with blank and '#'.
        if (const std::size_t comment = content.find(" #"); comment != std::string_view::npos)
            content = content.substr(0, comment);
        while (!content.empty() && (content.back() == ' ' || content.back() == '\t'))
            content.remove_suffix(1);
        // Any top-level key closes the speller section, and only the exact key "speller:" opens
        // it.
        if (indent == 0) {
            inSpeller = content == "speller:";
            inAlgebra = false;
            continue;
        }
        if (!inSpeller) continue;
        if (content == "algebra:") {
            inAlgebra = true;
            algebraIndent = indent;
            continue;
        }
        if (!inAlgebra) continue;
        // YAML allows the "- " of a list at the same indent as its key, so an item may sit at
        // algebra's indent or deeper.
        if (content.starts_with("- ") && indent >= algebraIndent) {
            std::string_view rule = content.substr(2);
            while (!rule.empty() && rule.front() == ' ')
                rule.remove_prefix(1);
            // A rule may be quoted, as YAML allows any scalar to be.
            if (rule.size() >= 2 && (rule.front() == '"' || rule.front() == '\'') &&
                rule.back() == rule.front())
                rule = rule.substr(1, rule.size() - 2);
            rules.emplace_back(rule);
        } else if (indent <= algebraIndent) {
            inAlgebra = false;
        }
    }
    return rules;
}

} // namespace kelvo::ime
