// 学习记录's 按键 page: the keyboard coloured by each key's figures, the weakest keys,
// and 弱键练习 started from it.
#include "history/KeysPage.h"

#include "MainWindowFixture.h"
#include "core/history/HistoryStore.h"
#include "core/settings/Looks.h"
#include "history/FrmHistory.h"
#include "history/KeyHeatMap.h"
#include "platform/SystemColors.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <ctime>
#include <gtest/gtest.h>
#include <map>

namespace kelvo::historyui {
namespace {

using results::KeyFigure;

// Two exercises of 甲 and one of 乙, each with its keys' figures.
void keepExercises(const std::filesystem::path& file, std::int64_t now) {
    history::HistoryStore store(file);
    auto exercise = [now](const char16_t* ime, std::vector<KeyFigure> keys) {
        history::ExerciseRecord r;
        r.startedAt = now - 3600;
        r.seconds = 60;
        r.ime = ime;
        r.kind = 1;
        r.topic = u"一级简码练习";
        r.correct = 50;
        r.keys = results::KeyCounts{.keys = 100, .typingMillis = 60000};
        r.keyFigures = std::move(keys);
        return r;
    };
    // A: 20 % wrong; B: slow; G: sure and quick; Q: pressed too seldom to judge.
    ASSERT_TRUE(store.add(exercise(u"甲", {{'A', 10, 2, 10, 2000},
                                           {'B', 10, 0, 10, 6000},
                                           {'G', 10, 0, 10, 2000},
                                           {'Q', 2, 2, 2, 900}})));
    ASSERT_TRUE(store.add(exercise(u"甲", {{'A', 10, 2, 10, 2000}, {'G', 10, 0, 10, 2000}})));
    ASSERT_TRUE(store.add(exercise(u"乙", {{'Z', 50, 50, 50, 99000}})));
}

// A keyboard of four keys in a row, 30 pixels each.
KeyboardImage fourKeys() {
    QPixmap picture(130, 40);
    picture.fill(Qt::white);
    KeyboardImage image{picture, {}};
    int left = 0;
    for (int index : {'A', 'B', 'G', 'Q'}) {
        keyboard::KeyRecord key;
        key.Index = index;
        key.Left = left * 15;
        key.Top = 75;
        key.Width = key.Height = 450;
        image.keys.push_back(key);
        left += 32;
    }
    return image;
}

QStringList listed(QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

TEST(KeysPageTest, TheKeyboardIsColouredByEachKeysFiguresOfTheCurrentMethod) {
    testing::TestFolder home;
    const std::int64_t now = 1730808000; // 2024-11-05, noon UTC
    keepExercises(home / "history.sqlite", now);
    history::HistoryStore store(home / "history.sqlite");
    testing::ScriptedPrompts prompts;
    FrmHistory window(nullptr, store, u"甲", prompts, now);
    window.setKeyboard(fourKeys());
    window.periodChoice().setCurrentIndex(FrmHistory::AllTime);
    window.resize(900, 700);
    window.show();
    KeysPage& page = window.keysPage();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabTables"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(&page);

    // 甲's two exercises taken together; 乙's Z is not on this page.
    const std::vector<KeyFigure> expected = {{'A', 20, 4, 20, 4000},
                                             {'B', 10, 0, 10, 6000},
                                             {'G', 20, 0, 20, 4000},
                                             {'Q', 2, 2, 2, 900}};
    EXPECT_EQ(window.keyFigures(), expected);
    // The charts say what they draw, for screen readers: each method's one day.
    auto* charts = window.findChild<QTabWidget*>(QStringLiteral("tabCharts"));
    ASSERT_NE(charts, nullptr);
    const QString speed = charts->widget(ProgressCharts::SpeedChart)->accessibleDescription();
    EXPECT_TRUE(speed.contains(QStringLiteral("甲：1 天，最近 "))) << speed.toStdString();
    EXPECT_TRUE(speed.contains(QStringLiteral("50.0 字/分钟，最高 50.0"))) << speed.toStdString();
    EXPECT_TRUE(speed.contains(QStringLiteral("乙：1 天"))) << speed.toStdString();

    // Each key with figures speaks them, on hover and to a screen reader.
    KeyHeatMap& map = page.heatMap();
    auto* a = map.findChild<QLabel*>(QStringLiteral("key65"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->accessibleName(), QStringLiteral("A：按 20 次，错 4 次（20.0%），平均 200 毫秒"));
    EXPECT_EQ(a->toolTip(), a->accessibleName());
    EXPECT_TRUE(a->geometry().intersects(map.rect()));
    EXPECT_TRUE(map.findChild<QLabel*>(QStringLiteral("key81"))
                    ->accessibleName()
                    .endsWith(QStringLiteral("（次数太少，不评判）")));
    EXPECT_EQ(map.findChild<QLabel*>(QStringLiteral("key90")), nullptr);

    // By error rate A is worst (red), B and G best; Q is not judged.
    EXPECT_DOUBLE_EQ(*map.badnessOf('A'), 1.0);
    EXPECT_DOUBLE_EQ(*map.badnessOf('G'), 0.0);
    EXPECT_FALSE(map.badnessOf('Q'));
    // Only the weak keys are listed: B and G do well, whatever comes after A.
    QStringList weakest = listed(page.weakestList());
    ASSERT_EQ(weakest.size(), 1);
    EXPECT_TRUE(weakest[0].startsWith(QStringLiteral("A："))) << weakest[0].toStdString();

    // By mean time B, at 600 ms against the keys' mean of 333, is worst.
    page.measureChoice().setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(*map.badnessOf('B'), 1.0);
    EXPECT_DOUBLE_EQ(*map.badnessOf('A'), 0.0);
    weakest = listed(page.weakestList());
    EXPECT_TRUE(weakest[0].startsWith(QStringLiteral("B："))) << weakest[0].toStdString();

    // The colours drawn follow: A's box green now, B's red.
    const QImage shot = map.grab().toImage();
    auto colourAt = [&](QLabel* key) { return shot.pixelColor(key->geometry().center()); };
    const QColor b = colourAt(map.findChild<QLabel*>(QStringLiteral("key66")));
    const QColor g = colourAt(map.findChild<QLabel*>(QStringLiteral("key71")));
    EXPECT_GT(b.red(), b.green());
    EXPECT_GT(g.green(), g.red());
}

// Without a mouse: the map takes the focus and the arrow keys walk its keys in reading
// order, up and down by rows, each showing its figures and telling a screen reader.
TEST(KeysPageTest, TheArrowKeysWalkTheKeysAndShowTheirFigures) {
    testing::TestFolder home;
    const std::int64_t now = 1730808000;
    keepExercises(home / "history.sqlite", now);
    history::HistoryStore store(home / "history.sqlite");
    testing::ScriptedPrompts prompts;
    FrmHistory window(nullptr, store, u"甲", prompts, now);
    KeyboardImage image = fourKeys();
    image.keys[3].Top += 480; // Q a row below, under B
    image.keys[3].Left = image.keys[1].Left;
    window.setKeyboard(image);
    window.periodChoice().setCurrentIndex(FrmHistory::AllTime);
    window.resize(900, 700);
    window.show();
    window.findChild<QTabWidget*>(QStringLiteral("tabTables"))
        ->setCurrentWidget(&window.keysPage());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    KeyHeatMap& map = window.keysPage().heatMap();
    ASSERT_TRUE(map.focusPolicy() & Qt::TabFocus) << "a stop of the Tab round";
    EXPECT_FALSE(map.currentKey());
    map.setFocus();
    EXPECT_EQ(map.currentKey(), 'A');
    EXPECT_EQ(map.accessibleDescription(),
              QStringLiteral("A：按 20 次，错 4 次（20.0%），平均 200 毫秒"));
    struct Step {
        Qt::Key key;
        int lands;
    } steps[] = {{Qt::Key_Right, 'B'}, {Qt::Key_Down, 'Q'}, {Qt::Key_Down, 'Q'},
                 {Qt::Key_Up, 'B'},    {Qt::Key_End, 'Q'},  {Qt::Key_Right, 'Q'},
                 {Qt::Key_Home, 'A'},  {Qt::Key_Left, 'A'}, {Qt::Key_Down, 'Q'}};
    for (const Step& step : steps) {
        QTest::keyClick(&map, step.key);
        EXPECT_EQ(map.currentKey(), step.lands) << step.key;
    }
    EXPECT_TRUE(map.accessibleDescription().startsWith(QStringLiteral("Q：")));
    EXPECT_EQ(QToolTip::text(), map.accessibleDescription()) << "shown where it stands";
}

TEST(KeysPageTest, WithoutFiguresThePageSaysSoAndOffersNoPractice) {
    testing::TestFolder home;
    history::HistoryStore store(home / "history.sqlite");
    testing::ScriptedPrompts prompts;
    FrmHistory window(nullptr, store, u"甲", prompts, 1730808000);
    EXPECT_EQ(listed(window.keysPage().weakestList()),
              QStringList{QStringLiteral("还没有按键记录")});
    auto* practise = window.findChild<QPushButton*>(QStringLiteral("cmdPractiseWeakKeys"));
    ASSERT_NE(practise, nullptr);
    EXPECT_FALSE(practise->isEnabled());
    EXPECT_FALSE(window.keysPage().heatMap().hasKeyboard());
}

TEST(KeysPageTest, WeakKeyPracticeDrawsTheMethodsCharactersWhoseCodesUseTheWeakKeys) {
    testing::MainWindowFixture f(false);
    f.writeThreeMethods(); // 甲: 工 a, 了 b, 式 ab, 中华人民 abcd
    keepExercises(f.home / "history.sqlite", std::time(nullptr));
    f.start();
    f.window->show();
    f.setListLength(400);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<FrmHistory*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->periodChoice().setCurrentIndex(FrmHistory::AllTime);
        w->findChild<QPushButton*>(QStringLiteral("cmdPractiseWeakKeys"))->click();
        asked = true;
    });
    f.window->menu().MnuHistory->trigger();
    ASSERT_TRUE(asked);
    EXPECT_EQ(f.window->exercises().state().TaskTitle, u"弱键练习");
    const std::u16string list = f.model().Text().toStdU16String();
    ASSERT_EQ(list.size(), 400 * 3u - 2);
    std::map<char16_t, int> drawn;
    for (std::size_t i = 0; i < list.size(); i += 3)
        ++drawn[list[i]];
    // Only the method's single characters; 工 (a, the key most often wrong) the most.
    for (const auto& [c, n] : drawn)
        EXPECT_TRUE(c == u'工' || c == u'了' || c == u'式') << n;
    EXPECT_GT(drawn[u'工'], drawn[u'了']);
    EXPECT_GT(drawn[u'式'], drawn[u'了']);
}

} // namespace
} // namespace kelvo::historyui

namespace kelvo::historyui {
namespace {

// The keys' letters stay readable through the heat map's tint, on the light keys and the
// dark, from green to red: the tint laid over the cap, against the letter.
TEST(KeyHeatMapTest, TheKeysLettersReadThroughEveryTint) {
    struct Keys {
        QColor cap, legend;
        bool dark;
    };
    const Keys pictures[] = {{QColor(0xFA, 0xFA, 0xFA), QColor(0x30, 0x30, 0x30), false},
                             {QColor(0x3C, 0x3C, 0x41), QColor(0xE8, 0xE8, 0xE8), true},
                             {QColor(0, 0, 0), QColor(0xFF, 0xFF, 0xFF), true}};
    for (const Keys& k : pictures)
        for (double badness = 0; badness <= 1.0; badness += 0.125) {
            const QColor tint = KeyHeatMap::badnessColor(badness, k.dark);
            const double a = tint.alphaF();
            // The tint is laid over the cap and the letter alike.
            const auto through = [&](const QColor& c) {
                return platform::valueFromColor(
                    QColor::fromRgbF(static_cast<float>(c.redF() * (1 - a) + tint.redF() * a),
                                     static_cast<float>(c.greenF() * (1 - a) + tint.greenF() * a),
                                     static_cast<float>(c.blueF() * (1 - a) + tint.blueF() * a)));
            };
            EXPECT_GE(settings::contrastRatio(through(k.cap), through(k.legend)),
                      settings::kTextContrast)
                << k.cap.name().toStdString() << " at " << badness;
        }
}

} // namespace
} // namespace kelvo::historyui
