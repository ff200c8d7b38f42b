/*
 * Checks the 区位码 lookup window: it recomputes its result from the input box on every change, it
 * shows fixed captions, and, when opened from the main window's menu during a practice, it starts
 * on the item that is due. Closing the window only hides it, so the same window comes back with
 * its input and result. Because the window is modal, checks on it are scheduled by whileOpen
 * before the menu action opens it, and they end by pressing Esc.
 */
#include "MainWindowFixture.h"
#include "lookup/FrmArea.h"
#include "platform/MenuItemArray.h"
#include "platform/WindowBand.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace kelvo::lookup {
namespace {

// Returns null when the window has no text box with that object name.
QPlainTextEdit* box(QWidget& window, const char* name) {
    return window.findChild<QPlainTextEdit*>(QString::fromUtf8(name));
}

TEST(AreaLookupTest, LooksUpOnEveryChangeOfTheInput) {
    FrmArea area(nullptr);
    area.show();
    QPlainTextEdit* input = box(area, "Text1");
    input->setFocus();
    // A typed Latin letter produces no result. Only the committed character 啊 gives "啊1601 ", and
    // the "1 " typed after it leaves that result as it was.
    QTest::keyClicks(input, QStringLiteral("a"));
    EXPECT_EQ(area.result(), QString());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("啊"));
    QApplication::sendEvent(input, &commit);
    EXPECT_EQ(area.result(), QStringLiteral("啊1601 "));
    QTest::keyClicks(input, QStringLiteral("1 "));
    EXPECT_EQ(area.result(), QStringLiteral("啊1601 "));
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    EXPECT_EQ(area.result(), QString());
    EXPECT_TRUE(box(area, "Text2")->isReadOnly());
}

TEST(AreaLookupTest, ShowsTheExactCaptions) {
    FrmArea area(nullptr);
    EXPECT_EQ(area.windowTitle(), QStringLiteral("Kelvo--汉字区位码查询"));
    const std::pair<const char*, const char*> labels[] = {
        {"Label3", "说明：利用“Kelvo”自带的汉字区位码查询组件，可以快速地查询       "
                   "出你所输入汉字的区位码！"},
        {"Label1", "请在此输入汉字："},
        {"Label2", "查询结果："}};
    for (auto [name, text] : labels)
        EXPECT_EQ(area.findChild<QLabel*>(QString::fromUtf8(name))->text(),
                  QString::fromUtf8(text));
}

// Runs `look` once the lookup window is open, then closes it with Esc.
void whileOpen(std::function<void(FrmArea&)> look) {
    // The zero-delay timer fires inside the modal event loop that the menu action starts, so
    // whileOpen must be called before that action. Esc then ends the loop.
    QTimer::singleShot(0, [look] {
        auto* area = qobject_cast<FrmArea*>(QApplication::activeModalWidget());
        ASSERT_NE(area, nullptr) << "the lookup window did not open";
        look(*area);
        QTest::keyClick(area, Qt::Key_Escape);
    });
}

struct WindowFixture : testing::MainWindowFixture {
    WindowFixture() : MainWindowFixture(false) { startShown(); }
    void openLookup() { window->menu().MnuArea->trigger(); }
};

TEST(AreaLookupTest, F6DuringAPracticeLooksUpTheItemDueNext) {
    WindowFixture f;
    f.setListLength(10);
    f.window->menu().MnuCode->item(0)->trigger();
    const QString due = f.model().SelText();
    ASSERT_EQ(due.size(), 1);
    QString shown;
    bool topmostWhileOpen = true;
    whileOpen([&](FrmArea& area) {
        shown = area.result();
        // Records whether the main window stayed topmost while the lookup was open; the test
        // expects it not to.
        topmostWhileOpen = platform::isTopmost(f.window.get());
    });
    f.openLookup();
    // These are the only items the ten-item practice can have due here, each with its area code.
    const std::map<QString, QString> codes = {{QStringLiteral("工"), QStringLiteral("2504")},
                                              {QStringLiteral("了"), QStringLiteral("3343")},
                                              {QStringLiteral("式"), QStringLiteral("4229")}};
    ASSERT_TRUE(codes.count(due)) << due.toStdString();
    EXPECT_EQ(shown, due + codes.at(due) + u' ');
    EXPECT_FALSE(topmostWhileOpen);
}

TEST(AreaLookupTest, ClosingOnlyHidesSoTheInputStaysWithoutAModelLine) {
    WindowFixture f;
    whileOpen([](FrmArea& area) {
        QPlainTextEdit* input = box(area, "Text1");
        EXPECT_EQ(area.focusWidget(), input); // where typing goes
        area.setInput(QStringLiteral("中国"));
    });
    f.openLookup();
    // areaLookup keeps the window after Esc: it is hidden but not destroyed. The second opening
    // must return this same object, still holding the "中国" set the first time.
    FrmArea* first = f.window->areaLookup();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    QString again;
    whileOpen(
        [&](FrmArea& area) { again = box(area, "Text1")->toPlainText() + "|" + area.result(); });
    f.openLookup();
    EXPECT_EQ(f.window->areaLookup(), first);
    EXPECT_EQ(again, QStringLiteral("中国|中5448 国2590 "));
}

} // namespace
} // namespace kelvo::lookup
