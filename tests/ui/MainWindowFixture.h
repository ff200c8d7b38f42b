#pragma once
// A main window on a test program folder, with the settings in memory, dialogs
// answered by the test, and the end of the program recorded instead of done.

#include "core/ime/IMEDriver.h"
#include "exercise/Exercises.h"
#include "exercise/FrmQuitWork.h"
#include "ime/ImeStatusBar.h"
#include "platform/RichTextBox.h"
#include "shell/FrmMain.h"
#include "support/MemoryStore.h"
#include "support/MethodFiles.h"
#include "support/ModalAnswer.h"
#include "support/ScriptedPrompts.h"
#include "support/TableText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kelvo::testing {

struct MainWindowFixture {
    explicit MainWindowFixture(bool load = true) {
        if (load) start();
    }
    void start() {
        engine = std::make_unique<ime::IMEDriver>(home.path());
        shell::Services services{QString::fromStdString(home.path().string()),
                                 prompts,
                                 store,
                                 [] { return true; },
                                 [this] { ++programEnds; },
                                 {},
                                 {}};
        services.historyFile = historyFile.isNull()
                                   ? QString::fromStdString((home / "history.sqlite").string())
                                   : historyFile;
        services.flushStore = [this] { return settingsWritten; };
        services.storeWriteError = [this] { return settingsWriteError; };
        services.dataFolders = dataFolders;
        services.clock = clock;
        services.desktopBus = desktopBus;
        window = std::make_unique<shell::FrmMain>(*engine, std::move(services));
        window->Load();
    }
    // The three methods below, the window made, shown and active.
    void startShown() {
        writeThreeMethods();
        start();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // How many characters (or phrases) a practice list holds, as 基本设置 sets it.
    void setListLength(int characters, std::optional<int> phrases = std::nullopt) {
        window->learnerSettings().change([=](settings::StoredSettings& s) {
            s.CodeNum = characters;
            if (phrases) s.WordNum = *phrases;
        });
    }
    // The shipped keyboards (layouts and pictures in every look), copied into the folder.
    void copyShippedKeyboards() const {
        std::filesystem::create_directories(home / "KeyBoard");
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(KELVO_PROGRAM_DIR) / "KeyBoard"))
            std::filesystem::copy_file(entry.path(), home / "KeyBoard" / entry.path().filename());
    }
    // Three input methods a.ini (甲), b.ini (乙), c.ini (丙), each with two character
    // topics and a phrase topic.
    void writeThreeMethods() {
        const char* names[] = {"甲", "乙", "丙"};
        const char* files[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
            writeMethod(
                home, files[i],
                definition(names[i], 4, "abcdefghijklmnopqrstuvwxy",
                           "[MenuOne]\nCaption0=一级简码\nTextStart0=1\nTextLength0=8\nIndex0="
                           "1\nVisible0=1\n"
                           "Caption1=二级简码\nTextStart1=9\nTextLength1=5\nIndex1=2\nVisible1=1\n"
                           "[MenuMulti]\nCaption0=四字词组\nTextStart0=14\nTextLength0=10\nIndex0="
                           "4\nVisible0=1\n"),
                entry("a", "工") + entry("b", "了") + entry("ab", "式") +
                    entry("abcd", "中华人民"));
    }
    // Answers the speed-test dialog once it opens: the name, the kind (0 internal,
    // 1 external) and the minutes ("" unticks the limit), then 开始测试.
    static ModalAnswer<QDialog> answerTestDialog(QString user, int kind, QString minutes) {
        return ModalAnswer<QDialog>("the test dialog", [user, kind, minutes](QDialog& shown) {
            QDialog* dialog = &shown;
            ASSERT_EQ(dialog->objectName(), QStringLiteral("frmTestData"));
            dialog->findChild<QLineEdit*>(QStringLiteral("TxtUser"))->setText(user);
            dialog->findChild<QComboBox*>(QStringLiteral("cmbType"))->setCurrentIndex(kind);
            if (minutes.isEmpty())
                dialog->findChild<QCheckBox*>(QStringLiteral("ChkLTime"))->setChecked(false);
            else
                dialog->findChild<QLineEdit*>(QStringLiteral("TxtTestTime"))->setText(minutes);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        });
    }
    // Answers the stop prompt once it opens: CmdSure(index) (0 终止, 1 继续), after `look`.
    static ModalAnswer<exercise::FrmQuitWork>
    answerStopPrompt(int index, std::function<void(exercise::FrmQuitWork&)> look = {}) {
        return ModalAnswer<exercise::FrmQuitWork>(
            "the stop prompt", [index, look = std::move(look)](exercise::FrmQuitWork& prompt) {
                if (look) look(prompt);
                prompt.CmdSure(index)->click();
            });
    }
    // Waits for the exercise to stop: one whose task is done asks its prompt once the key
    // that finished it has been handled.
    bool stopped() const {
        return QTest::qWaitFor(
            [this] { return window->exercises().state().WriteMode == exercise::Kind::None; });
    }
    template <typename T = QAction> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromUtf8(name));
    }
    // The window's parts, as tests read them.
    exercise::ExerciseView& view() { return window->exercises().view(); }
    platform::RichTextBox& model() { return view().TextDisp(); }
    platform::RichTextBox& input() { return view().TextInput(); }
    QPushButton& codeButton() { return *find<QPushButton>("CmdIME"); }
    QLabel& candidateLine() { return *find<QLabel>("LblDisIME"); }
    QLabel& bigCharacters(int i) { return *find<QLabel>(i == 0 ? "LblDisp(0)" : "LblDisp(1)"); }

    TestFolder home;
    // Where the desktop's colour scheme is asked: by default no bus at all, so that the
    // desktop the tests run on cannot change their colours.
    QString desktopBus = QStringLiteral("unix:path=/nonexistent/kelvo-test-bus");
    QString historyFile;                            // null: history.sqlite in the test folder
    std::vector<std::filesystem::path> dataFolders; // empty: the test folder alone
    const exercise::Clock* clock = nullptr;         // none: the system's
    MemoryStore store;
    ScriptedPrompts prompts;
    bool settingsWritten = true; // what the settings store's flush gives
    int settingsWriteError = 0;
    int programEnds = 0;
    std::unique_ptr<ime::IMEDriver> engine;
    std::unique_ptr<shell::FrmMain> window;
};

} // namespace kelvo::testing
