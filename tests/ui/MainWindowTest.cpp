/*
 * Checks the main window against its design and its settings: the menu tree, captions, keys and
 * top-level order; which input-method and topic menus appear for the method files in the test
 * folder; the settings read at start and written at close; the window image and the right-click
 * menu; and the one-time reports for files that cannot be read or written. Most tests build a
 * MainWindowFixture with start() deferred, write method files or fill store.values, then call
 * start() to make and load the window. Settings are read back from the fixture's in-memory store,
 * prompts from its recorded messages, and ending the program only counts programEnds. The last
 * test drives KeyPreview on bare widgets, with no main window.
 */
#include "MainWindowFixture.h"
#include "core/keys/VirtualKeys.h"
#include "ime/ImeMenus.h"
#include "ime/ImeStatusBar.h"
#include "keyboard/KeyboardPane.h"
#include "platform/MenuItemArray.h"
#include "platform/Twips.h"
#include "shell/DisplayCommands.h"
#include "shell/KeyPreview.h"
#include "shell/MainMenu.h"
#include "shell/WindowSettings.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace kelvo::shell {
namespace {

using platform::menuShown;

using testing::MainWindowFixture;

// Names the menu an action is added to, or "(bar)" for the menu bar, by walking the action's
// associated objects. The first QMenu or QMenuBar in Qt's list decides. An action in neither gives
// a null QString, which matches no parent in the table below, so it fails that check.
QString parentMenuOf(const QAction* action) {
    for (QObject* o : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o)) return menu->objectName();
        if (qobject_cast<QMenuBar*>(o)) return QStringLiteral("(bar)");
    }
    return QString();
}

TEST(MainWindowTest, MenuBarMatchesTheDesign) {
    MainWindowFixture f;
    // The tree: every item under its parent, shown and ticked as at start.
    struct Item {
        const char* name;
        const char* parent;
        bool visible;
        bool checked;
    } items[] = {
        {"MnuWord(1)", "(bar)", false, false},
        {"MnuCode(0)", "MnuWord(1)", false, false},
        {"MnuWord(2)", "(bar)", false, false},
        {"MnuMulCode(0)", "MnuWord(2)", false, false},
        {"mnufile", "(bar)", true, false},
        {"MnuIO(3)", "mnufile", true, false},
        {"MnuClipboardArticle", "mnufile", true, false},
        {"MnuItemNotes", "MnuFunction", true, true},
        {"MnuIO(4)", "mnufile", true, false},
        {"mnuSpeedTest(12)", "mnufile", true, false},
        {"MnuFunction", "(bar)", true, false},
        {"MnuSet", "MnuFunction", true, false},
        {"mnuTestResult", "MnuFunction", true, false},
        {"MnuIme", "MnuFunction", false, true},
        {"MnuShowHelp", "MnuFunction", true, false},
        {"MnuShow(0)", "MnuShowHelp", false, false},
        {"MnuShow(1)", "MnuShowHelp", true, true},
        {"MnuShow(2)", "MnuShowHelp", true, false},
        {"MnuKey", "MnuFunction", false, false},
        {"MnuKeyName(0)", "MnuKey", false, false},
        {"MnuIMESet", "MnuFunction", false, false},
        {"MnuImeName(0)", "MnuIMESet", false, false},
        {"MnuArea", "MnuFunction", true, false},
        {"MnuExit", "MnuFunction", true, false},
        {"MnuHelp", "(bar)", true, false},
        {"MnuCurrHelp", "MnuHelp", false, false},
        {"MnuMainHelp", "MnuHelp", true, false},
        {"mnuabout", "MnuHelp", true, false},
        {"MnuStop", "(bar)", false, false},
        {"MnuTimer", "(bar)", false, false},
    };
    // ASSERT stops at the first missing name, because the checks after it would dereference a null
    // action. Each item must then sit under its listed parent and start with its listed visibility
    // and tick.
    for (const auto& item : items) {
        QAction* action = f.find(item.name);
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(parentMenuOf(action), QString::fromUtf8(item.parent)) << item.name;
        EXPECT_EQ(action->isVisible(), item.visible) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }
    // Separators where the design has "-".
    for (const char* line :
         {"MnuLine", "MnuLine1", "line(0)", "keyline", "lin", "line4", "MnuLineA"})
        EXPECT_TRUE(f.find(line)->isSeparator()) << line;
    // A few captions and the function keys.
    EXPECT_EQ(f.find("MnuWord(1)")->text(), QStringLiteral("单字练习(&O)"));
    EXPECT_EQ(f.find("MnuSet")->text(), QStringLiteral("基本设置(&S)..."));
    EXPECT_EQ(f.find("MnuShow(2)")->text(), QStringLiteral("总在最前面(&G)"));
    for (auto [name, key] :
         {std::pair{"MnuCurrHelp", Qt::Key_F1}, std::pair{"MnuShow(0)", Qt::Key_F2},
          std::pair{"MnuShow(1)", Qt::Key_F3}, std::pair{"MnuIme", Qt::Key_F4},
          std::pair{"MnuArea", Qt::Key_F6}, std::pair{"MnuShow(2)", Qt::Key_F8}})
        EXPECT_EQ(f.find(name)->shortcut(), QKeySequence(key)) << name;
    EXPECT_EQ(f.find("MnuMainHelp")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    // No two commands share a key: 跟打's keys are none the window had.
    std::map<QString, QString> byKey;
    // Collects every action's shortcut text. emplace leaves the map unchanged and returns false
    // when that text is already present, so each clash is reported with both object names. Actions
    // without a shortcut are skipped, since they would all share the empty text.
    for (QAction* a : f.window->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty()) continue;
        const auto [at, added] = byKey.emplace(a->shortcut().toString(), a->objectName());
        EXPECT_TRUE(added) << a->objectName().toStdString() << " and " << at->second.toStdString()
                           << " share " << a->shortcut().toString().toStdString();
    }
    // At least 15 distinct keys, so the uniqueness check cannot pass trivially on a window with
    // only a few shortcuts.
    EXPECT_GE(byKey.size(), 15u);
    // The top-level order.
    QStringList bar;
    // The bar's actions in order. The expected list includes entries hidden at start (MnuWord(1),
    // MnuStop, MnuTimer), so hidden menus still hold their places.
    for (QAction* a : f.window->menuBar()->actions())
        bar << a->objectName();
    EXPECT_EQ(bar, (QStringList{"MnuWord(1)", "MnuWord(2)", "mnufile", "MnuFunction", "MnuHelp",
                                "MnuStop", "MnuTimer"}));
    // 文章录入 keeps its items' places (learners reach 自由录入 by one Down); 载文 and
    // 跟打's items come after.
    QStringList articles;
    // Separators are listed by object name as well (line(0), line(1)), so their positions are
    // checked along with the items.
    for (QAction* a : f.window->menu().mnufile->actions())
        articles << a->objectName();
    EXPECT_EQ(articles, (QStringList{"MnuIO(3)", "MnuIO(4)", "MnuClipboardArticle", "line(0)",
                                     "mnuSpeedTest(12)", "line(1)", "MnuNextSection",
                                     "MnuRetypeSection", "MnuShuffleChars", "MnuShuffleSentences",
                                     "MnuPause", "MnuPostSection", "MnuCopyResult"}));
    // With no method files the title is the bare program name; compare the test below, where a
    // loaded method adds its name and the stopped state.
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Kelvo"));
}

// The store's IMEFileIndex "1" picks the second of a, b and c before start(). The listing appends
// * to a ticked item and (hidden) to a hidden one, so "乙*" means only 乙 is ticked and none is
// hidden.
TEST(MainWindowTest, ThreeMethodsWithTheSecondSelected) {
    MainWindowFixture f(false);
    f.writeThreeMethods();
    f.store.values["IMEFileIndex"] = "1";
    f.start();
    const MainMenu& m = f.window->menu();
    QStringList listed;
    for (QAction* a : m.MnuIMESet->actions())
        if (!a->isSeparator())
            listed << a->text() + (a->isChecked() ? "*" : "") + (a->isVisible() ? "" : "(hidden)");
    EXPECT_EQ(listed, (QStringList{"甲", "乙*", "丙"}));
    EXPECT_EQ(m.MnuImeName->count(), 3);
    EXPECT_TRUE(menuShown(m.MnuIMESet));
    EXPECT_TRUE(m.MnuIme->isVisible());
    // The engine's index agrees with the tick, so the menu and the driver are not out of step.
    EXPECT_EQ(f.engine->IMEFileIndex, 1);
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("KelvoV3.0 全能版 - 乙 - 停止"));
    EXPECT_TRUE(menuShown(m.MnuWord1));
    // The two [MenuOne] topics written by writeThreeMethods; item(1) carries Caption1.
    EXPECT_EQ(m.MnuCode->count(), 2);
    EXPECT_EQ(m.MnuCode->item(1)->text(), QStringLiteral("二级简码"));
    EXPECT_TRUE(f.window->imeMenus().internalIMEOn());
    // Once the internal method is on, the input-method bar has a height. Compare the refused load
    // below, where it stays at 0.
    EXPECT_EQ(f.window->imeBar().heightTwips(), 399);
}

// The default fixture writes no method files, so the catalogue is empty. The method and topic
// menus stay hidden, while the article item and 基本设置 remain.
TEST(MainWindowTest, EmptyCatalogueOpensWithoutInputMethodMenus) {
    MainWindowFixture f;
    const MainMenu& m = f.window->menu();
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Kelvo"));
    EXPECT_FALSE(menuShown(m.MnuIMESet));
    EXPECT_FALSE(m.MnuIme->isVisible());
    EXPECT_FALSE(menuShown(m.MnuWord1));
    EXPECT_FALSE(menuShown(m.MnuWord2));
    EXPECT_TRUE(m.MnuIO3->isVisible());
    EXPECT_TRUE(m.MnuSet->isVisible());
}

// The defaults themselves are the settings store's (SettingsStoreTest); here, that
// the window applies them.
TEST(MainWindowTest, FirstRunAppliesTheDefaults) {
    // With an empty store the window takes the default size. Dividing by 15 turns twips into
    // pixels, the same factor that stores an 800 by 500 window as 12000 by 7500 in the close test
    // below.
    MainWindowFixture f;
    f.window->show();
    EXPECT_EQ(f.window->width(), 10395 / 15);
    EXPECT_EQ(f.window->height(), 6930 / 15);
    EXPECT_FALSE(f.window->isMaximized());
    EXPECT_TRUE(f.window->menu().MnuShow[1]->isChecked());
    EXPECT_FALSE(f.window->menu().MnuShow[2]->isChecked());
    EXPECT_EQ(f.view().progress().heightTwips(), 1635);
    EXPECT_EQ(f.engine->CodesNum, 1000);
    EXPECT_EQ(f.engine->WordNum, 1000);
}

TEST(MainWindowTest, StoredIndexOutsideTheCatalogueBecomesZero) {
    // An index past the last of three methods (7), or a negative one, falls back to 0, while 2,
    // the last valid index, is kept. item(expected) is ticked in each case, so the menu follows
    // the corrected index.
    for (auto [stored, expected] : {std::pair{"7", 0}, std::pair{"-1", 0}, std::pair{"2", 2}}) {
        MainWindowFixture f(false);
        f.writeThreeMethods();
        f.store.values["IMEFileIndex"] = stored;
        f.start();
        EXPECT_EQ(f.engine->IMEFileIndex, expected) << stored;
        EXPECT_TRUE(f.window->menu().MnuImeName->item(expected)->isChecked());
    }
}

// The values are stored as the strings "False" and "True". WinMnuShow1 off collapses the progress
// pane to zero height, and WinMnuShow2 on arms the always-on-top state.
TEST(MainWindowTest, StoredDisplayStatesAreRestored) {
    MainWindowFixture f(false);
    f.store.values["WinMnuShow1"] = "False";
    f.store.values["WinMnuShow2"] = "True";
    f.start();
    EXPECT_FALSE(f.window->menu().MnuShow[1]->isChecked());
    EXPECT_EQ(f.view().progress().heightTwips(), 0);
    EXPECT_TRUE(f.window->menu().MnuShow[2]->isChecked());
    EXPECT_TRUE(f.window->display().TopMostArmed);
}

// The window is resized to 800 x 500 and then closed. Closing ends the program exactly once and
// writes 12000 x 7500, at 15 twips a pixel, with window state 0. The order list shows IMEFileIndex
// as the last key written.
TEST(MainWindowTest, CloseWritesTheSettingsAndEndsTheProgram) {
    MainWindowFixture f;
    f.window->show();
    f.window->resize(800, 500);
    f.window->close();
    EXPECT_EQ(f.programEnds, 1);
    EXPECT_EQ(f.store.values["WinWidth"], "12000");
    EXPECT_EQ(f.store.values["WinHeight"], "7500");
    EXPECT_EQ(f.store.values["WinWindowState"], "0");
    EXPECT_EQ(f.store.values["LblHelpNFColor"], "0");
    EXPECT_EQ(f.store.values["BackColor0"], "-2147483633");
    EXPECT_EQ(f.store.order.back(), "IMEFileIndex");
}

// What the learner changes while Kelvo runs, by menu, key or click, is what the store
// receives at close: one place holds it, nothing is gathered back from the panes.
TEST(MainWindowTest, ChangesMadeWhileRunningAreWhatCloseWrites) {
    // ShpHelpBColor is preset so the last check can show that a value the run never touches is
    // written back exactly as it was read.
    MainWindowFixture f(false);
    f.writeThreeMethods();
    f.store.values["ShpHelpBColor"] = "4660";
    f.start();
    f.window->show();
    // item(2) is c.ini, the third file written.
    f.window->menu().MnuImeName->item(2)->trigger();
    f.window->menu().MnuShow[1]->trigger(); // the progress pane closed
    f.window->menu().MnuCodeMarks->trigger();
    // Ctrl with the period key, sent through the input-method bar's input, switches punctuation to
    // ASCII; it shows below as ChinesePunct false.
    f.window->imeBar().input().keyDown(vk::OemPeriod, vk::CtrlMask); // ASCII punctuation
    // Read before close, to show that each change is already held in the learner settings, not
    // gathered from the panes when the window closes.
    const settings::StoredSettings& now = f.window->learnerSettings().now();
    EXPECT_EQ(now.IMEFileName, "c.ini");
    EXPECT_FALSE(now.WinMnuShow1);
    EXPECT_TRUE(now.shared.CodeMarks);
    EXPECT_FALSE(now.ChinesePunct);
    f.window->close();
    EXPECT_EQ(f.store.values["IMEFileName"], "c.ini");
    EXPECT_EQ(f.store.values["IMEFileIndex"], "2");
    EXPECT_EQ(f.store.values["WinMnuShow1"], "False");
    EXPECT_EQ(f.store.values["CodeMarks"], "True");
    EXPECT_EQ(f.store.values["ChinesePunct"], "False");
    EXPECT_EQ(f.store.values["ShpHelpBColor"], "4660") << "kept as it was read";
}

// The store holds 9000 x 5000 before start(). The window is maximised, and then ReadWriteReg is
// called with 1. Afterwards the stored size is still the normal one read at start, and the state
// is "2".
TEST(MainWindowTest, MaximisedExitKeepsTheLastNormalSize) {
    MainWindowFixture f(false);
    f.store.values["WinHeight"] = "5000";
    f.store.values["WinWidth"] = "9000";
    f.start();
    f.window->setWindowState(Qt::WindowMaximized);
    f.window->windowSettings().ReadWriteReg(1);
    EXPECT_EQ(f.store.values["WinHeight"], "5000");
    EXPECT_EQ(f.store.values["WinWidth"], "9000");
    EXPECT_EQ(f.store.values["WinWindowState"], "2");
}

// F1 belongs to MnuCurrHelp, which is hidden at start (see the design table), so the first press
// triggers nothing. Once it is shown, F1 triggers it once. Once it is disabled, F1 triggers
// nothing again.
TEST(MainWindowTest, ShortcutsActOnlyWhileTheirItemIsShown) {
    MainWindowFixture f;
    f.window->show();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    QAction* hint = f.window->menu().MnuCurrHelp;
    int triggered = 0;
    QObject::connect(hint, &QAction::triggered, [&] { ++triggered; });
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    EXPECT_EQ(triggered, 0);
    hint->setVisible(true);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    EXPECT_EQ(triggered, 1);
    hint->setEnabled(false);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    EXPECT_EQ(triggered, 1);
    // F3 toggles the progress pane through its item.
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    EXPECT_FALSE(f.window->menu().MnuShow[1]->isChecked());
    EXPECT_EQ(f.view().progress().heightTwips(), 0);
    EXPECT_FALSE(f.view().progress().isVisible());
}

// Topic 0 has Visible0=0 and no text range. It still takes slot 0, so the visible topic stays at
// item(1) and the count is 2.
TEST(MainWindowTest, HiddenTopicsKeepTheirIndex) {
    MainWindowFixture f(false);
    testing::writeMethod(
        f.home, "a",
        testing::definition("甲", 4, "ab",
                            "[MenuOne]\nCaption0=隐藏\nIndex0=1\nVisible0=0\n"
                            "Caption1=可见\nTextStart1=1\nTextLength1=10\nIndex1=2\nVisible1=1\n"),
        testing::entry("ab", "式") + testing::entry("ba", "工"));
    f.start();
    const MainMenu& m = f.window->menu();
    EXPECT_FALSE(m.MnuCode->item(0)->isVisible());
    EXPECT_TRUE(m.MnuCode->item(1)->isVisible());
    EXPECT_EQ(m.MnuCode->count(), 2);
    m.MnuCode->item(1)->trigger();
    // The task title is the topic's caption 可见 followed by 练习.
    EXPECT_EQ(f.window->exercises().state().TaskTitle, u"可见练习");
    EXPECT_EQ(f.window->exercises().state().WriteMode, exercise::Kind::Characters);
    // The definition has no [MenuMulti] section, so the phrase menu stays hidden.
    EXPECT_FALSE(menuShown(m.MnuWord2)); // no phrase topics
}

// A 0 where writeThreeMethods passes 4, and an empty table. The load is refused, but both topic
// menus are still shown, holding only hidden items. The method toggle, 基本设置 and the input-method
// bar stay off.
TEST(MainWindowTest, RefusedLoadShowsEmptyTopicMenus) {
    MainWindowFixture f(false);
    testing::writeMethod(f.home, "a", testing::definition("甲", 0, "ab"), u"");
    f.start();
    const MainMenu& m = f.window->menu();
    EXPECT_TRUE(menuShown(m.MnuWord1));
    EXPECT_TRUE(menuShown(m.MnuWord2));
    EXPECT_FALSE(m.MnuCode->item(0)->isVisible());
    EXPECT_FALSE(m.MnuMulCode->item(0)->isVisible());
    EXPECT_FALSE(m.MnuIme->isVisible());
    EXPECT_FALSE(m.MnuSet->isVisible());
    EXPECT_FALSE(f.window->imeMenus().internalIMEOn());
    EXPECT_EQ(f.window->imeBar().heightTwips(), 0);
}

TEST(MainWindowTest, SwitchingInputMethodsMovesTheTick) {
    MainWindowFixture f(false);
    f.writeThreeMethods();
    f.start();
    const MainMenu& m = f.window->menu();
    m.MnuImeName->item(2)->trigger();
    EXPECT_EQ(f.engine->IMEFileIndex, 2);
    EXPECT_FALSE(m.MnuImeName->item(0)->isChecked());
    EXPECT_TRUE(m.MnuImeName->item(2)->isChecked());
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("KelvoV3.0 全能版 - 丙 - 停止"));
    // Picking the checked one again changes nothing, the tick included.
    m.MnuImeName->item(2)->trigger();
    EXPECT_TRUE(m.MnuImeName->item(2)->isChecked());
    EXPECT_EQ(f.engine->IMEFileIndex, 2);
}

// A 20 by 5 blue GIF.
const unsigned char kBlueGif20x5[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x14, 0x00, 0x05, 0x00,
                                      0xf0, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x21,
                                      0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                                      0x00, 0x00, 0x14, 0x00, 0x05, 0x00, 0x00, 0x02, 0x08, 0x84,
                                      0x8f, 0xa9, 0xcb, 0xed, 0x0f, 0x63, 0x2b, 0x00, 0x3b};

// Each format is written at its own width (bmp 10, gif 20, jpg 30), so the pixmap's width tells
// which file the window loaded. With no file at all, the label has no pixmap.
TEST(MainWindowTest, WindowImagePrefersJpegOverGifOverBmp) {
    struct Case {
        std::vector<const char*> files;
        int expectedWidth; // each format gets its own width
    } cases[] = {
        {{"bmp", "jpg"}, 30}, {{"bmp", "gif"}, 20}, {{"bmp"}, 10}, {{}, 0}, {{"gif", "jpg"}, 30}};
    for (const Case& c : cases) {
        MainWindowFixture f(false);
        for (const char* format : c.files) {
            const std::string name = "WinImage." + std::string(format);
            if (std::string(format) == "gif") { // Qt reads GIF but does not write it
                f.home.writeBytes(name, std::string(reinterpret_cast<const char*>(kBlueGif20x5),
                                                    sizeof kBlueGif20x5));
                continue;
            }
            // Width 10 for bmp, 30 otherwise. QImage::save picks the format from the file suffix.
            QImage image(std::string(format) == "bmp" ? 10 : 30, 5, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(QString::fromStdString((f.home / name).string())));
        }
        f.start();
        const QLabel* img = &f.window->windowImage();
        if (c.expectedWidth == 0) {
            EXPECT_TRUE(img->pixmap().isNull()); // the background colour shows
        } else {
            EXPECT_EQ(img->pixmap().width(), c.expectedWidth);
        }
    }
}

// Only a plain right press opens MnuFunction; a shift right click and a left click leave it
// closed. The menu is hidden at the end so that no popup outlives the test.
TEST(MainWindowTest, RightClickOnTheWindowImagePopsUpTheFunctionMenu) {
    MainWindowFixture f;
    f.window->show();
    QLabel* img = &f.window->windowImage();
    QMenu* functions = f.window->menu().MnuFunction;
    QTest::mouseClick(img, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_FALSE(functions->isVisible());
    QTest::mouseClick(img, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(functions->isVisible());
    QTest::mousePress(img, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(functions->isVisible());
    functions->hide();
}

TEST(MainWindowTest, RightClickOnTheFreeAreaWithoutAWindowImage) {
    MainWindowFixture f; // no WinImage file: the window shows its colour
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QMenu* functions = f.window->menu().MnuFunction;
    // Through the window, as a real click arrives: whatever lies at that point gets it.
    const QPoint free = f.window->centralWidget()->mapTo(f.window.get(), QPoint(40, 20));
    QTest::mousePress(f.window->windowHandle(), Qt::RightButton, Qt::NoModifier, free);
    EXPECT_TRUE(functions->isVisible());
    functions->hide();
}

// A damaged size puts the window neither beyond the screen nor back into the store.
TEST(MainWindowTest, StoredSizesBeyondTheScreenAreBroughtInside) {
    // Huge sizes, one of them in exponent notation, are clamped to the screen's available area on
    // show. On close, the stored twips stay within that area converted by platform::toTwips; stod
    // reads the stored strings back as numbers.
    for (const char* stored : {"99999999", "1000000", "1e30"}) {
        MainWindowFixture f(false);
        f.store.values["WinWidth"] = stored;
        f.store.values["WinHeight"] = stored;
        f.start();
        f.window->show();
        const QRect room = f.window->screen()->availableGeometry();
        EXPECT_LE(f.window->width(), room.width()) << stored;
        EXPECT_LE(f.window->height(), room.height()) << stored;
        f.window->close();
        EXPECT_LE(std::stod(f.store.values["WinWidth"]), platform::toTwips(room.width())) << stored;
        EXPECT_LE(std::stod(f.store.values["WinHeight"]), platform::toTwips(room.height()))
            << stored;
    }
}

// Adding a method before the chosen one moves its index; its file name still finds it.
TEST(MainWindowTest, TheChosenMethodIsFoundByItsFileName) {
    MainWindowFixture f(false);
    f.writeThreeMethods();                   // a, b, c
    // The stored index 0 alone would pick a.ini. The stored name b.ini wins, and close writes back
    // a name and index that agree.
    f.store.values["IMEFileIndex"] = "0";    // a's index before ...
    f.store.values["IMEFileName"] = "b.ini"; // ... but b was chosen
    f.start();
    EXPECT_EQ(f.engine->IMEFileIndex, 1);
    f.window->close();
    EXPECT_EQ(f.store.values["IMEFileName"], "b.ini");
    EXPECT_EQ(f.store.values["IMEFileIndex"], "1");
    // A name no longer in the folder leaves the index to decide.
    MainWindowFixture g(false);
    g.writeThreeMethods();
    g.store.values["IMEFileIndex"] = "2";
    g.store.values["IMEFileName"] = "gone.ini";
    g.start();
    EXPECT_EQ(g.engine->IMEFileIndex, 2);
}

// Settings that cannot be written: the learner is told once where, and the program
// goes on to its end as usual.
TEST(MainWindowTest, SettingsThatCannotBeWrittenAreReportedOnce) {
    MainWindowFixture f(false);
    f.start();
    // The window made by start() is discarded and rebuilt on the same folder, store and prompts.
    // This time the store cannot be written, and the fourth Services argument returns false where
    // the fixture's returns true.
    f.window.reset();
    f.engine = std::make_unique<ime::IMEDriver>(f.home.path());
    shell::Services services{QString::fromStdString(f.home.path().string()),
                             f.prompts,
                             f.store,
                             [] { return false; },
                             [&f] { ++f.programEnds; },
                             {},
                             {}};
    services.storePath = QStringLiteral("/read-only/KelvoType.ini");
    services.storeWritable = [] { return false; };
    f.window = std::make_unique<shell::FrmMain>(*f.engine, services);
    f.window->Load();
    f.window->show();
    // The start's reports come once the window shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.prompts.messages.empty(); }));
    ASSERT_EQ(f.prompts.messages.size(), 1);
    EXPECT_TRUE(f.prompts.messages[0].contains(QStringLiteral("/read-only/KelvoType.ini")));
    // Closing writes the settings again and ends the program once, but the message count stays at
    // 1.
    f.window->close(); // the failed write is not reported a second time
    EXPECT_EQ(f.prompts.messages.size(), 1);
    EXPECT_EQ(f.programEnds, 1);
}

// A method that is refused, or that has nothing to type, says why once the window shows.
// A settings file that could not be read is said once, with where the settings go.
TEST(MainWindowTest, ASettingsFileThatWasNotReadIsToldOnce) {
    // Built by hand rather than with start(), so that a read problem can be supplied. The window
    // is a local object declared after g, so it is destroyed before the engine, store and prompts
    // of g that it is given.
    MainWindowFixture g(false);
    g.writeThreeMethods();
    g.engine = std::make_unique<ime::IMEDriver>(g.home.path());
    shell::Services services{QString::fromStdString(g.home.path().string()), g.prompts, g.store};
    services.storePath = QStringLiteral("/home/x/.config/KelvoType/KelvoType.ini");
    services.storeReadProblem = [] {
        return QStringLiteral("它不是普通文件（可能是管道、设备或文件夹）");
    };
    services.storeWritable = [] { return false; };
    services.historyFile = QString::fromStdString((g.home / "history.sqlite").string());
    shell::FrmMain window(*g.engine, services);
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !g.prompts.messages.empty(); }));
    ASSERT_EQ(g.prompts.messages.size(), 1);
    // The message opens with the store path and the reason. The next check finds the notice that
    // changes will not be kept, since storeWritable returns false.
    EXPECT_TRUE(g.prompts.messages[0].startsWith(QStringLiteral(
        "设置文件 /home/x/.config/KelvoType/KelvoType.ini 没有读取：它不是普通文件")))
        << g.prompts.messages[0].toStdString();
    EXPECT_TRUE(g.prompts.messages[0].contains(QStringLiteral("退出后本次更改的设置不会保留")));
}

TEST(MainWindowTest, ProblemsWithMethodFilesAreShownOnce) {
    MainWindowFixture f(false);
    // a.ini has 300 where its report requires 1 to 255. b.ini is a folder and c.ini a link to
    // /dev/zero, so neither is a regular file.
    testing::writeMethod(f.home, "a", testing::definition("甲", 300, "ab"),
                         testing::entry("a", "工"));
    std::filesystem::create_directories(f.home / "IME" / "b.ini");
    std::filesystem::create_symlink("/dev/zero", f.home / "IME" / "c.ini");
    f.start();
    // Said once the window's first picture is on the screen, not before: finding out what
    // is wrong with a method loads its table.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.prompts.messages.empty());
    f.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.prompts.messages.empty(); }));
    ASSERT_EQ(f.prompts.messages.size(), 1);
    const QString& text = f.prompts.messages[0];
    EXPECT_TRUE(text.contains(QStringLiteral("“b.ini”：不是普通文件"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("“c.ini”：不是普通文件"))) << text.toStdString();
    // The three problems share one message. a.ini's definition gives a name, so no missing-Name
    // line appears.
    EXPECT_FALSE(text.contains(QStringLiteral("没有 Name"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("“a.ini”：MaxCodes 必须是 1 到 255 之间的数")))
        << text.toStdString();
}

// With no exercise running, 退出 ends the program once and still writes the settings.
TEST(MainWindowTest, ExitWithoutExerciseCloses) {
    MainWindowFixture f;
    f.window->show();
    f.window->menu().MnuExit->trigger();
    EXPECT_EQ(f.programEnds, 1);
    EXPECT_FALSE(f.store.values.empty());
}

// Every menu path the README and the help page give ("功能 → 基本设置 (Alt+S S)") is one
// the window has, with the keys they name.
TEST(MainWindowTest, TheMenuPathsTheDocumentsGiveAreTheWindows) {
    MainWindowFixture f;
    QMenuBar* bar = f.window->menuBar();
    // A caption as a learner reads it, and its Alt letter: "基本设置(&S)..." -> 基本设置, S.
    auto plain = [](QString caption, QChar* letter) {
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (letter)
            *letter = amp >= 0 && amp + 1 < caption.size() ? caption[amp + 1].toUpper() : QChar();
        caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$")));
        return caption;
    };
    // Two runs of CJK ideographs joined by " → ", optionally followed by ** and an optional
    // "(Alt+X Y)". Groups 3 and 4 capture the menu letter and the item letter.
    const QRegularExpression path(
        QStringLiteral("([\\x{4e00}-\\x{9fff}]+) → ([\\x{4e00}-\\x{9fff}]+)(?:\\*\\*)? "
                       "?(?:\\(Alt\\+(\\w) (\\w)\\))?"));
    int checked = 0;
    for (const std::string& file : {std::string(KELVO_SOURCE_DIR) + "/README.md",
                                    std::string(KELVO_PROGRAM_DIR) + "/help.html"}) {
        QFile document(QString::fromStdString(file));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << file;
        const QString text = QString::fromUtf8(document.readAll());
        for (auto m = path.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            QMenu* menu = nullptr;
            QChar menuLetter, itemLetter;
            // Finds the top-level menu whose plain caption equals the path's first word, and takes
            // its Alt letter at the same time.
            for (QAction* top : bar->actions())
                if (top->menu() && plain(top->text(), nullptr) == found.captured(1)) {
                    menu = top->menu();
                    plain(top->text(), &menuLetter);
                }
            ASSERT_NE(menu, nullptr) << file << ": no menu " << found.captured(1).toStdString();
            QAction* item = nullptr;
            for (QAction* a : menu->actions())
                if (plain(a->text(), nullptr) == found.captured(2)) item = a;
            ASSERT_NE(item, nullptr) << file << ": no " << found.captured(0).toStdString();
            // The Alt letters are compared only when the document names them; a bare path checks
            // only that the menu and item exist.
            if (found.hasCaptured(3) && !found.captured(3).isEmpty()) {
                plain(item->text(), &itemLetter);
                EXPECT_EQ(QString(menuLetter), found.captured(3))
                    << found.captured(0).toStdString();
                EXPECT_EQ(QString(itemLetter), found.captured(4))
                    << found.captured(0).toStdString();
            }
            ++checked;
        }
    }
    // At least 8 paths across both documents, so a pattern that stops matching cannot pass
    // silently.
    EXPECT_GE(checked, 8);
}

// The preview sees each key of its window once, also one that a control ignores and Qt
// hands on to its parents, and the same key pressed again (Qt may reuse the event's
// address); keys of another window are not its own.
TEST(KeyPreviewTest, EachKeyOfTheWindowIsSeenOnce) {
    QWidget window;
    // inner has no focus policy and ignores keys. control takes focus, and other is a separate
    // top-level window that the preview is not given.
    auto* inner = new QWidget(&window); // ignores keys: they go on to the window
    auto* control = new QWidget(inner);
    control->setFocusPolicy(Qt::StrongFocus);
    QWidget other;
    std::vector<int> seen;
    // The first callable records every key it is offered and returns false; the other two
    // callables do nothing.
    const KeyPreview preview(
        window,
        [&seen](int key) {
            seen.push_back(key);
            return false;
        },
        [](int) {}, [] {});
    QTest::keyClick(control, Qt::Key_A);
    QTest::keyClick(control, Qt::Key_A);
    QTest::keyClick(control, Qt::Key_Escape);
    QTest::keyClick(&other, Qt::Key_B);
    // A pressed twice and then Escape, each seen once, in order. The B sent to the other window is
    // absent.
    EXPECT_EQ(seen, (std::vector<int>{'A', 'A', vk::Escape}));
}

} // namespace
} // namespace kelvo::shell
