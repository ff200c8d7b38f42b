/*
 * Drives the main window the way a learner does. It starts character, phrase, drill, article,
 * clipboard, free-input and timed-test exercises from the menus, types into the input box by key
 * clicks or by committed input-method text, and checks the exercise state, the model text, the big
 * characters, the menus and the prompts. Modal dialogs are answered by helpers armed before the
 * action that opens them. Yes/no/cancel answers, file choices and messages go through the
 * fixture's prompts record. Time advances only by calling onClockTick, once per second.
 */
#include "MainWindowFixture.h"
#include "core/results/ReportFile.h"
#include "exercise/Exercises.h"
#include "exercise/FrmQuitWork.h"
#include "exercise/StatisticsFrame.h"
#include "ime/ImeMenus.h"
#include "platform/MenuItemArray.h"
#include "platform/RichTextBox.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::MainWindowFixture;
// A static member used unqualified. Its first argument picks the answer: 0 stops the running
// exercise and 1 continues it. The second argument is a callback that inspects the open prompt.
constexpr auto answerStopPrompt = &MainWindowFixture::answerStopPrompt;
using testing::u16;

struct ExerciseFixture : MainWindowFixture {
    ExerciseFixture() : MainWindowFixture(false) { startShown(); }
    shell::MainMenu& menu() { return window->menu(); }
    const ExerciseState& state() { return window->exercises().state(); }
    Exercises& exercises() { return window->exercises(); }
    // The first entry of the MnuCode menu starts the 一级简码练习 topic.
    void startCharacters() { menu().MnuCode->item(0)->trigger(); }
};

// Enters text as a system input method does: each character committed on its own.
void commit(QWidget* widget, const QString& text) {
    // A multi-character string thus reaches the box as one commit event per character.
    for (QChar c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(widget, &event);
    }
}

// Enters the item that is due.
void typeCurrentItem(ExerciseFixture& f) {
    // The item due is the model's selected text.
    commit(&f.input(), f.model().SelText());
}

TEST(ExerciseTest, CharacterPracticeSetsUpTheWindow) {
    ExerciseFixture f;
    f.setListLength(10);
    f.startCharacters();
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
    EXPECT_EQ(f.state().ItemStep, 3);
    // Ten one-character items, each followed by two spaces except the last, give 10 * 3 - 2 = 28
    // characters, which is also ModelLength.
    EXPECT_EQ(f.model().Text().size(), 10 * 3 - 2);
    EXPECT_EQ(f.model().SelStart(), 0);
    EXPECT_EQ(f.model().SelLength(), 1);
    EXPECT_TRUE(f.model().isVisible());
    EXPECT_TRUE(f.input().isVisible());
    // The big display is 555 twips high during an exercise and 0 once the exercise is stopped.
    EXPECT_EQ(f.view().bigDisplay().heightTwips(), 555);
    EXPECT_EQ(f.bigCharacters(1).text(), f.model().SelText());
    EXPECT_EQ(f.bigCharacters(0).text(), f.model().SelText());
    EXPECT_TRUE(f.menu().MnuStop->isVisible());
    EXPECT_EQ(f.menu().MnuStop->text(), QStringLiteral("终止一级简码练习(&E)"));
    EXPECT_TRUE(f.menu().MnuCurrHelp->isVisible());
    EXPECT_TRUE(f.exercises().clockRunning());
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("KelvoV3.0 全能版 - 甲 - 一级简码练习"));
    EXPECT_EQ(f.state().ModelLength, 28);
}

// A method's drill (NAME.drills beside it) follows its topics; its item due is shown with
// its note, with the hint too, until 音节提示 is switched off; typed right it goes on.
TEST(ExerciseTest, ADrillShowsEachItemWithItsNoteUntilNotesAreOff) {
    ExerciseFixture f;
    // A drills file holds a [caption] line, then one item, a tab and its note per line. Switching
    // to another method and back loads method 0 again, so its new drill shows up as the third
    // MnuCode entry.
    f.home.writeBytes("IME/a.drills", "[声母]\n工\tgong\n了\tle\n");
    f.window->imeMenus().switchTo(1);
    f.window->imeMenus().switchTo(0);
    ASSERT_EQ(f.menu().MnuCode->item(2)->text(), QStringLiteral("声母"));
    f.setListLength(4);
    f.menu().MnuCode->item(2)->trigger();
    // Four items are drawn in the file's order, repeating it.
    EXPECT_EQ(f.model().Text(), QStringLiteral("工  了  工  了"));
    EXPECT_EQ(f.bigCharacters(1).text(), QStringLiteral("工 gong"));
    EXPECT_EQ(f.bigCharacters(0).text(), QStringLiteral("工 gong"));
    // A wrong item's hint keeps the note before the code.
    commit(&f.input(), QStringLiteral("式"));
    // The code the method gives 工, a, follows the note after a colon.
    EXPECT_EQ(f.bigCharacters(1).text(), QStringLiteral("工 gong:a"));
    typeCurrentItem(f);
    EXPECT_EQ(f.bigCharacters(1).text(), QStringLiteral("了 le"));
    f.menu().MnuItemNotes->trigger();
    EXPECT_FALSE(f.window->learnerSettings().now().shared.ItemNotes);
    // Switching notes off changes the due item's display at once, without waiting for the next
    // item.
    EXPECT_EQ(f.bigCharacters(1).text(), QStringLiteral("了")) << "notes off: the item alone";
    typeCurrentItem(f);
    EXPECT_EQ(f.bigCharacters(1).text(), QStringLiteral("工"));
    EXPECT_EQ(f.state().CorrectCount, 2);
}

// 载文: the clipboard's text becomes the model text, cleaned as an article file is, with
// a title from its first characters; an empty clipboard or one that holds no text says so.
TEST(ExerciseTest, TheClipboardsTextIsLoadedAsTheArticle) {
    ExerciseFixture f;
    // The leading spaces must survive cleaning, while the trailing tab, space and line breaks
    // after 楼下 are dropped.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("  清晨六点，窗外的天空/刚刚泛白。\n楼下\t \n"));
    EXPECT_EQ(f.exercises().menuItems().MnuClipboard->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    f.exercises().menuItems().MnuClipboard->trigger();
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_EQ(f.model().Text(), QStringLiteral("  清晨六点，窗外的天空/刚刚泛白。\n楼下"));
    // The title is 剪贴板： plus the first twelve characters of the text, with the / made full-width,
    // and then an ellipsis.
    EXPECT_EQ(f.state().ArticleFile, u16("剪贴板：清晨六点，窗外的天空／刚…"));
    EXPECT_TRUE(f.prompts.files.empty()) << "no file was asked for";
    commit(&f.input(), QStringLiteral("  清晨"));
    // All four committed characters, the two leading spaces included, match the model.
    EXPECT_EQ(f.state().CorrectCount, 4);

    // Another 载文 while one runs asks first, as any new exercise does.
    QGuiApplication::clipboard()->setText(QStringLiteral(" \n\t"));
    // Answering 终止 ends the running article first. Only then is the blank clipboard found to hold
    // no text, and no exercise is left running.
    const auto stop = answerStopPrompt(0, {});
    f.exercises().menuItems().MnuClipboard->trigger();
    ASSERT_TRUE(stop.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::None);
    ASSERT_FALSE(f.prompts.messages.isEmpty());
    EXPECT_EQ(f.prompts.messages.back(), QStringLiteral("剪贴板里没有文字。"));
    // Two hundred U+0001 control characters count as content that is not text.
    QGuiApplication::clipboard()->setText(QString(200, QChar(1)));
    f.exercises().menuItems().MnuClipboard->trigger();
    EXPECT_EQ(f.state().WriteMode, Kind::None);
    EXPECT_EQ(f.prompts.messages.back(),
              QStringLiteral("剪贴板里的内容不是文字（含有空字符或大量控制字符）。"));
}

TEST(ExerciseTest, PhrasePracticeStepsByThePhraseLength) {
    ExerciseFixture f;
    // Three four-character phrases, each followed by two spaces (ItemStep 6) except the last, make
    // up the model text below.
    f.setListLength(f.window->learnerSettings().now().CodeNum, 3);
    f.menu().MnuMulCode->item(0)->trigger();
    EXPECT_EQ(f.state().WriteMode, Kind::Phrases);
    EXPECT_EQ(f.state().TestMode, 4); // the topic's WordIndex
    EXPECT_EQ(f.state().ItemStep, 6);
    EXPECT_EQ(f.model().Text(), QStringLiteral("中华人民  中华人民  中华人民"));
    EXPECT_EQ(f.model().SelLength(), 4);
    EXPECT_EQ(f.state().TaskTitle, u16("四字词组练习"));
}

TEST(ExerciseTest, TopicWithNothingToDrawSaysSo) {
    MainWindowFixture f(false);
    // The topic asks for items that the method's single entry cannot provide, so a message is
    // shown and no exercise starts.
    testing::writeMethod(
        f.home, "a",
        testing::definition(
            "甲", 4, "ab",
            "[MenuOne]\nCaption0=空\nTextStart0=1\nTextLength0=4\nIndex0=3\nVisible0=1\n"),
        testing::entry("a", "工"));
    f.start();
    f.window->menu().MnuCode->item(0)->trigger();
    EXPECT_EQ(f.prompts.messages,
              QStringList{QStringLiteral("这个练习主题中没有可以练习的内容！")});
    EXPECT_EQ(f.window->exercises().state().WriteMode, Kind::None);
}

TEST(ExerciseTest, EscWithContinueKeepsTheExercise) {
    ExerciseFixture f;
    f.startCharacters();
    typeCurrentItem(f);
    ASSERT_EQ(f.state().CorrectCount, 1);
    // Answering 继续 keeps the exercise and its count. The prompt's own timer runs only in timed
    // tests (see TimeUpStopsTheTestThroughThePrompt), and its continue button is the default, so
    // Enter keeps typing.
    const auto asked = answerStopPrompt(1, [](FrmQuitWork& prompt) {
        EXPECT_EQ(prompt.Label3()->text(), QStringLiteral("确认要终止一级简码练习(&E)吗？"));
        EXPECT_EQ(prompt.windowTitle(), QStringLiteral("KelvoV3.0 全能版-终止一级简码练习(&E)"));
        EXPECT_FALSE(prompt.timerRunning());
        EXPECT_TRUE(prompt.CmdSure(1)->isDefault());
    });
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    ASSERT_TRUE(asked.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_TRUE(f.exercises().clockRunning());
}

TEST(ExerciseTest, EscWithStopResetsTheWindow) {
    ExerciseFixture f;
    f.startCharacters();
    const auto prompt = answerStopPrompt(0, {});
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    ASSERT_TRUE(prompt.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::None);
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.state().ElapsedSecs, 0);
    EXPECT_FALSE(f.menu().MnuStop->isVisible());
    EXPECT_FALSE(f.menu().MnuCurrHelp->isVisible());
    EXPECT_FALSE(f.model().isVisible());
    EXPECT_FALSE(f.exercises().clockRunning());
    EXPECT_EQ(f.view().bigDisplay().heightTwips(), 0);
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral(" - 停止")));
}

TEST(ExerciseTest, EscWithAPendingCodeOnlyDropsTheCode) {
    ExerciseFixture f;
    f.startCharacters();
    // ab is held as a pending code with two candidates. The first Esc clears it and opens no stop
    // prompt.
    QTest::keyClicks(&f.input(), QStringLiteral("ab"));
    ASSERT_EQ(f.codeButton().text(), QStringLiteral("ab"));
    ASSERT_EQ(f.candidateLine().text(), QStringLiteral(" 1:式 2:中华人民cd"));
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
    EXPECT_EQ(f.candidateLine().text(), QString());
    EXPECT_EQ(f.codeButton().text(), QString());
}

TEST(ExerciseTest, EscAfterTypingStillReachesTheWindow) {
    ExerciseFixture f;
    f.startCharacters();
    f.input().setFocus();
    // Even after keys have gone into the input box, Esc is not swallowed by it and still opens the
    // stop prompt.
    QTest::keyClicks(&f.input(), QStringLiteral("xy"));
    bool prompted = false;
    const auto prompt = answerStopPrompt(1, [&](FrmQuitWork&) { prompted = true; });
    QTest::keyClick(&f.input(), Qt::Key_Escape);
    ASSERT_TRUE(prompt.waitAnswered());
    EXPECT_TRUE(prompted);
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
}

TEST(ExerciseTest, TypingTheItemsThroughTheWidgets) {
    ExerciseFixture f;
    f.setListLength(3);
    f.startCharacters();
    // Cancel is queued for the task-finished question asked after the last item.
    f.prompts.answers = {platform::Answer::Cancel};
    typeCurrentItem(f);
    EXPECT_EQ(f.state().CorrectCount, 1);
    // A right item moves the selection one step (3) ahead and clears the input box.
    EXPECT_EQ(f.model().SelStart(), 3);
    EXPECT_EQ(f.input().Text(), QString());
    // A wrong character neither counts nor advances, and the big characters show a hint containing
    // a colon.
    commit(&f.input(), QStringLiteral("错"));
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.model().SelStart(), 3);
    EXPECT_TRUE(f.bigCharacters(1).text().contains(QLatin1Char(':')));
    typeCurrentItem(f);
    typeCurrentItem(f);
    ASSERT_TRUE(f.prompts.asked());
    EXPECT_EQ(f.prompts.questions, QStringList{QStringLiteral("你已完成本次任务，是否继续打字？")});
    // The third right item ends the three-item list, which asks one question; Cancel then leaves
    // no exercise.
    EXPECT_EQ(f.state().WriteMode, Kind::None); // Cancel stops
}

TEST(ExerciseTest, YesOnAFinishedListRestartsTheTopicUnderItsTitle) {
    ExerciseFixture f;
    f.setListLength(1);
    f.startCharacters();
    f.prompts.answers = {platform::Answer::Yes};
    // Thirty ticks before the only item is typed show that Yes resets the clock, the counts and
    // the selection along with the restart.
    for (int second = 0; second < 30; ++second)
        f.exercises().onClockTick();
    ASSERT_EQ(f.state().ElapsedSecs, 30);
    typeCurrentItem(f);
    ASSERT_TRUE(f.prompts.asked());
    EXPECT_EQ(f.state().WriteMode, Kind::Characters);
    EXPECT_EQ(f.state().TaskTitle, u16("一级简码练习"));
    EXPECT_EQ(f.state().CorrectCount, 0);
    EXPECT_EQ(f.state().ElapsedSecs, 0);
    EXPECT_EQ(f.model().SelStart(), 0);
    EXPECT_TRUE(f.exercises().clockRunning());
}

TEST(ExerciseTest, NoOnAFinishedListEndsTheProgramKeepingTheSettings) {
    ExerciseFixture f;
    f.setListLength(1);
    f.startCharacters();
    f.prompts.answers = {platform::Answer::No};
    typeCurrentItem(f);
    ASSERT_TRUE(f.prompts.asked());
    // No ends the program once. Before that the settings are written: CodeNum keeps the 1 set by
    // setListLength(1), and IMEFileIndex is the last key stored.
    EXPECT_EQ(f.programEnds, 1);
    // What the learner set in this run is not lost.
    EXPECT_EQ(f.store.values["CodeNum"], "1");
    EXPECT_EQ(f.store.order.back(), "IMEFileIndex");
}

TEST(ExerciseTest, NewExerciseDuringAnotherAsksFirst) {
    ExerciseFixture f;
    f.home.writeGbk("Samples/a.txt", "文章");
    f.startCharacters();
    // "终止": the article practice starts with its own title.
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "a.txt").string())};
    // Answering 终止 lets the article start under its own title.
    const auto stop = answerStopPrompt(0, {});
    f.menu().MnuIO3->trigger();
    ASSERT_TRUE(stop.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_EQ(f.state().TaskTitle, u16("内部对照练习"));
    // "继续": the running article stays exactly as it was.
    commit(&f.input(), QStringLiteral("文"));
    // Answering 继续 leaves the article, its count of one, the typed 文 and the window title
    // unchanged.
    const auto carryOn = answerStopPrompt(1, {});
    f.menu().MnuCode->item(0)->trigger();
    ASSERT_TRUE(carryOn.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_EQ(f.state().CorrectCount, 1);
    EXPECT_EQ(f.input().Text(), QStringLiteral("文"));
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("KelvoV3.0 全能版 - 甲 - 内部对照练习"));
}

TEST(ExerciseTest, ArticleFromTheSamplesFolder) {
    ExerciseFixture f;
    f.home.writeGbk("Samples/a.txt", "第一行\r\n第二");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "a.txt").string())};
    f.menu().MnuIO3->trigger();
    ASSERT_EQ(f.prompts.openFolders.size(), 1);
    EXPECT_TRUE(f.prompts.openFolders[0].endsWith(QStringLiteral("/Samples")));
    // The CRLF becomes a single line break, which is counted as one of the six model characters
    // that the input's MaxLength also allows.
    EXPECT_EQ(f.model().Text(), QStringLiteral("第一行\n第二"));
    EXPECT_EQ(f.state().ModelLength, 6);
    EXPECT_EQ(f.input().MaxLength(), 6);
    EXPECT_EQ(f.state().ItemStep, 1);
    EXPECT_EQ(f.state().WrongColor, 255);
    EXPECT_EQ(f.model().SelLength(), 1);
    // Two characters are right and the third is wrong and shown red. Backspace removes it, so
    // WrongCount goes back to 0; 行 and Return then bring the right count to four.
    commit(&f.input(), QStringLiteral("第一错"));
    EXPECT_EQ(f.state().CorrectCount, 2);
    EXPECT_EQ(f.input().SelColor(), QColor(255, 0, 0)); // the caret follows the red character
    QTest::keyClick(&f.input(), Qt::Key_Backspace);
    EXPECT_EQ(f.state().WrongCount, 0);
    commit(&f.input(), QStringLiteral("行"));
    QTest::keyClick(&f.input(), Qt::Key_Return); // a typed line break equals the model's
    EXPECT_EQ(f.state().CorrectCount, 4);
    EXPECT_EQ(f.model().SelStart(), 4);
}

// White space after the last 。 is nothing to type: the article is done at the 。.
TEST(ExerciseTest, AnArticleEndingInALineBreakFinishesAtItsLastMark) {
    ExerciseFixture f;
    // After a UTF-8 byte-order mark, the text 文章。 is followed by two CRLFs, a full-width space and
    // a space. All of that trailing white space is cut, so three characters finish the article.
    f.home.writeBytes("Samples/u.txt", "\xEF\xBB\xBF文章。\r\n\r\n　 ");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "u.txt").string())};
    f.prompts.answers = {platform::Answer::Cancel};
    f.menu().MnuIO3->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("文章。"));
    EXPECT_EQ(f.input().MaxLength(), 3);
    commit(&f.input(), QStringLiteral("文章。"));
    ASSERT_TRUE(f.prompts.asked());
    EXPECT_EQ(f.prompts.questions.size(), 1);
    EXPECT_EQ(f.state().WriteMode, Kind::None);
}

// An article with a bad byte and characters the method has no code for: what nobody types
// is left out, and the learner is told both before typing.
TEST(ExerciseTest, AnArticleSaysWhatCannotBeTypedWhenItOpens) {
    ExerciseFixture f;
    // The 0xFF byte is not valid UTF-8 and is dropped as one bad place. The characters with no
    // code in 甲 stay in the model and are listed once each, in order of first appearance.
    f.home.writeBytes("Samples/u.txt", "\xEF\xBB\xBF工\xF0\x9F\x98\x80了\xFF式文\xF0\x9F\x98\x80");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "u.txt").string())};
    f.menu().MnuIO3->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("工😀了式文😀"));
    EXPECT_EQ(f.prompts.messages,
              QStringList{QStringLiteral(
                  "文件中有 1 处不是字符的内容（例如损坏的字节），练习时已略去。\n"
                  "当前输入法（甲）打不出文章中的这些字：😀、文。可以按 F4 关闭内部输入法，"
                  "用系统输入法打它们。")});
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
}

TEST(ExerciseTest, AFileThatIsNoArticleSaysWhy) {
    ExerciseFixture f;
    // A folder named like a text file is not a regular file.
    std::filesystem::create_directories(f.home / "Samples" / "folder.txt");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "folder.txt").string())};
    f.menu().MnuIO3->trigger();
    EXPECT_EQ(f.prompts.messages,
              QStringList{QStringLiteral("这个文件无法作为文章打开：它不是普通的文本文件。")});
    EXPECT_EQ(f.state().WriteMode, Kind::None);
    // NUL bytes: a binary file, or UTF-16 without its mark.
    f.home.writeBytes("Samples/nul.txt", std::string("ab\0cd", 5));
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "nul.txt").string())};
    f.menu().MnuIO3->trigger();
    EXPECT_EQ(
        f.prompts.messages.back(),
        QStringLiteral("这个文件无法作为文章打开：它不是文本文件（含有空字符或大量控制字符）。"));
    EXPECT_EQ(f.state().WriteMode, Kind::None);
}

TEST(ExerciseTest, ArticleDialogCancelledOrFileEmpty) {
    ExerciseFixture f;
    f.home.writeGbk("Samples/empty.txt", "");
    // With no file queued, the dialog counts as cancelled: no message and no exercise.
    f.menu().MnuIO3->trigger(); // cancelled: no file
    EXPECT_EQ(f.state().WriteMode, Kind::None);
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "empty.txt").string())};
    f.menu().MnuIO3->trigger();
    EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("此文件为空！")});
    EXPECT_EQ(f.state().WriteMode, Kind::None);
}

TEST(ExerciseTest, InstalledTheArticleDialogOpensInTheLearnersSamplesIfAny) {
    testing::TestFolder learner;
    MainWindowFixture f(false);
    f.writeThreeMethods();
    // The learner's folder comes first but has no Samples yet, so the dialog opens in the
    // program's Samples. It switches to the learner's folder once that folder has
    // Samples/mine.txt.
    f.dataFolders = {learner.path(), f.home.path()};
    f.start();
    f.window->menu().MnuIO3->trigger(); // cancelled: no file given
    ASSERT_EQ(f.prompts.openFolders.size(), 1);
    EXPECT_EQ(f.prompts.openFolders[0], QString::fromStdString((f.home / "Samples").string()));
    learner.writeGbk("Samples/mine.txt", "我的");
    f.window->menu().MnuIO3->trigger();
    ASSERT_EQ(f.prompts.openFolders.size(), 2);
    EXPECT_EQ(f.prompts.openFolders[1], QString::fromStdString((learner / "Samples").string()));
}

TEST(ExerciseTest, FreeInputCountsEveryCharacter) {
    ExerciseFixture f;
    f.menu().MnuIO4->trigger();
    EXPECT_EQ(f.state().WriteMode, Kind::FreeInput);
    EXPECT_EQ(f.state().TaskTitle, u16("自由录入练习"));
    EXPECT_FALSE(f.model().isVisible());
    // Free input has no model, so each of the ten committed characters counts as right.
    commit(&f.input(), QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(f.state().CorrectCount, 10);
    EXPECT_EQ(f.state().WrongCount, 0);
}

TEST(ExerciseTest, ClockTickShowsTheFigures) {
    ExerciseFixture f;
    f.menu().MnuIO4->trigger();
    // Eighty characters over sixty ticks give 80 characters a minute. Bars 0 and 1 are then 2000
    // wide, two fifths of the full 5000.
    commit(&f.input(), QString(80, QChar(u'字')));
    for (int second = 0; second < 60; ++second)
        f.exercises().onClockTick();
    const StatisticsFrame& bars = f.view().progress().statistics();
    EXPECT_EQ(bars.barCaption(0), QStringLiteral(" 80字/分钟"));
    EXPECT_EQ(bars.barWidth(0), 2000);
    EXPECT_EQ(bars.barWidth(1), 2000);
    EXPECT_EQ(bars.barWidth(2), 5000); // 100 %: the full bar
    EXPECT_EQ(bars.barWidth(3), 0);    // free typing has no model to go through
    EXPECT_EQ(f.view().progress().statusText(), QStringLiteral("1:0\n\n 80\n\n 0"));
}

TEST(ExerciseTest, TimedInternalTestLocksThePanesAndEndsWithItsReport) {
    ExerciseFixture f;
    f.home.writeGbk("Samples/t.txt", "中工");
    // The dialog is answered with the learner's name 学员, choice 0 and 1. With choice 0 the test
    // then asks for a file and runs as an article; with choice 1 (next test) it runs as free
    // input.
    const auto testDialog =
        MainWindowFixture::answerTestDialog(QStringLiteral("学员"), 0, QStringLiteral("1"));
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "t.txt").string())};
    f.menu().mnuSpeedTest12->trigger();
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_EQ(f.state().TestMode, 1);
    EXPECT_EQ(f.state().TaskTitle, u16("内部测试"));
    EXPECT_EQ(f.state().WrongColor, 1);
    EXPECT_TRUE(f.prompts.messages.contains(QStringLiteral("准备好后按 Enter 开始测试")));
    EXPECT_FALSE(f.menu().MnuCurrHelp->isVisible());
    // During the test the display panes are locked: their menu items are disabled and the progress
    // pane is 0 high.
    EXPECT_FALSE(f.menu().MnuShow[1]->isChecked());
    EXPECT_FALSE(f.menu().MnuShow[1]->isEnabled());
    EXPECT_FALSE(f.menu().MnuShow[0]->isEnabled());
    EXPECT_EQ(f.view().progress().heightTwips(), 0);
    EXPECT_TRUE(f.menu().MnuTimer->isVisible());
    f.exercises().onClockTick();
    // One tick counts the timer down from one minute.
    EXPECT_EQ(f.menu().MnuTimer->text(), QStringLiteral("0:59"));
    // The model has two characters, so typing two ends the test even though 了 is wrong. The report
    // is written under the name given in the dialog.
    commit(&f.input(), QStringLiteral("中了"));
    ASSERT_TRUE(f.stopped());
    // The report of 学员 is in the Result folder, and the menus are given back.
    const std::vector<results::ReportEntry> reports = results::listReports(f.home / "Result");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].listedName, u"学员");
    EXPECT_TRUE(f.menu().MnuShow[1]->isEnabled());
    EXPECT_FALSE(f.menu().MnuTimer->isVisible());
}

TEST(ExerciseTest, TimeUpStopsTheTestThroughThePrompt) {
    ExerciseFixture f;
    const auto testDialog =
        MainWindowFixture::answerTestDialog(QStringLiteral("学员"), 1, QStringLiteral("1"));
    f.menu().mnuSpeedTest12->trigger();
    ASSERT_TRUE(f.state().isSpeedTest());
    ASSERT_EQ(f.state().WriteMode, Kind::FreeInput);
    // Fifty-nine ticks leave the test running. The sixtieth reaches time-up and opens the stop
    // prompt.
    for (int second = 1; second < 60; ++second)
        f.exercises().onClockTick();
    ASSERT_EQ(f.state().WriteMode, Kind::FreeInput);
    // The prompt's own clock closes it with "终止" once the time is up.
    const testing::ModalAnswer<FrmQuitWork> prompt(
        "the stop prompt", [](FrmQuitWork& shown) { EXPECT_TRUE(shown.timerRunning()); });
    f.exercises().onClockTick();
    ASSERT_TRUE(prompt.waitAnswered());
    EXPECT_EQ(f.state().WriteMode, Kind::None);
}

TEST(ExerciseTest, CodeTypingItemsAreTypedAsKeys) {
    MainWindowFixture f(false);
    // OpenIME=0 makes this a code-typing method: each key a, s, d, f stands for its full-width
    // letter.
    testing::writeMethod(f.home, "keys",
                         testing::definition("指法", 1, "asdf",
                                             "OpenIME=0\n[MenuOne]\nCaption0=基准键\nTextStart0=1\n"
                                             "TextLength0=20\nIndex0=1\nVisible0=1\n"),
                         testing::entry("a", "ａ") + testing::entry("s", "ｓ") +
                             testing::entry("d", "ｄ") + testing::entry("f", "ｆ"));
    f.start();
    f.window->show();
    EXPECT_FALSE(f.window->imeMenus().internalIMEOn()); // a code-typing method has no input method
    f.setListLength(5);
    f.window->menu().MnuCode->item(0)->trigger();
    platform::RichTextBox& model = f.model();
    platform::RichTextBox& input = f.input();
    const char16_t due = model.SelText().at(0).unicode();
    QTest::keyClick(&input,
                    static_cast<char>(due - 0xFEE0)); // the half-width key of the full-width item
    EXPECT_EQ(f.window->exercises().state().CorrectCount, 1);
    EXPECT_EQ(model.SelStart(), 3);
    const char16_t next = model.SelText().at(0).unicode();
    // A key other than the due item's neither counts nor moves the selection.
    QTest::keyClick(&input, next == u'ａ' ? 's' : 'a');
    EXPECT_EQ(f.window->exercises().state().CorrectCount, 1);
    EXPECT_EQ(model.SelStart(), 3);
}

TEST(ExerciseTest, SwitchLabelLightsUpUnderThePointerAndToggles) {
    ExerciseFixture f;
    f.startCharacters();
    QLabel* label = f.find<QLabel>("Label4");
    // A synthetic move with no button pressed, sent straight to one widget.
    auto move = [](QWidget* w, QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    // Under the pointer the label is underlined and red. Moving 20 pixels right of it, over the
    // big display, restores it, and a click toggles the internal input method and MnuIme's check.
    move(label, QPointF(2, 2));
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    move(&f.view().bigDisplay(), QPointF(label->geometry().right() + 20, 2));
    EXPECT_FALSE(label->font().underline());
    const bool before = f.window->imeMenus().internalIMEOn();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_NE(f.window->imeMenus().internalIMEOn(), before);
    EXPECT_EQ(f.menu().MnuIme->isChecked(), !before);
}

// The pointer leaves the label over the big characters, which lie in front of the row:
// the row itself never sees the pointer, yet the label goes back to normal.
TEST(ExerciseTest, SwitchLabelReturnsToNormalWhenThePointerLeavesOverTheBigCharacters) {
    ExerciseFixture f;
    f.startCharacters();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QLabel* label = f.find<QLabel>("Label4");
    QLabel& big = f.bigCharacters(1);
    // The big characters overlap the label or reach past its right edge, so the point just right
    // of the label lies on them.
    ASSERT_TRUE(big.geometry().intersects(label->geometry()) ||
                big.geometry().right() > label->geometry().right());
    QTest::mouseMove(label, QPoint(3, 3));
    ASSERT_TRUE(label->font().underline());
    // Just right of the label, where the big characters are.
    const QPoint beside(label->geometry().right() + 12, label->geometry().center().y());
    // The move lands on the big characters, not on the row under them, and yet the label must
    // still reset.
    ASSERT_EQ(f.view().bigDisplay().childAt(beside), &big);
    QTest::mouseMove(&f.view().bigDisplay(), beside);
    EXPECT_FALSE(label->font().underline());
    EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
} // namespace kelvo::exercise
