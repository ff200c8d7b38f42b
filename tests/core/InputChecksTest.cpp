#include "core/exercise/InputChecks.h"

#include "core/keyboard/KeyNames.h"
#include "core/keys/VirtualKeys.h"
#include "core/results/Report.h"
#include "support/FakeLine.h"
#include "support/ManualClock.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace kelvo::exercise {
namespace {

using testing::entry;
using testing::FakeLine;
using testing::u16;
using testing::u8;

class RecordingMarks : public KeyMarks {
public:
    int CharKeyIndex(int code) const override {
        if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
        return -1;
    }
    void markKey(int key, int n) override { labels[key] += " " + std::to_string(n); }
    void unmarkKey(int key) override { labels.erase(key); }
    keyboard::Finger fingerOfKey(int) const override { return keyboard::Finger::None; }
    std::map<int, std::string> labels;
};

// A method whose texts are Chinese (OpenIME) with the codes the hints show.
std::u16string chineseTable() {
    return entry("a", "工") + entry("aaaa", "工") + entry("b", "了") + entry("bnh", "了") +
           entry("ytnn", "中华人民") + entry("gngu", "一心一意") + entry("khk", "中");
}

struct CheckFixture {
    explicit CheckFixture(std::u16string table = chineseTable(), std::string extra = "",
                          std::string punctuation = "")
        : method(table, 4, "abcdefghijklmnopqrstuvwxyz", extra, punctuation), session(clock),
          checks(session, model, input, method.engine(), settings, marks,
                 {[this] { ++competes; },
                  [this] { ++testEnds; },
                  [this](const std::u16string& s) { big = s; },
                  [this] { ++beeps; },
                  {}}) {}

    // `longestStep`: items of their own lengths, the longest's step.
    void startItems(Kind kind, std::u16string text, int itemLength, int longestStep = 0) {
        ExerciseState setUp;
        setUp.WriteMode = kind;
        setUp.ItemStep = longestStep > 0 ? longestStep : itemLength + 2;
        setUp.ItemsOfOwnLength = longestStep > 0;
        session.begin(setUp, u"", u"");
        model.setText(std::move(text));
        model.setSelStart(0);
        model.setSelLength(itemLength);
    }
    void startArticle(std::u16string text, int testMode = 0) {
        ExerciseState setUp;
        setUp.WriteMode = Kind::Article;
        setUp.TestMode = testMode;
        setUp.WrongColor = testMode == 0 ? 255 : 1;
        setUp.ItemStep = 1;
        session.begin(setUp, u"", u"");
        model.setText(text);
        model.setSelStart(0);
        model.setSelLength(1);
        input.maxLength_ = static_cast<int>(text.size());
    }
    void startFree() {
        ExerciseState setUp;
        setUp.WriteMode = Kind::FreeInput;
        session.begin(setUp, u"", u"");
    }
    const ExerciseState& state() const { return session.state(); }
    // The items checked, as the session kept them: what was due, what was typed.
    std::vector<std::pair<std::u16string, std::u16string>> checked() const {
        std::vector<std::pair<std::u16string, std::u16string>> out;
        for (const LoggedItem& item : session.keystrokes().items())
            out.emplace_back(item.due, item.typed);
        return out;
    }
    const std::vector<LoggedEdit>& edits() const { return session.keystrokes().edits(); }
    // Types into the input line, then the key release.
    void typeItem(std::u16string_view s) {
        input.type(s);
        checks.onInputKeyUp();
    }
    void typeChange(std::u16string_view s) {
        input.type(s);
        checks.onInputChange();
    }
    void backspace() {
        input.backspace();
        checks.onInputChange();
    }

    testing::LoadedMethod method;
    testing::ManualClock clock;
    Session session;
    FakeLine model, input;
    settings::SharedSettings settings;
    RecordingMarks marks;
    InputChecks checks;
    int competes = 0, testEnds = 0, beeps = 0;
    std::u16string big;
};

TEST(ItemCheckTest, RightCharacterMovesOn) {
    CheckFixture f;
    f.startItems(Kind::Characters, u16("工  了  中"), 1);
    f.typeItem(u16("工"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.input.length(), 0);
    EXPECT_TRUE(f.model.styleAt(0).set);
    EXPECT_EQ(f.model.colorAt(0), settings::kSelectionHighlight);
    EXPECT_EQ(f.model.selStart(), 3);
    EXPECT_EQ(u8(f.model.selText()), "了");
    EXPECT_EQ(u8(f.big), "了");
    EXPECT_EQ(f.state().SavedModelPos, 3);
}

TEST(ItemCheckTest, AnItemTypedRightButNotWellStaysAndHintsItsCode) {
    CheckFixture f;
    std::vector<std::u16string> judged;
    bool well = false;
    f.checks.setTypedWell([&](const std::u16string& item) {
        judged.push_back(item);
        return well;
    });
    f.startItems(Kind::Characters, u16("工  了"), 1);
    f.typeItem(u16("工")); // the right character, the long way
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.model.selStart(), 0);
    EXPECT_FALSE(f.state().HintCode.empty()); // its code is shown, as for a wrong item
    well = true;
    f.typeItem(u16("工"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(u8(f.model.selText()), "了");
    f.typeItem(u16("子")); // a wrong character is wrong whatever the way
    EXPECT_EQ(judged, (std::vector<std::u16string>{u"工", u"工"}));
}

TEST(ItemCheckTest, WaitsUntilTheItemIsComplete) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意"), 4);
    f.typeItem(u16("中华"));
    EXPECT_EQ(f.input.length(), 2);
    EXPECT_EQ(f.state().CorrectCount, 0);
    f.typeItem(u16("人民"));
    EXPECT_EQ(f.state().CorrectCount, 4);
    EXPECT_EQ(u8(f.model.selText()), "一心一意");
}

TEST(ItemCheckTest, WrongPhraseWithoutSkippingStaysAndHints) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意"), 4);
    f.typeItem(u16("中华人名"));
    EXPECT_EQ(f.input.length(), 0);
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.model.selStart(), 0);
    EXPECT_EQ(u8(f.big), "中华人民:ytnn");
    EXPECT_EQ(u8(f.model.toolTip), "中华人民 - : ytnn ");
    EXPECT_EQ(f.state().HintCode, u"ytnn");
    EXPECT_EQ(f.marks.labels['Y'], " 1");
    EXPECT_EQ(f.marks.labels['N'], " 3 4");
}

TEST(ItemCheckTest, WrongPhraseWithSkippingIsCountedAndPassed) {
    CheckFixture f;
    f.settings.ErrOptions[settings::ErrEsay] = true;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意"), 4);
    f.typeItem(u16("中华人名"));
    EXPECT_EQ(f.state().WrongCount, 4);
    EXPECT_EQ(f.model.colorAt(0), 255);
    EXPECT_EQ(u8(f.model.selText()), "一心一意");
}

TEST(ItemCheckTest, LastItemCompletesTheTask) {
    CheckFixture f;
    f.startItems(Kind::Characters, u16("工  了"), 1);
    f.typeItem(u16("工"));
    EXPECT_EQ(f.competes, 0);
    f.typeItem(u16("了"));
    EXPECT_EQ(f.competes, 1);
    EXPECT_EQ(f.state().CorrectCount, 2);
}

TEST(ItemCheckTest, AShortLastItemIsTypedAtItsOwnLength) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心"), 4); // the last item cut short
    f.typeItem(u16("中华人民"));
    ASSERT_EQ(u8(f.model.selText()), "一心");
    f.typeItem(u16("一心"));
    EXPECT_EQ(f.state().CorrectCount, 6);
    EXPECT_EQ(f.competes, 1);
}

TEST(ItemCheckTest, CodeTypingItemsAreTypedAsTheirLongestCode) {
    // Items shown as full-width keys, typed as the key letters.
    CheckFixture f(entry("a", "ａ") + entry("as", "ａｓ") + entry("sdf", "ｓ"), "OpenIME=0\n");
    ASSERT_FALSE(f.method->OpenIME());
    f.startItems(Kind::Characters, u16("ａ  ｓ  ａ"), 1);
    f.typeItem(u"a");
    EXPECT_EQ(f.state().CorrectCount, 1);
    // The check fires at the first letter, so a longer code cannot be right.
    f.typeItem(u"s");
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(u8(f.model.selText()), "ｓ");
    EXPECT_EQ(f.state().ExpectedText, u"sdf");
}

TEST(ItemCheckTest, TouchTypingWithBeepHintsAndBeepsForEveryItem) {
    CheckFixture f;
    f.settings.ErrOptions[settings::NoEye] = true;
    f.settings.ErrOptions[settings::ErrBeep] = true;
    f.startItems(Kind::Characters, u16("工  了  中"), 1);
    f.typeItem(u16("工"));
    f.typeItem(u16("了"));
    EXPECT_EQ(f.beeps, 2);
    EXPECT_EQ(u8(f.big), "中:khk");
}

TEST(ItemCheckTest, OnDemandHintClearsAHalfTypedPhrase) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意"), 4);
    f.input.type(u16("中华"));
    f.checks.ErrHelp();
    EXPECT_EQ(f.input.length(), 0);
    EXPECT_EQ(u8(f.big), "中华人民:ytnn");
}

TEST(ItemCheckTest, HintNumbersTheKeysOfTheCode) {
    CheckFixture f(entry("aab", "丫"));
    f.startItems(Kind::Characters, u16("丫"), 1);
    f.checks.ErrHelp();
    EXPECT_EQ(f.marks.labels['A'], " 1 2");
    EXPECT_EQ(f.marks.labels['B'], " 3");
    f.checks.ClearHelp();
    EXPECT_TRUE(f.marks.labels.empty());
    f.checks.ClearHelp(); // a second clear does the same again
    EXPECT_TRUE(f.marks.labels.empty());
}

// A Chinese punctuation mark has no code; its hint names the key that types it.
TEST(ArticleCheckTest, HintForAMissedPunctuationMarkNamesItsKey) {
    CheckFixture f(chineseTable(), "", ",\t，\n\"\t“ ”\n");
    f.startArticle(u16("工，中"));
    f.input.type(u"工");
    f.checks.onInputChange();
    f.input.type(u",");
    f.checks.onInputChange();
    EXPECT_EQ(f.state().WrongCount, 1);
    EXPECT_EQ(f.state().HintCode, u",");
    EXPECT_EQ(u8(f.big), "，:,");
    EXPECT_EQ(u8(f.model.toolTip), "， - 按键: ,");
    // A mark with no key in the table has no hint, as before.
    CheckFixture g(chineseTable(), "", ",\t，\n");
    g.startArticle(u16("“中"));
    g.input.type(u"\"");
    g.checks.onInputChange();
    EXPECT_EQ(g.state().HintCode, u"");
}

TEST(ItemCheckTest, ShortestOrLongestCodeAsHint) {
    for (bool minHelp : {true, false}) {
        CheckFixture f(chineseTable(), minHelp ? "" : "MinHelp=False\n");
        f.startItems(Kind::Characters, u16("工"), 1);
        f.checks.ErrHelp();
        EXPECT_EQ(f.state().HintCode, minHelp ? u"a" : u"aaaa");
    }
}

TEST(CharacterCheckTest, WrongChineseCharacterIsRedAndHinted) {
    CheckFixture f;
    f.startArticle(u16("中工a"));
    f.typeChange(u16("了"));
    EXPECT_EQ(f.state().WrongCount, 1);
    EXPECT_EQ(f.input.colorAt(0), 255);
    EXPECT_EQ(u8(f.model.toolTip), "中 - : khk ");
    EXPECT_FALSE(f.marks.labels.empty());
    EXPECT_EQ(f.model.selStart(), 1);
    EXPECT_EQ(f.model.selLength(), 1);
    // The next change clears the key marks.
    f.typeChange(u16("工"));
    EXPECT_TRUE(f.marks.labels.empty());
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.input.colorAt(1), 0);
    // An ASCII character expected: counted and coloured, no hint, no beep.
    f.settings.ErrOptions[settings::ErrBeep] = true;
    f.model.setToolTip(u"");
    f.typeChange(u"b");
    EXPECT_EQ(f.state().WrongCount, 2);
    EXPECT_EQ(f.input.colorAt(2), 255);
    EXPECT_EQ(f.model.toolTip, u"");
    EXPECT_EQ(f.beeps, 0);
    EXPECT_EQ(f.competes, 1); // the input reached the model's length
}

TEST(CharacterCheckTest, DeletionsFollowTheColourOfTheLastCharacter) {
    CheckFixture f;
    f.startArticle(u16("中工了中工了"));
    f.typeChange(u16("中"));
    f.typeChange(u16("了")); // wrong
    f.typeChange(u16("了")); // right
    EXPECT_EQ(f.state().CorrectCount, 2);
    EXPECT_EQ(f.state().WrongCount, 1);
    f.backspace(); // over a black character
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.state().WrongCount, 1);
    f.backspace(); // over the red one
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_EQ(f.model.selStart(), 1);
    f.backspace(); // emptied
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_EQ(f.model.selStart(), 0);
    EXPECT_EQ(f.model.selLength(), 1);
}

// An input method may commit a whole phrase in one change: each of its characters is
// compared with its own model character.
TEST(CharacterCheckTest, EveryCharacterOfAChangeIsComparedWithItsOwn) {
    struct Case {
        const char* name;
        std::vector<const char*> changes;
        int correct, wrong;
        std::vector<settings::ColorValue> colors;
    };
    const Case cases[] = {
        {"phrase at once", {"中华人"}, 3, 0, {0, 0, 0}},
        {"two phrases", {"中华", "人民共"}, 5, 0, {0, 0, 0, 0, 0}},
        {"a wrong one inside", {"中工人民"}, 3, 1, {0, 255, 0, 0}},
        {"all wrong", {"工了"}, 0, 2, {255, 255}},
        {"one by one", {"中", "华", "了"}, 2, 1, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        CheckFixture f;
        f.startArticle(u16("中华人民共和国"));
        for (const char* change : c.changes)
            f.typeChange(u16(change));
        EXPECT_EQ(f.state().CorrectCount, c.correct) << c.name;
        EXPECT_EQ(f.state().WrongCount, c.wrong) << c.name;
        for (std::size_t i = 0; i < c.colors.size(); ++i)
            EXPECT_EQ(f.input.colorAt(static_cast<int>(i)), c.colors[i]) << c.name << " at " << i;
        // The marker waits on the next character to type.
        EXPECT_EQ(f.model.selStart(), f.input.length()) << c.name;
        EXPECT_EQ(f.model.selLength(), 1) << c.name;
    }
}

TEST(CharacterCheckTest, APhraseWithAMistakeHintsItsFirstWrongCharacterOnce) {
    CheckFixture f;
    f.settings.ErrOptions[settings::ErrBeep] = true;
    f.startArticle(u16("工中了工"));
    f.typeChange(u16("工了中")); // 了 for 中, 中 for 了
    EXPECT_EQ(f.state().WrongCount, 2);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_EQ(u8(f.model.toolTip), "中 - : khk ");
    EXPECT_EQ(u8(f.big), "中:khk");
    EXPECT_EQ(f.model.selStart(), 3);
}

TEST(CharacterCheckTest, AChangeThatLeavesTheTextAsItWasIsNoTyping) {
    // A system input method's composition shown or dropped, or a restyle, raises a
    // change of the line with the committed text as it was.
    CheckFixture f;
    f.settings.ErrOptions[settings::ErrBeep] = true;
    f.startArticle(u16("中工了"));
    f.typeChange(u16("了")); // wrong: hinted
    ASSERT_EQ(f.beeps, 1);
    ASSERT_FALSE(f.marks.labels.empty());
    for (int i = 0; i < 3; ++i)
        f.checks.onInputChange();
    EXPECT_EQ(f.state().WrongCount, 1);
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.beeps, 1);
    EXPECT_FALSE(f.marks.labels.empty()) << "the hint stays until the text changes";
    EXPECT_EQ(f.checks.attempts().entries().size(), 1u);
}

TEST(CharacterCheckTest, RemovingSeveralCharactersTakesBackWhatEachCounted) {
    CheckFixture f;
    f.startArticle(u16("中华人民共和国"));
    f.typeChange(u16("中工人民")); // 3 right, 1 wrong
    f.input.setSelStart(1);        // a word deleted at once: 工人民
    f.input.setSelLength(3);
    f.typeChange(u"");
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.state().WrongCount, 0);
    // Everything replaced at once: the new text is checked from its first character.
    f.input.setSelStart(0);
    f.input.setSelLength(1);
    f.typeChange(u16("了华"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.state().WrongCount, 1);
}

TEST(CharacterCheckTest, InternalTestEndsAtTheLastCharacterWithoutHints) {
    CheckFixture f;
    f.settings.ErrOptions[settings::ErrBeep] = true;
    f.startArticle(u16("中工"), 1);
    f.typeChange(u16("了"));
    EXPECT_EQ(f.input.colorAt(0), 1);
    EXPECT_EQ(f.model.toolTip, u"");
    EXPECT_EQ(f.beeps, 0);
    EXPECT_EQ(f.testEnds, 0);
    f.typeChange(u16("工"));
    EXPECT_EQ(f.testEnds, 1);
    EXPECT_EQ(f.competes, 0);
}

TEST(CharacterCheckTest, EveryLineBreakCountsOnce) {
    // A blank line between paragraphs is two line breaks: two characters, and
    // Backspace over each takes one back.
    CheckFixture f;
    f.startArticle(u"a\n\nb");
    for (const char16_t* change : {u"a", u"\n", u"\n", u"b"})
        f.typeChange(change);
    EXPECT_EQ(f.state().CorrectCount, 4);
    EXPECT_EQ(f.state().WrongCount, 0);
    f.backspace();
    f.backspace();
    EXPECT_EQ(f.state().CorrectCount, 2);
    f.typeChange(u"\n");
    f.typeChange(u"b");
    EXPECT_EQ(f.state().CorrectCount, 4);
}

TEST(FreeInputTest, EveryCharacterCounts) {
    CheckFixture f;
    f.startFree();
    for (int i = 0; i < 10; ++i) {
        f.input.type(u"字");
        f.checks.onInputChange();
    }
    EXPECT_EQ(f.state().CorrectCount, 10);
    EXPECT_EQ(f.state().WrongCount, 0);
}

TEST(PickingTest, SeparatorPicksTheNextItemAndFocusReturns) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意  中华人民"), 4);
    f.typeItem(u16("中华人民"));
    ASSERT_EQ(f.state().SavedModelPos, 6);
    for (int caret : {4, 5, 7, 9}) { // on the separator or inside the second item
        f.model.setSelStart(caret);
        f.checks.onModelMouseUp();
        EXPECT_EQ(f.model.selStart(), 6) << caret;
        EXPECT_EQ(f.model.selLength(), 4) << caret;
    }
    f.model.setSelStart(1);
    f.checks.onModelMouseUp();
    EXPECT_EQ(f.model.selStart(), 0);
    EXPECT_EQ(u8(f.big), "中华人民:ytnn");
    f.checks.onInputFocus();
    EXPECT_EQ(f.model.selStart(), 6);
    EXPECT_EQ(u8(f.model.selText()), "一心一意");
}

TEST(PickingTest, ArrowsPickThePreviousAndNextItem) {
    CheckFixture f;
    f.startItems(Kind::Characters, u16("工  了  中"), 1);
    f.model.setSelStart(3);
    f.checks.onModelKeyUp(vk::Right);
    EXPECT_EQ(u8(f.model.selText()), "中");
    f.model.setSelStart(6);
    f.checks.onModelKeyUp(vk::Left);
    EXPECT_EQ(u8(f.model.selText()), "了");
    f.checks.onModelKeyUp(vk::KeyA); // other keys do nothing
    EXPECT_EQ(u8(f.model.selText()), "了");
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// Every change of the line's text is told, once, as what it removed and added: the
// learner's own, and the line emptied by the item check, told apart.
TEST(InputEditsTest, EachChangeOfTheLineIsToldOnce) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("中华人民  一心一意"), 4);
    f.input.type(u16("中华"));
    f.checks.onInputChange();
    f.input.type(u16("人民"));
    f.checks.onInputChange();
    f.checks.onInputChange(); // a restyle, or a composition shown: no change of text
    f.checks.onInputKeyUp();  // the item check empties the line
    EXPECT_EQ(f.edits(),
              (std::vector<LoggedEdit>{{0, 0, 2, true}, {2, 0, 2, true}, {0, 4, 0, false}}));
    f.startArticle(u16("工了中"));
    f.checks.restart();
    f.typeChange(u16("工了"));
    f.backspace();
    const std::vector<LoggedEdit> want = {{0, 0, 2, true}, {1, 1, 0, true}};
    EXPECT_EQ(f.edits(), want);
    f.session.stop(); // no exercise: nobody's
    f.typeChange(u16("中"));
    EXPECT_EQ(f.edits().size(), want.size());
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// 简码练习's items are as long as each is: each is checked at its own length, and the
// marker moves to the next wherever it starts.
TEST(ItemCheckTest, ItemsOfTheirOwnLengthsAreEachCheckedWhole) {
    CheckFixture f;
    f.startItems(Kind::Phrases, u16("工  中华人民  了  中"), 1, 6);
    f.typeItem(u16("工"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(u8(f.model.selText()), "中华人民");
    f.typeItem(u16("中华"));
    EXPECT_EQ(f.state().CorrectCount, 1); // not whole yet
    f.typeItem(u16("人民"));
    EXPECT_EQ(f.state().CorrectCount, 5);
    EXPECT_EQ(u8(f.model.selText()), "了");
    f.typeItem(u16("了"));
    f.model.setSelStart(4); // a pick inside 中华人民 selects it, one on a separator the next
    f.checks.onModelMouseUp();
    EXPECT_EQ(u8(f.model.selText()), "中华人民");
    f.model.setSelStart(8);
    f.checks.onModelMouseUp();
    EXPECT_EQ(u8(f.model.selText()), "了");
    f.checks.onInputFocus(); // back to the item due
    EXPECT_EQ(u8(f.model.selText()), "中");
    f.typeItem(u16("中"));
    EXPECT_EQ(f.state().CorrectCount, 7);
    EXPECT_EQ(f.competes, 1);
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// A phrase committed at once (by the desktop's method, or Kelvo's own) is judged item by
// item: each due item against its own part; a part that begins the next item stays typed.
TEST(ItemCheckTest, APhraseCommittedAtOncePassesEachItemItCovers) {
    struct Case {
        const char* what;
        const char* list;
        int itemLength;
        const char* typed;
        int correct;
        int markerAt;     // the item due afterwards
        const char* left; // what the input line still holds
    };
    const Case cases[] = {
        {"two characters at once", "元  群  中", 1, "元群", 2, 6, ""},
        {"two phrases at once", "邀请  交通  学习", 2, "邀请交通", 4, 8, ""},
        {"the second wrong", "元  群  中", 1, "元中", 1, 3, ""},
        {"the first wrong: the rest was typed too soon", "元  群  中", 1, "群元", 0, 0, ""},
        {"half of the next", "邀请  交通  学习", 2, "邀请交", 2, 4, "交"},
    };
    for (const Case& c : cases) {
        CheckFixture f;
        f.startItems(c.itemLength == 1 ? Kind::Characters : Kind::Phrases, u16(c.list),
                     c.itemLength);
        f.typeItem(u16(c.typed));
        EXPECT_EQ(f.state().CorrectCount, c.correct) << c.what;
        EXPECT_EQ(f.model.selStart(), c.markerAt) << c.what;
        EXPECT_EQ(u8(f.input.text()), c.left) << c.what;
    }
    CheckFixture f; // each item is told apart, and the line's changes with them
    f.startItems(Kind::Characters, u16("元  群  中"), 1);
    f.typeChange(u16("元群"));
    f.checks.onInputKeyUp();
    const std::vector<std::pair<std::u16string, std::u16string>> checked = {{u16("元"), u16("元")},
                                                                            {u16("群"), u16("群")}};
    EXPECT_EQ(f.checked(), checked);
    EXPECT_EQ(f.edits(),
              (std::vector<LoggedEdit>{{0, 0, 2, true}, {0, 1, 0, false}, {0, 1, 0, false}}));
    EXPECT_EQ(f.competes, 0);
    f.typeItem(u16("中"));
    EXPECT_EQ(f.competes, 1);
}

} // namespace
} // namespace kelvo::exercise

namespace kelvo::exercise {
namespace {

// A test's report is drawn from the checks' verdicts: a wrong character in the colour
// reports hide, whatever colour the input line shows; free typing is all right.
TEST(TypedDocumentTest, AnArticleByItsVerdictsFreeTypingAsItStands) {
    const rtf::Style style{.face = u"宋体", .pointSize = 12};
    CheckFixture f;
    f.startArticle(u16("工了中"), Mode::SpeedTest);
    f.typeChange(u16("工子中"));
    const rtf::Document article = f.checks.typedDocument(style);
    ASSERT_EQ(article.size(), 3u);
    EXPECT_EQ(u8(article[1].text), "子");
    EXPECT_EQ(article[1].style.color, results::kHiddenWrong);
    EXPECT_EQ(article[0].style.color, 0);
    EXPECT_EQ(article[2].style.face, u"宋体");

    f.input.clear(); // as every exercise starts
    f.startFree();
    f.checks.restart();
    f.typeChange(u16("任意"));
    const rtf::Document free = f.checks.typedDocument(style);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_EQ(u8(free[0].text), "任意");
}

} // namespace
} // namespace kelvo::exercise
