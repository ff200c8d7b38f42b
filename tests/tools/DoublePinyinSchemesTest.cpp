// The 双拼 schemes Debian carries (rime-data-double-pinyin): their spellers' rules, read
// from each schema and applied to its syllables, spell every syllable as the package's
// built spelling list (its prism) does, no more and no less.
#include "core/ime/SpellerAlgebra.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace kelvo::ime {
namespace {

const std::filesystem::path kRime = KELVO_RIME_DIR;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DoublePinyinSchemesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DoublePinyinSchemesTest, EverySyllableIsSpeltAsThePackagesPrismSpellsIt) {
    const std::string scheme = GetParam();
    const std::filesystem::path schema = kRime / (scheme + ".schema.yaml");
    const std::filesystem::path prism = kRime / "build" / (scheme + ".prism.txt");
    ASSERT_TRUE(std::filesystem::exists(schema) && std::filesystem::exists(prism))
        << "install rime-data-double-pinyin";
    std::vector<AlgebraRule> rules;
    for (const std::string& text : spellerAlgebraOf(readAll(schema))) {
        std::string error;
        std::optional<AlgebraRule> rule = parseRule(text, &error);
        ASSERT_TRUE(rule) << text << ": " << error;
        rules.push_back(std::move(*rule));
    }
    ASSERT_GT(rules.size(), 10u) << "the speller's rules were not found";
    // The prism's lines: spelling, syllable, and the spelling's kind; a spelling of several
    // syllables is written once, the lines after it leaving it blank.
    std::set<std::pair<std::string, std::string>> expected;
    std::set<std::string> syllables;
    std::istringstream lines(readAll(prism));
    std::string keys;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string spelling, syllable;
        if (!std::getline(fields, spelling, '\t') || !std::getline(fields, syllable, '\t'))
            continue;
        if (!spelling.empty()) keys = spelling;
        expected.emplace(keys, syllable);
        syllables.insert(syllable);
    }
    ASSERT_GT(syllables.size(), 400u);
    std::set<std::pair<std::string, std::string>> spelt;
    for (const Spelling& s : spell(rules, {syllables.begin(), syllables.end()}))
        spelt.emplace(s.keys, s.syllable);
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
