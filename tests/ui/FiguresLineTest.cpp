// The figures line over the free right end of the menu bar: never over a menu, and at a
// narrow width only its first figures, in order, or nothing.
#include "exercise/FiguresLine.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kelvo::exercise {
namespace {

// Builds the scene every test here needs: a main window with four menus, a FiguresLine placed
// beside its menu bar showing five figures, and the window shown so that geometry is real.
struct LineBesideMenus {
    LineBesideMenus() {
        for (const char* name : {"单字练习(&O)", "词组练习(&M)", "文章录入(&F)", "功能(&S)"})
            window.menuBar()->addMenu(QString::fromUtf8(name));
        // Parented to the window, so the window's object tree deletes it and the fixture never
        // does.
        line = new FiguresLine(&window);
        line->lieBeside(window.menuBar());
        line->showFigures({{u"速度", u"35.2"},
                           {u"击键", u"4.10"},
                           {u"码长", u"2.85/2.40"},
                           {u"回改", u"3"},
                           {u"键准", u"96%"}});
        window.show();
    }
    // The right end of the rightmost menu.
    int menusEnd() const {
        // Starts at 0 and takes the largest right edge of any menu, so an empty menu bar yields 0.
        int end = 0;
        for (QAction* action : window.menuBar()->actions())
            end = std::max(end, window.menuBar()->actionGeometry(action).right());
        return end;
    }
    QMainWindow window;
    FiguresLine* line = nullptr;
};

TEST(FiguresLineTest, ShowsWhatTheMenusLeaveRoomForInOrderAndNeverCoversAMenu) {
    LineBesideMenus f;
    const QString whole = f.line->fullText();
    ASSERT_FALSE(whole.isEmpty());
    int shownBefore = INT_MAX;
    // Widths only shrink. Once the text is empty, shownBefore becomes 0, so any later non-empty
    // text fails the size check.
    for (const int width : {1400, 800, 560, 470, 420, 360, 200}) {
        SCOPED_TRACE(width);
        f.window.resize(width, 300);
        // The text is read only after the menu bar has taken the new width; reading earlier could
        // reflect the previous layout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.window.menuBar()->width() == width; }));
        const QString shown = f.line->text();
        if (shown.isEmpty()) {
            EXPECT_FALSE(f.line->isVisible());
            shownBefore = 0;
            continue;
        }
        EXPECT_TRUE(f.line->isVisible());
        EXPECT_TRUE(whole.startsWith(shown)) << shown.toStdString(); // the first, in order
        EXPECT_LE(shown.size(), shownBefore) << "a narrower window shows no more";
        shownBefore = static_cast<int>(shown.size());
        // Strictly greater: the line may not even touch the rightmost menu's last pixel.
        EXPECT_GT(f.line->geometry().left(), f.menusEnd()) << "over a menu";
        EXPECT_LE(f.line->geometry().right(), f.window.menuBar()->geometry().right());
    }
    EXPECT_EQ(shownBefore, 0) << "200 pixels leave no room beside four menus";
    f.window.resize(1400, 300);
    // Widening again must bring back every figure; it waits because the layout follows the resize
    // events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.line->text() == whole; }));
}

} // namespace
} // namespace kelvo::exercise
