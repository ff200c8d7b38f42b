/*
 * Drives the settings dialog through keys, mouse and scripted prompts, then opens it from the main
 * window's menu and checks that the window, the engine and the saved values follow. DialogFixture
 * gives each test a dialog over settings of its own and records each background-colour callback it
 * gets. Count fields take their limits only when the focus leaves them or the dialog closes, so
 * most tests edit a field and then move the focus. The dialog opened from the menu is modal, so
 * the work on it is queued with whileOpen before the menu item is triggered.
 */
#include "MainWindowFixture.h"
#include "exercise/Exercises.h"
#include "platform/MenuItemArray.h"
#include "platform/SystemColors.h"
#include "platform/WindowBand.h"
#include "settings/CountField.h"
#include "settings/FrmSet.h"
#include "shell/DisplayCommands.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kelvo::settings {
namespace {

using testing::ScriptedPrompts;

// The dialog on settings of its own, shown and active as a learner sees it.
struct DialogFixture {
    DialogFixture() {
        // The dialog gets the fixture's settings, a callback that records each applied background
        // index, and the scripted prompts; all three are built before the body runs.
        dialog = std::make_unique<FrmSet>(
            nullptr, SettingsTargets{settings, [this](int i) { applied.push_back(i); }}, prompts);
        dialog->show();
        dialog->activateWindow();
        // The focus and key tests below need the dialog to be the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <typename T> T* find(const QString& name) const { return dialog->findChild<T*>(name); }
    // Field 0 holds the number of characters (CodeNum) and field 1 the number of words (WordNum).
    CountField* count(int i) { return find<CountField>(QStringLiteral("TxtTestNum(%1)").arg(i)); }
    QComboBox* styles() { return find<QComboBox>(QStringLiteral("CmbFont")); }
    QComboBox* backs() { return find<QComboBox>(QStringLiteral("CmbBackColor")); }
    QLabel* preview() { return find<QLabel>(QStringLiteral("LblSkim")); }
    QFrame* swatch() { return find<QFrame>(QStringLiteral("ShpBackColor")); }
    void click(const char* name) {
        QTest::mouseClick(find<QPushButton>(QString::fromUtf8(name)), Qt::LeftButton);
    }
    // Empties field i with the keys a learner would use: select all, then Delete.
    void empty(int i) {
        count(i)->setFocus();
        count(i)->selectAll();
        QTest::keyClick(count(i), Qt::Key_Delete);
    }

    int codes() const { return settings.now().CodeNum; }
    int words() const { return settings.now().WordNum; }
    const SharedSettings& shared() const { return settings.shared(); }

    LearnerSettings settings;
    std::vector<int> applied; // SetBackColor calls
    // Fonts and colours queued here answer the dialog's choosers in turn; with none queued, a
    // chooser counts as cancelled, and fontsOffered keeps what each font chooser was opened with.
    ScriptedPrompts prompts;
    // Declared last, so it is destroyed first, before the settings, record and prompts it was
    // given.
    std::unique_ptr<FrmSet> dialog;
};

TEST(SettingsDialogTest, OpensOnTheCurrentSettings) {
    DialogFixture f;
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("设置:单字与词组选项"));
    EXPECT_EQ(f.count(0)->text(), QStringLiteral("1000"));
    EXPECT_EQ(f.count(1)->text(), QStringLiteral("1000"));
    EXPECT_EQ(f.styles()->currentText(), QStringLiteral("示范字体"));
    EXPECT_EQ(f.backs()->currentText(), QStringLiteral("界面窗口"));
    // The interface-window entry shows the system button-face colour.
    EXPECT_EQ(f.swatch()->palette().color(QPalette::Window), platform::colorFromValue(kButtonFace));
    EXPECT_TRUE(f.preview()->font().bold());
    EXPECT_EQ(f.preview()->font().pointSize(), 26);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.find<QCheckBox>(QStringLiteral("ChkAuto(%1)").arg(i))->isChecked(),
                  f.shared().ErrOptions[static_cast<std::size_t>(i)])
            << i;
    EXPECT_EQ(f.dialog->minimumSize(), f.dialog->maximumSize()); // fixed size
}

struct CountCase {
    // The field index, the text typed into the emptied field, the text shown after leaving it, and
    // the count stored.
    int field;
    const char* typed; // after the field was emptied
    const char* shown;
    int count;
};

TEST(SettingsDialogTest, LeavingACountFieldHoldsItToItsLimits) {
    // The cases show the range 10..10000: empty or 5 gives 10, 99999 gives 10000, leading zeros
    // go, and typed letters never reach the field.
    const CountCase cases[] = {
        {0, "", "10", 10},      {1, "99999", "10000", 10000}, {0, "0012", "12", 12},
        {1, "5", "10", 10},     {0, "a2b5", "25", 25}, // letters are not taken
        {1, "300", "300", 300},
    };
    for (const CountCase& c : cases) {
        DialogFixture f;
        f.empty(c.field);
        QTest::keyClicks(f.count(c.field), QString::fromUtf8(c.typed));
        // Moving the focus to the other field is what applies the typed count; the other count
        // stays at 1000.
        f.count(1 - c.field)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.count(c.field)->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(c.field == 0 ? f.codes() : f.words(), c.count) << c.typed;
        EXPECT_EQ(c.field == 0 ? f.words() : f.codes(), 1000) << c.typed;
    }
}

// 文章分段: 0 is the whole article; what is typed is held to 0..10000 on leaving, and
// kept in the shared settings an article reads when it starts.
TEST(SettingsDialogTest, TheSectionLengthFieldTakesZeroForWhole) {
    // Unlike the count fields, empty gives 0 here, and the field opens at 500.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"", 0}, {"300", 300}, {"99999", 10000}};
    for (const auto& [typed, length] : cases) {
        DialogFixture f;
        auto* field = f.find<CountField>(QStringLiteral("TxtSectionLength"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("500"));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromUtf8(typed));
        f.count(0)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field->text(), QString::number(length)) << typed;
        EXPECT_EQ(f.shared().SectionLength, length) << typed;
        EXPECT_EQ(f.codes(), 1000) << typed;
    }
}

TEST(SettingsDialogTest, BackspaceIsIgnoredAndDeleteEdits) {
    DialogFixture f;
    CountField& field = *f.count(0);
    field.setFocus();
    field.end(false);
    // Backspace at the end removes nothing, while Delete at the start removes the "1" and leaves
    // "000" unclamped while focused; typing 7 there gives "7000".
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), QStringLiteral("1000"));
    field.home(false);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), QStringLiteral("000"));
    QTest::keyClick(&field, '7');
    EXPECT_EQ(field.text(), QStringLiteral("7000"));
}

TEST(SettingsDialogTest, APastedWordBecomesTen) {
    DialogFixture f;
    QApplication::clipboard()->setText(QStringLiteral("很多"));
    f.count(1)->setFocus();
    f.count(1)->selectAll();
    QTest::keyClick(f.count(1), Qt::Key_V, Qt::ControlModifier);
    // A paste is not filtered as typed keys are, so the word stays until the field is left; with
    // no digits in it, the count falls to the minimum, 10.
    EXPECT_EQ(f.count(1)->text(), QStringLiteral("很多"));
    f.count(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.count(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(f.words(), 10);
}

TEST(SettingsDialogTest, TheMouseOverAFieldTakesTheFocusFromTheOther) {
    DialogFixture f;
    f.empty(0);
    // The mouse entering field 1 takes the focus from field 0, which is left empty and so is
    // applied as 10.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(f.count(1), &enter);
    EXPECT_TRUE(f.count(1)->hasFocus());
    EXPECT_EQ(f.count(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(f.codes(), 10);
}

TEST(SettingsDialogTest, ClosingAppliesTheCountInTheFocusedField) {
    DialogFixture f;
    f.empty(1);
    QTest::keyClicks(f.count(1), QStringLiteral("250"));
    // Closing applies the focused field's 250 with no change of focus.
    f.dialog->close();
    EXPECT_EQ(f.words(), 250);
    EXPECT_EQ(f.codes(), 1000); // the other field was not touched
}

TEST(SettingsDialogTest, TheFontChooserEditsTheChosenStyle) {
    DialogFixture f;
    f.styles()->setCurrentIndex(WrongText);
    platform::FontChoice chosen{
        QStringLiteral("楷体_GB2312"), 10.5, false, true, true, true, QColor(0, 0, 255)};
    f.prompts.fonts = {chosen};
    f.click("CmdEditFont");
    ASSERT_EQ(f.prompts.fontsOffered.size(), 1u);
    const platform::FontChoice& offered = f.prompts.fontsOffered[0];
    // The chooser opens on the wrong-text style as it stands: 宋体, 26 points, bold, red.
    EXPECT_EQ(offered.family, QStringLiteral("宋体"));
    EXPECT_EQ(offered.pointSize, 26);
    EXPECT_TRUE(offered.bold);
    EXPECT_EQ(offered.color, QColor(255, 0, 0));
    const FontStyle& style = f.shared().FontStyles[WrongText];
    EXPECT_EQ(style.Name, u"楷体_GB2312");
    // Half points round to the even whole number: 10.5 gives 10, while 11.5 below gives 12.
    EXPECT_EQ(style.Size, 10); // 10.5: a half goes to the even neighbour
    EXPECT_FALSE(style.Bold);
    EXPECT_TRUE(style.Italic);
    EXPECT_TRUE(style.Strike);
    EXPECT_TRUE(style.Under);
    EXPECT_EQ(style.Color, 0xFF0000); // blue as 0x00BBGGRR
    EXPECT_TRUE(f.preview()->font().italic());
    EXPECT_EQ(f.preview()->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    chosen.pointSize = 11.5;
    f.prompts.fonts = {chosen};
    f.click("CmdEditFont");
    EXPECT_EQ(style.Size, 12);
}

TEST(SettingsDialogTest, ACancelledOrUnchangedChooserKeepsTheStyle) {
    DialogFixture f;
    f.styles()->setCurrentIndex(CorrectText);
    const FontStyle before = f.shared().FontStyles[CorrectText];
    // No font is queued, so the chooser is cancelled and size and colour stay.
    f.click("CmdEditFont"); // cancelled
    EXPECT_EQ(f.shared().FontStyles[CorrectText].Size, before.Size);
    EXPECT_EQ(f.shared().FontStyles[CorrectText].Color, before.Color);
    // Given back as offered: the highlight stays the system's colour, not its RGB.
    f.prompts.fonts = {f.prompts.fontsOffered.at(0)};
    f.click("CmdEditFont");
    EXPECT_EQ(f.shared().FontStyles[CorrectText].Color, kSelectionHighlight);
    EXPECT_EQ(f.shared().FontStyles[CorrectText].Name, before.Name);
}

TEST(SettingsDialogTest, ApplyToOthersKeepsEachStylesColour) {
    DialogFixture f;
    f.settings.change([](StoredSettings& s) {
        s.shared.FontStyles[WrongText] =
            FontStyle{false, true, u"楷体_GB2312", 14, true, false, kRed};
    });
    f.styles()->setCurrentIndex(WrongText);
    const QFont previewBefore = f.preview()->font();
    // Name, size and the bold, italic and strike flags go to the model and correct-text styles,
    // but each keeps its own colour, and the preview, still on the wrong-text style, does not
    // change.
    f.click("Command1");
    EXPECT_EQ(f.shared().FontStyles[ModelText].Color, 0);
    EXPECT_EQ(f.shared().FontStyles[CorrectText].Color, kSelectionHighlight);
    for (int i : {ModelText, CorrectText}) {
        const FontStyle& s = f.shared().FontStyles[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.Name, u"楷体_GB2312");
        EXPECT_EQ(s.Size, 14);
        EXPECT_TRUE(s.Italic);
        EXPECT_FALSE(s.Bold);
        EXPECT_TRUE(s.Strike);
    }
    EXPECT_EQ(f.preview()->font(), previewBefore);
}

TEST(SettingsDialogTest, ABackgroundColourReachesTheWindowAtOnce) {
    DialogFixture f;
    f.backs()->setCurrentIndex(InputBack);
    EXPECT_EQ(f.swatch()->palette().color(QPalette::Window),
              platform::colorFromValue(k3DHighlight));
    // A cancelled colour chooser changes nothing and calls no callback.
    f.click("CmdEditBackColor"); // cancelled
    EXPECT_TRUE(f.applied.empty());
    f.prompts.colors = {QColor(255, 255, 0)};
    f.click("CmdEditBackColor");
    // Yellow is stored as 0x00BBGGRR, i.e. 0x00FFFF; the callback fires once with the changed
    // index, and the model background keeps its value.
    EXPECT_EQ(f.shared().BackColors[InputBack], 0x00FFFF);
    EXPECT_EQ(f.applied, std::vector<int>{InputBack});
    EXPECT_EQ(f.swatch()->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(f.shared().BackColors[ModelBack], k3DHighlight);
}

TEST(SettingsDialogTest, CheckBoxesActAtOnce) {
    DialogFixture f;
    for (int i = 0; i < 5; ++i) {
        auto* box = f.find<QCheckBox>(QStringLiteral("ChkAuto(%1)").arg(i));
        const bool before = f.shared().ErrOptions[static_cast<std::size_t>(i)];
        // The click lands 4 pixels in, on the box itself; each option flips at once, without
        // closing the dialog.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_EQ(f.shared().ErrOptions[static_cast<std::size_t>(i)], !before) << i;
    }
}

// The dialog opened from the window's menu, worked on while it is open.
void whileOpen(std::function<void(FrmSet&)> work) {
    // The menu's trigger does not return until the modal dialog closes, so the work is queued to
    // run once its event loop starts; closing the dialog lets the trigger return.
    QTimer::singleShot(0, [work] {
        auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the settings dialog did not open";
        work(*dialog);
        dialog->close();
    });
}

struct WindowFixture : testing::MainWindowFixture {
    WindowFixture() : MainWindowFixture(false) { startShown(); }
};

TEST(SettingsDialogTest, FromTheMenuItChangesTheWindowAndTheSavedSettings) {
    WindowFixture f;
    f.prompts.colors = {QColor(255, 255, 0)};
    QColor inputWhileOpen;
    whileOpen([&](FrmSet& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("CmbBackColor"))->setCurrentIndex(InputBack);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CmdEditBackColor")),
                          Qt::LeftButton);
        // The input box takes the new colour while the dialog is still open.
        inputWhileOpen = f.input().palette().color(QPalette::Base);
        auto* codes = dialog.findChild<CountField*>(QStringLiteral("TxtTestNum(0)"));
        codes->setFocus();
        codes->selectAll();
        // With the text selected, typing "20" replaces "1000"; closing the dialog then applies it.
        QTest::keyClicks(codes, QStringLiteral("20"));
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkAuto(4)"))->setChecked(true);
    });
    f.window->menu().MnuSet->trigger();
    EXPECT_EQ(inputWhileOpen, QColor(255, 255, 0));
    EXPECT_EQ(f.window->learnerSettings().now().CodeNum, 20);
    EXPECT_EQ(f.engine->CodesNum, 20) << "the engine draws lists of the learner's length";

    // The next character practice holds 20 items.
    f.window->menu().MnuCode->item(0)->trigger();
    // The practice started after the change is built from 20 items, giving 20 * 3 - 2 = 58
    // characters.
    EXPECT_EQ(f.model().Text().size(), 20 * 3 - 2);

    f.window->close();
    // The values are saved when the window closes: CodeNum 20, the fifth box as True and yellow as
    // 65535, the 0x00FFFF of the dialog test.
    EXPECT_EQ(f.store.values["CodeNum"], "20");
    EXPECT_EQ(f.store.values["NoEye"], "True");
    EXPECT_EQ(f.store.values["BackColor2"], "65535");
}

TEST(SettingsDialogTest, UntickingHintsStopsThemFromTheNextWrongCharacter) {
    WindowFixture f;
    f.setListLength(10);
    f.window->menu().MnuCode->item(0)->trigger();
    auto typeWrong = [&] {
        QInputMethodEvent event;
        // Committing a character through the input method is how a wrong character reaches the
        // practice here.
        event.setCommitString(QStringLiteral("错"));
        QApplication::sendEvent(&f.input(), &event);
    };
    typeWrong();
    ASSERT_FALSE(f.model().toolTip().isEmpty()) << "a wrong character gives a hint";
    // The hint is cleared so that only a hint given after the dialog closes could show below.
    f.model().setToolTip(QString());
    whileOpen([](FrmSet& dialog) {
        // The second box is the ErrHelp option, as the last check confirms.
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkAuto(1)"))->setChecked(false);
    });
    f.window->menu().MnuSet->trigger();
    typeWrong();
    EXPECT_EQ(f.model().toolTip(), QString());
    EXPECT_FALSE(f.window->learnerSettings().shared().ErrOptions[ErrHelp]);
}

TEST(SettingsDialogTest, TheWindowLeavesTheTopBandWhileItIsOpenAndComesBack) {
    WindowFixture f;
    // This menu entry puts the window in the top band, which the dialog's opening must take it out
    // of.
    f.window->menu().MnuShow[2]->trigger();
    ASSERT_TRUE(platform::isTopmost(f.window.get()));
    bool topmostWhileOpen = true;
    whileOpen([&](FrmSet&) { topmostWhileOpen = platform::isTopmost(f.window.get()); });
    f.window->menu().MnuSet->trigger();
    EXPECT_FALSE(topmostWhileOpen);
    f.window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    // Getting back into the top band is awaited, since it may come after the activation itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::isTopmost(f.window.get()); }));
}

} // namespace
} // namespace kelvo::settings
