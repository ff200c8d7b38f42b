#include "core/results/ReportExport.h"
#include "core/settings/IniFile.h"
#include "platform/Desktop.h"
#include "platform/IniSettingsStore.h"
#include "platform/KeyHandling.h"
#include "platform/MenuItemArray.h"
#include "platform/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/QtKeyEvents.h"
#include "platform/RichTextBox.h"
#include "platform/SessionBus.h"
#include "platform/SingleInstance.h"
#include "platform/SystemColors.h"
#include "platform/Translations.h"
#include "platform/UserPrompts.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::platform {
namespace {

TEST(RichTextBoxTest, SelectionPastTheEnd) {
    RichTextBox box;
    box.setText(QStringLiteral("中文abc"));
    box.setSelStart(2147483640);
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 0);
    box.setSelStart(1);
    box.setSelLength(100);
    EXPECT_EQ(box.SelLength(), 4);
    EXPECT_EQ(box.SelText(), QStringLiteral("文abc"));
    box.setSelStart(5);
    box.setSelLength(3);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextBoxTest, SelTextRaisesOneChangeAndFormatsNone) {
    RichTextBox box;
    box.setText(QStringLiteral("abcdef"));
    int changes = 0;
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    box.setSelStart(1);
    box.setSelLength(3);
    box.setSelText(QStringLiteral("中\n国"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.Text(), QStringLiteral("a中\n国ef"));
    EXPECT_EQ(box.SelStart(), 4); // after the inserted text; the line break counts one
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelColor(Qt::red);
    box.setSelBold(true);
    box.setSelStrikeThru(true);
    box.setSelFontSize(20);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.SelColor(), QColor(Qt::red));
}

TEST(RichTextBoxTest, FormatOfAnEmptySelectionAppliesToTheNextText) {
    RichTextBox box;
    box.setText(QStringLiteral("ab"));
    box.setSelStart(2);
    box.setSelColor(Qt::blue);
    box.setSelText(QStringLiteral("c"));
    box.setSelStart(2);
    box.setSelLength(1);
    EXPECT_EQ(box.SelColor(), QColor(Qt::blue));
    box.setSelStart(0);
    box.setSelLength(1);
    EXPECT_NE(box.SelColor(), QColor(Qt::blue));
}

// A text set in one format: every character in it, across paragraphs, whatever format the
// box had; the caret at the start, nothing selected; the text reads back as given.
TEST(RichTextBoxTest, ATextSetInAFormatHasItEverywhere) {
    RichTextBox box;
    box.setText(QStringLiteral("旧的"));
    box.setSelStart(0);
    box.setSelLength(2);
    box.setSelColor(Qt::red);
    QTextCharFormat model;
    model.setForeground(QColor(0x33, 0x66, 0x99));
    model.setFontFamilies({QStringLiteral("宋体")});
    model.setFontPointSize(12);
    const QString text =
        QStringLiteral("星期六早上，\n我跟着妈妈去菜市场。\n") + QString(3000, u'菜');
    box.setText(text, model);
    EXPECT_EQ(box.Text(), text);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 0);
    for (const int position : {0, 5, 7, 16, static_cast<int>(text.size()) - 1}) {
        SCOPED_TRACE(position);
        QTextCursor at(box.document());
        at.setPosition(position + 1);
        EXPECT_EQ(at.charFormat().foreground().color(), QColor(0x33, 0x66, 0x99));
        EXPECT_EQ(at.charFormat().fontFamilies().toStringList(),
                  QStringList{QStringLiteral("宋体")});
        EXPECT_EQ(at.charFormat().fontPointSize(), 12);
    }
}

TEST(RichTextBoxTest, KeyHandlersConsumeSuppressAndReplace) {
    RichTextBox box;
    box.show();
    std::vector<int> downs;
    int changes = 0;
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    QObject::connect(&box, &RichTextBox::KeyDown, [&](KeyArgs& k) {
        downs.push_back(k.keyCode);
        if (k.keyCode == vk::Next) k.keyCode = 0;
        if (k.keyCode == '1') {
            k.keyCode = 0;
            k.typed = QStringLiteral("一");
        }
    });
    QObject::connect(&box, &RichTextBox::KeyPress, [&](QString& typed) {
        if (typed == u'x')
            typed.clear();
        else if (typed == u'y')
            typed = QStringLiteral("中国，");
    });
    QTest::keyClicks(&box, QStringLiteral("axyb1"));
    EXPECT_EQ(box.Text(), QStringLiteral("a中国，b一"));
    EXPECT_EQ(changes, 4); // what a key types goes in as one change
    EXPECT_EQ(downs, (std::vector<int>{'A', 'X', 'Y', 'B', '1'}));
    box.setSelStart(0);
    QTest::keyClick(&box, Qt::Key_PageDown);
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(box.SelStart(), 1);
}

TEST(RichTextBoxTest, MaximumLengthStopsTyping) {
    RichTextBox box;
    box.show();
    box.setMaxLength(3);
    QTest::keyClicks(&box, QStringLiteral("abcdef"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc"));
    box.setMaxLength(0);
    QTest::keyClicks(&box, QStringLiteral("de"));
    EXPECT_EQ(box.Text(), QStringLiteral("abcde"));
}

// A run with nowhere to break is wrapped anywhere (Qt's search for a word's end at each
// line costs the square of the run's length); words and Chinese wrap as they do.
TEST(RichTextBoxTest, ALongRunWithoutBreaksIsWrappedAnywhere) {
    struct Case {
        const char* what;
        QString text;
        QTextOption::WrapMode mode;
    };
    const Case cases[] = {
        {"a run of letters", QString(100000, QLatin1Char('a')), QTextOption::WrapAnywhere},
        {"a run after words", QStringLiteral("some words ") + QString(300, QLatin1Char('x')),
         QTextOption::WrapAnywhere},
        {"words", QStringLiteral("a few short words ").repeated(5000),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"Chinese", QStringLiteral("中文").repeated(50000),
         QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const Case& c : cases) {
        RichTextBox box;
        box.setText(c.text);
        EXPECT_EQ(box.wordWrapMode(), c.mode) << c.what;
        RichTextBox report;
        report.setRuns({{c.text.toStdU16String(), rtf::Style{}}});
        EXPECT_EQ(report.wordWrapMode(), c.mode) << c.what << " as runs";
        box.setText(QStringLiteral("短"));
        EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere) << c.what;
    }
    RichTextBox input;
    input.insertTyped(QString(5000, QLatin1Char('b'))); // pasted
    EXPECT_EQ(input.wordWrapMode(), QTextOption::WrapAnywhere);
}

TEST(RichTextBoxTest, FindsWithinTheSelection) {
    RichTextBox box;
    box.setText(QStringLiteral("第一行\r\n第二行，中文"));
    EXPECT_EQ(box.Text(), QStringLiteral("第一行\n第二行，中文"));
    box.setSelStart(0);
    box.setSelLength(3);
    EXPECT_FALSE(box.Find(QStringLiteral("中文")));
    box.setSelStart(4);
    box.setSelLength(100);
    EXPECT_TRUE(box.Find(QStringLiteral("中文")));
    EXPECT_EQ(box.SelStart(), 8);
    EXPECT_EQ(box.SelLength(), 2);
    // What is shown is what a report's export writes.
    EXPECT_EQ(results::exportBytes(box.runs(), results::ExportKind::PlainText),
              "\xB5\xDA\xD2\xBB\xD0\xD0\r\n\xB5\xDA\xB6\xFE\xD0\xD0\xA3\xAC\xD6\xD0\xCE\xC4");
}

TEST(RichTextBoxTest, TextRtfKeepsTextBreaksFontsAndColours) {
    RichTextBox box;
    box.show();
    const rtf::Document runs{{u"红色标题\n\n", rtf::Style{u"宋体", 12, 255, true}},
                             {u"对", rtf::Style{u"宋体", 12, 0}},
                             {u"错", rtf::Style{u"楷体_GB2312", 10.5, 1, false, true, true, true}}};
    box.setRuns(runs);
    EXPECT_EQ(box.Text(), QStringLiteral("红色标题\n\n对错"));
    EXPECT_EQ(box.runs(), runs);
    // Through a stored report and back.
    const std::optional<rtf::Document> read = rtf::read(rtf::write(box.runs()));
    ASSERT_TRUE(read);
    RichTextBox other;
    other.setRuns(*read);
    EXPECT_EQ(other.runs(), runs);
    // A display break reads back as the space it stands for.
    box.setText(QStringLiteral("甲 乙"));
    box.setDisplayBreaks({1});
    EXPECT_EQ(rtf::plainText(box.runs()), u"甲 乙");
}

TEST(RichTextBoxTest, APasteIsRefusedWhileTheBoxSaysSo) {
    RichTextBox box;
    box.show();
    QApplication::clipboard()->setText(QStringLiteral("粘贴"));
    box.setPasteRefused(true);
    box.paste();
    EXPECT_TRUE(box.Text().isEmpty());
    box.setPasteRefused(false);
    box.paste();
    EXPECT_EQ(box.Text(), QStringLiteral("粘贴"));
}

TEST(VirtualKeysTest, QtKeysBecomeWindowsKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Slash, Qt::KeypadModifier, 111},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_PageUp, Qt::NoModifier, 33},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Shift, Qt::NoModifier, 16},
        {Qt::Key_Control, Qt::NoModifier, 17},
        {Qt::Key_Alt, Qt::NoModifier, 18},
        {Qt::Key_Semicolon, Qt::NoModifier, 186},
        {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_Less, Qt::ShiftModifier, 188},
        {Qt::Key_Period, Qt::NoModifier, 190},
        {Qt::Key_Slash, Qt::NoModifier, 191},
        {Qt::Key_QuoteLeft, Qt::NoModifier, 192},
        {Qt::Key_BracketLeft, Qt::NoModifier, 219},
        {Qt::Key_Backslash, Qt::NoModifier, 220},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_Backspace, Qt::NoModifier, 8},
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(virtualKeyOf(event), c.expected) << std::hex << c.key;
    }
    // The right hand's modifiers by their keysyms: each its own key, with its own finger.
    const std::pair<int, quint32> right[] = {{Qt::Key_Shift, 0xffe2},
                                             {Qt::Key_Control, 0xffe4},
                                             {Qt::Key_Alt, 0xffea},
                                             {Qt::Key_Meta, 0xffec}};
    const int expected[] = {161, 163, 165, 92};
    for (std::size_t i = 0; i < std::size(right); ++i) {
        QKeyEvent event(QEvent::KeyPress, right[i].first, Qt::NoModifier, 0, right[i].second, 0);
        EXPECT_EQ(virtualKeyOf(event), expected[i]) << std::hex << right[i].second;
    }
    QKeyEvent leftShift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 0, 0xffe1, 0);
    EXPECT_EQ(virtualKeyOf(leftShift), 16);
}

TEST(MenuItemArrayTest, MembersAreCreatedAfterTheHighestAndRemovedAgain) {
    QMenu menu;
    menu.addAction(QStringLiteral("before"));
    MenuItemArray items(&menu, QStringLiteral("Item"));
    QAction* after = menu.addAction(QStringLiteral("after"));
    EXPECT_FALSE(items.item(0)->isVisible());
    EXPECT_EQ(items.item(0)->text(), QString());
    items.create(1)->setText(QStringLiteral("one"));
    items.create(2)->setText(QStringLiteral("two"));
    EXPECT_EQ(items.create(2), nullptr);
    QStringList order;
    for (QAction* a : menu.actions())
        order << (a->text().isEmpty() ? a->objectName() : a->text());
    EXPECT_EQ(order, (QStringList{"before", "Item(0)", "one", "two", "after"}));
    items.remove(2);
    items.remove(0); // never removed
    EXPECT_EQ(items.count(), 2);
    EXPECT_EQ(menu.actions().last(), after);
    int fired = -1;
    QObject::connect(&items, &MenuItemArray::triggered, [&](int i) { fired = i; });
    items.item(1)->trigger();
    EXPECT_EQ(fired, 1);
    setCaption(items.item(1), QStringLiteral("-"));
    EXPECT_TRUE(items.item(1)->isSeparator());
}

TEST(SystemColorsTest, ValuesBecomeColours) {
    EXPECT_EQ(colorFromValue(255), QColor(255, 0, 0));
    EXPECT_EQ(colorFromValue(0x00FF8000), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(colorFromValue(static_cast<std::int32_t>(0x8000000F)),
              QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(colorFromValue(static_cast<std::int32_t>(0x8000000D)),
              QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(valueFromColor(QColor(0x11, 0x22, 0x33)), 0x00332211);
}

TEST(IniSettingsStoreTest, WritesTheSetGroupAndReadsItBack) {
    testing::TestFolder folder;
    const QString path = QString::fromStdString((folder / "KelvoType.ini").string());
    {
        IniSettingsStore store(path);
        store.setValue("AName", "宋体");
        store.setValue("BackColor0", "-2147483633");
        store.setValue("BName", "a,b");
        ASSERT_TRUE(store.flush());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Set]"));
    IniSettingsStore again(path);
    EXPECT_EQ(again.value("AName"), "宋体");
    EXPECT_EQ(again.value("BackColor0"), "-2147483633");
    EXPECT_EQ(again.value("BName"), "a,b");
    EXPECT_EQ(again.value("WordNum"), std::nullopt);
}

// A pipe or a device as the settings file: not waited for, not read, never replaced.
TEST(IniSettingsStoreTest, APipeOrADeviceIsNeitherReadNorReplaced) {
    testing::TestFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.ini");
    for (const char* name : {"fifo.ini", "zero.ini"}) {
        IniSettingsStore store(QString::fromStdString((folder / name).string()));
        EXPECT_EQ(store.readProblem(), QStringLiteral("它不是普通文件（可能是管道、设备或文件夹）"))
            << name;
        EXPECT_EQ(store.value("CodeNum"), std::nullopt);
        EXPECT_FALSE(store.writable()) << name;
        store.setValue("CodeNum", "50");
        EXPECT_FALSE(store.flush()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

// A file just under the size Kelvo reads, of junk sections: read, and written back no
// larger than Kelvo reads, the learner's settings kept.
TEST(IniSettingsStoreTest, NothingIsWrittenThatTheNextStartWouldRefuse) {
    testing::TestFolder folder;
    const std::string section = "[" + std::string(1021, 's') + "]\n";
    std::string junk;
    junk.reserve(IniSettingsStore::kMaxBytes);
    while (junk.size() + section.size() <= IniSettingsStore::kMaxBytes - 8)
        junk += section;
    junk += "[s]\n";
    folder.writeBytes("K.ini", junk);
    const QString path = QString::fromStdString((folder / "K.ini").string());
    {
        IniSettingsStore store(path);
        EXPECT_TRUE(store.readProblem().isEmpty());
        store.setValue("CodeNum", "50");
        store.setValue("AName", "宋体");
        ASSERT_TRUE(store.flush());
    }
    EXPECT_LE(std::filesystem::file_size(folder / "K.ini"), IniSettingsStore::kMaxBytes);
    IniSettingsStore again(path);
    EXPECT_TRUE(again.readProblem().isEmpty()) << again.readProblem().toStdString();
    EXPECT_EQ(again.value("CodeNum"), "50");
}

// The same bytes read by Qt's own settings class and by Kelvo give the same values: byte
// order marks, line ends, comments, continued lines, Qt's typed values.
TEST(IniSettingsStoreTest, ReadsWhatQtsSettingsRead) {
    testing::TestFolder folder;
    const std::string cases[] = {
        "\xEF\xBB\xBF[Set]\nCodeNum=50\n",
        "[Set]\rCodeNum=50\rWordNum=3\r",
        "[Set] ; a note\nCodeNum=50\n",
        "[Set]\nCodeNum=50 ; fifty\nAName=\"a;b\" ; x\nBName=\"tail \"\n",
        "[Set]\nAName=abc\\\n  def\nCodeNum=5\n",
        "[Set]\nAName=@ByteArray(\\xe5\\xae\\x8b\\xe4\\xbd\\x93)\n",
        "[Set]\nCodeNum=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x32)\n"
        "AName=@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0\\x41\\0\\x42)\n"
        "ErrBeep=@Variant(\\0\\0\\0\\x1\\x1)\n",
        "[Set]\nCodeNum=50\n[Other]\nx=1\n[Set]\nCodeNum=60\n",
        "[Set]\nAName=@@at\n;CodeNum=9\n  WordNum = 7  \n",
        // A continued line in another section takes the header after it along.
        "[Set]\nCodeNum=1\n[Other]\nAName=abc\\\r\n[Set]\nCodeNum=50\n",
        "[Set]\nCodeNum=x,y\nWordNum=\"x,y\"\n",
    };
    int n = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const QString path =
            QString::fromStdString((folder / ("q" + std::to_string(n++) + ".ini")).string());
        folder.writeBytes(std::filesystem::path(path.toStdString()).filename().string(), bytes);
        QSettings qt(path, QSettings::IniFormat);
        qt.beginGroup(QStringLiteral("Set"));
        const settings::IniFile mine =
            settings::IniFile::parse(bytes, [](std::string_view) { return true; });
        ASSERT_FALSE(qt.childKeys().isEmpty());
        for (const QString& key : qt.childKeys()) {
            const QVariant theirs = qt.value(key);
            const std::optional<std::string> ours = mine.value(key.toStdString());
            if (!ours) {
                ADD_FAILURE() << key.toStdString() << " is not read";
                continue;
            }
            if (theirs.typeId() == QMetaType::QByteArray)
                EXPECT_EQ(*ours, theirs.toByteArray().toStdString()) << key.toStdString();
            else if (theirs.typeId() == QMetaType::QStringList) // a list: its items joined
                EXPECT_EQ(QString::fromStdString(*ours), theirs.toStringList().join(u','));
            else
                EXPECT_EQ(QString::fromStdString(*ours), theirs.toString()) << key.toStdString();
        }
    }
}

TEST(IniSettingsStoreTest, AFileThatCannotBeWrittenSaysSo) {
    testing::TestFolder folder;
    folder.writeBytes("not-a-folder", "x"); // the file would have to go inside a file
    IniSettingsStore store(QString::fromStdString((folder / "not-a-folder" / "K.ini").string()));
    EXPECT_FALSE(store.writable());
    store.setValue("AName", "宋体");
    EXPECT_FALSE(store.flush());
    IniSettingsStore fine(QString::fromStdString((folder / "K.ini").string()));
    EXPECT_TRUE(fine.writable());
}

// The task-finished question opens while the learner types: a code letter, digit or
// Space typed on answers nothing; Enter, Esc and Alt+letter do.
TEST(UserPromptsTest, QuestionIsNotAnsweredByTypedKeys) {
    struct Case {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        Answer expected;
    } cases[] = {
        {{{Qt::Key_N, Qt::NoModifier},
          {Qt::Key_Y, Qt::NoModifier},
          {Qt::Key_Space, Qt::NoModifier},
          {Qt::Key_3, Qt::NoModifier},
          {Qt::Key_Return, Qt::NoModifier}},
         Answer::Yes},
        {{{Qt::Key_N, Qt::AltModifier}}, Answer::No},
        {{{Qt::Key_C, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}}, Answer::Cancel},
    };
    for (const Case& c : cases) {
        DialogPrompts prompts;
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            // Keys reach the box as the window system delivers them: to its active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(box));
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                if (i + 1 == c.keys.size()) stillOpen = box->isVisible();
                QTest::keyClick(box->windowHandle(), c.keys[i].first, c.keys[i].second);
            }
        });
        // Never left waiting: whatever is still open after a while goes.
        QTimer::singleShot(5000, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        EXPECT_EQ(prompts.askYesNoCancel(nullptr, QStringLiteral("继续？")), c.expected);
        EXPECT_TRUE(stillOpen);
    }
}

// Qt's own buttons and dialogs speak Chinese.
TEST(TranslationsTest, StandardButtonsAreInChinese) {
    ASSERT_TRUE(installChineseTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
        const QString text = box.button(button)->text();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))))
            << text.toStdString();
    }
}

} // namespace
} // namespace kelvo::platform

namespace kelvo::platform {
namespace {

// The desktop's method reaches a Qt 6.4 window on Wayland only through a module.
TEST(DesktopTest, OnWaylandTheDesktopsMethodNeedsAnInputMethodModule) {
    const struct {
        const char* platform;
        const char* module;
        bool unreachable;
    } cases[] = {
        {"wayland", "", true},       {"wayland-egl", "", true},  {"wayland", "wayland", true},
        {"wayland", "fcitx", false}, {"wayland", "ibus", false}, {"xcb", "", false},
        {"offscreen", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopMethodUnreachable(QString::fromLatin1(c.platform),
                                           QString::fromLatin1(c.module)),
                  c.unreachable)
            << c.platform << " " << c.module;
}

// As an unprivileged user (root writes any folder): a program folder that may not be
// written, as an installed one is, sends the reports to the learner's own folder.
TEST(ResultFolderTest, AReadOnlyProgramFolderSendsReportsToTheLearnersFolder) {
    testing::TestFolder root;
    const auto program = root / "usr/share/kelvo";
    const auto data = root / "data";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(data);
    EXPECT_EQ(resultFolder(QString::fromStdString(program.string())),
              QString::fromStdString((program / "Result").string()));
    // Installed, the shared folder is not the learner's to write, even when it could be.
    EXPECT_EQ(resultFolder(QString::fromStdString(program.string()), true),
              QDir(userDataFolder()).filePath(QStringLiteral("Result")));
    EXPECT_EQ(reportFolders(QString::fromStdString(program.string()), true).first(),
              QDir(userDataFolder()).filePath(QStringLiteral("Result")));
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(program, std::filesystem::perms(0555));
    std::filesystem::permissions(data, std::filesystem::perms(0777));
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(90);
        }
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        const QString expected = QString::fromStdString((data / "KelvoType/Result").string());
        _exit(resultFolder(QString::fromStdString(program.string())) == expected ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// On a dense screen the picture drawn at twice the size is taken, when it is one.
TEST(PicturesTest, ADenseScreenTakesThePictureDrawnAtTwiceTheSize) {
    testing::TestFolder folder;
    auto save = [&folder](const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(QString::fromStdString((folder / name).string()), "PNG"));
    };
    const QString gif = QString::fromStdString((folder / "k.gif").string());
    save("k.gif", 30, 10); // a PNG under the .gif name: the content tells
    save("k@2x.png", 60, 20);
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        const std::optional<QPixmap> picture = loadPicture(gif, ratio);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->deviceIndependentSize(), QSizeF(30, 10)) << ratio;
        EXPECT_EQ(picture->devicePixelRatio(), ratio > 1 ? 2.0 : 1.0) << ratio;
    }
    save("k@2x.png", 61, 20); // not twice the size: not the same picture
    EXPECT_EQ(loadPicture(gif, 2)->devicePixelRatio(), 1.0);
    folder.writeBytes("k@2x.png", "no picture");
    EXPECT_EQ(loadPicture(gif, 2)->size(), QSize(30, 10));
}

// On a dense screen a GIF is measured by its header, not decoded, when the picture drawn
// at twice its size is shown instead.
TEST(PicturesTest, ADenseScreenDoesNotDecodeTheGifItDoesNotShow) {
    testing::TestFolder folder;
    // A GIF's header saying 30 x 10, and nothing a decoder could read after it.
    folder.writeBytes("k.gif", std::string("GIF89a\x1e\x00\x0a\x00", 10) + "damaged");
    const QString gif = QString::fromStdString((folder / "k.gif").string());
    EXPECT_FALSE(loadPicture(gif, 2));
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "k@2x.png").string()), "PNG"));
    const std::optional<QPixmap> sharp = loadPicture(gif, 2);
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->deviceIndependentSize(), QSizeF(30, 10));
    EXPECT_FALSE(loadPicture(gif, 1)); // the GIF itself is damaged
    // Not twice the header's size: not the same picture.
    ASSERT_TRUE(image.copy(0, 0, 58, 20)
                    .save(QString::fromStdString((folder / "k@2x.png").string()), "PNG"));
    EXPECT_FALSE(loadPicture(gif, 2));
}

// A GIF's PNG twin is read in its place: only when it is the GIF's size and not older than
// it, so that a GIF edited since shows as it now is.
TEST(PicturesTest, APngBesideAGifIsReadInsteadWhileItIsTheSamePicture) {
    testing::TestFolder folder;
    const std::filesystem::path shipped = std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard";
    std::filesystem::copy_file(shipped / "10-standard.gif", folder / "k.gif");
    const QString gif = QString::fromStdString((folder / "k.gif").string());
    const QString png = QString::fromStdString((folder / "k.png").string());
    const QSize size = QImage(gif).size();
    ASSERT_FALSE(size.isEmpty());
    const auto saveTwin = [&png](QSize twinSize) {
        QImage twin(twinSize, QImage::Format_RGB32);
        twin.fill(Qt::red);
        ASSERT_TRUE(twin.save(png, "PNG"));
    };
    const auto corner = [&gif] { return loadPicture(gif, 1)->toImage().pixelColor(0, 0); };
    const QColor drawn = QImage(gif).pixelColor(0, 0);
    ASSERT_NE(drawn, QColor(Qt::red));

    saveTwin(size);
    EXPECT_EQ(corner(), QColor(Qt::red)) << "the twin is read";
    QFile twin(png);
    ASSERT_TRUE(twin.open(QIODevice::ReadWrite));
    ASSERT_TRUE(twin.setFileTime(QFileInfo(gif).lastModified().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    twin.close();
    EXPECT_EQ(corner(), drawn) << "a twin older than the GIF";
    saveTwin(size + QSize(1, 0));
    EXPECT_EQ(corner(), drawn) << "a twin of another size";
}

// The shipped layouts' PNG twins show what their GIFs show, pixel for pixel, in every look.
TEST(PicturesTest, TheShippedTwinsAreTheirGifsPictures) {
    const std::filesystem::path shipped = std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard";
    for (const char* base : {"10-standard", "20-wubi", "30-stroke"})
        for (const char* look : {"", ".dark", ".contrast"}) {
            const std::string name = std::string(base) + look;
            const QImage gif(QString::fromStdString((shipped / (name + ".gif")).string()));
            const QImage png(QString::fromStdString((shipped / (name + ".png")).string()));
            ASSERT_FALSE(gif.isNull()) << name;
            EXPECT_EQ(gif.convertToFormat(QImage::Format_RGB32),
                      png.convertToFormat(QImage::Format_RGB32))
                << name;
        }
}

// The file dialog gives the size, kind and date of a file the room their text needs.
TEST(UserPromptsTest, TheFileDialogShowsTheKindAndDateWhole) {
    testing::TestFolder folder;
    folder.writeBytes("文章.txt", "文章");
    folder.writeBytes("另一篇很长的文章名字.txt", "文章");
    bool looked = false;
    QTimer::singleShot(0, [&looked] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        // The folder is read in the background: wait for its rows, and for the columns
        // sized to them.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 3000))
            << "the folder was not read";
        const QHeaderView* header = view->header();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return header->sectionSize(1) >=
                   static_cast<QAbstractItemView*>(view)->sizeHintForColumn(1);
        }));
        EXPECT_GE(dialog->width(), DialogPrompts::kFileDialogWidth);
        for (int column = 1; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const int needed =
                std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column),
                         header->sectionSizeHint(column));
            EXPECT_GE(header->sectionSize(column), needed) << "column " << column;
        }
        EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0)) << "the name";
        // Sizes and dates in Chinese, whatever the desktop's language.
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        const QString size = first.siblingAtColumn(1).data().toString();
        const QString date = first.siblingAtColumn(3).data().toString();
        EXPECT_TRUE(size.endsWith(QStringLiteral("字节"))) << size.toStdString();
        EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << date.toStdString();
        looked = true;
        dialog->reject();
    });
    DialogPrompts prompts;
    EXPECT_FALSE(prompts.openFile(nullptr, QStringLiteral("打开文章"),
                                  QString::fromStdString(folder.path().string()),
                                  QStringLiteral("文本文件 (*.txt)")));
    EXPECT_TRUE(looked);
}

// One instance per key: the second start finds the first, which is asked to come forward;
// another key runs on its own.
TEST(SingleInstanceTest, ASecondStartOnTheSameSettingsHandsOverToTheFirst) {
    const QString key = QStringLiteral("/tmp/kelvo-single-instance-test-%1.ini")
                            .arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    ASSERT_TRUE(first.isFirst());
    int forward = 0;
    QObject::connect(&first, &SingleInstance::comeForward, [&] { ++forward; });
    SingleInstance second(key);
    EXPECT_FALSE(second.isFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return forward == 1; }, 5000));
    SingleInstance other(key + QStringLiteral(".other"));
    EXPECT_TRUE(other.isFirst());
}

// An instance that was killed leaves its socket behind; the next start takes it over,
// and a start after that finds the new one.
TEST(SingleInstanceTest, ASocketLeftByAKilledInstanceIsTakenOver) {
    const QString key = QStringLiteral("/tmp/kelvo-single-instance-killed-%1.ini")
                            .arg(QCoreApplication::applicationPid());
    const QByteArray path = QFile::encodeName(SingleInstance::socketPath(key));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const SingleInstance doomed(key);
        ::_exit(doomed.isFirst() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(path))) << "the killed one's socket";

    SingleInstance next(key);
    EXPECT_TRUE(next.isFirst());
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    int forward = 0;
    QObject::connect(&next, &SingleInstance::comeForward, [&] { ++forward; });
    SingleInstance after(key);
    EXPECT_FALSE(after.isFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return forward == 1; }, 5000));
}

} // namespace
#ifndef QT_NO_DEBUG
// A key handler that opens a dialog is caught where it happens, in every test that types.
TEST(KeyHandlingTest, ADialogOpenedInsideAKeyHandlerStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openInside = [] {
        const KeyHandlerScope handling;
        QDialog dialog;
        runModal(dialog);
    };
    EXPECT_DEATH(openInside(), "inside a key handler");
    // Once the key is handled, the same dialog may open.
    {
        const KeyHandlerScope handling;
        EXPECT_TRUE(insideKeyHandler());
    }
    EXPECT_FALSE(insideKeyHandler());
}
#endif

} // namespace kelvo::platform

namespace kelvo::platform {
namespace {

// The environment a case sets, put back after it.
class BusEnvironment {
public:
    BusEnvironment()
        : address_(qgetenv("DBUS_SESSION_BUS_ADDRESS")), runtime_(qgetenv("XDG_RUNTIME_DIR")) {}
    ~BusEnvironment() {
        restore("DBUS_SESSION_BUS_ADDRESS", address_);
        restore("XDG_RUNTIME_DIR", runtime_);
    }
    static void set(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    static void restore(const char* name, const QByteArray& value) { set(name, value); }
    QByteArray address_, runtime_;
};

// Without a bus, Kelvo starts none: libdbus's autolaunch is turned off and no connection is
// made; a session with a bus (given, or the user's where libdbus looks) keeps it.
TEST(SessionBusTest, AutolaunchIsRefusedOnlyWhereTheSessionHasNoBus) {
    QTemporaryDir withBus, withoutBus;
    QFile socket(withBus.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    struct Case {
        const char* what;
        QByteArray address, runtime;
        bool hasBus;
    };
    const Case cases[] = {
        {"an address given", "unix:path=/nowhere", {}, true},
        {"the user's bus", {}, withBus.path().toUtf8(), true},
        {"a runtime folder without a bus", {}, withoutBus.path().toUtf8(), false},
        {"nothing at all", {}, {}, false},
    };
    for (const Case& c : cases) {
        const BusEnvironment putBack;
        BusEnvironment::set("DBUS_SESSION_BUS_ADDRESS", c.address);
        BusEnvironment::set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(sessionHasBus(), c.hasBus) << c.what;
        refuseBusAutolaunch();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), c.hasBus ? c.address : "disabled:")
            << c.what;
        EXPECT_EQ(sessionHasBus(), c.hasBus) << c.what << ", after";
        if (!c.hasBus) {
            EXPECT_FALSE(sessionBusIfAny().isConnected()) << c.what;
        }
    }
}

} // namespace
} // namespace kelvo::platform
