#include "keyboard/KeyboardPane.h"

#include "MainWindowFixture.h"
#include "core/keyboard/KeyNames.h"
#include "exercise/FrmQuitWork.h"
#include "keyboard/FingerLegend.h"
#include "keyboard/KeyPicture.h"
#include "platform/MenuItemArray.h"
#include "platform/Twips.h"
#include "shell/MainMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo::keyboard {
namespace {

using testing::MainWindowFixture;

// A window on three methods and the shipped layouts, shown.
struct ShippedFixture : MainWindowFixture {
    ShippedFixture() : MainWindowFixture(false) {
        writeThreeMethods();
        copyShippedKeyboards();
        start();
        window->show();
    }
};

TEST(KeyboardPaneTest, ShippedLayoutIsBuiltAtTheFirstLoad) {
    ShippedFixture f;
    KeyboardPane& pane = f.window->keyboardPane();
    EXPECT_EQ(pane.layoutLast(), 9); // 标准键盘, the five 双拼 charts, 五笔字型, 五笔画, 仓颉, 速成
    EXPECT_EQ(pane.layoutCurrent(), 0);
    EXPECT_TRUE(pane.picture().hasPicture());
    EXPECT_TRUE(pane.picture().hasKey(65));
    EXPECT_TRUE(f.window->menu().MnuShow[0]->isChecked());
    EXPECT_GT(pane.heightTwips(), 0);
    EXPECT_TRUE(pane.isVisible());
}

// A small layout of keys A, B (and the keypad's 1 when asked), its picture a PNG under
// the ".gif" name (the picture is told by its content).
void writeLayout(const testing::TestFolder& home, const std::string& base, const std::string& name,
                 bool keypad = false, int width = 120) {
    std::string ini = "[DefaultLayout]\nName=" + name + "\nKeyTotal=" + (keypad ? "2" : "1") +
                      "\nBackColor=&HFFFFFF\nBorderWidth=2\nDispShape=0\nHelpShape=4\n"
                      "Height=450\nWidth=450\nDispBorderColor=&H00C000\nHelpBorderColor=255\n"
                      "[KeyLayout]\nIndex0=65\nLeft0=0\nTop0=0\nIndex1=66\nLeft1=450\nTop1=0\n";
    if (keypad) ini += "Index2=97\nLeft2=900\nTop2=0\n";
    home.writeGbk("KeyBoard/" + base + ".ini", ini);
    QImage picture(width, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString((home / "KeyBoard" / (base + ".gif")).string()),
                             "PNG"));
}

// Methods 甲 and 五笔X, and layouts 标准 and 五笔.
struct LayoutsFixture : MainWindowFixture {
    LayoutsFixture() : MainWindowFixture(false) {
        testing::writeMethod(home, "a", testing::definition("甲", 2, "ab"),
                             testing::entry("a", "工"));
        testing::writeMethod(home, "b", testing::definition("五笔X", 2, "ab"),
                             testing::entry("a", "工"));
        writeLayout(home, "1", "标准", true, 160);
        writeLayout(home, "2", "五笔", false, 200);
        start();
        window->show();
    }
    KeyboardPane& pane() { return window->keyboardPane(); }
    QAction* item(int i) { return window->menu().MnuKeyName->item(i); }
};

TEST(KeyboardPaneTest, OnlyNamedLayoutsAreListedWithTheirFileAsTag) {
    MainWindowFixture f(false);
    writeLayout(f.home, "named", "标准");
    f.home.writeGbk("KeyBoard/unnamed.ini", "[DefaultLayout]\nKeyTotal=0\n");
    f.start();
    EXPECT_EQ(f.window->menu().MnuKeyName->count(), 1);
    EXPECT_EQ(f.window->menu().MnuKeyName->item(0)->text(), QStringLiteral("标准"));
    EXPECT_EQ(f.window->menu().MnuKeyName->item(0)->data().toString().toStdString(),
              (f.home / "KeyBoard" / "named.ini").string());
    EXPECT_TRUE(platform::menuShown(f.window->menu().MnuKey));
    EXPECT_TRUE(f.window->menu().MnuShow[0]->isVisible());
    // No layouts: the menus stay hidden and the hints show nothing.
    MainWindowFixture none;
    EXPECT_FALSE(platform::menuShown(none.window->menu().MnuKey));
    EXPECT_FALSE(none.window->menu().MnuShow[0]->isVisible());
}

TEST(KeyboardPaneTest, TheLayoutNamedInTheMethodsNameIsChosen) {
    LayoutsFixture f; // 甲 loads first: no layout is named in it, the first is built
    EXPECT_EQ(f.pane().layoutCurrent(), 0);
    EXPECT_EQ(f.pane().pictureWidthTwips(), static_cast<int>(platform::toTwips(160)));
    EXPECT_TRUE(f.item(0)->isChecked());
    f.window->menu().MnuImeName->item(1)->trigger(); // 五笔X
    EXPECT_EQ(f.pane().layoutCurrent(), 1);
    EXPECT_FALSE(f.item(0)->isChecked());
    EXPECT_TRUE(f.item(1)->isChecked());
    f.window->menu().MnuImeName->item(0)->trigger(); // back to 甲: the built one stays
    EXPECT_EQ(f.pane().layoutCurrent(), 1);
}

TEST(KeyboardPaneTest, ChoosingTheSelectedLayoutKeepsAClosedPaneClosed) {
    LayoutsFixture f;
    QAction* show = f.window->menu().MnuShow[0];
    ASSERT_TRUE(show->isChecked());
    show->trigger(); // F2 closes it
    ASSERT_FALSE(show->isChecked());
    EXPECT_EQ(f.pane().heightTwips(), 0);
    f.item(0)->trigger(); // the selected one: nothing
    EXPECT_FALSE(show->isChecked());
    EXPECT_EQ(f.pane().heightTwips(), 0);
    f.item(1)->trigger(); // another: built, and the pane opens
    EXPECT_TRUE(show->isChecked());
    EXPECT_GT(f.pane().heightTwips(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the busy pointer went
}

TEST(KeyboardPaneTest, AHeldKeyIsOutlinedUntilReleased) {
    LayoutsFixture f;
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    KeyPicture& keys = f.pane().picture();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QTest::keyPress(target, Qt::Key_A);
    EXPECT_TRUE(keys.pressed(65));
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(target, &repeat); // a held key's repeat is no release
    EXPECT_TRUE(keys.pressed(65));
    QTest::keyRelease(target, Qt::Key_A);
    EXPECT_FALSE(keys.pressed(65));
    QTest::keyPress(target, Qt::Key_Shift); // no key 16 in this layout: nothing
    EXPECT_FALSE(keys.pressed(16));
    QTest::keyRelease(target, Qt::Key_Shift);
}

TEST(KeyboardPaneTest, HintsNumberTheKeysOfACodeAndClear) {
    LayoutsFixture f;
    KeyboardPane& pane = f.pane();
    // As the checks mark the code "aab": a twice, then b.
    pane.markKey(pane.CharKeyIndex('a'), 1);
    pane.markKey(pane.CharKeyIndex('a'), 2);
    pane.markKey(pane.CharKeyIndex('b'), 3);
    EXPECT_EQ(pane.picture().label(65), u" 1 2");
    EXPECT_EQ(pane.picture().label(66), u" 3");
    EXPECT_TRUE(pane.picture().hinted(65));
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(&pane.picture())->text(QAccessible::Description),
        QStringLiteral("提示：A，A，B"));
    pane.unmarkKey(65);
    pane.unmarkKey(66);
    EXPECT_FALSE(pane.picture().hinted(65));
    EXPECT_EQ(pane.picture().label(65), u"");
    // The digit 1 is the keypad's key 97: marked where the layout has it, nothing where not.
    pane.markKey(pane.CharKeyIndex('1'), 1);
    EXPECT_EQ(pane.picture().label(97), u" 1");
    f.item(1)->trigger(); // 五笔: no keypad
    pane.markKey(pane.CharKeyIndex('1'), 1);
    EXPECT_EQ(pane.picture().label(97), u"");
}

// The child interface of key `name` ("A", "空格") of the keyboard's interface.
QAccessibleInterface* keyChild(QAccessibleInterface* board, const QString& name) {
    for (int i = 0; i < board->childCount(); ++i)
        if (board->child(i)->text(QAccessible::Name) == name) return board->child(i);
    return nullptr;
}

// A screen reader finds each painted key as a child: held keys pressed, hinted keys
// selected with their places in the code, greyed keys disabled, fingers named.
TEST(KeyboardPaneTest, EachKeySpeaksItsMarksToAScreenReader) {
    ShippedFixture f;
    KeyPicture& picture = f.window->keyboardPane().picture();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&picture);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->childCount(), static_cast<int>(picture.keys().size()));
    QAccessibleInterface* g = keyChild(board, QStringLiteral("G"));
    QAccessibleInterface* space = keyChild(board, QStringLiteral("空格"));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(g->parent(), board);
    EXPECT_EQ(board->child(board->indexOfChild(g)), g) << "a key keeps its interface";
    EXPECT_EQ(g->rect(), QRect(picture.mapToGlobal(picture.keyBox('G').topLeft()),
                               picture.keyBox('G').size()));
    EXPECT_EQ(board->childAt(g->rect().center().x(), g->rect().center().y()), g);
    EXPECT_TRUE(board->text(QAccessible::Description).isEmpty());
    EXPECT_FALSE(g->state().selected);

    // The code "gfg": the order is told by the board, each key's places by the key.
    f.window->keyboardPane().markKey('G', 1);
    f.window->keyboardPane().markKey('F', 2);
    f.window->keyboardPane().markKey('G', 3);
    picture.press(' ');
    EXPECT_EQ(board->text(QAccessible::Description), QStringLiteral("提示：G，F，G；按下：空格"));
    EXPECT_TRUE(g->state().selected);
    EXPECT_EQ(g->text(QAccessible::Description), QStringLiteral("提示第 1、3 键"));
    EXPECT_TRUE(space->state().pressed);
    EXPECT_FALSE(g->state().pressed);
    picture.release(' ');
    f.window->keyboardPane().unmarkKey('G');
    EXPECT_FALSE(space->state().pressed);
    EXPECT_FALSE(g->state().selected);
    EXPECT_EQ(board->text(QAccessible::Description), QStringLiteral("提示：F"));

    // Zones name the finger; a greyed key is disabled.
    f.window->menu().MnuFingerZones->trigger();
    picture.setGreyedKeys({'G'});
    EXPECT_EQ(g->text(QAccessible::Description), QStringLiteral("左手食指，还没有练到"));
    EXPECT_TRUE(g->state().disabled);
    EXPECT_FALSE(space->state().disabled);
    EXPECT_EQ(space->text(QAccessible::Description), QStringLiteral("拇指"));
    picture.setGreyedKeys({});
    EXPECT_FALSE(g->state().disabled);
}

// The colour of the picture's pixel at the middle of key `index`'s foot, as painted.
QColor footOf(KeyPicture& picture, int index) {
    const QImage shot = picture.grab().toImage();
    const QRect box = picture.keyBox(index);
    const qreal scale = shot.devicePixelRatio();
    return shot.pixelColor((QPointF(box.center().x(), box.bottom() - 4) * scale).toPoint());
}

TEST(KeyboardPaneTest, FingerZonesTintTheShippedKeysWithALegendAndNameTheNextFinger) {
    ShippedFixture f;
    KeyboardPane& pane = f.window->keyboardPane();
    const int closedHeight = pane.heightTwips();
    const QColor plainF = footOf(pane.picture(), 'F');
    f.window->menu().MnuFingerZones->trigger();
    EXPECT_TRUE(f.window->learnerSettings().now().FingerZones);
    ASSERT_TRUE(pane.fingerZonesShown());
    EXPECT_TRUE(pane.legend().isVisible());
    EXPECT_EQ(pane.heightTwips(),
              closedHeight + static_cast<int>(platform::toTwips(FingerLegend::kHeightPixels)))
        << "the pane makes room for its legend and says so";
    // Each zone's keys carry its bar; keys of different fingers differ.
    EXPECT_NE(footOf(pane.picture(), 'F'), plainF);
    EXPECT_EQ(footOf(pane.picture(), 'F'), zoneMarkColor(Zone::Index));
    EXPECT_EQ(footOf(pane.picture(), 'J'), zoneMarkColor(Zone::Index));
    EXPECT_EQ(footOf(pane.picture(), 'A'), zoneMarkColor(Zone::Pinky));
    EXPECT_EQ(footOf(pane.picture(), 'K'), zoneMarkColor(Zone::Middle));
    EXPECT_EQ(footOf(pane.picture(), 'L'), zoneMarkColor(Zone::Ring));
    EXPECT_EQ(footOf(pane.picture(), ' '), zoneMarkColor(Zone::Thumb));
    EXPECT_EQ(pane.legend().accessibleName(),
              QStringLiteral("手指分区：小指、无名指、中指、食指、拇指"));

    // A hint names the finger of its first key, and only while it stands.
    pane.markKey('G', 1);
    pane.markKey('K', 2);
    EXPECT_EQ(pane.legend().nextFinger(), Finger::LeftIndex);
    EXPECT_TRUE(pane.legend().accessibleName().endsWith(QStringLiteral("下一键：左手食指")));
    pane.unmarkKey('G');
    pane.unmarkKey('K');
    EXPECT_EQ(pane.legend().nextFinger(), Finger::None);

    f.window->menu().MnuFingerZones->trigger();
    EXPECT_FALSE(pane.fingerZonesShown());
    EXPECT_FALSE(pane.legend().isVisible());
    EXPECT_EQ(pane.heightTwips(), closedHeight);
    EXPECT_EQ(footOf(pane.picture(), 'F'), plainF);
}

// The right Shift, Ctrl, Alt and Windows keys are keys of their own with their fingers, and
// a press of the right Shift outlines the right one, not the left.
TEST(KeyboardPaneTest, TheRightHandsModifiersHaveTheirKeysAndFingers) {
    ShippedFixture f;
    KeyboardPane& pane = f.window->keyboardPane();
    const std::pair<int, Finger> keys[] = {{161, Finger::RightPinky},
                                           {163, Finger::RightPinky},
                                           {165, Finger::Thumb},
                                           {92, Finger::RightPinky},
                                           {16, Finger::LeftPinky}};
    for (const auto& [key, finger] : keys) {
        EXPECT_TRUE(pane.picture().hasKey(key)) << key;
        EXPECT_EQ(pane.fingerOfKey(key), finger) << key;
    }
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 0, 0xffe2, 0);
    QApplication::sendEvent(target, &press);
    EXPECT_TRUE(pane.picture().pressed(161));
    EXPECT_FALSE(pane.picture().pressed(16));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 0, 0xffe2, 0);
    QApplication::sendEvent(target, &release);
    EXPECT_FALSE(pane.picture().pressed(161));
}

// A desktop input method keeps the keys it composes with, their releases too (IBus takes
// Alt+E and Alt's release while it composes): at its next change only the modifiers the
// keyboard still holds stay outlined.
TEST(KeyboardPaneTest, KeysAnInputMethodTookAreNotLeftOutlined) {
    ShippedFixture f;
    KeyPicture& keys = f.window->keyboardPane().picture();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier); // held all along
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
    QApplication::sendEvent(target, &alt); // its release goes to the method
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(target, &letter);
    ASSERT_TRUE(keys.pressed(16));
    ASSERT_TRUE(keys.pressed(18));
    ASSERT_TRUE(keys.pressed(65));
    QInputMethodEvent change(QStringLiteral("wo"), {});
    QApplication::sendEvent(target, &change);
    EXPECT_FALSE(keys.pressed(18));
    EXPECT_FALSE(keys.pressed(65));
    EXPECT_TRUE(keys.pressed(16)) << "Shift is still down";
    QTest::keyRelease(target, Qt::Key_Shift);
    EXPECT_FALSE(keys.pressed(16));
}

// A modifier's release another program took (IBus keeps Alt+E and Alt's release while it
// composes, and changes nothing) is found by asking the keyboard, without any event.
TEST(KeyboardPaneTest, AModifierWhoseReleaseNeverCameIsNotLeftOutlined) {
    ShippedFixture f;
    KeyPicture& keys = f.window->keyboardPane().picture();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QTest::keyPress(target, Qt::Key_Shift, Qt::ShiftModifier); // held all along
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::ShiftModifier);
    QApplication::sendEvent(target, &alt);
    // E comes and goes while Alt is up again, as the keyboard says; Alt's release went
    // elsewhere.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, Qt::Key_E, Qt::ShiftModifier, QStringLiteral("E"));
        QApplication::sendEvent(target, &e);
    }
    ASSERT_TRUE(keys.pressed(18));
    EXPECT_TRUE(QTest::qWaitFor([&keys] { return !keys.pressed(18); },
                                4 * KeyboardPane::kModifierCheckMillis));
    EXPECT_TRUE(keys.pressed(16)) << "Shift is still down";
    QTest::keyRelease(target, Qt::Key_Shift);
}

TEST(KeyboardPaneTest, ALayoutThatNamesNoFingersShowsNoZones) {
    LayoutsFixture f;
    f.window->learnerSettings().change([](settings::StoredSettings& s) { s.FingerZones = true; });
    EXPECT_TRUE(f.window->menu().MnuFingerZones->isChecked());
    EXPECT_FALSE(f.pane().fingerZonesShown());
    EXPECT_FALSE(f.pane().legend().isVisibleTo(&f.pane()));
}

// The numbers of a key typed four times fit a badge inside the key: its neighbours and
// the top of the key (its letter and main root on the 五笔 keyboard) stay as drawn.
TEST(KeyboardPaneTest, HintNumbersStayInsideTheirKeyBelowItsMainRoot) {
    ShippedFixture f;
    KeyboardPane& pane = f.window->keyboardPane();
    f.window->menu().MnuKeyName->item(1)->trigger(); // 五笔字型
    KeyPicture& picture = pane.picture();
    ASSERT_TRUE(picture.hasKey(65) && picture.hasKey(76));
    const QImage before = picture.grab().toImage();
    for (int n = 1; n <= 4; ++n)
        pane.markKey(65, n); // A: " 1 2 3 4"
    pane.markKey(76, 5);     // L, two keys to the right
    const QImage after = picture.grab().toImage();
    ASSERT_EQ(before.size(), after.size());
    const QRect a = picture.keyBox(65), l = picture.keyBox(76);
    constexpr int kOutline = 4; // the hint outline runs along the key's edge
    int changedInsideA = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            const QPoint at(x, y);
            ASSERT_TRUE(a.contains(at) || l.contains(at))
                << "drawn outside the keys at " << x << "," << y;
            const QRect& key = a.contains(at) ? a : l;
            const QRect top = key.adjusted(kOutline, kOutline, -kOutline, -key.height() / 2);
            ASSERT_FALSE(top.contains(at))
                << "the top of the key " << key.x() << "," << key.y() << " " << key.width() << "x"
                << key.height() << " is covered at " << x << "," << y;
            changedInsideA += top.translated(0, key.height() / 2).contains(at) && key == a;
        }
    EXPECT_GT(changedInsideA, 20) << "no badge drawn in the key";
    EXPECT_EQ(picture.label(65), u" 1 2 3 4"); // the hint text itself is as before
}

// A picture larger than the screen is refused with its reason; the window stays on
// the screen with the layout it had.
TEST(KeyboardPaneTest, APictureLargerThanTheScreenIsRefused) {
    MainWindowFixture f(false);
    f.writeThreeMethods();
    writeLayout(f.home, "1", "small");
    writeLayout(f.home, "2", "huge", false, 16000);
    f.start();
    f.window->show();
    KeyboardPane& pane = f.window->keyboardPane();
    ASSERT_EQ(pane.layoutLast(), 1);
    const int width = pane.picture().width();
    f.window->menu().MnuKeyName->item(1)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.prompts.messages.empty(); }));
    EXPECT_EQ(pane.picture().width(), width);
    ASSERT_EQ(f.prompts.messages.size(), 1);
    EXPECT_TRUE(f.prompts.messages[0].startsWith(QStringLiteral("键盘图片“2.gif”有 16000×30 像素")))
        << f.prompts.messages[0].toStdString();
    const QRect room = f.window->screen()->availableGeometry();
    EXPECT_LE(f.window->width(), room.width());
    f.window->menu().MnuKeyName->item(0)->trigger();
    f.window->menu().MnuKeyName->item(1)->trigger(); // said once
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(); // what the choice queued, handled
    EXPECT_EQ(f.prompts.messages.size(), 1);
}

// A broken layout keeps the keys read before the failure and the previous picture.
TEST(KeyboardPaneTest, ABrokenLayoutKeepsThePreviousPicture) {
    MainWindowFixture f(false);
    testing::writeMethod(f.home, "a", testing::definition("甲", 2, "ab"),
                         testing::entry("a", "工"));
    writeLayout(f.home, "1", "好", false, 160);
    f.home.writeGbk("KeyBoard/2.ini", "[DefaultLayout]\nName=坏\nKeyTotal=1\nDispShape=0\n"
                                      "HelpShape=0\nBorderWidth=2\nHeight=450\nWidth=450\n"
                                      "[KeyLayout]\nIndex0=65\nIndex1=65\n");
    f.start();
    f.window->show();
    KeyboardPane& pane = f.window->keyboardPane();
    ASSERT_EQ(pane.layoutCurrent(), 0);
    const int height = pane.heightTwips();
    f.window->menu().MnuKeyName->item(1)->trigger();
    EXPECT_EQ(pane.layoutCurrent(), 1); // the tick moved to the layout chosen
    EXPECT_TRUE(pane.picture().hasKey(65));
    EXPECT_EQ(pane.pictureWidthTwips(), static_cast<int>(platform::toTwips(160)));
    EXPECT_EQ(pane.heightTwips(), height);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A speed test closes the pane and takes the keyboard menu away.
TEST(KeyboardPaneTest, ASpeedTestClosesThePaneAndLocksTheMenu) {
    MainWindowFixture f(false);
    testing::writeMethod(f.home, "a", testing::definition("甲", 2, "ab"),
                         testing::entry("a", "工"));
    writeLayout(f.home, "1", "标准");
    f.start();
    f.window->show();
    ASSERT_GT(f.window->keyboardPane().heightTwips(), 0);
    const auto testDialog =
        MainWindowFixture::answerTestDialog(QStringLiteral("k"), 1, QStringLiteral("10"));
    f.window->menu().mnuSpeedTest12->trigger();
    EXPECT_EQ(f.window->keyboardPane().heightTwips(), 0);
    EXPECT_FALSE(f.window->menu().MnuShow[0]->isChecked());
    EXPECT_FALSE(f.window->menu().MnuShow[0]->isEnabled());
    EXPECT_FALSE(f.window->menu().MnuKey->isEnabled());
    // Stopped, the test gives both back; the pane stays closed until asked for.
    QTimer::singleShot(0, [] {
        auto* prompt = qobject_cast<exercise::FrmQuitWork*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompt->CmdSure(0)->click();
    });
    f.window->exercises().requestStop();
    EXPECT_TRUE(f.window->menu().MnuShow[0]->isEnabled());
    EXPECT_TRUE(f.window->menu().MnuKey->isEnabled());
    EXPECT_EQ(f.window->keyboardPane().heightTwips(), 0);
}

} // namespace
} // namespace kelvo::keyboard
