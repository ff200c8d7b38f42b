// Every window and dialog used without a mouse: Tab reaches each control a learner can
// use, in reading order, every such control has a name a screen reader says, and Esc
// closes each dialog.

#include "MainWindowFixture.h"
#include "platform/FontChooser.h"
#include "shell/MainMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace kelvo::testing {
namespace {

// The widget that takes the focus for `w`: a tab widget's bar, a combo box's field.
QWidget* focusTaker(QWidget* w) {
    while (w->focusProxy() != nullptr)
        w = w->focusProxy();
    return w;
}

// The controls of `window` that Tab should reach: shown, enabled, taking focus by Tab.
std::vector<QWidget*> tabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    std::set<QWidget*> seen;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QWidget* taker = focusTaker(w);
        if (!taker->isVisibleTo(window) || !taker->isEnabled() ||
            (taker->focusPolicy() & Qt::TabFocus) == 0 || taker->window() != window)
            continue;
        if (seen.insert(taker).second) stops.push_back(taker);
    }
    return stops;
}

QString describe(QWidget* w) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
    return QStringLiteral("%1 %2 “%3”")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
             spoken ? spoken->text(QAccessible::Name) : QString());
}

// The widgets Tab visits from the focus, and whether it came round to the first again (a
// box that keeps Tab for itself traps the keyboard). A widget that keeps the focus for a
// press (a label walking its links) is listed once.
struct TabRound {
    std::vector<QWidget*> order;
    bool cameRound = false;
};
TabRound tabRound(QWidget* window, std::size_t most) {
    TabRound round;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) return round;
    round.order.push_back(first);
    for (std::size_t i = 0; i < most && !round.cameRound; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || now->window() != window) break;
        if (now == first && round.order.size() > 1)
            round.cameRound = true;
        else if (now != round.order.back())
            round.order.push_back(now);
    }
    return round;
}

// The name a screen reader says for `w`. A combo box is read by its current item, and on
// this desktop its caption comes from the label that names it (its buddy) or its group.
QString spokenName(QWidget* w) {
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
    if (spoken == nullptr) return {};
    if (spoken->role() == QAccessible::ComboBox) {
        const auto labels = spoken->relations(QAccessible::Label);
        if (!labels.isEmpty()) return labels.first().first->text(QAccessible::Name);
        for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* group = qobject_cast<QGroupBox*>(up)) return group->title();
        return {};
    }
    return spoken->text(QAccessible::Name).trimmed();
}

// The dialog opens with the focus in it, Tab reaches every control, each control has a
// name.
void expectUsableByKeyboard(QWidget* window, const QString& what) {
    const std::string where = what.toStdString();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << where;
    // Activation gives the focus an event later.
    ASSERT_TRUE(QTest::qWaitFor(
        [window] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && focus->window() == window;
        },
        200))
        << where << " opens with the focus nowhere";
    const std::vector<QWidget*> stops = tabStops(window);
    ASSERT_FALSE(stops.empty()) << where;
    const TabRound round = tabRound(window, 2 * stops.size() + 4);
    EXPECT_TRUE(round.cameRound || stops.size() == 1)
        << where << ": Tab does not come round, it stays in "
        << describe(round.order.back()).toStdString();
    const std::set<QWidget*> visited(round.order.begin(), round.order.end());
    for (QWidget* w : stops) {
        EXPECT_TRUE(visited.count(w))
            << where << ": Tab never reaches " << describe(w).toStdString();
        EXPECT_FALSE(spokenName(w).isEmpty())
            << where << ": no name for " << describe(w).toStdString();
    }
}

constexpr int kLookEveryMillis = 5;

// Opens a dialog by `open`, runs `check` on it, then closes it with Esc.
void withDialog(const QString& what, const std::function<void()>& open,
                const std::function<void(QWidget&)>& check) {
    bool lookedAt = false, closedByEsc = false;
    QWidget* opener = QApplication::activeModalWidget();
    // Owned here: if nothing opens, the look at the dialog cannot run after this returns.
    // Looked for again and again: a prompt a key asks for opens after the key is handled.
    QTimer lookAtIt;
    lookAtIt.setInterval(kLookEveryMillis);
    QObject::connect(&lookAtIt, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == opener) return;
        lookAtIt.stop();
        lookedAt = true;
        check(*dialog);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                        Qt::Key_Escape);
        closedByEsc = !dialog->isVisible();
        if (!closedByEsc) dialog->close();
    });
    lookAtIt.start();
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookedAt; })) << what.toStdString() << " did not open";
    EXPECT_TRUE(closedByEsc) << what.toStdString() << ": Esc leaves it open";
}

void withDialog(QAction* action, const std::function<void(QWidget&)>& check) {
    withDialog(
        action->text(), [action] { action->trigger(); }, check);
}

TEST(KeyboardUseTest, EveryDialogIsUsableByKeyboardAndClosesWithEsc) {
    MainWindowFixture f;
    f.startShown();
    shell::MainMenu& menu = f.window->menu();
    for (QAction* action : {menu.mnuTestResult, menu.MnuArea, menu.mnuabout, menu.mnuSpeedTest12}) {
        withDialog(action,
                   [&](QWidget& dialog) { expectUsableByKeyboard(&dialog, action->text()); });
    }
    withDialog(menu.MnuSet, [&](QWidget& settings) {
        expectUsableByKeyboard(&settings, QStringLiteral("基本设置"));
    });
    // The font chooser 基本设置 opens (the fixture's prompts answer for it there).
    platform::FontChooser fonts(f.window.get(), platform::FontChoice{});
    withDialog(
        QStringLiteral("字体"), [&] { fonts.exec(); },
        [](QWidget& dialog) { expectUsableByKeyboard(&dialog, QStringLiteral("字体")); });
    // The history window's pages, each shown in turn.
    withDialog(menu.MnuHistory, [&](QWidget& dialog) {
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                expectUsableByKeyboard(&dialog, QStringLiteral("学习记录 ") + tabs->tabText(page));
            }
    });
    // The prompt Esc brings up in a practice; its own Esc stops the practice.
    menu.MnuCode->item(0)->trigger();
    withDialog(
        QStringLiteral("停止练习"), [&] { QTest::keyClick(&f.input(), Qt::Key_Escape); },
        [](QWidget& prompt) { expectUsableByKeyboard(&prompt, QStringLiteral("停止练习")); });
}

// The letter after "&" in a caption; none for a caption without one.
QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toUpper();
        ++i; // "&&" is an ampersand
    }
    return {};
}

// Every menu's letters lead to one command each: a letter shared by two items only moves
// between them, and a learner pressing it expects the command.
void expectMnemonicsOnce(QMenu* menu, const QString& path) {
    std::map<QChar, QString> taken;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QChar letter = mnemonicOf(action->text());
        if (!letter.isNull()) {
            const auto [at, fresh] = taken.emplace(letter, action->text());
            EXPECT_TRUE(fresh) << (path + QStringLiteral(": ") + at->second +
                                   QStringLiteral(" and ") + action->text())
                                      .toStdString();
        }
        if (action->menu() != nullptr)
            expectMnemonicsOnce(action->menu(), path + QStringLiteral(" → ") + action->text());
    }
}

TEST(KeyboardUseTest, EveryMenuLetterLeadsToOneCommand) {
    MainWindowFixture f;
    f.copyShippedKeyboards(); // 选择键盘 is listed only when there are some
    f.startShown();
    ASSERT_TRUE(f.window->menu().MnuKey->menuAction()->isVisible());
    std::map<QChar, QString> top;
    for (QAction* action : f.window->menuBar()->actions()) {
        if (!action->isVisible()) continue;
        const QChar letter = mnemonicOf(action->text());
        EXPECT_FALSE(letter.isNull()) << action->text().toStdString() << " has no letter";
        EXPECT_TRUE(top.emplace(letter, action->text()).second) << action->text().toStdString();
        if (action->menu() != nullptr) expectMnemonicsOnce(action->menu(), action->text());
    }
    EXPECT_GE(top.size(), 5u);
}

} // namespace
} // namespace kelvo::testing
