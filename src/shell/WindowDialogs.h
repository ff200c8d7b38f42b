#pragma once
// The main window's dialogs and messages: 基本设置, 区位码查询, 测试成绩, 学习记录 and the
// practice of missed characters it starts, the speed test's set-up and report, and what
// the window says once at start. Each dialog is shown below no always-on-top window of
// ours and gives its answer back here.

#include "core/exercise/Clock.h"
#include "core/exercise/ExerciseState.h"
#include "core/exercise/TestSetup.h"
#include "core/results/Advice.h"
#include "core/results/KeyFigures.h"
#include "core/rtf/Rtf.h"
#include "core/settings/LearnerSettings.h"

#include <QString>
#include <optional>

class QWidget;

namespace kelvo::ime {
class IMEDriver;
}
namespace kelvo::exercise {
class Exercises;
}
namespace kelvo::historyui {
class HistoryKeeper;
}
namespace kelvo::imeui {
class ImeMenus;
}
namespace kelvo::keyboard {
class KeyboardPane;
}
namespace kelvo::lookup {
class FrmArea;
}

namespace kelvo::shell {

class DisplayCommands;
class WindowAppearance;
struct MainMenu;
struct Services;

struct DialogParts {
    QWidget& window;
    const Services& services;
    ime::IMEDriver& engine;
    settings::LearnerSettings& settings;
    const exercise::ExerciseState& exercise;
    const exercise::Clock& clock;
    MainMenu& menu;
    DisplayCommands& display;
    WindowAppearance& appearance;
    keyboard::KeyboardPane& keyboard;
    historyui::HistoryKeeper& history;
    exercise::Exercises& exercises;
    imeui::ImeMenus& imeMenus;
};

class WindowDialogs {
public:
    explicit WindowDialogs(DialogParts parts) : p_(parts) {}

    void showSettings();
    // The lookup window, made once, holding the item due next.
    void showAreaLookup();
    lookup::FrmArea* areaLookup() const { return areaLookup_; } // none before its first opening
    void showResults();
    // 帮助: help.chm when there is one, else the HTML help beside it.
    void openHelp();
    void showAbout();
    // The history window, and the practice of missed characters it may start.
    // Opens 学习记录; on its 编码建议 page when `advice`.
    void showHistory(bool advice = false);
    std::optional<exercise::TestSetup> askTestSetup();
    // The report of a finished test, then the menus the test took away given back.
    void writeTest(exercise::Kind kind, const rtf::Document& typed, const rtf::Style& style);

    // The learner's own Samples/ when they keep articles there (installed), else the
    // program folder's.
    QString samplesFolder() const;
    QString resultFolder() const;

    // Once the window shows: what is wrong with the settings file and the methods.
    void reportStartProblems();
    // Once per run: the settings cannot be kept.
    // `error`: why the last write failed (an errno), 0 when none was tried or known.
    void warnSettingsNotSaved(int error = 0);
    // A message of the window, above it.
    void tell(const QString& text, bool information = true);

    // 智能指法 with the loaded code-typing method: the drill as the history leaves it,
    // drawn again for each round; the keyboard shows it while it runs.
    void startFingeringDrill();

private:
    // What 学习记录 was left for: a practice, with what it draws from.
    struct HistoryAnswer {
        enum Next { Nothing, MissedCharacters, ShortWays, WeakKeys } next = Nothing;
        std::vector<results::Advice> advice;
        std::vector<results::KeyFigure> keyFigures;
    };
    HistoryAnswer historyWindow(bool advice);

    // 简码练习 of the advice's items of the length that saves most.
    void practiseShortWays(const std::vector<results::Advice>& advice);
    void practiseMissedCharacters();
    void practiseWeakKeys(const std::vector<results::KeyFigure>& figures);

    DialogParts p_;
    lookup::FrmArea* areaLookup_ = nullptr; // made on first use, a child of the window
    bool warnedAboutSettings_ = false;
    bool drillWatched_ = false;     // the keyboard drops the drill when another exercise starts
    bool toldReportFolder_ = false; // reports go to the learner's folder: said once
};

} // namespace kelvo::shell
