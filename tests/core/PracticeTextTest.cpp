/*
 * Checks how GetSomeWord draws practice text from a loaded method's code table. Type 1 yields
 * CodesNum single characters and type 2 yields WordNum phrases of the topic's width, each drawn
 * from the table range that a menu topic names and joined by two spaces. topic() writes the
 * one-topic menu section that sets the range, and items() splits a result back into distinct items
 * while checking the separators. The injected uniform sources make the draws repeatable or
 * countable, so a test can tell which table position a draw hit and how many draws a text took.
 */
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <deque>
#include <gtest/gtest.h>
#include <set>

namespace kelvo::ime {
namespace {

using testing::entry;
using testing::LoadedMethod;
using testing::u16;
using testing::u8;

// Index0 acts as the code length in a MenuOne section and as the phrase width in a MenuMulti one,
// as the tests below use it. Only topic 0 is written, so any other topic number finds nothing.
std::string topic(const char* section, int start, int length, int index) {
    return std::string("[") + section + "]\nCaption0=t\nTextStart0=" + std::to_string(start) +
           "\nTextLength0=" + std::to_string(length) + "\nIndex0=" + std::to_string(index) +
           "\nVisible0=1\n";
}

// Draws taken from a script, then from a fixed value; counts what was used.
struct ScriptedUniform {
    std::deque<double> script;
    double then = 0.0;
    int used = 0;
    // Every call is counted, including those answered from `then` once the script runs out, so a
    // test can assert how many draws a text cost.
    double operator()() {
        ++used;
        if (script.empty()) return then;
        double r = script.front();
        script.pop_front();
        return r;
    }
};

// A seeded source, so that every run draws the same texts.
ime::UniformSource seeded(unsigned seed = 2026) {
    // The engine sits behind a shared pointer, so copies of the returned function keep advancing
    // one sequence instead of each replaying it from the seed.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::set<std::string> items(const std::u16string& practice, std::size_t width) {
    std::set<std::string> out;
    // Items sit width + 2 apart. For width 1 and three items the text is item, two spaces, item,
    // two spaces, item, with nothing after the last, and the result is a set, so only which items
    // were drawn is compared.
    for (std::size_t i = 0; i < practice.size(); i += width + 2) {
        out.insert(u8(practice.substr(i, width)));
        if (i + width < practice.size()) {
            EXPECT_EQ(practice.substr(i + width, 2), u"  ");
        }
    }
    return out;
}

TEST(PracticeTextTest, SingleCharactersAreSeparatedByTwoSpaces) {
    std::u16string table = entry("ab", "甲") + entry("cd", "乙") + entry("ef", "丙");
    LoadedMethod m(table, 4, "abcdef", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    m->CodesNum = 3;
    std::u16string practice = m->GetSomeWord(1, 0, seeded());
    // Three one-character items and two two-space gaps: 3 + 4 = 7.
    ASSERT_EQ(practice.size(), 7u);
    for (const std::string& item : items(practice, 1))
        EXPECT_TRUE(item == "甲" || item == "乙" || item == "丙") << item;
}

TEST(PracticeTextTest, PhrasesHaveTheTopicsWidth) {
    std::u16string table = entry("abcd", "中华人民") + entry("abce", "一心一意");
    LoadedMethod m(table, 4, "abcde", topic("MenuMulti", 1, static_cast<int>(table.size()), 4));
    m->WordNum = 2;
    std::u16string practice = m->GetSomeWord(2, 0, seeded());
    // Two four-character phrases and one gap: 8 + 2 = 10.
    ASSERT_EQ(practice.size(), 10u);
    for (const std::string& item : items(practice, 4))
        EXPECT_TRUE(item == "中华人民" || item == "一心一意") << item;
}

TEST(PracticeTextTest, SevenCharacterPhrasesAreFoundByTheSpaceMark) {
    std::u16string table = entry("abcd", "七个字的长词组") + entry("abce", "另一个七字词组");
    LoadedMethod m(table, 4, "abcde", topic("MenuMulti", 1, static_cast<int>(table.size()), 7));
    m->WordNum = 20;
    std::set<std::string> drawn = items(m->GetSomeWord(2, 0, seeded()), 7);
    EXPECT_EQ(drawn, (std::set<std::string>{"七个字的长词组", "另一个七字词组"}));
}

TEST(PracticeTextTest, TextLengthMarksAreNotTakenForCodeLengthMarks) {
    // Every one-character text carries the mark of code 1 too; those marks are
    // followed by text, not a code letter, and must be passed over.
    std::u16string table =
        entry("a", "工") + entry("ab", "式") + entry("b", "了") + entry("cd", "坊");
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, static_cast<int>(table.size()), 1));
    // Two hundred draws make it near certain that both one-letter codes appear, while the texts of
    // the two-letter codes must never show up.
    m->CodesNum = 200;
    EXPECT_EQ(items(m->GetSomeWord(1, 0, seeded()), 1), (std::set<std::string>{"工", "了"}));
}

TEST(PracticeTextTest, SingleCharacterTopicOverPhrasesYieldsTheirFirstCharacters) {
    std::u16string table = entry("ab", "中华") + entry("cd", "人民");
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    // Codes of length 2 match both entries, and a one-character topic keeps only the first
    // character of each phrase.
    m->CodesNum = 100;
    EXPECT_EQ(items(m->GetSomeWord(1, 0, seeded()), 1), (std::set<std::string>{"中", "人"}));
}

TEST(PracticeTextTest, DrawAfterTheLastMarkIsRepeated) {
    std::u16string table = entry("ab", "甲") + entry("cd", "乙");
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    m->CodesNum = 1;
    // Position 6 lies after the last mark (5): that draw fails, the next (r = 0) gives 甲.
    ScriptedUniform uniform{{0.99}, 0.0};
    // The scripted 0.99 fails and the 0.0 that follows picks the first entry, giving one item
    // after exactly two draws.
    EXPECT_EQ(u8(m->GetSomeWord(1, 0, std::ref(uniform))), "甲");
    EXPECT_EQ(uniform.used, 2);
}

TEST(PracticeTextTest, EntriesAreDrawnInProportionToTheGapBeforeTheirMark) {
    std::u16string table = entry("ab", "甲") + entry("cd", "乙");
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    m->CodesNum = 1;
    // The marks stand at positions 1 and 6 of ten: a draw at 1 gives 甲, 2 to 6 give 乙,
    // 7 to 10 lie after the last mark and fail.
    struct Case {
        double r;
        const char* item;
        int draws;
    } cases[] = {{0.0, "甲", 1}, {0.05, "甲", 1}, {0.1, "乙", 1}, {0.59, "乙", 1}, {0.6, "甲", 2}};
    for (const Case& c : cases) {
        ScriptedUniform uniform{{c.r}, 0.0};
        EXPECT_EQ(u8(m->GetSomeWord(1, 0, std::ref(uniform))), c.item) << c.r;
        EXPECT_EQ(uniform.used, c.draws) << c.r;
    }
}

TEST(PracticeTextTest, TwoCallsGiveDifferentTexts) {
    std::u16string table;
    const char* chars[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    for (const char* c : chars)
        table += entry("ab", c);
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    m->CodesNum = 30;
    // The program's own source: 30 items of 10, two lists alike once in 10^30.
    EXPECT_NE(m->GetSomeWord(1, 0), m->GetSomeWord(1, 0));
}

TEST(PracticeTextTest, NothingToDrawGivesAnEmptyText) {
    std::u16string table = entry("ab", "甲") + entry("cd", "乙");
    struct Case {
        const char* what;
        std::string menus;
        int type;
    } cases[] = {
        {"no entry with that code length", topic("MenuOne", 1, static_cast<int>(table.size()), 3),
         1},
        {"no phrase of that width", topic("MenuMulti", 1, static_cast<int>(table.size()), 2), 2},
        {"start below 1", topic("MenuOne", 0, 5, 2), 1},
        {"negative length", topic("MenuOne", 1, -5, 2), 1},
        {"start past the table", topic("MenuOne", 500, 5, 2), 1},
        {"index 0", topic("MenuMulti", 1, 8, 0), 2},
    };
    for (const Case& c : cases) {
        LoadedMethod m(table, 4, "abcd", c.menus);
        // The counts are far above the table's size, so an empty text can only come from the topic
        // finding nothing.
        m->CodesNum = 10000;
        m->WordNum = 10000;
        EXPECT_EQ(m->GetSomeWord(c.type, 0, seeded()), u"") << c.what;
    }
    LoadedMethod m(table, 4, "abcd", topic("MenuOne", 1, 8, 2));
    // With a valid topic, asking for zero characters also gives an empty text.
    m->CodesNum = 0;
    EXPECT_EQ(m->GetSomeWord(1, 0, seeded()), u"");
    m->CodesNum = 5;
    EXPECT_EQ(m->GetSomeWord(1, 7, seeded()), u""); // no such topic
    EXPECT_EQ(m->GetSomeWord(1, -1, seeded()), u"");
}

TEST(PracticeTextTest, SparseRangesFinishWithTheDrawsDistribution) {
    // One suitable entry, then a long stretch of marks whose draws all fail.
    std::u16string table = entry("ab", "甲");
    // Each repeat adds two marks followed by "xy" rather than a code, so none of the 20000
    // stretches yields an item.
    for (int i = 0; i < 20000; ++i)
        table += u"\x02"
                 u"\x02"
                 u"xy"; // marks followed by a non-letter
    LoadedMethod m(table, 4, "ab", topic("MenuOne", 1, static_cast<int>(table.size()), 2));
    m->CodesNum = 1000;
    std::u16string practice = m->GetSomeWord(1, 0, seeded());
    // 1000 one-character items and 999 two-space gaps make 1000 + 1998 = 2998, so failing draws
    // are repeated until every item is the one suitable entry.
    EXPECT_EQ(practice.size(), 1000u * 3 - 2);
    EXPECT_EQ(items(practice, 1), (std::set<std::string>{"甲"}));
}

TEST(PracticeTextTest, PhrasesCutShortByTheRangeAreNotDrawn) {
    // The range ends inside the second phrase: only whole phrases are items, so
    // every item still starts a fixed step after the one before.
    std::u16string table = entry("ab", "中华") + entry("ba", "人民");
    // The length stops one short of the table's end, inside the second phrase, so only the first
    // phrase is whole.
    LoadedMethod m(table, 4, "ab", topic("MenuMulti", 1, static_cast<int>(table.size()) - 1, 2));
    m->WordNum = 20;
    EXPECT_EQ(items(m->GetSomeWord(2, 0, seeded()), 2), (std::set<std::string>{"中华"}));
    std::u16string cut = entry("ab", "中华");
    cut.pop_back();
    // The only phrase lacks its last character, so nothing whole can be drawn, even with a range
    // running past it.
    LoadedMethod only(cut, 4, "ab", topic("MenuMulti", 1, 100, 2));
    only->WordNum = 3;
    EXPECT_EQ(only->GetSomeWord(2, 0, seeded()), u"");
}

TEST(PracticeTextTest, PointerIsResetAtTheEnd) {
    testing::TestFolder home;
    testing::writeMethod(home, "m", testing::definition("x", 2, "ab"), entry("ab", "甲"));
    std::vector<bool> calls;
    // The callback records each busy flag the driver reports. Clearing the list after LoadIME
    // leaves only what the draw reports, which must be a single false.
    IMEDriver engine(home.path(), [&](bool busy) { calls.push_back(busy); });
    ASSERT_TRUE(engine.LoadIME());
    calls.clear();
    engine.GetSomeWord(1, 0, seeded());
    EXPECT_EQ(calls, std::vector<bool>{false});
}

} // namespace
} // namespace kelvo::ime
