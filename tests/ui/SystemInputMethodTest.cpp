// Typing through the desktop's input method (fcitx5, IBus): what it composes is
// shown but never typed; what it commits is checked character by character.

#include "MainWindowFixture.h"
#include "core/history/HistoryStore.h"
#include "core/results/ReportFile.h"
#include "core/rtf/Rtf.h"
#include "exercise/FrmQuitWork.h"
#include "ime/ImeMenus.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::MainWindowFixture;
using testing::u16;

// An input method talks to the line that has the focus.
void focus(QWidget* line) {
    if (line->hasFocus()) return;
    line->window()->activateWindow();
    line->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(line->window()));
}
// What an input method sends: the letters being composed...
void compose(QWidget* line, const QString& letters) {
    focus(line);
    QInputMethodEvent event(letters, {});
    QApplication::sendEvent(line, &event);
}
// ... and, once a candidate is picked, the text it commits (the composition gone).
void commit(QWidget* line, const QString& text) {
    focus(line);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(line, &event);
}
// Letters typed one by one, then the candidate committed at once.
void composeAndCommit(QWidget* line, const QString& letters, const QString& text) {
    for (qsizetype n = 1; n <= letters.size(); ++n)
        compose(line, letters.left(n));
    commit(line, text);
}

struct SystemImeFixture : MainWindowFixture {
    SystemImeFixture() : MainWindowFixture(false) {
        writeThreeMethods();
        start();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    shell::MainMenu& menu() { return window->menu(); }
    const ExerciseState& state() { return window->exercises().state(); }
    void article(const char* text) {
        home.writeGbk("Samples/a.txt", text);
        prompts.files = {QString::fromStdString((home / "Samples" / "a.txt").string())};
        menu().MnuIO3->trigger();
        ASSERT_EQ(state().WriteMode, Kind::Article);
    }
    void internalImeOff() {
        if (window->imeMenus().internalIMEOn()) window->imeMenus().toggle();
    }
    // Esc and "终止" in the stop prompt; `meanwhile` runs while the prompt is open.
    void stop(std::function<void()> meanwhile = {}) {
        QTimer::singleShot(0, [meanwhile] {
            auto* prompt = qobject_cast<FrmQuitWork*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr) << "no stop prompt";
            if (meanwhile) meanwhile();
            prompt->CmdSure(0)->click();
        });
        window->exercises().requestStop();
    }
    std::vector<history::StoredExercise> kept() {
        return history::HistoryStore(home / "history.sqlite").exercises();
    }
};

TEST(SystemImeTest, ACompositionIsShownButNeverChecked) {
    SystemImeFixture f;
    f.internalImeOff();
    f.window->learnerSettings().change(
        [](settings::StoredSettings& s) { s.shared.ErrOptions[settings::ErrBeep] = true; });
    f.article("周末的菜市场很热闹");
    QSignalSpy changes(&f.input(), &platform::RichTextBox::Change);
    for (const char* letters : {"z", "zh", "zhou", "zhoum", "zhoumo"})
        compose(&f.input(), QString::fromLatin1(letters));
    EXPECT_EQ(changes.count(), 0) << "a composition is no change of the text";
    EXPECT_EQ(f.input().Text(), QString());
    EXPECT_TRUE(f.input().composing());
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_TRUE(f.model().toolTip().isEmpty()) << "nothing hinted";
    commit(&f.input(), QStringLiteral("周末")); // a phrase at once
    EXPECT_EQ(f.state().CorrectCount, 2);
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_EQ(f.model().SelStart(), 2);
    // Esc cancelling a composition: the input method drops it, nothing is typed.
    compose(&f.input(), QStringLiteral("d"));
    compose(&f.input(), QString());
    composeAndCommit(&f.input(), QStringLiteral("de"), QStringLiteral("的"));
    composeAndCommit(&f.input(), QStringLiteral("caishichang"), QStringLiteral("菜市场"));
    EXPECT_EQ(f.state().CorrectCount, 6);
    EXPECT_EQ(f.state().WrongCount, 0);
}

TEST(SystemImeTest, AWrongPhraseCountsEachOfItsCharacters) {
    SystemImeFixture f;
    f.internalImeOff();
    f.article("周末的菜市场");
    composeAndCommit(&f.input(), QStringLiteral("zhoumo"), QStringLiteral("周默"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.state().WrongCount, 1);
    // The hint names the character that was missed, not the one after the phrase.
    EXPECT_TRUE(f.model().toolTip().startsWith(QStringLiteral("末")))
        << f.model().toolTip().toStdString();
}

TEST(SystemImeTest, ABlankLineIsTwoCharactersEitherWay) {
    for (bool internal : {true, false}) {
        SystemImeFixture f;
        if (!internal) f.internalImeOff();
        f.article("一\r\n\r\n二");
        commit(&f.input(), QStringLiteral("一"));
        QTest::keyClick(&f.input(), Qt::Key_Return);
        QTest::keyClick(&f.input(), Qt::Key_Return);
        EXPECT_EQ(f.state().CorrectCount, 3) << internal;
        EXPECT_EQ(f.state().WrongCount, 0) << internal;
        QTest::keyClick(&f.input(), Qt::Key_Backspace);
        EXPECT_EQ(f.state().CorrectCount, 2) << internal;
        QTest::keyClick(&f.input(), Qt::Key_Return);
        EXPECT_EQ(f.state().CorrectCount, 3) << internal;
    }
}

// A method commits what it was composing when the focus leaves the line (fcitx5 its
// letters, IBus what it showed); the end of a test opens a prompt, which takes the focus.
TEST(SystemImeTest, ACompositionOpenAtTheEndOfATestIsNotPartOfIt) {
    for (const char* late : {"wo", "我们"}) {
        SCOPED_TRACE(late);
        SystemImeFixture f;
        f.internalImeOff();
        f.home.writeGbk("Samples/t.txt", "我们去公园。我们");
        const auto testDialog =
            MainWindowFixture::answerTestDialog(QStringLiteral("学员"), 0, QStringLiteral("1"));
        f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
        f.menu().mnuSpeedTest12->trigger();
        ASSERT_TRUE(f.state().isSpeedTest());
        composeAndCommit(&f.input(), QStringLiteral("women"), QStringLiteral("我们"));
        composeAndCommit(&f.input(), QStringLiteral("qu"), QStringLiteral("去"));
        compose(&f.input(), QStringLiteral("wo"));
        f.stop([&f, late] {
            QInputMethodEvent onFocusOut;
            onFocusOut.setCommitString(QString::fromUtf8(late));
            QApplication::sendEvent(&f.input(), &onFocusOut);
        });
        ASSERT_EQ(f.state().WriteMode, Kind::None);

        const std::vector<results::ReportEntry> reports = results::listReports(f.home / "Result");
        ASSERT_EQ(reports.size(), 1u);
        const results::ReportText report = results::readReportFile(reports[0].path);
        ASSERT_TRUE(report.ok());
        const std::optional<rtf::Document> document = rtf::read(report.rtf);
        ASSERT_TRUE(document);
        std::u16string text;
        for (const rtf::Run& run : *document)
            text += run.text;
        EXPECT_TRUE(text.ends_with(u16("我们去"))) << testing::u8(text);
        EXPECT_NE(text.find(u16("正确字数: 3字")), std::u16string::npos) << testing::u8(text);
        const std::vector<history::StoredExercise> kept = f.kept();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].record.correct, 3);
        EXPECT_EQ(kept[0].record.wrong, 0);
    }
}

// "继续" gives back what the method made of the composition the prompt interrupted: IBus
// commits what it showed, typed once the exercise goes on; fcitx5's bare letters are no
// typing. The next composition counts either way.
TEST(SystemImeTest, GoingOnAfterTheStopPromptTypesWhatTheMethodCommitted) {
    struct Case {
        const char* onFocusOut;
        const char* typed;
        const char* next; // the composition after, due where the line stands
    };
    for (const Case c : {Case{"下午", "周六下午", "三"}, Case{"xia wu", "周六", "下午"}}) {
        SCOPED_TRACE(c.onFocusOut);
        SystemImeFixture f;
        f.internalImeOff();
        f.article("周六下午三点");
        composeAndCommit(&f.input(), QStringLiteral("zhouliu"), QStringLiteral("周六"));
        for (const char* shown : {"x", "xia", "xia w", "xia wu"})
            compose(&f.input(), QString::fromLatin1(shown));
        QTimer::singleShot(0, [&f, c] {
            auto* prompt = qobject_cast<FrmQuitWork*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr) << "no stop prompt";
            QInputMethodEvent onFocusOut;
            onFocusOut.setCommitString(QString::fromUtf8(c.onFocusOut));
            QApplication::sendEvent(&f.input(), &onFocusOut);
            EXPECT_EQ(f.input().Text(), QStringLiteral("周六")) << "nothing typed while it stands";
            prompt->CmdSure(1)->click();
        });
        f.window->exercises().requestStop();
        ASSERT_EQ(f.state().WriteMode, Kind::Article);
        EXPECT_FALSE(f.input().composing());
        EXPECT_EQ(f.input().Text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.state().CorrectCount, f.input().Text().size());
        EXPECT_EQ(f.state().WrongCount, 0);
        f.input().setFocus();
        composeAndCommit(&f.input(), QStringLiteral("next"), QString::fromUtf8(c.next));
        EXPECT_EQ(f.state().CorrectCount, f.input().Text().size());
        EXPECT_EQ(f.state().WrongCount, 0);
    }
}

TEST(SystemImeTest, TheHistoryNamesTheSystemMethodAndTheTaughtCode) {
    SystemImeFixture f;
    f.internalImeOff();
    f.prompts.answers = {platform::Answer::Cancel};
    f.article("中工");
    composeAndCommit(&f.input(), QStringLiteral("zhonggong"), QStringLiteral("中了"));
    ASSERT_TRUE(f.stopped());
    const std::vector<history::StoredExercise> kept = f.kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].record.ime, u16("系统输入法"));
    history::HistoryStore store(f.home / "history.sqlite");
    const std::vector<history::ItemTally> missed = store.mistakesOf(kept[0].id);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].item, u16("工"));
    EXPECT_EQ(missed[0].code, u"a");
}

TEST(SystemImeTest, WithKelvosMethodOnTheLearnerIsToldWhatToDo) {
    SystemImeFixture f;
    ASSERT_TRUE(f.window->imeMenus().internalIMEOn());
    f.menu().MnuIO4->trigger();
    compose(&f.input(), QStringLiteral("w"));
    EXPECT_EQ(f.candidateLine().text(),
              QStringLiteral("系统输入法正在输入：按 F4 关闭内部输入法，或把系统输入法切换到英文"));
    // Committed, the composition is over and so is the notice; F4 takes it too.
    commit(&f.input(), QStringLiteral("我"));
    EXPECT_EQ(f.candidateLine().text(), QString());
    compose(&f.input(), QStringLiteral("w"));
    f.window->imeMenus().toggle();
    EXPECT_EQ(f.candidateLine().text(), QString());
}

// The model text is read, never typed into: an input method's commits go nowhere there,
// whether the learner clicked it during a practice or an article.
TEST(SystemImeTest, TheModelTextTakesNoCommits) {
    SystemImeFixture f;
    f.internalImeOff();
    f.article("周六下午三点");
    composeAndCommit(&f.input(), QStringLiteral("zhouliu"), QStringLiteral("周六"));
    EXPECT_FALSE(f.model().testAttribute(Qt::WA_InputMethodEnabled));
    QInputMethodEvent into;
    into.setCommitString(QStringLiteral("下午"));
    QApplication::sendEvent(&f.model(), &into);
    EXPECT_EQ(f.model().Text(), QStringLiteral("周六下午三点"));
    composeAndCommit(&f.input(), QStringLiteral("xiawu"), QStringLiteral("下午"));
    EXPECT_EQ(f.state().CorrectCount, 4);
    EXPECT_EQ(f.state().WrongCount, 0);
}

// The letters of a composition the method flushes as it showed them ("xia wu", as fcitx5
// does when the focus leaves the line or it is reset) were never chosen: never typed.
TEST(SystemImeTest, ACompositionsLettersFlushedAsTheyWereShownAreNotTyped) {
    SystemImeFixture f;
    f.internalImeOff();
    f.article("周六下午三点");
    composeAndCommit(&f.input(), QStringLiteral("zhouliu"), QStringLiteral("周六"));
    for (const char* shown : {"x", "xi", "xia", "xia w", "xia wu"})
        compose(&f.input(), QString::fromLatin1(shown));
    commit(&f.input(), QStringLiteral("xia wu")); // flushed on the click
    EXPECT_EQ(f.input().Text(), QStringLiteral("周六"));
    EXPECT_EQ(f.state().CorrectCount, 2);
    EXPECT_EQ(f.state().WrongCount, 0);
    EXPECT_FALSE(f.input().composing());
    // A candidate the learner picks is typed, letters or not.
    composeAndCommit(&f.input(), QStringLiteral("xiawu"), QStringLiteral("下午"));
    EXPECT_EQ(f.state().CorrectCount, 4);
}

// Which method typed an exercise is what happened: the desktop's from its first
// composition (its keys are not Kelvo's to see), none when Kelvo's was off and nothing
// composed, Kelvo's when it took the keys.
TEST(SystemImeTest, WhichMethodTypedIsWhatHappened) {
    {
        SystemImeFixture f;
        f.internalImeOff();
        f.menu().MnuIO4->trigger();
        QTest::keyClicks(&f.input(), QStringLiteral("12"));
        compose(&f.input(), QStringLiteral("wo")); // composing the first word
        f.window->exercises().onClockTick();
        const QString line = f.window->exercises().figuresLine().fullText();
        EXPECT_TRUE(line.contains(QStringLiteral("击键 —"))) << line.toStdString();
        f.stop();
        ASSERT_EQ(f.kept().size(), 1u);
        EXPECT_EQ(f.kept()[0].record.ime, u16("系统输入法"));
        EXPECT_FALSE(f.kept()[0].record.keys);
    }
    {
        SystemImeFixture f;
        f.internalImeOff();
        f.menu().MnuIO4->trigger();
        QTest::keyClicks(&f.input(), QStringLiteral("123456"));
        QTest::keyClick(&f.input(), Qt::Key_Return);
        f.stop();
        ASSERT_EQ(f.kept().size(), 1u);
        EXPECT_EQ(f.kept()[0].record.ime, u16("直接输入"));
        EXPECT_TRUE(f.kept()[0].record.keys);
        EXPECT_FALSE(f.kept()[0].record.idealCodeLength);
    }
}

} // namespace
} // namespace kelvo::exercise
