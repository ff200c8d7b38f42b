// The panes and boxes are always laid out for the size the window ends with: after it
// grows to make room for an exercise, and after a size it cannot take.

#include "MainWindowFixture.h"
#include "exercise/ExerciseView.h"
#include "keyboard/KeyboardPane.h"
#include "shell/MainMenu.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

namespace kelvo::shell {
namespace {

using testing::MainWindowFixture;

struct LayoutFixture : MainWindowFixture {
    explicit LayoutFixture(const char* storedHeight = nullptr) : MainWindowFixture(false) {
        if (storedHeight) store.values["WinHeight"] = storedHeight;
        writeThreeMethods();
        start();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void article() {
        home.writeGbk("Samples/a.txt", "清晨六点，窗外的天空刚刚泛白。");
        prompts.files = {QString::fromStdString((home / "Samples" / "a.txt").string())};
        window->menu().MnuIO3->trigger();
    }
    // Lets the window system deliver what the resize asked for: the events it posted, and
    // those their handling posted in turn.
    void settle() {
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // The free area between the keyboard pane and the bottom panes, in client pixels.
    int freeTop() {
        return window->keyboardPane().isVisible() ? window->keyboardPane().height() : 0;
    }
    int freeBottom() {
        int bottom = window->centralWidget()->height();
        for (QWidget* pane : {static_cast<QWidget*>(&view().progress()),
                              static_cast<QWidget*>(&view().bigDisplay()),
                              static_cast<QWidget*>(&window->imeBar())})
            if (pane->isVisible()) bottom = std::min(bottom, pane->geometry().top());
        return bottom;
    }
    int lineHeight() { return QFontMetrics(model().font()).lineSpacing(); }
};

// Model over input, together filling the free area of the window as it is now.
void expectArticleFillsTheFreeArea(LayoutFixture& f, const char* what) {
    const QRect model = f.model().geometry(), input = f.input().geometry();
    EXPECT_EQ(model.top(), f.freeTop()) << what;
    EXPECT_EQ(model.width(), f.window->centralWidget()->width()) << what;
    EXPECT_EQ(input.width(), model.width()) << what;
    EXPECT_EQ(input.top(), model.top() + model.height()) << what;
    EXPECT_NEAR(input.top() + input.height(), f.freeBottom(), 1) << what;
    EXPECT_GE(model.height(), f.lineHeight()) << what;
    EXPECT_GE(input.height(), f.lineHeight()) << what;
}

TEST(MainLayoutTest, TheFirstArticleIsLaidOutForTheGrownWindow) {
    for (const char* stored : {static_cast<const char*>(nullptr), "3000", "6750"}) {
        LayoutFixture f(stored);
        const int before = f.window->height();
        f.article();
        f.settle();
        EXPECT_GE(f.window->height(), before) << (stored ? stored : "fresh");
        expectArticleFillsTheFreeArea(f, stored ? stored : "fresh settings");
    }
}

TEST(MainLayoutTest, FreeInputFillsTheGrownWindow) {
    LayoutFixture f("3000");
    f.window->menu().MnuIO4->trigger();
    f.settle();
    const QRect input = f.input().geometry();
    EXPECT_EQ(input.top(), f.freeTop());
    EXPECT_NEAR(input.top() + input.height(), f.freeBottom(), 1);
    EXPECT_GE(input.height(), f.lineHeight());
}

TEST(MainLayoutTest, ASizeBelowTheMinimumIsLaidOutAtTheSizeTheWindowKeeps) {
    LayoutFixture f;
    f.article();
    f.settle();
    f.window->resize(400, 300);
    f.settle();
    EXPECT_GE(f.window->width(), f.window->minimumWidth());
    expectArticleFillsTheFreeArea(f, "after a resize to 400 x 300");
    // The progress pane and the input-method bar span the window they are in.
    EXPECT_EQ(f.view().progress().width(), f.window->centralWidget()->width());
}

TEST(MainLayoutTest, ACharacterPracticeShrunkBelowTheMinimumKeepsItsRows) {
    LayoutFixture f;
    f.window->menu().MnuCode->item(0)->trigger();
    f.settle();
    f.window->resize(400, 300);
    f.settle();
    const QRect model = f.model().geometry(), input = f.input().geometry();
    EXPECT_EQ(model.top(), f.freeTop());
    EXPECT_NEAR(model.top() + model.height(), f.freeBottom(), 1);
    EXPECT_GE(model.height(), f.lineHeight());
    // The input line stands in the big-character row, over no other pane.
    const QRect row = f.view().bigDisplay().geometry();
    EXPECT_GE(input.top(), row.top());
    EXPECT_LE(input.top() + input.height(), f.view().progress().geometry().top());
    EXPECT_LE(input.left() + input.width(), f.window->centralWidget()->width() + 1);
}

} // namespace
} // namespace kelvo::shell
