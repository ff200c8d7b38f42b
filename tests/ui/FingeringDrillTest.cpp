// 智能指法 in the window: offered by a code-typing method, the keys not yet in greyed,
// the line under the keyboard, a round drawn from the history of the rounds before.
#include "core/exercise/FingeringDrill.h"

#include "MainWindowFixture.h"
#include "core/history/HistoryStore.h"
#include "core/keyboard/KeyNames.h"
#include "keyboard/KeyPicture.h"
#include "keyboard/KeyboardPane.h"
#include "platform/MenuItemArray.h"
#include "shell/MainMenu.h"

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace kelvo::exercise {
namespace {

namespace fs = std::filesystem;

// The shipped 指法练习 and standard keyboard, in a test's program folder.
struct DrillFixture : testing::MainWindowFixture {
    // Copies the shipped drill method and standard keyboard into the test's home. Given earlier
    // key figures, it first stores one finished round under the drill's title, the same title the
    // drill later reports as its TaskTitle. An empty list writes no history, so the drill starts
    // as a first round.
    explicit DrillFixture(std::vector<results::KeyFigure> before = {}) : MainWindowFixture(false) {
        const fs::path shipped(KELVO_PROGRAM_DIR);
        fs::create_directories(home / "IME");
        fs::create_directories(home / "KeyBoard");
        for (const char* file : {"90-zhifa.ini", "90-zhifa.dat"})
            fs::copy_file(shipped / "IME" / file, home / "IME" / file);
        for (const char* file : {"10-standard.ini", "10-standard.gif"})
            fs::copy_file(shipped / "KeyBoard" / file, home / "KeyBoard" / file);
        if (!before.empty()) {
            history::HistoryStore store(home / "history.sqlite");
            history::ExerciseRecord r;
            r.startedAt = 1730808000;
            r.seconds = 60;
            r.ime = u"指法练习";
            r.kind = 1;
            r.topic = std::u16string(kFingeringDrillTitle);
            r.correct = 80;
            r.keys = results::KeyCounts{.keys = 80, .typingMillis = 40000};
            r.keyFigures = std::move(before);
            EXPECT_TRUE(store.add(r));
        }
        // Files and history are written before start(), so the window finds them in its program
        // folder from the outset.
        start();
        window->show();
        setListLength(40);
    }
    keyboard::KeyboardPane& keyboard() { return window->keyboardPane(); }
    // Steps through the model text three characters at a time and keeps the first of each item,
    // the same indexing as items[i * 3] below. For a text beginning "ｆ..ｊ.." this yields {ｆ, ｊ}.
    std::set<char16_t> itemsDrawn() {
        std::set<char16_t> items;
        const QString text = model().Text();
        for (qsizetype i = 0; i < text.size(); i += 3)
            items.insert(text[i].unicode());
        return items;
    }
};

TEST(FingeringDrillWindowTest, AFirstDrillPractisesTheHomeKeysAndGreysTheRest) {
    DrillFixture f;
    QAction* drill = f.window->menu().MnuFingeringDrill;
    ASSERT_TRUE(drill->isVisible()) << "offered by a method typed as its keys";
    // Height is measured before the drill so the pane's growth for its note can be compared, and
    // its return afterwards.
    const int closedHeight = f.keyboard().heightTwips();
    drill->trigger();
    EXPECT_EQ(f.window->exercises().state().TaskTitle, kFingeringDrillTitle);
    EXPECT_EQ(f.itemsDrawn(), (std::set<char16_t>{u'ｆ', u'ｊ', u'ｄ', u'ｋ'}));
    const keyboard::KeyPicture& picture = f.keyboard().picture();
    // Keys are given as upper-case letter codes, with ' ' for the space bar.
    for (int key : {'F', 'J', 'D', 'K'})
        EXPECT_FALSE(picture.greyed(key)) << key;
    for (int key : {'S', 'L', 'A', 'G', ' '})
        EXPECT_TRUE(picture.greyed(key)) << key;
    EXPECT_TRUE(f.keyboard().drillNote().isVisible());
    EXPECT_EQ(f.keyboard().drillNote().text(),
              QStringLiteral("智能指法：F J D K ｜ 未达标：F 0%  J 0%  D 0%  K 0% ｜ 下一个：S"));
    EXPECT_GT(f.keyboard().heightTwips(), closedHeight) << "the pane makes room for its line";

    // Another exercise: the keyboard as it was.
    f.window->exercises().StopInPut();
    // StopInPut ends the drill first, so switching to the first code item starts a different
    // exercise without being asked.
    f.window->menu().MnuCode->item(0)->trigger();
    ASSERT_NE(f.window->exercises().state().TaskTitle, kFingeringDrillTitle);
    // The same picture reference is checked again: leaving the drill must clear its greying rather
    // than replace the picture.
    EXPECT_FALSE(picture.greyed('S'));
    EXPECT_FALSE(f.keyboard().drillNote().isVisible());
    EXPECT_EQ(f.keyboard().heightTwips(), closedHeight);
}

TEST(FingeringDrillWindowTest, TheNextRoundLetsInTheNextKeyOnceTheKeysInAreMastered) {
    // Rounds before: F J D K fast and sure, S new.
    std::vector<results::KeyFigure> before;
    // One figure per home key, the "fast and sure" rounds the comment above describes.
    for (int key : {'D', 'F', 'J', 'K'})
        before.push_back({key, 20, 0, 20, 20 * 450});
    DrillFixture f(before);
    f.window->menu().MnuFingeringDrill->trigger();
    // Drawn at random, the new key most often: it is in, and nothing past it. (A mastered
    // key may miss a list of forty now and then.)
    const std::set<char16_t> drawn = f.itemsDrawn();
    const std::set<char16_t> allowed{u'ｆ', u'ｊ', u'ｄ', u'ｋ', u'ｓ'};
    EXPECT_TRUE(drawn.count(u'ｓ'));
    // Both sets are sorted, so std::includes tells whether every drawn item is among the five
    // allowed.
    EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), drawn.begin(), drawn.end()));
    EXPECT_FALSE(f.keyboard().picture().greyed('S'));
    // L stays greyed because only one key is let in per round.
    EXPECT_TRUE(f.keyboard().picture().greyed('L'));
    EXPECT_EQ(f.keyboard().drillNote().text(),
              QStringLiteral("智能指法：F J D K S ｜ 未达标：S 0% ｜ 下一个：L"));
}

TEST(FingeringDrillWindowTest, ARoundKeepsTheFiguresOfTheKeysTypedAndMissed) {
    DrillFixture f;
    f.window->menu().MnuFingeringDrill->trigger();
    // The first items typed with their keys, the fourth with a wrong key.
    const QString items = f.model().Text();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&f.input(), static_cast<char>(items[i * 3].unicode() - u'ａ' + 'a'));
    // Index 9 is the first character of the fourth item.
    const char16_t missed = items[9].unicode();
    // Presses a key other than the due one: 'g', unless 'ｇ' is due, in which case 'h'.
    QTest::keyClick(&f.input(), missed == u'ｇ' ? 'h' : 'g');
    f.window->exercises().StopInPut();
    const std::vector<history::StoredExercise> kept =
        history::HistoryStore(f.home / "history.sqlite").exercises();
    ASSERT_EQ(kept.size(), 1u);
    // A fresh store on the same file reads the key figures of the one kept round by its id.
    history::HistoryStore store(f.home / "history.sqlite");
    const std::vector<results::KeyFigure> keys = store.keyFiguresOf({kept[0].id});
    std::int64_t presses = 0, errors = 0;
    for (const results::KeyFigure& k : keys) {
        presses += k.presses;
        errors += k.errors;
    }
    // Three correct presses, one wrong press, and the due key it missed add up to five.
    EXPECT_EQ(presses, 5) << "four keys pressed, and the one due but missed";
    EXPECT_EQ(errors, 1);
    // Turns the missed full-width letter into a code letter, then into the key code that the
    // figures are stored under.
    const int missedKey = keyboard::keyOfCodeLetter(static_cast<char16_t>(missed - u'ａ' + u'a'));
    const auto due = std::find_if(keys.begin(), keys.end(),
                                  [&](const results::KeyFigure& k) { return k.key == missedKey; });
    ASSERT_NE(due, keys.end());
    EXPECT_EQ(due->errors, 1) << "the error is the due key's";
}

} // namespace
} // namespace kelvo::exercise
