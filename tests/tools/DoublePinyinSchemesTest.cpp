// The 双拼 schemes Debian carries (rime-data-double-pinyin): their spellers' rules, read
// from each schema and applied to its syllables, spell every syllable as the package's
// built spelling list (its prism) does, no more and no less.
#include "core/ime/SchemeChart.h"
#include "core/ime/SpellerAlgebra.h"
#include "support/RimePrism.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace kelvo::ime {
namespace {

const std::filesystem::path kRime = KELVO_RIME_DIR;

std::string readAll(const std::filesystem::path& path) {
    // Read in binary mode, so the schema text reaches spellerAlgebraOf byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The parameter is a scheme's base name, shared by its .schema.yaml and .prism.txt; the schemes
// are listed below.
class DoublePinyinSchemesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DoublePinyinSchemesTest, EverySyllableIsSpeltAsThePackagesPrismSpellsIt) {
    const std::string scheme = GetParam();
    const std::filesystem::path schema = kRime / (scheme + ".schema.yaml");
    const std::filesystem::path prism = kRime / "build" / (scheme + ".prism.txt");
    // Both files must exist, so that a missing package fails once with the package to install
    // instead of once for each syllable.
    ASSERT_TRUE(std::filesystem::exists(schema) && std::filesystem::exists(prism))
        << "install rime-data-double-pinyin";
    std::vector<AlgebraRule> rules;
    // Every rule text of the schema must parse; the first one that doesn't stops the test with its
    // text and the parser's error.
    for (const std::string& text : spellerAlgebraOf(readAll(schema))) {
        std::string error;
        std::optional<AlgebraRule> rule = parseRule(text, &error);
        ASSERT_TRUE(rule) << text << ": " << error;
        rules.push_back(std::move(*rule));
    }
    // More than ten rules, so that a schema whose speller section was not found fails here.
    ASSERT_GT(rules.size(), 10u) << "the speller's rules were not found";
    const std::set<std::pair<std::string, std::string>> expected = testing::rimePrism(scheme);
    // The syllables are taken from the prism itself, so the rules are applied to exactly the
    // syllables the package spells.
    std::set<std::string> syllables;
    for (const auto& [keys, syllable] : expected)
        syllables.insert(syllable);
    // An empty or cut-short prism would leave both comparisons below with nothing to check, and so
    // pass.
    ASSERT_GT(syllables.size(), 400u);
    std::set<std::pair<std::string, std::string>> spelt;
    for (const Spelling& s : spell(rules, {syllables.begin(), syllables.end()}))
        spelt.emplace(s.keys, s.syllable);
    // Compared both ways: no pair of the prism is missing, and no pair is spelt that the prism
    // lacks.
    for (const auto& [keys, syllable] : expected)
        EXPECT_TRUE(spelt.contains({keys, syllable})) << syllable << " is not spelt " << keys;
    for (const auto& [keys, syllable] : spelt)
        EXPECT_TRUE(expected.contains({keys, syllable})) << syllable << " is spelt " << keys;
}

INSTANTIATE_TEST_SUITE_P(Schemes, DoublePinyinSchemesTest,
                         ::testing::Values("double_pinyin", "double_pinyin_flypy",
                                           "double_pinyin_mspy", "double_pinyin_abc",
                                           "double_pinyin_pyjj"));

} // namespace
} // namespace kelvo::ime

namespace kelvo::ime {
namespace {

// 小鹤双拼's key chart, as its learners know it by heart.
TEST(DoublePinyinChartTest, TheFlypyChartPutsEachInitialAndFinalOnItsKey) {
    std::vector<AlgebraRule> rules;
    for (const std::string& text :
         spellerAlgebraOf(readAll(kRime / "double_pinyin_flypy.schema.yaml")))
        rules.push_back(*parseRule(text));
    std::set<std::string> syllables;
    for (const auto& [keys, syllable] : testing::rimePrism("double_pinyin_flypy"))
        syllables.insert(syllable);
    // The chart is derived from the spellings the rules produce, so it checks the rules as well as
    // the chart.
    const KeyChart chart = chartOf(spell(rules, {syllables.begin(), syllables.end()}));
    struct Expected {
        char key;
        const char* initial;
        std::vector<std::string> finals;
    };
    const Expected expected[] = {
        {'Q', "", {"iu"}},
        {'W', "", {"ei"}},
        {'R', "", {"uan"}},
        {'T', "", {"ue", "üe"}},
        {'Y', "", {"un"}},
        {'U', "sh", {}},
        {'I', "ch", {}},
        {'O', "", {"uo"}},
        {'P', "", {"ie"}},
        {'S', "", {"ong", "iong"}},
        {'D', "", {"ai"}},
        {'F', "", {"en"}},
        {'G', "", {"eng"}},
        {'H', "", {"ang"}},
        {'J', "", {"an"}},
        {'K', "", {"ing", "uai"}},
        {'L', "", {"iang", "uang"}},
        {'Z', "", {"ou"}},
        {'X', "", {"ia", "ua"}},
        {'C', "", {"ao"}},
        {'V', "zh", {"ui", "ü"}},
        {'B', "", {"in"}},
        {'N', "", {"iao"}},
        {'M', "", {"ian"}},
    };
    // An empty initial means the key carries none; finals are sorted on both sides, so K's {"uai",
    // "ing"} equals {"ing", "uai"} whatever order the chart holds them in.
    for (const Expected& e : expected) {
        ASSERT_TRUE(chart.keys.contains(e.key)) << e.key;
        const KeyChart::Key& k = chart.keys.at(e.key);
        EXPECT_EQ(k.initial, e.initial) << e.key;
        std::vector<std::string> finals = k.finals;
        std::vector<std::string> want = e.finals;
        std::sort(finals.begin(), finals.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(finals, want) << e.key;
    }
}

} // namespace
} // namespace kelvo::ime
