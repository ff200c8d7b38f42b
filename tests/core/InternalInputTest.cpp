#include "core/ime/InternalInput.h"

#include "core/keys/VirtualKeys.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace kelvo::ime {
namespace {

using testing::entry;
using testing::u16;
using testing::u8;

class FakeSurface : public InputSurface, public TextSink {
public:
    void showCode(const std::u16string& code) override { code_ = code; }
    void showCandidates(const std::u16string& line) override { candidates = line; }
    void insert(std::u16string_view text) override {
        typed += text;
        ++insertions;
    }
    void beep() override { ++beeps; }
    bool articleRunning() const override { return article; }
    void showPunctuation(bool chinese) override { punctuationShown = chinese; }

    std::u16string code_, candidates, typed;
    int insertions = 0, beeps = 0;
    bool article = false;
    bool punctuationShown = true;
};

// wubi-like: 4-letter codes of a to y.
std::u16string table() {
    return entry("a", "工") + entry("aaaa", "工") + entry("ab", "式") + entry("abcd", "甲") +
           entry("abce", "乙") + entry("abce", "丙") + entry("abcf", "Tx") + entry("abcf", "丁") +
           entry("b", "了") + entry("bb", "子") + entry("bbb", "孑") + entry("bbbb", "孓");
}

struct Fixture {
    Fixture()
        : method(table(), 4, "abcdefghijklmnopqrstuvwxy"),
          input(method.engine(), surface, surface) {
        input.InternalIMEOn = true;
    }
    // A key as the input line delivers it: key down, then its character unless consumed.
    void key(int keyCode, int character) {
        if (input.keyDown(keyCode)) return;
        if (int c = input.keyPress(character)) surface.typed.push_back(static_cast<char16_t>(c));
    }
    void letters(const char* s) {
        for (; *s; ++s)
            key(*s >= 'a' && *s <= 'z' ? *s - 32 : *s, *s);
    }
    testing::LoadedMethod method;
    FakeSurface surface;
    InternalInput input;
};

TEST(InternalInputTest, UniqueFullCodeCommitsAtOnceCharacterByCharacter) {
    Fixture f;
    f.letters("abcd");
    EXPECT_EQ(u8(f.surface.typed), "甲");
    EXPECT_EQ(f.surface.code_, u"");
    EXPECT_EQ(f.surface.candidates, u"");
    EXPECT_EQ(f.input.IMECodeLen, 0);
    Fixture g; // a phrase goes in one insertion per character
    g.method->PrCurrentCode(u"");
    g.letters("ab");
    g.key(' ', ' ');
    EXPECT_EQ(u8(g.surface.typed), "式");
    EXPECT_EQ(g.surface.insertions, 1);
}

TEST(InternalInputTest, TwoLettersThenSpaceCommitsTheFirstCandidateOfThePage) {
    Fixture f;
    f.letters("ab");
    EXPECT_EQ(u8(f.surface.candidates), " 1:式 2:甲cd 3:乙ce 4:丙ce 5:Txcf 6:丁cf");
    f.key(' ', ' ');
    EXPECT_EQ(u8(f.surface.typed), "式");
    EXPECT_EQ(f.surface.code_, u"");
}

TEST(InternalInputTest, SpaceAfterPagingCommitsTheTenthCandidate) {
    std::u16string t;
    const char* texts[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (const char* text : texts)
        t += entry("ab", text);
    testing::LoadedMethod m(t, 4, "ab");
    FakeSurface surface;
    InternalInput input(m.engine(), surface, surface);
    input.InternalIMEOn = true;
    input.keyPress('a');
    input.keyPress('b');
    EXPECT_TRUE(input.keyDown(vk::Next));
    EXPECT_EQ(u8(surface.candidates), " 1:十");
    EXPECT_EQ(input.keyPress(' '), 0);
    EXPECT_EQ(u8(surface.typed), "十");
}

TEST(InternalInputTest, TwoChineseCandidatesWaitAndTheNextLetterCommitsAndStartsANewCode) {
    Fixture f;
    f.letters("abce");
    EXPECT_EQ(f.surface.typed, u"");
    EXPECT_EQ(f.surface.code_, u"abce");
    f.letters("b");
    EXPECT_EQ(u8(f.surface.typed), "乙");
    EXPECT_EQ(f.surface.code_, u"b");
    EXPECT_EQ(u8(f.surface.candidates), " 1:了 2:子b 3:孑bb 4:孓bbb");
}

TEST(InternalInputTest, LatinEndingCommitsAtOnce) {
    Fixture f;
    f.letters("abcf");
    EXPECT_EQ(u8(f.surface.typed), "Tx");
    EXPECT_EQ(f.surface.insertions, 1); // a commit goes in whole
}

TEST(InternalInputTest, FullCodeWithoutCandidates) {
    Fixture f;
    f.letters("abcx");
    EXPECT_EQ(f.surface.beeps, 1);
    EXPECT_EQ(f.surface.code_, u"abcx");
    f.letters("a"); // dropped without a beep
    EXPECT_EQ(f.surface.beeps, 1);
    EXPECT_EQ(f.surface.code_, u"abcx");
    f.key(vk::OemComma, ','); // dropped with a beep
    EXPECT_EQ(f.surface.beeps, 2);
    EXPECT_EQ(f.surface.typed, u"");
    f.key(vk::Back, vk::Back); // Backspace removes the last letter
    EXPECT_EQ(f.surface.code_, u"abc");
    EXPECT_EQ(f.surface.typed, u"");
    f.key(' ', ' '); // the shorter code has candidates again: Space takes the first
    EXPECT_EQ(u8(f.surface.typed), "甲");
    f.letters("x");
    f.key(' ', ' '); // Space on a code without candidates beeps
    EXPECT_EQ(f.surface.beeps, 3);
    EXPECT_EQ(f.surface.code_, u"x");
}

TEST(InternalInputTest, DigitsSelectOnlyWhatThePageShows) {
    Fixture f;
    f.letters("ab");
    f.key('3', '3');
    EXPECT_EQ(u8(f.surface.typed), "乙");
    f.surface.typed.clear();
    f.letters("ab");
    f.key('7', '7'); // six candidates: 7 is typed, the code stays
    EXPECT_EQ(f.surface.typed, u"7");
    EXPECT_EQ(f.surface.code_, u"ab");
    f.key(vk::Numpad0 + 3, '3'); // the keypad 3 never selects
    EXPECT_EQ(f.surface.typed, u"73");
    f.key('0', '0');
    EXPECT_EQ(f.surface.typed, u"730");
}

TEST(InternalInputTest, BackspaceAfterACommitDeletesText) {
    Fixture f;
    f.letters("abcd");
    EXPECT_FALSE(f.input.keyDown(vk::Back));
    EXPECT_EQ(f.input.keyPress(8), 8);
}

TEST(InternalInputTest, UpperCaseAndOtherCharactersAreTypedAsText) {
    Fixture f;
    f.key('A', 'A');
    f.key(vk::OemComma, ',');
    EXPECT_EQ(f.surface.typed, u"A,");
    EXPECT_EQ(f.surface.code_, u"");
    f.letters("a");
    f.key('Q', 'Q'); // with a code pending, other characters are typed as well
    EXPECT_EQ(f.surface.typed, u"A,Q");
    EXPECT_EQ(f.surface.code_, u"a");
}

TEST(InternalInputTest, PageKeysAreConsumedEvenWithoutACode) {
    Fixture f;
    EXPECT_TRUE(f.input.keyDown(vk::Next));
    EXPECT_TRUE(f.input.keyDown(vk::Prior));
    EXPECT_EQ(f.surface.candidates, u"");
    f.input.InternalIMEOn = false;
    EXPECT_FALSE(f.input.keyDown(vk::Next));
}

TEST(InternalInputTest, ArticleLocksTheCaretKeysWhateverTheState) {
    for (bool on : {true, false}) {
        Fixture f;
        f.input.InternalIMEOn = on;
        f.surface.article = true;
        for (int k = 33; k <= 40; ++k)
            EXPECT_TRUE(f.input.keyDown(k)) << k;
        EXPECT_FALSE(f.input.keyDown(vk::Delete));
    }
}

TEST(InternalInputTest, OffOrCodeTypingMethodTypesLettersAsUsual) {
    Fixture f;
    f.input.InternalIMEOn = false;
    EXPECT_EQ(f.input.keyPress('a'), 'a');
    testing::LoadedMethod keys(entry("a", "ａ"), 1, "a", "OpenIME=0\n");
    FakeSurface surface;
    InternalInput input(keys.engine(), surface, surface);
    input.InternalIMEOn = true;
    EXPECT_EQ(input.keyPress('a'), 'a');
    EXPECT_EQ(surface.code_, u"");
}

TEST(InternalInputTest, EscDroppingTheCodeLetsTheNextBackspaceDeleteText) {
    Fixture f;
    f.letters("a");
    f.key(' ', ' ');
    f.letters("a");
    f.key(' ', ' ');
    EXPECT_EQ(u8(f.surface.typed), "工工");
    f.letters("g");
    ASSERT_TRUE(f.input.showsCandidates() || f.input.code() == u"g");
    f.input.clearPendingCode(); // Esc with a code pending
    EXPECT_EQ(f.input.code(), u"");
    EXPECT_EQ(f.surface.code_, u"");
    EXPECT_FALSE(f.input.showsCandidates());
    // Backspace is not taken for a code letter any more: the input line deletes.
    EXPECT_FALSE(f.input.keyDown(vk::Back));
    EXPECT_EQ(f.input.keyPress(8), 8);
}

// A phrase goes in whole, as the desktop's methods commit it (the checks judge each of its
// characters).
TEST(InternalInputTest, APhraseGoesInWhole) {
    testing::LoadedMethod m(entry("gg", "国家"), 4, "g");
    FakeSurface surface;
    InternalInput input(m.engine(), surface, surface);
    input.InternalIMEOn = true;
    input.keyPress('g');
    input.keyPress('g');
    EXPECT_EQ(input.keyPress(' '), 0);
    EXPECT_EQ(u8(surface.typed), "国家");
    EXPECT_EQ(surface.insertions, 1);
    EXPECT_EQ(input.code(), u"");
}

// The shipped table, as the program folder holds it.
std::string shippedPunctuation() {
    testing::TestFolder none;
    std::ifstream in(std::string(KELVO_SOURCE_DIR) + "/data/IME/punctuation.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PunctuationFixture {
    PunctuationFixture()
        : method(table(), 4, "abcdefghijklmnopqrstuvwxy", "", shippedPunctuation()),
          input(method.engine(), surface, surface) {
        input.InternalIMEOn = true;
    }
    // Types a character as the input line does; returns what went in.
    std::u16string type(char16_t c) {
        const std::u16string before = surface.typed;
        if (int typed = input.keyPress(c)) surface.typed.push_back(static_cast<char16_t>(typed));
        return surface.typed.substr(before.size());
    }
    testing::LoadedMethod method;
    FakeSurface surface;
    InternalInput input;
};

TEST(PunctuationTest, EveryKeyTypesItsChineseMark) {
    struct Case {
        char16_t key;
        const char* typed;
    } cases[] = {
        {u',', "，"}, {u'.', "。"}, {u'\\', "、"}, {u';', "；"}, {u':', "："}, {u'?', "？"},
        {u'!', "！"}, {u'(', "（"}, {u')', "）"},  {u'<', "《"}, {u'>', "》"}, {u'[', "【"},
        {u']', "】"}, {u'^', "……"}, {u'_', "——"},  {u'$', "￥"}, {u'~', "～"}, {u'1', "1"},
        {u'Z', "Z"},  {u'@', "@"},  {u'-', "-"},
    };
    for (const Case& c : cases) {
        PunctuationFixture f;
        EXPECT_EQ(u8(f.type(c.key)), c.typed) << static_cast<char>(c.key);
    }
    PunctuationFixture f; // the two-character marks go in whole, as a commit does
    f.type(u'^');
    EXPECT_EQ(f.surface.insertions, 1);
}

TEST(PunctuationTest, QuotesTakeTurns) {
    PunctuationFixture f;
    std::string typed;
    for (char16_t key : {u'"', u'"', u'"', u'\'', u'\'', u'"'})
        typed += u8(f.type(key));
    EXPECT_EQ(typed, "“”“‘’”");
}

TEST(PunctuationTest, CtrlPeriodSwitchesAndTheMethodMustBeOn) {
    PunctuationFixture f;
    EXPECT_TRUE(f.input.keyDown(vk::OemPeriod, vk::CtrlMask)); // Ctrl+.
    EXPECT_FALSE(f.input.chinesePunctuation());
    EXPECT_FALSE(f.surface.punctuationShown);
    EXPECT_EQ(f.type(u','), u",");
    EXPECT_TRUE(f.input.keyDown(vk::OemPeriod, vk::CtrlMask));
    EXPECT_EQ(u8(f.type(u',')), "，");
    EXPECT_FALSE(f.input.keyDown(vk::OemPeriod, 0)); // a plain full stop is typed, not a switch
    f.input.InternalIMEOn = false;                   // the internal method off: keys as they are
    EXPECT_EQ(f.type(u','), u",");
}

// A mark after a code with candidates commits candidate 1 first, as fcitx5 and librime
// do: `a , ␣` types 工，, not ，工.
TEST(PunctuationTest, AMarkAfterACodeCommitsItsFirstCandidateFirst) {
    struct Case {
        const char* keys;
        const char* typed;
        const char* code; // what waits after
    };
    const Case cases[] = {
        {"ab,", "式，", ""},    // a short code: its candidate 1, then the mark
        {"abce,", "乙，", ""},  // a full code waiting for a choice: the same
        {"ab,.", "式，。", ""}, // the next mark as usual
        {"abx,", "，", "abx"},  // a code without candidates: the mark goes in, it waits
        {"ab ,", "式，", ""},   // Space chose first: nothing waits
    };
    for (const Case& c : cases) {
        PunctuationFixture f;
        for (const char* k = c.keys; *k; ++k)
            f.type(static_cast<char16_t>(*k));
        EXPECT_EQ(u8(f.surface.typed), c.typed) << c.keys;
        EXPECT_EQ(u8(f.input.code()), c.code) << c.keys;
    }
    PunctuationFixture f; // with ASCII marks the same
    f.input.setChinesePunctuation(false);
    for (char16_t k : {u'a', u'b', u','})
        f.type(k);
    EXPECT_EQ(u8(f.surface.typed), "式,");
}

// What the method says of each key and commit, as the exercise's keystroke log hears it.
struct HeardEvents : InputEvents {
    void keyPressed(int keyCode, KeyRole role, bool methodOn) override {
        keys.push_back({keyCode, role});
        if (!methodOn) ++offKeys;
    }
    int offKeys = 0;
    void committed(const CommitEvent& commit) override { commits.push_back(commit); }
    void typedDirectly(std::u16string_view text) override { directs.emplace_back(text); }
    void codeDropped() override { ++drops; }
    int drops = 0;
    std::vector<std::pair<int, KeyRole>> keys;
    std::vector<CommitEvent> commits;
    std::vector<std::u16string> directs;
};

TEST(InternalInputEventsTest, EachKeyIsHeardWithWhatItWasSpentOn) {
    Fixture f;
    HeardEvents heard;
    f.input.setEvents(&heard);
    f.letters("abx");                             // a pending code
    f.key(vk::Back, 0);                           // removes its x
    f.key(vk::Next, 0);                           // pages (one page only: stays)
    f.key(vk::Digit1 + 1, '2');                   // candidate 2 of "ab": 甲
    f.key(vk::Back, vk::Back);                    // removes 甲 again: committed text
    f.key(vk::Shift, 0);                          // Shift alone is no key press of its own
    f.input.keyDown(vk::OemPeriod, vk::CtrlMask); // Ctrl+. is a shortcut
    f.key(vk::Return, '\r');
    using R = KeyRole;
    const std::vector<std::pair<int, KeyRole>> want = {
        {'A', R::Typing}, {'B', R::Typing}, {'X', R::Typing},  {8, R::CodeBackspace},
        {34, R::Paging},  {50, R::Pick},    {8, R::Backspace}, {13, R::Enter}};
    EXPECT_EQ(heard.keys, want);
    ASSERT_EQ(heard.commits.size(), 1u);
    EXPECT_EQ(u8(heard.commits[0].text), "甲");
    EXPECT_EQ(heard.commits[0].code, u"ab");
    EXPECT_EQ(heard.commits[0].candidate, 2);
    EXPECT_EQ(heard.commits[0].way, CommitWay::Digit);
}

TEST(InternalInputEventsTest, EachCommitSaysHowItWentIn) {
    struct Case {
        const char* keys;
        const char* text;
        CommitWay way;
        int candidate;
    };
    const Case cases[] = {
        {"abcd", "甲", CommitWay::Automatic, 1}, // a full code with one candidate
        {"ab ", "式", CommitWay::Space, 1},
        {"abcea", "乙", CommitWay::NextKey, 1}, // a fifth letter pushes candidate 1 in
        {"abce3", "", CommitWay::Digit, 0},     // no candidate 3: the digit types itself
    };
    for (const Case& c : cases) {
        Fixture f;
        HeardEvents heard;
        f.input.setEvents(&heard);
        for (const char* k = c.keys; *k; ++k)
            f.key(*k >= 'a' && *k <= 'z' ? *k - 32 : *k, *k);
        if (!*c.text) {
            EXPECT_TRUE(heard.commits.empty()) << c.keys;
            continue;
        }
        ASSERT_FALSE(heard.commits.empty()) << c.keys;
        EXPECT_EQ(u8(heard.commits[0].text), c.text) << c.keys;
        EXPECT_EQ(heard.commits[0].way, c.way) << c.keys;
        EXPECT_EQ(heard.commits[0].candidate, c.candidate) << c.keys;
        EXPECT_EQ(heard.commits[0].page, 0) << c.keys;
    }
}

TEST(InternalInputEventsTest, ACommitAfterPagingNamesItsPage) {
    std::u16string t;
    for (const char* text : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"})
        t += entry("ab", text);
    testing::LoadedMethod m(t, 4, "ab");
    FakeSurface surface;
    HeardEvents heard;
    InternalInput input(m.engine(), surface, surface);
    input.setEvents(&heard);
    input.InternalIMEOn = true;
    for (int k : {'A', 'B'}) {
        input.keyDown(k);
        input.keyPress(k + 32);
    }
    input.keyDown(vk::Next);
    input.keyDown(vk::Digit1);
    ASSERT_EQ(heard.commits.size(), 1u);
    EXPECT_EQ(u8(heard.commits[0].text), "十");
    EXPECT_EQ(heard.commits[0].page, 1);
    EXPECT_EQ(heard.commits[0].candidate, 1);
}

} // namespace
} // namespace kelvo::ime

namespace kelvo::ime {
namespace {

// What a key types as it is, a word deleted with Ctrl, a code dropped: heard as the
// keystroke log needs them.
TEST(InternalInputEventsTest, TextTypedAsItIsDeletionsAndDroppedCodesAreHeard) {
    Fixture f;
    HeardEvents heard;
    f.input.setEvents(&heard);
    f.key('Q', 'Q');                         // not a code letter: typed as it is
    f.input.keyDown(vk::Back, vk::CtrlMask); // Ctrl+Backspace deletes a word: a key
    f.input.keyDown('Q', vk::CtrlMask);      // Ctrl+Q is a shortcut
    f.letters("ab");
    f.input.clearPendingCode();    // Esc: the code goes with its letters
    f.input.clearPendingCode();    // nothing more to drop
    f.input.InternalIMEOn = false; // the method off: characters as they are
    f.key('B', 'b');
    f.key(vk::Back, vk::Back); // Backspace types nothing
    EXPECT_EQ(heard.directs, (std::vector<std::u16string>{u"Q", u"b"}));
    EXPECT_EQ(heard.drops, 1);
    ASSERT_GE(heard.keys.size(), 2u);
    EXPECT_EQ(heard.keys[1], (std::pair<int, KeyRole>{8, KeyRole::Backspace}));
    EXPECT_EQ(heard.keys.size(), 6u); // Q, Ctrl+Backspace, a, b, b, Backspace
}

} // namespace
} // namespace kelvo::ime
