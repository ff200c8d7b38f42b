// 跟打 on the window: a long clipboard text typed section by section, each section's 成绩
// line for the group, 重打 and 乱序, 发文, and a pause that holds the clock.
#include "MainWindowFixture.h"
#include "core/history/HistoryStore.h"
#include "core/results/ResultLine.h"
#include "exercise/Exercises.h"
#include "exercise/FiguresLine.h"
#include "platform/RichTextBox.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

using testing::MainWindowFixture;
using testing::u16;

struct FollowFixture : MainWindowFixture {
    explicit FollowFixture(int sectionLength) : MainWindowFixture(false) {
        startShown();
        window->learnerSettings().change(
            [=](settings::StoredSettings& s) { s.shared.SectionLength = sectionLength; });
    }
    Exercises& exercises() { return window->exercises(); }
    const ExerciseMenuItems& items() { return exercises().menuItems(); }
    const ExerciseState& state() { return exercises().state(); }
    void load(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        items().MnuClipboard->trigger();
    }
    // Types the model text as a desktop method commits it, a character at a time.
    void typeAll() {
        const QString due = model().Text();
        for (QChar c : due) {
            if (c == u'\n') continue;
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(&input(), &event);
        }
    }
};

TEST(FollowTypingTest, ALongTextIsTypedSectionBySectionWithAResultLineEach) {
    FollowFixture f(5);
    f.load(QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风"));
    ASSERT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_EQ(f.model().Text(), QStringLiteral("春眠不觉晓"));
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral("第1段（共3段）")))
        << f.window->windowTitle().toStdString();
    EXPECT_FALSE(f.items().MnuCopyResult->isEnabled()) << "nothing finished yet";

    f.prompts.answers = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Cancel};
    f.typeAll();
    ASSERT_TRUE(f.prompts.asked(1));
    // Yes goes on with the next section.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model().Text() == QStringLiteral("，处处闻啼"); }));
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral("第2段（共3段）")));
    const QString first = f.exercises().figuresLine().resultLine();
    EXPECT_TRUE(first.startsWith(QStringLiteral("第1段 速度"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral(" 字数5 错字0 ")));
    EXPECT_TRUE(results::checkCodeFits(first.toStdU16String(), u"春眠不觉晓"));
    f.items().MnuCopyResult->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), first);

    f.typeAll();
    ASSERT_TRUE(f.prompts.asked(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model().Text() == QStringLiteral("鸟。夜来风"); }));
    EXPECT_FALSE(f.items().MnuNextSection->isEnabled()) << "the last section";
    f.typeAll();
    ASSERT_TRUE(f.prompts.asked(3));
    ASSERT_TRUE(f.stopped());
    EXPECT_TRUE(f.exercises().figuresLine().resultLine().startsWith(QStringLiteral("第3段 ")));
    // Each section is kept under the source's title and its number, newest first.
    const std::vector<history::StoredExercise> kept =
        history::HistoryStore(f.home / "history.sqlite").exercises();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].record.topic, u"剪贴板：春眠不觉晓，处处闻啼鸟。… 第3段");
    EXPECT_EQ(kept[2].record.topic, u"剪贴板：春眠不觉晓，处处闻啼鸟。… 第1段");
}

TEST(FollowTypingTest, RetypeAndShuffleChangeTheSectionAsTheySay) {
    FollowFixture f(7);
    f.load(QStringLiteral("天亮了。走吧！他说。你呢？好"));
    EXPECT_EQ(f.model().Text(), QStringLiteral("天亮了。走吧！"));
    f.items().MnuShuffleChars->trigger(); // nothing typed: nothing to ask
    const QString shuffled = f.model().Text();
    EXPECT_NE(shuffled, QStringLiteral("天亮了。走吧！"));
    QString a = shuffled, b = QStringLiteral("天亮了。走吧！");
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    f.items().MnuRetypeSection->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("天亮了。走吧！"));
    f.items().MnuNextSection->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("他说。你呢？好"));
    f.items().MnuShuffleSentences->trigger();
    const QString sentences = f.model().Text();
    EXPECT_NE(sentences, QStringLiteral("他说。你呢？好"));
    EXPECT_EQ(sentences.size(), 7);
    for (const char* sentence : {"他说。", "你呢？", "好"})
        EXPECT_TRUE(sentences.contains(QString::fromUtf8(sentence))) << sentences.toStdString();
    // 发文: the section due with its header line.
    f.items().MnuPostSection->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("剪贴板：天亮了。走吧！他说。你呢… 第2段（共2段，7字）\n") +
                  sentences);
    // Typed into, a section is asked about before another takes its place.
    QInputMethodEvent event;
    event.setCommitString(sentences.left(1));
    QApplication::sendEvent(&f.input(), &event);
    const auto stop = f.answerStopPrompt(1, {}); // go on
    f.items().MnuRetypeSection->trigger();
    ASSERT_TRUE(stop.waitAnswered());
    EXPECT_EQ(f.model().Text(), sentences) << "went on with the section";
}

TEST(FollowTypingTest, APauseHoldsTheClockUntilTheNextKey) {
    FollowFixture f(0);
    f.load(QStringLiteral("春眠不觉晓"));
    EXPECT_FALSE(f.window->windowTitle().contains(QStringLiteral("段"))) << "one section";
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("春"));
    QApplication::sendEvent(&f.input(), &event);
    f.exercises().onClockTick();
    ASSERT_TRUE(f.items().MnuPause->isEnabled());
    f.items().MnuPause->trigger();
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral("（暂停）")));
    for (int second = 0; second < 5; ++second)
        f.exercises().onClockTick();
    EXPECT_EQ(f.state().ElapsedSecs, 1);
    QTest::keyClick(&f.input(), Qt::Key_M); // the next key goes on
    EXPECT_FALSE(f.window->windowTitle().endsWith(QStringLiteral("（暂停）")));
    f.exercises().onClockTick();
    EXPECT_EQ(f.state().ElapsedSecs, 2);
}

// A text file dropped on the window, or on the input line, is opened as the article; a
// drop of several files or of no file is taken by neither.
TEST(FollowTypingTest, ADroppedTextFileIsTheArticle) {
    FollowFixture f(0);
    f.home.writeGbk("Samples/春晓.txt", "春眠不觉晓");
    f.home.writeGbk("Samples/静夜思.txt", "床前明月光");
    const auto drop = [](QWidget* on, const std::vector<std::filesystem::path>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& file : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &dropped);
        return dropped.isAccepted();
    };
    EXPECT_TRUE(drop(f.window.get(), {f.home / "Samples" / "春晓.txt"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model().Text() == QStringLiteral("春眠不觉晓"); }));
    EXPECT_EQ(f.state().WriteMode, Kind::Article);
    EXPECT_TRUE(f.prompts.openFolders.isEmpty()) << "no file dialog";
    // On the input line of a running article: nothing typed, the file opened instead once
    // the running one is stopped (asked, as any new exercise asks).
    const auto stop = f.answerStopPrompt(0, {});
    drop(f.input().viewport(), {f.home / "Samples" / "静夜思.txt"});
    ASSERT_TRUE(stop.waitAnswered());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model().Text() == QStringLiteral("床前明月光"); }));
    EXPECT_EQ(f.input().Text(), QString());
    EXPECT_FALSE(
        drop(f.window.get(), {f.home / "Samples" / "春晓.txt", f.home / "Samples" / "静夜思.txt"}));
}

// 内部对照 keeps its whole article, however long, as it always has; it can still be
// retyped or shuffled as one section.
TEST(FollowTypingTest, AnArticleOpenedByItsDialogStaysWhole) {
    FollowFixture f(5);
    f.home.writeGbk("Samples/长.txt", "春眠不觉晓。处处闻啼鸟。");
    f.prompts.files = {QString::fromStdString((f.home / "Samples" / "长.txt").string())};
    f.window->menu().MnuIO3->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("春眠不觉晓。处处闻啼鸟。"));
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral("内部对照练习")));
    EXPECT_FALSE(f.items().MnuNextSection->isEnabled());
    f.items().MnuShuffleSentences->trigger();
    EXPECT_EQ(f.model().Text(), QStringLiteral("处处闻啼鸟。春眠不觉晓。"));
}

} // namespace
} // namespace kelvo::exercise
