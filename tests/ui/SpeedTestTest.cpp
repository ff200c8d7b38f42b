/*
 * Drives the speed-test set-up dialog, the report browser and the report writer through their real
 * widgets, using QTest keys and clicks in place of a person. ScriptedPrompts stands between the
 * code and the learner: it hands out queued answers, such as the paths in `saves`, and records
 * every message shown so the tests can check them. Reports are produced by writeSample, which goes
 * through reportDocument, rtf::write and writeReport into a TestFolder's Result folder. Each
 * browser test writes its samples before calling open(), which points the browser at both the home
 * and the learner Result folders. Every fixture builds its own window, so no case sees another's
 * prompts, files or selection.
 */
#include "core/exercise/ExerciseState.h"
#include "core/results/ReportFile.h"
#include "core/settings/Looks.h"
#include "core/text/Cp936.h"
#include "core/text/Encoding.h"
#include "core/text/Utf.h"
#include "platform/AppLook.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "results/FrmResult.h"
#include "results/FrmTestData.h"
#include "results/TestReport.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo::results {
namespace {

using exercise::Kind;
using testing::ScriptedPrompts;

// ---- the set-up dialog ----

struct TestDataFixture {
    // The dialog is shown, activated and waited for, because QTest key clicks reach only the
    // focused widget of the active window. The login name passed here is what the user field
    // starts with, selected.
    TestDataFixture() {
        dialog = std::make_unique<FrmTestData>(nullptr, prompts, QStringLiteral("kelvo"));
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    // Finds a child widget by its object name; findChild yields null when nothing matches, so
    // these names must match the dialog's own.
    template <typename T> T* find(const char* name) {
        return dialog->findChild<T*>(QString::fromUtf8(name));
    }
    QLineEdit* time() { return find<QLineEdit>("TxtTestTime"); }
    QCheckBox* limit() { return find<QCheckBox>("ChkLTime"); }
    // Return pressed in the user field is the path these tests use to try to start the test.
    void start() { QTest::keyClick(find<QLineEdit>("TxtUser"), Qt::Key_Return); }
    // Stays empty until the dialog accepts, so a rejected or invalid entry leaves no answer.
    const std::optional<exercise::TestSetup>& answer() const { return dialog->answer(); }

    ScriptedPrompts prompts;
    std::unique_ptr<FrmTestData> dialog;
};

// With nothing edited, the defaults give a limited test of 600 seconds, which is 10 minutes at the
// 60 seconds per minute that TheTimeMustLie checks.
TEST(TestDataTest, EnterAtOnceStartsATenMinuteInternalTestUnderTheLoginName) {
    TestDataFixture f;
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("速度测试：填写资料..."));
    EXPECT_EQ(f.find<QLineEdit>("TxtUser")->selectedText(), QStringLiteral("kelvo"));
    f.start();
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
    ASSERT_TRUE(f.answer());
    EXPECT_EQ(f.answer()->user, u"kelvo");
    EXPECT_TRUE(f.answer()->timeLimited);
    EXPECT_EQ(f.answer()->timeLimitSecs, 600);
    EXPECT_TRUE(f.answer()->internal);
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

TEST(TestDataTest, TheTimeMustLieBetweenOneAndFiveHundredMinutes) {
    struct Case {
        const char* minutes;
        bool accepted;
    } cases[] = {{"500", true}, {"1", true}, {"501", false},
                 {"0", false},  {"", false}, {"1x", false}};
    // Each case gets a fresh fixture, so the recorded message of one rejected case never counts in
    // the next.
    for (const Case& c : cases) {
        TestDataFixture f;
        // setText sidesteps the key filtering shown in SpacesAndLettersAreNotTaken, so "1x" and ""
        // reach the range check itself.
        f.time()->setText(QString::fromUtf8(c.minutes)); // as pasted
        f.start();
        // A rejected time keeps the dialog open; an accepted one closes it.
        EXPECT_EQ(f.dialog->isVisible(), !c.accepted) << c.minutes;
        if (c.accepted) {
            ASSERT_TRUE(f.answer()) << c.minutes;
            // For example, "500" gives 500 × 60 = 30000 seconds.
            EXPECT_EQ(f.answer()->timeLimitSecs, QString::fromUtf8(c.minutes).toInt() * 60);
            continue;
        }
        EXPECT_EQ(f.prompts.messages, QStringList{QStringLiteral("限定时间必须在 1 至 500 之间！")})
            << c.minutes;
        // After the warning, focus returns to the time field with all of its text selected, so
        // typing replaces the bad value at once.
        EXPECT_TRUE(f.time()->hasFocus());
        EXPECT_EQ(f.time()->selectedText(), f.time()->text());
        EXPECT_FALSE(f.answer()); // nothing answered yet
    }
}

// Unticking the limit writes "0" and disables the field, and ticking it again does not bring back
// the old value, so Return then fails the 1 to 500 check.
TEST(TestDataTest, UntickingTheLimitLeavesZeroEvenWhenTickedAgain) {
    TestDataFixture f;
    f.limit()->setChecked(false);
    EXPECT_FALSE(f.time()->isEnabled());
    EXPECT_EQ(f.time()->text(), QStringLiteral("0"));
    f.limit()->setChecked(true);
    EXPECT_TRUE(f.time()->isEnabled());
    EXPECT_EQ(f.time()->text(), QStringLiteral("0"));
    f.start();
    // One warning, because "0" lies below 1.
    EXPECT_EQ(f.prompts.messages.size(), 1);
    // Unticked, there is no limit.
    f.limit()->setChecked(false);
    // With the limit unticked, the same "0" is accepted as no limit at all.
    f.start();
    ASSERT_TRUE(f.answer());
    EXPECT_FALSE(f.answer()->timeLimited);
    EXPECT_EQ(f.answer()->timeLimitSecs, 0);
}

// The user field drops the space, and the time field takes only digits.
TEST(TestDataTest, SpacesAndLettersAreNotTaken) {
    TestDataFixture f;
    QLineEdit* user = f.find<QLineEdit>("TxtUser");
    user->setFocus();
    QTest::keyClicks(user, QStringLiteral("li si"));
    EXPECT_EQ(user->text(), QStringLiteral("lisi"));
    f.time()->setFocus();
    // end(false) moves the cursor to the end without selecting, so Backspace removes only the last
    // digit of the default, and "a 5" then adds only "5".
    f.time()->end(false);
    QTest::keyClick(f.time(), Qt::Key_Backspace);
    QTest::keyClicks(f.time(), QStringLiteral("a 5"));
    EXPECT_EQ(f.time()->text(), QStringLiteral("15"));
}

TEST(TestDataTest, ExternalTestAndCancel) {
    {
        TestDataFixture f;
        // Index 1 of the type box gives an external test.
        f.find<QComboBox>("cmbType")->setCurrentIndex(1);
        f.start();
        ASSERT_TRUE(f.answer());
        EXPECT_FALSE(f.answer()->internal);
    }
    TestDataFixture f;
    f.time()->setText(QStringLiteral("30"));
    // Escape rejects the dialog even after an edit, leaving no answer.
    QTest::keyClick(f.dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(f.dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(f.answer());
    EXPECT_FALSE(f.dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// ---- reports and the browser ----

const Stamp kAt{2024, 1, 5, 9, 3, 7};

// Read in binary mode so that CR LF pairs and encoded bytes compare exactly; a missing file gives
// an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A report as a finished test leaves it: 对 right, 错 wrong (hidden while typing).
void writeSample(const testing::TestFolder& home, const char* user, Stamp at) {
    // Colour 0 is black; the hidden style copies it and changes only the colour, so both runs
    // share one font and size.
    rtf::Style black{u"宋体", 12, 0};
    rtf::Style hidden = black;
    hidden.color = kHiddenWrong;
    const TestRecord test{true, text::fromUtf8(user), true, 600, 140, 70, 10, u"/k/a.txt"};
    const std::string rtf =
        rtf::write(reportDocument(test, at, {{u"对", black}, {u"错", hidden}}, black));
    // The file name comes from the user name and stamp. ASSERT_TRUE in a void helper ends only
    // this helper, not the calling test.
    ASSERT_TRUE(writeReport(home / "Result", reportFileName(test.TestUser, at), rtf).result.ok);
}

struct BrowserFixture {
    void open() {
        // The browser is given two folders: the home Result folder and the learner's.
        browser = std::make_unique<FrmResult>(
            nullptr, QStringList{QString::fromStdString((home / "Result").string()), second},
            prompts);
        browser->show();
    }
    QListWidget* list() { return browser->findChild<QListWidget*>(QStringLiteral("List1")); }
    QPushButton* out() { return browser->findChild<QPushButton*>(QStringLiteral("CmdOut")); }
    // Collects the listed names from top to bottom, so tests can compare order.
    QStringList names() {
        QStringList n;
        for (int i = 0; i < list()->count(); ++i)
            n << list()->item(i)->text();
        return n;
    }

    testing::TestFolder home;
    testing::TestFolder learner; // the learner's own folder of reports
    // Initialised from `learner`, which is declared above it; members are built in declaration
    // order, so moving this field above `learner` would read an unbuilt folder.
    QString second = QString::fromStdString((learner / "Result").string());
    ScriptedPrompts prompts;
    std::unique_ptr<FrmResult> browser;
};

// Reports that went to the learner's folder (the program folder could not be written)
// are listed with the others, by name.
TEST(ResultBrowserTest, ListsTheReportsOfEveryFolderTogether) {
    BrowserFixture f;
    writeSample(f.home, "wang", kAt);
    writeSample(f.learner, "li", kAt);
    writeSample(f.learner, "zhao", kAt);
    f.open();
    // Sorted by name across both folders: "wang" from the home folder sits between the learner's
    // "li" and "zhao".
    EXPECT_EQ(f.names(),
              (QStringList{QStringLiteral("li"), QStringLiteral("wang"), QStringLiteral("zhao")}));
}

// With no Result folder at all, the list is empty, the view is blank and export is disabled.
TEST(ResultBrowserTest, AnEmptyFolderShowsNothingToExport) {
    BrowserFixture f;
    f.open(); // no Result folder at all
    EXPECT_EQ(f.browser->windowTitle(), QStringLiteral("测试成绩"));
    EXPECT_EQ(f.list()->count(), 0);
    EXPECT_TRUE(f.browser->view().Text().isEmpty());
    EXPECT_FALSE(f.out()->isEnabled());
}

TEST(ResultBrowserTest, ListsByNameAndShowsTheFirstReportInItsColours) {
    BrowserFixture f;
    writeSample(f.home, "wang", Stamp{2024, 1, 6, 10, 15, 0});
    writeSample(f.home, "li", Stamp{2024, 1, 1, 8, 0, 0});
    writeSample(f.home, "wang", kAt);
    f.open();
    // Two "wang" reports with different stamps are both listed, and the first row is selected and
    // shown.
    EXPECT_EQ(f.names(), (QStringList{"li", "wang", "wang"}));
    EXPECT_EQ(f.list()->currentRow(), 0);
    const QString shown = f.browser->view().Text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("li 的测试成绩\n\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("所录入文章:(正确:黑色;错误:红色)\n对错")));
    EXPECT_TRUE(f.out()->isEnabled());
    const rtf::Document runs = f.browser->view().runs();
    // At least the result lines plus the two typed characters.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front().style.color, kReportRed); // the result lines
    EXPECT_EQ(runs[runs.size() - 2].text, u"对");
    EXPECT_EQ(runs[runs.size() - 2].style.color, 0); // right: black
    EXPECT_EQ(runs.back().text, u"错");
    EXPECT_EQ(runs.back().style.color, kReportRed); // wrong: red
}

TEST(ResultBrowserTest, DeleteRemovesTheSelectedReportOnly) {
    BrowserFixture f;
    // An empty user name still yields a report, and it sorts first.
    writeSample(f.home, "", Stamp{2024, 1, 1, 8, 0, 0}); // an empty name is listed too
    writeSample(f.home, "li", kAt);
    writeSample(f.home, "wang", kAt);
    f.open();
    EXPECT_EQ(f.names(), (QStringList{"", "li", "wang"}));
    f.list()->setCurrentRow(1);
    // Deleting row 1 removes "li" from the list and from disk, clears the selection, blanks the
    // view and disables export.
    QTest::keyClick(f.list(), Qt::Key_Delete);
    EXPECT_EQ(f.names(), (QStringList{"", "wang"}));
    EXPECT_EQ(f.list()->selectedItems().size(), 0);
    EXPECT_TRUE(f.browser->view().Text().isEmpty());
    EXPECT_FALSE(f.out()->isEnabled());
    std::vector<std::u16string> left;
    for (const ReportEntry& e : listReports(f.home / "Result"))
        left.push_back(e.listedName);
    EXPECT_EQ(left, (std::vector<std::u16string>{u"", u"wang"}));
    QTest::keyClick(f.list(), Qt::Key_Delete); // nothing selected: nothing happens
    EXPECT_EQ(listReports(f.home / "Result").size(), 2u);
    // The empty name can be chosen and deleted like any other.
    f.list()->setCurrentRow(0);
    // The heading is the name followed by " 的测试成绩", so an empty name leaves the leading space.
    EXPECT_TRUE(f.browser->view().Text().startsWith(QStringLiteral(" 的测试成绩")));
    QTest::keyClick(f.list(), Qt::Key_Delete);
    EXPECT_EQ(f.names(), QStringList{"wang"});
}

// A ".txt" ending in any letter case gives plain text; any other ending, including none, gives
// RTF.
TEST(ResultBrowserTest, ExportsPlainTextOrRtfByTheNamesEnding) {
    BrowserFixture f;
    writeSample(f.home, "li", kAt);
    f.open();
    const QString shown = f.browser->view().Text();
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"成绩.TXT", true}, {"成绩.txt", true}, {"成绩.RTF", false}, {"成绩", false}};
    for (const Case& c : cases) {
        const auto target = f.home / c.name;
        // One queued path is used for each click of the export button.
        f.prompts.saves = {QString::fromStdString(target.string())};
        QTest::mouseClick(f.out(), Qt::LeftButton);
        const std::string bytes = readAll(target);
        if (c.plain) {
            QString expected = shown;
            // Plain text uses CR LF, so "a\nb" is expected as "a\r\nb" before encoding.
            expected.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            EXPECT_EQ(bytes, text::encodeCp936(platform::toU16(expected))) << c.name;
        } else {
            EXPECT_TRUE(bytes.starts_with("{\\rtf1")) << c.name;
            const std::optional<rtf::Document> back = rtf::read(bytes);
            ASSERT_TRUE(back.has_value());
            // The RTF export read back must hold exactly the shown text.
            EXPECT_EQ(platform::toQString(rtf::plainText(*back)), shown);
        }
    }
    EXPECT_EQ(f.prompts.saveTitles.front(), QStringLiteral("输出成绩..."));
    // A cancelled save dialog: this click must write nothing and must not fail.
    f.prompts.saves = {std::nullopt}; // cancelled: nothing written
    QTest::mouseClick(f.out(), Qt::LeftButton);
}

// In a dark look a report's black and red would not read on the dark field: they are shown
// lighter, as are the browser's own notes, and the export still writes the report's colours.
TEST(ResultBrowserTest, InADarkLookTheReportReadsAndTheExportKeepsItsColours) {
    for (const settings::Look look : {settings::Look::Dark, settings::Look::HighContrast}) {
        platform::applyLook(look);
        // Its destructor puts the light look back at the end of each pass, even when an ASSERT
        // leaves the pass early, so later tests never start in a dark look.
        struct BackToLight {
            ~BackToLight() { platform::applyLook(settings::Look::Light); }
        } backToLight;
        BrowserFixture f;
        writeSample(f.home, "li", kAt);
        f.open();
        // The view's Base colour is the field that every run is measured against.
        const QColor field = f.browser->view().palette().color(QPalette::Base);
        const rtf::Document runs = f.browser->view().runs();
        ASSERT_GE(runs.size(), 3u);
        for (const rtf::Run& run : runs) {
            if (run.style.color == kHiddenWrong) continue; // hidden on purpose, as typed
            EXPECT_GE(settings::contrastRatio(run.style.color, platform::valueFromColor(field)),
                      settings::kTextContrast)
                << platform::toQString(run.text).toStdString();
        }
        const std::int32_t wrong = runs.back().style.color;
        // Compares the lowest byte of the colour value with the next byte up; the message reads
        // the lowest byte as red.
        EXPECT_GT(wrong & 0xFF, (wrong >> 8) & 0xFF) << "a wrong character is still red";
        // The browser's own labels must also keep readable contrast in the dark look.
        for (const char* name : {"Label2", "Label3"}) {
            const QPalette notes =
                f.browser->findChild<QLabel*>(QString::fromLatin1(name))->palette();
            EXPECT_GE(
                settings::contrastRatio(platform::valueFromColor(notes.color(QPalette::WindowText)),
                                        platform::valueFromColor(notes.color(QPalette::Window))),
                settings::kTextContrast)
                << name;
        }
        const auto target = f.home / "成绩.rtf";
        f.prompts.saves = {QString::fromStdString(target.string())};
        QTest::mouseClick(f.out(), Qt::LeftButton);
        const std::optional<rtf::Document> written = rtf::read(readAll(target));
        ASSERT_TRUE(written.has_value());
        // The written file keeps the report's own red and black, not the lightened display
        // colours.
        EXPECT_EQ(written->front().style.color, kReportRed);
        EXPECT_EQ((*written)[written->size() - 2].style.color, 0);
    }
}

// A report whose rename a kill prevented is in the list the next time it opens.
TEST(ResultBrowserTest, AReportCutOffBeforeItsRenameIsListed) {
    BrowserFixture f;
    // A leftover file in the temporary form, with a leading dot and a suffix after ".Rep", is
    // still listed under its user name.
    f.home.writeBytes("Result/.k20240105090307.Rep.Ab12Cd", reportFileBytes("{\\rtf1 kept}"));
    f.open();
    EXPECT_EQ(f.names(), QStringList{QStringLiteral("k")});
}

// A name GBK cannot hold (王䶮) is exported as it is, not as "王?".
TEST(ResultBrowserTest, TheTextExportKeepsWhatGbkCannotHold) {
    BrowserFixture f;
    writeSample(f.home, "王䶮", kAt);
    f.open();
    const auto target = f.home / "成绩.txt";
    f.prompts.saves = {QString::fromStdString(target.string())};
    QTest::mouseClick(f.out(), Qt::LeftButton);
    const std::string bytes = readAll(target);
    EXPECT_NE(bytes.find("\xCD\xF5\xFE\x9F"), std::string::npos) << "王䶮 in GB18030";
    EXPECT_EQ(bytes.find("\xCD\xF5?"), std::string::npos);
    // Decoding the exported bytes gives the name back, unchanged, at position 0.
    EXPECT_EQ(text::decodeArticle(bytes).text.find(u"王䶮"), 0u);
}

TEST(ResultBrowserTest, ADamagedReportShowsAnEmptyViewAndSaysWhy) {
    BrowserFixture f;
    // Two unreadable reports: one holds no field, the other is quoted plain text rather than RTF.
    f.home.writeBytes("Result/bad20240101080000.Rep", "no field here");
    f.home.writeBytes("Result/notrtf20240101080000.Rep", "\"plain words\"\r\n");
    f.open();
    ASSERT_EQ(f.list()->count(), 2);
    // Each damaged row blanks the view, disables export and shows the problem label with its
    // reason.
    for (int row : {0, 1}) {
        f.list()->setCurrentRow(row);
        EXPECT_TRUE(f.browser->view().Text().isEmpty()) << row;
        EXPECT_FALSE(f.out()->isEnabled());
        auto* problem = f.browser->findChild<QLabel*>(QStringLiteral("LblProblem"));
        EXPECT_TRUE(problem->isVisible()) << row;
        EXPECT_EQ(problem->text(), QStringLiteral("这份成绩的文件已损坏，无法显示。"));
    }
}

TEST(TestReportTest, AReportThatCannotGoIntoResultIsOfferedElsewhere) {
    testing::TestFolder home;
    // A file named "Result" stands where the folder belongs, so the report cannot go there.
    home.writeBytes("Result", "a file where the folder should be");
    ScriptedPrompts prompts;
    const auto elsewhere = home / "mine.Rep";
    prompts.saves = {QString::fromStdString(elsewhere.string())};
    const TestRecord test{false, u"k", false, 0, 60, 90, 0, u""};
    const QString written =
        writeTestReport(nullptr, prompts, QString::fromStdString((home / "Result").string()), test,
                        {{u"打字", rtf::Style{u"宋体", 12, 0}}}, rtf::Style{u"宋体", 12, 0}, kAt);
    // The report goes to the path the learner picked, after one message saying the usual folder
    // failed.
    EXPECT_EQ(written.toStdString(), elsewhere.string());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(QStringLiteral("测试成绩无法保存到")));
    const ReportText back = readReportFile(elsewhere);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(rtf::plainText(*rtf::read(back.rtf)).ends_with(u"打字"));

    // The choice cancelled: the learner is told the report was not saved.
    prompts.messages.clear();
    // Cancelling the choice returns an empty path and adds a second message.
    prompts.saves = {std::nullopt};
    EXPECT_TRUE(
        writeTestReport(nullptr, prompts, QString::fromStdString((home / "Result").string()), test,
                        {{u"打字", rtf::Style{u"宋体", 12, 0}}}, rtf::Style{u"宋体", 12, 0}, kAt)
            .isEmpty());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1], QStringLiteral("这份测试成绩没有保存。"));
    // The session ended while the place was asked: the report goes where the dialog
    // proposed, in the home folder, not nowhere.
    const QByteArray realHome = qgetenv("HOME");
    // HOME points into the test folder so that the proposed place falls inside it; it is restored
    // right after the call and before any ASSERT, so a failure never leaves HOME changed.
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    prompts.saves = {std::nullopt};
    // With the session ending, the cancelled choice still writes to the place the dialog proposed.
    prompts.endingNow = true;
    const QString proposed =
        writeTestReport(nullptr, prompts, QString::fromStdString((home / "Result").string()), test,
                        {{u"打字", rtf::Style{u"宋体", 12, 0}}}, rtf::Style{u"宋体", 12, 0}, kAt);
    qputenv("HOME", realHome);
    ASSERT_FALSE(proposed.isEmpty());
    EXPECT_EQ(QFileInfo(proposed).absolutePath().toStdString(), home.path().string());
    EXPECT_TRUE(readReportFile(proposed.toStdString()).ok());
}

// No note when the report lies inside the usual folder or when there is no path; otherwise the
// note names the folder that holds the report.
TEST(TestReportTest, AReportOutsideTheUsualFolderIsSaidWhereItWent) {
    EXPECT_EQ(reportPlaceNote(QStringLiteral("/p/Result/k20240101080000.Rep"),
                              QStringLiteral("/p/Result")),
              QString());
    EXPECT_EQ(reportPlaceNote(QString(), QStringLiteral("/p/Result")), QString());
    EXPECT_EQ(reportPlaceNote(QStringLiteral("/home/k/.local/share/KelvoType/Result/k.Rep"),
                              QStringLiteral("/p/Result")),
              QStringLiteral(
                  "程序文件夹不能写入，测试成绩保存在 /home/k/.local/share/KelvoType/Result 。\n\n"
                  "“测试成绩”中也列出这里的成绩。"));
}

} // namespace
} // namespace kelvo::results
