// 编码建议 and 简码练习 in the window: keys typed the long way through Kelvo's own
// method show up after the exercise, in 学习记录, and a practice of them counts an item
// only when it is typed its shortest way.
#include "MainWindowFixture.h"
#include "core/settings/Looks.h"
#include "exercise/CharacterNotes.h"
#include "exercise/FiguresLine.h"
#include "history/FrmHistory.h"
#include "platform/AppLook.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::MainWindowFixture;

// A method whose two characters each have a one-letter short code and a full code.
struct CoachFixture : MainWindowFixture {
    CoachFixture() : MainWindowFixture(false) {
        testing::writeMethod(home, "s", testing::definition("短码", 4, "abcdefghijklmnopqrstuvwxy"),
                             testing::entry("a", "工") + testing::entry("aaaa", "工") +
                                 testing::entry("b", "了") + testing::entry("bbbb", "了") +
                                 testing::entry("c", "丙") + testing::entry("c", "丁") +
                                 testing::entry("abcd", "工了丙"));
        start();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void keys(const char* letters) { QTest::keyClicks(&input(), QString::fromLatin1(letters)); }
    const ExerciseState& state() { return window->exercises().state(); }
    FiguresLine& figures() { return window->exercises().figuresLine(); }
};

TEST(CodeCoachingTest, KeysSpentTheLongWayAreAdvisedAndPractisedTheShortWay) {
    CoachFixture f;
    f.home.writeGbk("Samples/t.txt", "工了工");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.prompts.answers = {platform::Answer::Cancel};
    // The clock goes on ticking while the task-finished prompt waits for an answer.
    QString duringPrompt;
    f.prompts.whileAsked = [&] {
        f.window->exercises().onClockTick();
        duringPrompt = f.figures().fullText();
    };
    f.window->menu().MnuIO3->trigger();
    f.keys("aaaa"); // 工 by its full code: 4 keys where a and Space take 2
    f.keys("bbbb"); // 了 the same
    f.keys("a ");   // 工 the short way
    ASSERT_TRUE(f.stopped()) << "the article should be done";
    EXPECT_EQ(f.state().CorrectCount, 0); // counts start again after the prompt
    // What the line said while the prompt waited, a tick later, is what it says after.
    EXPECT_TRUE(duringPrompt.startsWith(QStringLiteral("上次："))) << duringPrompt.toStdString();
    EXPECT_TRUE(duringPrompt.contains(QStringLiteral("可省 4键"))) << duringPrompt.toStdString();
    const QString line = f.figures().fullText();
    EXPECT_TRUE(line.contains(QStringLiteral("码长 3.33/2.00"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("可省 4键"))) << line.toStdString();
    EXPECT_TRUE(
        f.figures().toolTip().contains(QStringLiteral("工：aaaa → a_（一级简码），省 2 键")))
        << f.figures().toolTip().toStdString();

    // A click on the line opens 学习记录 on its 编码建议 page; 简码练习 starts from there.
    f.setListLength(6);
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<historyui::FrmHistory*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr) << "no history window";
        looked = true;
        QTableWidget& advice = w->adviceTable();
        ASSERT_EQ(advice.rowCount(), 2);
        EXPECT_TRUE(advice.isVisible());
        EXPECT_EQ(advice.item(0, 2)->text().size(), 2); // a_ or b_
        EXPECT_EQ(advice.item(0, 6)->text(), QStringLiteral("2"));
        // The whole history, read from the sums kept, gives the same advice.
        w->periodChoice().setCurrentIndex(historyui::FrmHistory::AllTime);
        ASSERT_EQ(advice.rowCount(), 2);
        EXPECT_EQ(advice.item(0, 6)->text(), QStringLiteral("2"));
        EXPECT_EQ(advice.item(1, 6)->text(), QStringLiteral("2"));
        w->findChild<QPushButton*>(QStringLiteral("cmdPractiseShortWays"))->click();
    });
    QTest::mouseClick(&f.figures(), Qt::LeftButton);
    ASSERT_TRUE(looked);
    ASSERT_EQ(f.state().TaskTitle, u"简码练习");
    ASSERT_EQ(f.state().WriteMode, Kind::Characters);

    // The due item typed by its full code is right text typed the long way: not counted.
    const bool gong = f.model().SelText() == QStringLiteral("工");
    f.keys(gong ? "aaaa" : "bbbb");
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.model().SelStart(), 0);
    f.keys(gong ? "a " : "b ");
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.model().SelStart(), 3);
}

// The figures say nothing they do not know: a new exercise reads 上次 until its typing
// starts, one stopped untyped leaves the last figures as they were, and a finished one's
// time stands still while its prompt waits.
TEST(CodeCoachingTest, TheFiguresOfNothingTypedAreNeverShownAsNumbers) {
    CoachFixture f;
    f.home.writeGbk("Samples/t.txt", "工了工");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.window->menu().MnuIO3->trigger();
    EXPECT_TRUE(f.figures().fullText().contains(QStringLiteral("键准 —")))
        << f.figures().fullText().toStdString();
    QString paneWhileAsked, paneLater;
    f.prompts.answers = {platform::Answer::Cancel};
    f.prompts.whileAsked = [&] {
        paneWhileAsked = f.window->exercises().view().progress().statusText();
        for (int second = 0; second < 10; ++second)
            f.window->exercises().onClockTick();
        paneLater = f.window->exercises().view().progress().statusText();
    };
    f.window->exercises().onClockTick();
    f.keys("aaaa");
    f.window->exercises().onClockTick(); // two seconds
    f.keys("bbbb");
    f.keys("a ");
    ASSERT_TRUE(f.stopped());
    EXPECT_TRUE(paneWhileAsked.startsWith(QStringLiteral("0:2"))) << paneWhileAsked.toStdString();
    EXPECT_EQ(paneLater, paneWhileAsked);
    EXPECT_EQ(f.window->exercises().view().progress().statusText().left(3), QStringLiteral("0:2"));
    const QString last = f.figures().fullText();
    ASSERT_TRUE(last.startsWith(QStringLiteral("上次：可省 4键"))) << last.toStdString();

    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.window->menu().MnuIO3->trigger(); // a new exercise, nothing typed yet
    f.window->exercises().onClockTick();
    EXPECT_EQ(f.figures().fullText(), last);
    f.window->exercises().StopInPut(); // stopped untyped: the last figures stay
    EXPECT_EQ(f.figures().fullText(), last);

    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.window->menu().MnuIO3->trigger();
    f.keys("a ");
    f.window->exercises().onClockTick(); // typing started: this exercise's own figures
    const QString now = f.figures().fullText();
    EXPECT_FALSE(now.contains(QStringLiteral("上次"))) << now.toStdString();
    EXPECT_FALSE(now.contains(QStringLiteral("可省"))) << now.toStdString();
    EXPECT_TRUE(now.contains(QStringLiteral("键准 100%"))) << now.toStdString();
}

// A long practice shows only a window of its list; its 理论码长 is that of the whole list.
TEST(CodeCoachingTest, TheTheoreticalCodeLengthOfALongPracticeIsOfItsWholeList) {
    CoachFixture f;
    std::u16string list;
    for (int i = 0; i < 900; ++i) // 工 takes a and Space; 戊 has no code: a key of its own
        list += (list.empty() ? u"" : u"  ") + std::u16string(i < 450 ? u"工" : u"戊");
    f.window->exercises().InitWriteFromList(u"长练习", [list] { return list; });
    ASSERT_EQ(f.state().WriteMode, Kind::Characters);
    ASSERT_TRUE(f.window->exercises().view().modelLine().windowed());
    // The plan covers the whole list, not the window the box shows.
    const std::optional<IdealKeys>& ideal = f.window->exercises().session().idealKeys();
    ASSERT_TRUE(ideal);
    EXPECT_DOUBLE_EQ(*ideal->codeLength(900), 1.5);
    EXPECT_DOUBLE_EQ(*ideal->codeLength(450), 2.0);
    // The line compares what has been typed: one 工 so far.
    f.keys("a ");
    f.window->exercises().onClockTick();
    const QString line = f.figures().fullText();
    EXPECT_TRUE(line.contains(QStringLiteral("码长 2.00/2.00"))) << line.toStdString();
}

// 编码提示 marks the article's shortest way, and goes when it is switched off.
TEST(CodeCoachingTest, CodeMarksTintUnderlineAndNumberTheModelText) {
    CoachFixture f;
    f.home.writeGbk("Samples/t.txt", "工了丙丁");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    QAction* marks = f.window->menu().MnuCodeMarks;
    ASSERT_FALSE(marks->isChecked()); // off unless chosen
    f.window->menu().MnuIO3->trigger();
    const auto formatAt = [&](int position) {
        QTextCursor at(f.model().document());
        at.setPosition(position + 1);
        return at.charFormat();
    };
    EXPECT_EQ(formatAt(0).background().style(), Qt::NoBrush);
    marks->trigger();
    // 工了丙 is one full code (abcd: 4 keys where a_ b_ c_ take 6): underlined and tinted.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(formatAt(i).fontUnderline()) << i;
    EXPECT_NE(formatAt(0).background().style(), Qt::NoBrush);
    EXPECT_FALSE(formatAt(3).fontUnderline());
    // 丁's one-letter code has another tint than the four-letter phrase.
    EXPECT_NE(formatAt(3).background().color(), formatAt(0).background().color());
    // 丁 is candidate 2 of c: its key stands beside it.
    const std::vector<exercise::CharacterNotes::Note> notes = {{3, QStringLiteral("2")}};
    exercise::CharacterNotes& drawn = exercise::CharacterNotes::of(f.model());
    EXPECT_EQ(drawn.notes(), notes);
    EXPECT_EQ(f.model().Text(), QStringLiteral("工了丙丁")); // the text itself is untouched
    // The note is drawn over the text, and only there.
    const QImage withNote = f.model().grab().toImage();
    drawn.setNotes({});
    const QImage without = f.model().grab().toImage();
    EXPECT_NE(withNote, without);
    drawn.setNotes(notes);
    EXPECT_EQ(f.model().grab().toImage(), withNote);
    marks->trigger();
    EXPECT_EQ(formatAt(0).background().style(), Qt::NoBrush);
    EXPECT_FALSE(formatAt(0).fontUnderline());
    EXPECT_TRUE(exercise::CharacterNotes::of(f.model()).notes().empty());
}

// The tints read in every look: the model's text on each stays at 4.5:1; the key of a pick
// stands in room made after its character.
TEST(CodeCoachingTest, CodeMarksReadInEveryLook) {
    struct LightAfter { // the palette is the whole program's
        ~LightAfter() { platform::applyLook(settings::Look::Light); }
    } light;
    CoachFixture f;
    f.home.writeGbk("Samples/t.txt", "工了丙丁丁");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.window->menu().MnuCodeMarks->trigger();
    f.window->menu().MnuIO3->trigger();
    const auto formatAt = [&](int position) {
        QTextCursor at(f.model().document());
        at.setPosition(position + 1);
        return at.charFormat();
    };
    for (int look : {1, 2, 3}) { // 浅色, 深色, 高对比度
        f.window->menu().MnuLookItem[static_cast<std::size_t>(look)]->trigger();
        for (int position : {0, 3}) { // the phrase 工了丙, and 丁 by c and a digit
            const QTextCharFormat format = formatAt(position);
            ASSERT_NE(format.background().style(), Qt::NoBrush) << look;
            EXPECT_GE(
                settings::contrastRatio(platform::valueFromColor(format.background().color()),
                                        platform::valueFromColor(format.foreground().color())),
                settings::kTextContrast)
                << "look " << look << " at " << position;
        }
        EXPECT_GT(formatAt(3).fontLetterSpacing(), 0) << look;
        EXPECT_EQ(formatAt(2).fontLetterSpacing(), 0) << look;
    }
}

} // namespace
} // namespace kelvo::exercise
