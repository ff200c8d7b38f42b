#pragma once
// A main window on a test program folder, with the settings in memory, dialogs
// answered by the test, and the end of the program recorded instead of done.

#include "core/ime/IMEDriver.h"
#include "platform/UserPrompts.h"
#include "shell/FrmMain.h"
#include "support/MemoryStore.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <QAction>
#include <QMenu>
#include <deque>
#include <memory>

namespace kelvo::testing {

class ScriptedPrompts : public platform::UserPrompts {
public:
    void message(QWidget*, const QString& text, bool) override { messages.push_back(text); }
    platform::Answer askYesNoCancel(QWidget*, const QString& text) override {
        questions.push_back(text);
        platform::Answer a = answers.empty() ? platform::Answer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QString& folder,
                                    const QString&) override {
        openFolders.push_back(folder);
        std::optional<QString> f = files.empty() ? std::nullopt : files.front();
        if (!files.empty()) files.pop_front();
        return f;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return std::nullopt; }

    QStringList messages, questions, openFolders;
    std::deque<platform::Answer> answers;
    std::deque<std::optional<QString>> files;
};

struct MainWindowFixture {
    explicit MainWindowFixture(bool load = true) {
        if (load) start();
    }
    void start() {
        engine = std::make_unique<ime::IMEDriver>(home.path());
        window = std::make_unique<shell::FrmMain>(
            *engine, shell::Services{QString::fromStdString(home.path().string()),
                                     prompts,
                                     store,
                                     [] { return true; },
                                     [this] { ++programEnds; },
                                     {},
                                     {}});
        window->Load();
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
    template <typename T = QAction> T* find(const char* name) const {
        return window->findChild<T*>(QString::fromUtf8(name));
    }

    TestFolder home;
    MemoryStore store;
    ScriptedPrompts prompts;
    int programEnds = 0;
    std::unique_ptr<ime::IMEDriver> engine;
    std::unique_ptr<shell::FrmMain> window;
};

} // namespace kelvo::testing
