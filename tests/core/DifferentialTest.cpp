// The engine answers from an index; the reference scans the string as the
// algorithms are written. On random and real tables both must agree exactly.
#include "reference/ReferenceIME.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace kelvo::ime {
namespace {

using reference::ReferenceIME;
using testing::u8;

// Builds a reference over the very table the engine loaded: its source, longest code, letters and
// one name for each code position. CodeNames is emptied first so that index i holds exactly
// PrCodesName(i) for 0..MaxCode.
ReferenceIME referenceFor(IMEDriver& engine) {
    ReferenceIME ref;
    ref.IMESource = engine.IMESource();
    ref.MaxCode = engine.MaxCode();
    ref.UsedCodes = engine.UsedCodes();
    ref.CodeNames.clear();
    for (int i = 0; i <= engine.MaxCode(); ++i)
        ref.CodeNames.push_back(engine.PrCodesName(i));
    return ref;
}

// An ASSERT in this void helper ends only the helper, not the test. The test loops therefore check
// HasFatalFailure themselves before going on.
void expectSameState(const IMEDriver& engine, const ReferenceIME& ref, const std::string& what) {
    ASSERT_EQ(u8(engine.IMEHelpText()), u8(ref.IMEHelpText)) << what;
    ASSERT_EQ(engine.CodesEndPoint(), ref.CodesEndPoint) << what;
    ASSERT_EQ(engine.DispStartPoint(), ref.DispStartPoint) << what;
    ASSERT_EQ(engine.DispEndPoint(), ref.DispEndPoint) << what;
    ASSERT_EQ(engine.SearchDone(), ref.SearchDone) << what;
    // The range takes in -1 and CodesEndPoint itself, so both sides must answer alike for
    // CodesEndPoint + 2 indices.
    for (int i = -1; i <= engine.CodesEndPoint(); ++i)
        ASSERT_EQ(engine.GetIMECode(i), ref.GetIMECode(i)) << what << " candidate " << i;
}

// Types `code`, then pages as `moves` says ('d' down, 'u' up), comparing after each step.
void compareConversion(IMEDriver& engine, ReferenceIME& ref, const std::u16string& code,
                       const std::string& moves) {
    // Each failure carries the code and the move string, so a failing case can be replayed by hand
    // with the same input.
    std::string what = "code \"" + u8(code) + "\" moves " + moves;
    engine.PrCurrentCode(code);
    ref.PrCurrentCode(code);
    expectSameState(engine, ref, what);
    // Any character but 'd' pages up; randomMoves only writes 'd' and 'u'.
    for (char move : moves) {
        if (move == 'd') {
            engine.PageDown();
            ref.PageDown();
        } else {
            engine.PageUp();
            ref.PageUp();
        }
        expectSameState(engine, ref, what);
    }
}

// MinLenCode and MaxLenCode are read after FindCodes, because they give the lengths that the last
// lookup left behind.
void compareLookup(IMEDriver& engine, ReferenceIME& ref, const std::u16string& text) {
    ASSERT_EQ(u8(engine.FindCodes(text)), u8(ref.FindCodes(text))) << u8(text);
    ASSERT_EQ(engine.MinLenCode(), ref.MinLenCode) << u8(text);
    ASSERT_EQ(engine.MaxLenCode(), ref.MaxLenCode) << u8(text);
}

// One table entry split into its code and its text, as entriesOf reads it back from the marked
// layout.
struct Entry {
    std::u16string code, text;
};

// Walks a well-formed table: mark, code, mark, text.
std::vector<Entry> entriesOf(const std::u16string& table) {
    std::vector<Entry> out;
    std::size_t i = 0;
    while (i < table.size()) {
        // The code mark is the code's length itself: a mark of 2 means the next two units are the
        // code.
        std::size_t codeLength = table[i];
        // Stops when the text mark would fall at or past the end, so a final entry without its
        // text mark is not listed. A text that runs past the end is cut short by substr.
        if (i + 1 + codeLength >= table.size()) break;
        Entry e{table.substr(i + 1, codeLength), {}};
        std::size_t textLength = textLengthOf(table[i + 1 + codeLength]);
        e.text = table.substr(i + 2 + codeLength, textLength);
        out.push_back(e);
        // Skips the code mark, the code, the text mark and the text. For a 2-unit code and a
        // 1-unit text, i grows by 5.
        i += 2 + codeLength + textLength;
    }
    return out;
}

// Generates a table in the same mark, code, mark, text layout from a seeded generator, so each
// seed always rebuilds the same table, codes, texts and moves. Every draw goes through pick, so
// the order of calls is part of what a seed produces.
class RandomTable {
public:
    explicit RandomTable(unsigned seed) : random_(seed) {
        // Codes are 1 to 12 letters long, and the table is declared with this as its longest code.
        maxCode = pick(1, 12);
        const std::u16string alphabets[] = {u"ab", u"abc", u"abcdefgh",
                                            u"abcdefghijklmnopqrstuvwxyz", u"abcd1234"};
        usedCodes = alphabets[pick(0, 4)];
        // Zero entries are possible, giving an empty table. The test loops guard their picks from
        // entries against that case.
        const int entries = pick(0, 400);
        for (int i = 0; i < entries; ++i) {
            std::u16string code;
            // Entry codes never exceed maxCode. randomCode may go one letter further to probe
            // codes longer than any entry.
            const int codeLength = pick(1, maxCode);
            for (int k = 0; k < codeLength; ++k)
                code.push_back(usedCodes[pick(0, static_cast<int>(usedCodes.size()) - 1)]);
            table += ime::codeLengthMark(codeLength) + code;
            std::u16string text = randomText();
            table += ime::textLengthMark(static_cast<int>(text.size())) + text;
        }
    }

    std::u16string randomText() {
        const int kind = pick(0, 9);
        // kind 0 (one draw in ten) gives 7 characters, kinds 1 to 7 give 1 to 4, and kinds 8 and 9
        // give 1 to 9.
        const int length = kind == 0 ? 7 : pick(1, kind < 8 ? 4 : 9);
        std::u16string text;
        for (int k = 0; k < length; ++k) {
            if (kind == 9) // ASCII text: its marks and letters collide with codes
                text.push_back(usedCodes[pick(0, static_cast<int>(usedCodes.size()) - 1)]);
            else
                text.push_back(pool_[pick(0, static_cast<int>(pool_.size()) - 1)]);
        }
        return text;
    }

    // About one letter in 21 is 'Z', which none of the alphabets holds, so some codes contain a
    // letter the method does not use. The length reaches maxCode + 1.
    std::u16string randomCode() {
        std::u16string code;
        const int length = pick(1, maxCode + 1);
        for (int k = 0; k < length; ++k)
            code.push_back(pick(0, 20) == 0
                               ? u'Z'
                               : usedCodes[pick(0, static_cast<int>(usedCodes.size()) - 1)]);
        return code;
    }

    // Up to 8 moves, each one 'u' with odds 1 in 4 and otherwise 'd'.
    std::string randomMoves() {
        std::string moves;
        for (int k = pick(0, 8); k > 0; --k)
            moves.push_back(pick(0, 3) == 0 ? 'u' : 'd');
        return moves;
    }

    // Both bounds are inclusive: pick(1, 12) can return 1 and 12.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    int maxCode = 1;
    std::u16string usedCodes;
    std::u16string table;

private:
    std::mt19937 random_;
    std::u16string pool_ = testing::u16("中国人民工了以在有地一上不是我的和要大");
};

// For each of 60 seeded tables, 60 conversions with paging and 40 reverse lookups must give the
// same state in engine and reference.
TEST(DifferentialTest, RandomTablesConvertAndLookUpAlike) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomTable t(seed);
        testing::LoadedMethod m(t.table, t.maxCode, u8(t.usedCodes));
        // The loaded source must be the generated string unchanged; otherwise entriesOf and the
        // reference would read a different table than the one the engine indexed.
        ASSERT_EQ(m->IMESource(), t.table) << "seed " << seed;
        ReferenceIME ref = referenceFor(m.engine());
        std::vector<Entry> entries = entriesOf(t.table);
        for (int k = 0; k < 60; ++k) {
            std::u16string code = t.randomCode();
            // Half the codes become a prefix of a real entry's code, 1 to its full length, so that
            // codes with hits are well covered next to random misses.
            if (!entries.empty() && t.pick(0, 1)) {
                const Entry& e = entries[t.pick(0, static_cast<int>(entries.size()) - 1)];
                code = e.code.substr(0, t.pick(1, static_cast<int>(e.code.size())));
            }
            compareConversion(m.engine(), ref, code, t.randomMoves());
        }
        for (int k = 0; k < 40; ++k) {
            std::u16string text = t.randomText();
            if (!entries.empty() && t.pick(0, 1))
                text = entries[t.pick(0, static_cast<int>(entries.size()) - 1)].text;
            // One lookup in five is padded with spaces, so both sides must treat the padding
            // alike.
            if (t.pick(0, 4) == 0) text = u"  " + text + u" ";
            compareLookup(m.engine(), ref, text);
        }
        // Ends the test at the first seed that failed fatally, since the helpers' ASSERTs do not
        // end it themselves.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Draws a practice text from a random menu range with both the engine and the reference, using
// identical random streams, and expects equal texts where the reference shows the engine stayed on
// its plain drawing path.
TEST(DifferentialTest, RandomTablesDrawThePracticeTextsAlike) {
    int compared = 0;
    for (unsigned seed = 1; seed <= 80; ++seed) {
        RandomTable t(seed);
        const int size = static_cast<int>(t.table.size());
        // Tables of fewer than 10 units give too little to draw from and are skipped.
        if (size < 10) continue;
        // The range is 1-based and may run up to 20 units past the end of the table, so the
        // clipping at the end is tested too.
        const int start = t.pick(1, size);
        const int length = t.pick(1, size + 20);
        const int type = t.pick(1, 2);
        // A MenuOne range takes an index up to the longest code; a MenuMulti range takes one up to
        // 9.
        const int index = t.pick(1, type == 1 ? t.maxCode : 9);
        std::string section = type == 1 ? "MenuOne" : "MenuMulti";
        std::string menus = "[" + section + "]\nCaption0=t\nTextStart0=" + std::to_string(start) +
                            "\nTextLength0=" + std::to_string(length) +
                            "\nIndex0=" + std::to_string(index) + "\n";
        testing::LoadedMethod m(t.table, t.maxCode, u8(t.usedCodes), menus);
        ReferenceIME ref = referenceFor(m.engine());
        // Both counts are set to 40, the same count handed to the reference below.
        m->CodesNum = m->WordNum = 40;

        // Two generators with one seed give the engine and the reference the same sequence of
        // uniforms, as long as both draw the same number of times.
        std::mt19937_64 a(seed), b(seed);
        // The top 53 bits of a 64-bit draw, scaled by 2^-53, give a double in [0, 1).
        auto uniformA = [&] { return static_cast<double>(a() >> 11) * 0x1.0p-53; };
        auto uniformB = [&] { return static_cast<double>(b() >> 11) * 0x1.0p-53; };
        std::u16string fromEngine = m->GetSomeWord(type, 0, uniformA);
        std::u16string fromReference =
            ref.GetSomeWord(type, {start, length, index}, 40, uniformB, 200000);
        // Identical while the engine draws as written; once a run of failures sends it
        // to its list of outcomes only the distribution is the same.
        const long long budget = kPracticeScanBudgetRanges * std::min(length, size - start + 1) +
                                 kPracticeScanBudgetSlack;
        if (ref.LongestFailureRun < kPracticeFailureStreak && ref.LongestFailureScan < budget &&
            !fromReference.empty()) {
            EXPECT_EQ(u8(fromEngine), u8(fromReference)) << "seed " << seed;
            ++compared;
        } else if (fromReference.empty()) {
            EXPECT_EQ(fromEngine, u"") << "seed " << seed;
        }
    }
    // At least 21 of the 80 seeds must be compared exactly, so the test cannot pass by skipping
    // nearly every seed.
    EXPECT_GT(compared, 20);
}

TEST(DifferentialTest, ListedOutcomesFollowTheDrawsDistribution) {
    // Two suitable entries, reached from 1 and from 7 draw positions, then a long
    // stretch where draws fail: the engine soon lists the outcomes, which must keep
    // the odds of the draws, 1 : 7.
    std::u16string table = testing::entry("ab", "甲") + u"\x01\x01" + testing::entry("ab", "乙");
    // A long run of units is added after the two entries, so most draw positions fail and the
    // engine soon switches to its list of outcomes.
    for (int i = 0; i < 5000; ++i)
        table += u"\x02\x02";
    testing::LoadedMethod m(table, 4, "ab",
                            "[MenuOne]\nCaption0=t\nTextStart0=1\nTextLength0=" +
                                std::to_string(table.size()) + "\nIndex0=2\n");
    // 20000 items, enough for the ratio to settle well inside the tolerance.
    m->CodesNum = 20000;
    std::mt19937_64 g(11);
    std::u16string practice =
        m->GetSomeWord(1, 0, [&] { return static_cast<double>(g() >> 11) * 0x1.0p-53; });
    // Draw positions: 1 -> 甲; 2..8 -> 乙 (its mark follows two one-character fillers).
    long first = std::count(practice.begin(), practice.end(), u'甲');
    long second = std::count(practice.begin(), practice.end(), u'乙');
    // Every drawn item is one of the two suitable entries, so their counts add up to the whole
    // list.
    ASSERT_EQ(first + second, 20000);
    // The tolerance is a tenth of the expected 1 : 7 ratio.
    EXPECT_NEAR(static_cast<double>(second) / first, 7.0, 0.7);
}

// Runs once for each generated table named in the instantiation below.
class RealTableTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealTableTest, ConvertsAndLooksUpLikeTheReference) {
    // KELVO_PROGRAM_DIR is a build definition: the folder that holds the generated methods.
    const std::filesystem::path home = KELVO_PROGRAM_DIR;
    IMEDriver engine(home);
    // -1 stays if no file matches. When several match, the last match in the loop is used.
    engine.IMEFileIndex = -1;
    for (int i = 0; i <= engine.IMECount(); ++i)
        if (engine.PrIMEFile(i).ends_with(std::string("-") + GetParam() + ".ini"))
            engine.IMEFileIndex = i;
    if (engine.IMEFileIndex < 0)
        GTEST_SKIP() << "the generated " << GetParam() << " table is not built here";
    ASSERT_TRUE(engine.LoadIME());
    ReferenceIME ref = referenceFor(engine);
    std::vector<Entry> entries = entriesOf(engine.IMESource());
    // Over 20000 entries, so the random picks below reach into a large real table and `pick` never
    // gets an empty range.
    ASSERT_GT(entries.size(), 20000u);

    std::mt19937 random(5);
    // Returns an index in 0..n-1.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    // Each single letter is typed, paged down four times and up once, which reaches beyond the
    // first page of the larger candidate lists.
    for (char16_t c = u'a'; c <= u'z'; ++c)
        compareConversion(engine, ref, std::u16string(1, c), "ddddu");
    for (int k = 0; k < 120; ++k) {
        const Entry& e = entries[pick(entries.size())];
        // A prefix of 1 to all of an entry's letters, then two pages down and one up.
        compareConversion(engine, ref, e.code.substr(0, 1 + pick(e.code.size())), "ddu");
        compareLookup(engine, ref, entries[pick(entries.size())].text);
        // Stops at the first fatal failure, since the helpers' ASSERTs only leave the helper.
        if (HasFatalFailure()) return;
    }
}

// The names are matched against the end of each method's file name as "-<name>.ini".
INSTANTIATE_TEST_SUITE_P(Generated, RealTableTest,
                         ::testing::Values("wubi86", "pinyin", "stroke", "cangjie5"));

} // namespace
} // namespace kelvo::ime
