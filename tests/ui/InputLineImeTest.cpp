#include "MainWindowFixture.h"
#include "core/ime/InternalInput.h"
#include "exercise/FrmQuitWork.h"
#include "ime/ImeMenus.h"
#include "ime/ImeStatusBar.h"
#include "platform/MenuItemArray.h"
#include "platform/RichTextBox.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kelvo::imeui {
namespace {

using testing::MainWindowFixture;

struct ImeFixture : MainWindowFixture {
    ImeFixture() : MainWindowFixture(false) { startShown(); }
    shell::MainMenu& menu() { return window->menu(); }
    const exercise::ExerciseState& state() { return window->exercises().state(); }
    void keys(const char* letters) { QTest::keyClicks(&input(), QString::fromLatin1(letters)); }
};

testing::ModalAnswer<exercise::FrmQuitWork> answerStopPrompt(int index) {
    return testing::MainWindowFixture::answerStopPrompt(index);
}

TEST(InputLineImeTest, F4TogglesTheStatusBar) {
    ImeFixture f;
    ASSERT_TRUE(f.window->imeMenus().internalIMEOn());
    QTest::keyClick(f.window.get(), Qt::Key_F4);
    EXPECT_FALSE(f.window->imeMenus().internalIMEOn());
    EXPECT_FALSE(f.menu().MnuIme->isChecked());
    EXPECT_EQ(f.window->imeBar().heightTwips(), 0);
    EXPECT_FALSE(f.window->imeBar().isVisible());
    QTest::keyClick(f.window.get(), Qt::Key_F4);
    EXPECT_TRUE(f.window->imeMenus().internalIMEOn());
    EXPECT_EQ(f.window->imeBar().heightTwips(), 390);
}

TEST(InputLineImeTest, CodesTypedKeyByKeyCompleteACharacterPractice) {
    ImeFixture f;
    f.setListLength(4);
    f.prompts.answers = {platform::Answer::Cancel};
    f.menu().MnuCode->item(0)->trigger(); // 一级简码: 工 (a) and 了 (b)
    for (int i = 0; i < 4; ++i) {
        const QString item = f.model().SelText();
        f.keys(item == QStringLiteral("工") ? "a" : "b");
        EXPECT_EQ(f.codeButton().text(), item == QStringLiteral("工") ? "a" : "b");
        EXPECT_FALSE(f.candidateLine().text().isEmpty());
        QTest::keyClick(&f.input(), Qt::Key_Space);
        EXPECT_EQ(f.codeButton().text(), QString());
        EXPECT_EQ(f.state().CorrectCount, i + 1) << i;
    }
    // The last one ends the task: its prompt asks once the key is handled.
    ASSERT_TRUE(f.prompts.asked());
    EXPECT_EQ(f.prompts.questions.size(), 1);
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::None);
    EXPECT_EQ(f.state().CorrectCount, 0);
}

TEST(InputLineImeTest, TheFiguresLineCountsEveryKeyTypedInThePractice) {
    ImeFixture f;
    f.setListLength(2);
    f.prompts.answers = {platform::Answer::Cancel};
    f.menu().MnuCode->item(0)->trigger(); // 一级简码: 工 (a) and 了 (b), a key and Space each
    const auto codeOf = [&] { return f.model().SelText() == QStringLiteral("工") ? "a" : "b"; };
    const auto otherCode = [&] { return f.model().SelText() == QStringLiteral("工") ? "b" : "a"; };
    f.keys(codeOf());
    QTest::keyClick(&f.input(), Qt::Key_Space);
    f.keys(otherCode()); // a wrong letter, taken back
    QTest::keyClick(&f.input(), Qt::Key_Backspace);
    f.keys(codeOf());
    QTest::keyClick(&f.input(), Qt::Key_Space); // the task is done
    ASSERT_TRUE(f.stopped());
    // Six keys for two characters that need two each; the line keeps them once it ended.
    const QString figures = f.window->exercises().figuresLine().fullText();
    EXPECT_TRUE(figures.startsWith(QStringLiteral("上次："))) << figures.toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("码长 3.00/2.00"))) << figures.toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("退格 1"))) << figures.toStdString();
    EXPECT_TRUE(figures.contains(QStringLiteral("回改 0"))) << figures.toStdString();
}

TEST(InputLineImeTest, EscWithAPendingCodeDropsItThenOpensThePrompt) {
    ImeFixture f;
    f.menu().MnuCode->item(0)->trigger();
    f.keys("a");
    ASSERT_FALSE(f.candidateLine().text().isEmpty());
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    EXPECT_EQ(f.codeButton().text(), QString());
    EXPECT_EQ(f.candidateLine().text(), QString());
    EXPECT_EQ(f.engine->CodesEndPoint(), 0);
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::Characters);
    const auto prompt = testing::MainWindowFixture::answerStopPrompt(1);
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    ASSERT_TRUE(prompt.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::Characters);
}

TEST(InputLineImeTest, PagingAndDigitsThroughTheWidget) {
    ImeFixture f;
    f.menu().MnuIO4->trigger(); // free input: everything that goes in counts
    f.keys("a");
    EXPECT_EQ(f.candidateLine().text(), QStringLiteral(" 1:工 2:式b 3:中华人民bcd"));
    QTest::keyClick(&f.input(), Qt::Key_PageDown); // consumed, one page only
    EXPECT_EQ(f.input().Text(), QString());
    QTest::keyClick(&f.input(), Qt::Key_3);
    EXPECT_EQ(f.input().Text(), QStringLiteral("中华人民"));
    EXPECT_EQ(f.state().CorrectCount, 4);
    QTest::keyClick(&f.input(), Qt::Key_Backspace); // no code pending: deletes text
    EXPECT_EQ(f.input().Text(), QStringLiteral("中华人"));
    f.keys("ab");
    QTest::keyClick(&f.input(), Qt::Key_Backspace); // removes a code letter
    EXPECT_EQ(f.codeButton().text(), QStringLiteral("a"));
    EXPECT_EQ(f.input().Text(), QStringLiteral("中华人"));
    QTest::keyClick(&f.input(), Qt::Key_3, Qt::KeypadModifier); // the keypad never selects
    EXPECT_EQ(f.input().Text(), QStringLiteral("中华人3"));
}

TEST(InputLineImeTest, SwitchingDuringAPracticeAsksAndContinueKeepsBoth) {
    ImeFixture f;
    f.menu().MnuCode->item(0)->trigger();
    const auto carryOn = answerStopPrompt(1); // 继续
    f.menu().MnuImeName->item(1)->trigger();
    ASSERT_TRUE(carryOn.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::Characters);
    EXPECT_EQ(f.engine->IMEFileIndex, 0);
    EXPECT_TRUE(f.menu().MnuImeName->item(0)->isChecked());
    EXPECT_FALSE(f.menu().MnuImeName->item(1)->isChecked());
    const auto stop = answerStopPrompt(0); // 终止
    f.menu().MnuImeName->item(1)->trigger();
    ASSERT_TRUE(stop.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::None);
    EXPECT_EQ(f.engine->IMEFileIndex, 1);
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("KelvoV3.0 全能版 - 乙 - 停止"));
}

TEST(InputLineImeTest, SwitchingDuringAnArticleStopsAtOnce) {
    ImeFixture f;
    f.home.writeGbk("Samples/a.txt", "文章");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "a.txt").string())};
    f.menu().MnuIO3->trigger();
    ASSERT_EQ(f.state().WriteMode, exercise::Kind::Article);
    f.menu().MnuImeName->item(2)->trigger(); // no prompt is answered: none may open
    EXPECT_EQ(f.state().WriteMode, exercise::Kind::None);
    EXPECT_EQ(f.engine->IMEFileIndex, 2);
    EXPECT_TRUE(f.window->imeMenus().internalIMEOn());
}

TEST(InputLineImeTest, ArticleKeepsTheCaretAtTheEnd) {
    ImeFixture f;
    f.home.writeGbk("Samples/a.txt", "文章写作");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "a.txt").string())};
    f.menu().MnuIO3->trigger();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("文章"));
    QApplication::sendEvent(&f.input(), &commit);
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp})
        QTest::keyClick(&f.input(), key);
    EXPECT_EQ(f.input().SelStart(), 2);
}

TEST(InputLineImeTest, ClickOnTheCandidateLinePopsUpTheInputMethods) {
    ImeFixture f;
    QTest::mouseClick(&f.candidateLine(), Qt::LeftButton);
    EXPECT_TRUE(f.menu().MnuIMESet->isVisible());
    f.menu().MnuIMESet->hide();
}

// A mark after a code commits the code's character first: when that finishes the task, the
// mark, and the keys typed on before the prompt opens, go nowhere.
TEST(InputLineImeTest, KeysAfterTheOneThatFinishesTheTaskTypeNothing) {
    ImeFixture f;
    f.setListLength(1);
    f.prompts.answers = {platform::Answer::Cancel};
    QString typedWhileAsked = QStringLiteral("not asked"), codeWhileAsked;
    f.prompts.whileAsked = [&] {
        typedWhileAsked = f.input().Text();
        codeWhileAsked = f.codeButton().text();
    };
    f.menu().MnuCode->item(0)->trigger(); // 一级简码: 工 (a) or 了 (b)
    const bool first = f.model().SelText() == QStringLiteral("工");
    f.keys(first ? "a,ab" : "b,ab"); // all handled before the prompt can open
    ASSERT_TRUE(f.prompts.asked());
    EXPECT_EQ(typedWhileAsked, QString());
    EXPECT_EQ(codeWhileAsked, QString());
    EXPECT_EQ(f.prompts.questions.size(), 1);
    EXPECT_TRUE(f.stopped());
}

// The first character of a committed phrase finishes the article; the rest of the
// phrase belongs to the exercise that ended, not to the next one.
TEST(InputLineImeTest, APhraseThatFinishesTheArticleLeavesNothingForTheNextExercise) {
    for (platform::Answer answer : {platform::Answer::Yes, platform::Answer::Cancel}) {
        ImeFixture f;
        f.home.writeGbk("Samples/a.txt", "中");
        const QString file = QString::fromStdString((f.home / "Samples" / "a.txt").string());
        f.prompts.files = {file, file}; // Yes opens the article again
        f.prompts.answers = {answer};
        f.menu().MnuIO3->trigger();
        f.keys("abcd"); // the only candidate, 中华人民, goes in at the fourth letter
        ASSERT_TRUE(f.prompts.asked());
        ASSERT_EQ(f.prompts.questions.size(), 1);
        if (answer == platform::Answer::Cancel) {
            EXPECT_EQ(f.state().WriteMode, exercise::Kind::None);
            f.menu().MnuIO4->trigger();
        }
        EXPECT_EQ(f.input().Text(), QString());
        EXPECT_EQ(f.state().CorrectCount, 0);
        EXPECT_EQ(f.state().WrongCount, 0);
        EXPECT_EQ(f.codeButton().text(), QString());
    }
}

// Esc drops the pending code; the Backspace after it deletes text at once.
TEST(InputLineImeTest, BackspaceRightAfterEscDroppedTheCodeDeletes) {
    ImeFixture f;
    f.menu().MnuIO4->trigger();
    f.keys("a ");
    f.keys("a ");
    ASSERT_EQ(f.input().Text(), QStringLiteral("工工"));
    f.keys("a");
    ASSERT_FALSE(f.candidateLine().text().isEmpty());
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    ASSERT_EQ(f.codeButton().text(), QString());
    QTest::keyClick(&f.input(), Qt::Key_Backspace);
    EXPECT_EQ(f.input().Text(), QStringLiteral("工"));
}

// Chinese punctuation through the window: a comma types ，, Ctrl+. switches to the
// comma itself, the bar shows which, and the choice is kept in the settings.
TEST(InputLineImeTest, PunctuationIsChineseUntilCtrlPeriodAndTheSettingsKeepIt) {
    MainWindowFixture f(false);
    f.writeThreeMethods();
    f.home.writeBytes("IME/punctuation.txt", ",\t，\n");
    f.start();
    f.window->show();
    f.window->menu().MnuIO4->trigger();
    QLabel& shown = *f.find<QLabel>("LblPunct");
    EXPECT_TRUE(shown.text().startsWith(QStringLiteral("中文标点")));
    QTest::keyClicks(&f.input(), QStringLiteral(","));
    EXPECT_EQ(f.input().Text(), QStringLiteral("，"));
    QTest::keyClick(&f.input(), Qt::Key_Period, Qt::ControlModifier);
    EXPECT_TRUE(shown.text().startsWith(QStringLiteral("英文标点")));
    QTest::keyClicks(&f.input(), QStringLiteral(","));
    EXPECT_EQ(f.input().Text(), QStringLiteral("，,"));
    f.window->close();
    EXPECT_EQ(f.store.values["ChinesePunct"], "False");
    // The next start begins with it off.
    MainWindowFixture again(false);
    again.writeThreeMethods();
    again.store.values["ChinesePunct"] = "False";
    again.start();
    EXPECT_TRUE(again.find<QLabel>("LblPunct")->text().startsWith(QStringLiteral("英文标点")));
}

TEST(InputLineImeTest, CodeTypingMethodTakesLettersAsText) {
    MainWindowFixture f(false);
    testing::writeMethod(f.home, "keys", testing::definition("指法", 1, "asdf", "OpenIME=0\n"),
                         u"");
    f.start();
    f.window->show();
    f.window->menu().MnuIO4->trigger();
    QTest::keyClicks(&f.input(), QStringLiteral("asdf"));
    EXPECT_EQ(f.input().Text(), QStringLiteral("asdf"));
    EXPECT_EQ(f.codeButton().text(), QString());
}

} // namespace
} // namespace kelvo::imeui
