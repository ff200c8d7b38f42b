/*
 * Tests spelling-algebra rules. Rule texts are parsed with parseRule, and spell applies the parsed
 * rules in order to a list of syllables, giving Spelling values. spellerAlgebraOf pulls the
 * speller's rule texts out of a schema's YAML text. The rules test both what each operation
 * produces and which texts and patterns parseRule refuses.
 */
#include "core/ime/SpellerAlgebra.h"

#include <gtest/gtest.h>

namespace kelvo::ime {
namespace {

// A text that fails to parse is reported, with parseRule's error, as a failure of the calling test
// and left out, so the remaining rules are still applied in their given order.
std::vector<AlgebraRule> rulesOf(const std::vector<std::string>& texts) {
    std::vector<AlgebraRule> rules;
    for (const std::string& text : texts) {
        std::string error;
        std::optional<AlgebraRule> rule = parseRule(text, &error);
        EXPECT_TRUE(rule) << text << ": " << error;
        if (rule) rules.push_back(std::move(*rule));
    }
    return rules;
}

// Each operation on a few syllables, as the schemes use them.
TEST(SpellerAlgebraTest, EachOperationSpellsAsItSays) {
    // Each expected Spelling gives the keys, then the syllable they came from, then one or two
    // flags for derive and abbrev results; the expected lists run in order of keys, not of input
    // syllables.
    struct Case {
        const char* what;
        std::vector<std::string> rules, syllables;
        std::vector<Spelling> spelt;
    };
    const std::vector<Case> cases = {
        {"xform replaces, capitals then lowered by xlit",
         {"xform/^zh/V/", "xform/ong$/S/", "xlit/VS/vs/"},
         {"zhong", "ba"},
         {{"ba", "ba"}, {"vs", "zhong"}}},
        {"derive keeps the spelling it came from",
         {"derive/^([jqxy])u$/$1v/"},
         {"ju"},
         {{"ju", "ju"}, {"jv", "ju", true}}},
        {"erase takes a whole match only", {"erase/^xx$/"}, {"xx", "xxx"}, {{"xxx", "xxx"}}},
        {"a rule that matches nothing changes nothing", {"xform/^q/Q/"}, {"ba"}, {{"ba", "ba"}}},
        {"abbrev adds a short form",
         {"abbrev/^(.).+$/$1/"},
         {"ba"},
         {{"b", "ba", true, true}, {"ba", "ba"}}},
        {"another separator", {"xform|a|o|"}, {"ba"}, {{"bo", "ba"}}},
        {"two ways to the same keys keep the plainer",
         {"derive/^a$/b/", "xform/^a$/b/"},
         {"a"},
         {{"b", "a"}}},
        {"xlit of characters beyond ASCII", {"xlit/ab/ㄅㄆ/"}, {"ab"}, {{"ㄅㄆ", "ab"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spell(rulesOf(c.rules), c.syllables), c.spelt) << c.what;
}

// Covers an empty text, missing slashes, an unknown or capitalised operation, a bad pattern, xlit
// lists of unequal length and an empty pattern; each must also leave an error message.
TEST(SpellerAlgebraTest, WhatIsNoRuleIsRefusedWithAReason) {
    for (const char* text : {"", "xform", "xform/", "shuffle/a/b/", "xform/(/x/", "xlit/abc/ab/",
                             "derive//x/", "Xform/a/b/"}) {
        std::string error;
        EXPECT_FALSE(parseRule(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Deeply nested groups: refused by length before the regular expression is built.
    const std::string nested =
        "xform/" + std::string(150, '(') + "a" + std::string(150, ')') + "/b/";
    EXPECT_FALSE(parseRule(nested));
    // Twenty levels of groups still parse, so the length limit falls between this and the 150
    // levels above.
    EXPECT_TRUE(parseRule("xform/" + std::string(20, '(') + "a" + std::string(20, ')') + "/b/"));
    // Counted repeats unfold into copies: a short pattern could make millions.
    EXPECT_FALSE(parseRule("xform/((a{99}){99}){99}/b/"));
    // A single bounded repeat with a large upper count is refused as well, not only nested ones.
    EXPECT_FALSE(parseRule("xform/a{1,1000}/b/"));
    EXPECT_TRUE(parseRule("xform/^(.)a{2}$/$1/"));
}

TEST(SpellerAlgebraTest, TheSpellersRulesAreReadFromASchema) {
    const std::string schema = "schema:\n"
                               "  name: test\n"
                               "speller:\n"
                               "  alphabet: abc\n"
                               "  algebra:\n"
                               "    - erase/^xx$/             # a comment\n"
                               "    # - abbrev/^(.).+$/$1/\n"
                               "    - \"xform/^a/b/\"\n"
                               "\n"
                               "    - xlit/AB/ab/\n"
                               "  delimiter: \" '\"\n"
                               "translator:\n"
                               "  algebra:\n"
                               "    - xform/not/this/\n";
    // Only the list under speller's algebra is read: trailing comments, commented-out items,
    // quotes and blank lines are dropped, and translator's algebra is ignored.
    EXPECT_EQ(spellerAlgebraOf(schema),
              (std::vector<std::string>{"erase/^xx$/", "xform/^a/b/", "xlit/AB/ab/"}));
    EXPECT_TRUE(spellerAlgebraOf("speller:\n  alphabet: abc\n").empty());
}

} // namespace
} // namespace kelvo::ime
