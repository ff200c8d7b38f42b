/*
 * Opens the main window's dialogs and turns their answers into practices, reports and warnings.
 * Most dialogs are shown after p_.display.DropTopMost(). Practices are handed to Exercises as
 * generator lambdas. Each lambda keeps a shared random generator, and most read CodeNum or the
 * history store again on every call. Several flags carry state between calls. The area lookup
 * window is kept once made, and the drill's watch on started is connected once. The settings
 * warning and the report-folder note are each given at most once.
 */
#include "WindowDialogs.h"

#include "AboutDialog.h"
#include "DisplayCommands.h"
#include "FrmMain.h"
#include "MainMenu.h"
#include "WindowAppearance.h"
#include "core/exercise/FingeringDrill.h"
#include "core/history/Progress.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/TableEntries.h"
#include "core/lookup/AreaCode.h"
#include "exercise/Exercises.h"
#include "history/FrmHistory.h"
#include "history/HistoryKeeper.h"
#include "ime/ImeMenus.h"
#include "keyboard/KeyPicture.h"
#include "keyboard/KeyboardPane.h"
#include "lookup/FrmArea.h"
#include "platform/Desktop.h"
#include "platform/KeyHandling.h"
#include "platform/Memory.h"
#include "platform/ProgramFolder.h"
#include "platform/UserPrompts.h"
#include "platform/WriteErrors.h"
#include "results/FrmResult.h"
#include "results/FrmTestData.h"
#include "results/TestReport.h"
#include "settings/FrmSet.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <map>
#include <memory>
#include <random>

namespace kelvo::shell {

namespace {

// A character of GB2312's first level (areas 16 to 55): the 3,755 in common use.
bool isCommonCharacter(char16_t c) {
    // With the code read as area × 100 + position, 1601 is the first place of area 16 and 5589 the
    // last place of area 55, both bounds included.
    constexpr int kFirstLevelFrom = 1601, kFirstLevelTo = 5589;
    const int code = lookup::areaCode(c);
    return code >= kFirstLevelFrom && code <= kFirstLevelTo;
}

} // namespace

void WindowDialogs::tell(const QString& text, bool information) {
    p_.display.DropTopMost();
    p_.services.prompts.message(&p_.window, text, information);
}

void WindowDialogs::showSettings() {
    p_.display.DropTopMost();
    // The dialog gets a callback to SetBackColor, so a colour changed in it reaches the panes at
    // once.
    settings::FrmSet dialog(
        &p_.window,
        settings::SettingsTargets{p_.settings,
                                  [this](int index) { p_.appearance.SetBackColor(index); }},
        p_.services.prompts);
    platform::runModal(dialog);
}

void WindowDialogs::showAreaLookup() {
    // The lookup window is made once, with the main window as parent, and later calls reuse it.
    // Outside an exercise modelSelection is empty and the window's input is left as it was.
    if (!areaLookup_) areaLookup_ = new lookup::FrmArea(&p_.window);
    // During an exercise the item due next is looked up at once.
    if (const std::optional<QString> due = p_.exercises.view().modelSelection())
        areaLookup_->setInput(*due);
    p_.display.DropTopMost();
    areaLookup_->showModal();
}

QString WindowDialogs::samplesFolder() const {
    // The first data folder that has a Samples directory wins. If none has one, the program
    // folder's Samples path is returned whether it exists or not.
    for (const std::filesystem::path& folder : p_.services.dataFolders) {
        QString samples =
            QDir(QString::fromStdString(folder.string())).filePath(QStringLiteral("Samples"));
        if (QFileInfo(samples).isDir()) return samples;
    }
    return QDir(p_.services.programFolder).filePath(QStringLiteral("Samples"));
}

QString WindowDialogs::resultFolder() const {
    return platform::resultFolder(p_.services.programFolder, p_.services.installed);
}

void WindowDialogs::openHelp() {
    // Linux desktops seldom open help.chm, so our HTML help beside it stands in. With
    // neither, nothing happens.
    const QDir folder(p_.services.programFolder);
    const QString chm = folder.filePath(QStringLiteral("help.chm"));
    // help.html is opened whenever help.chm is missing, without checking that help.html exists.
    platform::openWithDesktop(
        QFileInfo::exists(chm) ? chm : folder.filePath(QStringLiteral("help.html")));
}

void WindowDialogs::showAbout() {
    p_.display.DropTopMost();
    AboutDialog about(&p_.window);
    platform::runModal(about);
}

void WindowDialogs::showResults() {
    p_.display.DropTopMost();
    results::FrmResult browser(
        &p_.window, platform::reportFolders(p_.services.programFolder, p_.services.installed),
        p_.services.prompts);
    platform::runModal(browser);
}

void WindowDialogs::showHistory(bool advice) {
    p_.display.DropTopMost();
    // The history window is a local of historyWindow, so it is already destroyed when the freed
    // memory is returned.
    const HistoryAnswer answer = historyWindow(advice);
    // The window of a long history held a hundred megabytes, not wanted while typing.
    platform::returnFreedMemory();
    switch (answer.next) {
    case HistoryAnswer::MissedCharacters: practiseMissedCharacters(); break;
    case HistoryAnswer::ShortWays: practiseShortWays(answer.advice); break;
    case HistoryAnswer::WeakKeys: practiseWeakKeys(answer.keyFigures); break;
    case HistoryAnswer::Nothing: break;
    }
}

WindowDialogs::HistoryAnswer WindowDialogs::historyWindow(bool advice) {
    historyui::FrmHistory window(&p_.window, p_.history.store(), p_.engine.IMEName(),
                                 p_.services.prompts, p_.clock.wallSeconds());
    if (advice) window.showAdvice();
    window.setSyllables(p_.engine.notesByCode());
    const keyboard::KeyPicture& keys = p_.keyboard.picture();
    if (keys.hasPicture()) window.setKeyboard({keys.pixmap(), keys.keys()});
    HistoryAnswer answer;
    // Each signal's slot only records which practice was asked for. The practice starts after the
    // window closes, and if several were asked, the last one counts.
    const auto next = [&answer](HistoryAnswer::Next practice) {
        return [&answer, practice] { answer.next = practice; };
    };
    QObject::connect(&window, &historyui::FrmHistory::weakPracticeRequested, &window,
                     next(HistoryAnswer::MissedCharacters));
    QObject::connect(&window, &historyui::FrmHistory::shortWayPracticeRequested, &window,
                     next(HistoryAnswer::ShortWays));
    QObject::connect(&window, &historyui::FrmHistory::weakKeyPracticeRequested, &window,
                     next(HistoryAnswer::WeakKeys));
    platform::runModal(window);
    // Advice and key figures are read while the window still exists, and only for the practice
    // that needs them.
    if (answer.next == HistoryAnswer::ShortWays) answer.advice = window.advice();
    if (answer.next == HistoryAnswer::WeakKeys) answer.keyFigures = window.keyFigures();
    return answer;
}

void WindowDialogs::practiseShortWays(const std::vector<results::Advice>& advice) {
    // Nothing starts when the advice holds no short ways.
    if (!history::hasShortWays(advice)) return;
    // The generator is held by a shared_ptr, so every copy of the lambda draws from one sequence,
    // seeded once per practice.
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    // Characters and phrases together: as many items as a character practice holds.
    const int count = p_.settings.now().CodeNum;
    // CodeNum is read once, when the practice is set up. The other practices read it again on each
    // call of their generator.
    p_.exercises.InitShortWayPractice(u"简码练习", [advice, count, random] {
        return history::shortWayPractice(advice, count, *random);
    });
}

void WindowDialogs::practiseWeakKeys(const std::vector<results::KeyFigure>& figures) {
    // The characters a practice may draw: with Kelvo's method the common ones (GB2312's
    // first level) by their full code; with a code-typing method every item it has.
    auto items = std::make_shared<std::vector<history::CodedItem>>();
    std::map<std::u16string_view, std::size_t> itemOf;
    // Only single characters that have a code are kept, and while OpenIME() is true only
    // first-level ones. itemOf maps each character to its slot in items, and a character met twice
    // keeps its longest code: codes "ab" then "abcd" leave "abcd".
    for (const ime::TableEntry& entry : ime::tableEntries(p_.engine.table().text())) {
        if (entry.text.size() != 1 || entry.code.empty()) continue;
        if (p_.engine.OpenIME() && !isCommonCharacter(entry.text.front())) continue;
        const auto [at, added] = itemOf.try_emplace(entry.text, items->size());
        if (added)
            items->push_back({std::u16string(entry.text), std::u16string(entry.code)});
        else if (entry.code.size() > (*items)[at->second].code.size())
            (*items)[at->second].code = entry.code;
    }
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    p_.exercises.InitWriteFromList(u"弱键练习", [this, items, figures, random] {
        return history::weakKeyPractice(*items, figures, p_.settings.now().CodeNum, *random);
    });
}

void WindowDialogs::startFingeringDrill() {
    auto items = std::make_shared<std::vector<history::CodedItem>>();
    // The drill uses only single characters whose code is one key.
    for (const ime::TableEntry& entry : ime::tableEntries(p_.engine.table().text()))
        if (entry.text.size() == 1 && entry.code.size() == 1)
            items->push_back({std::u16string(entry.text), std::u16string(entry.code)});
    // The connection is made on the first drill only. From then on, every exercise that starts
    // with another title takes the drill marks off the keyboard.
    if (!drillWatched_) {
        drillWatched_ = true;
        QObject::connect(&p_.exercises, &exercise::Exercises::started, &p_.window, [this] {
            if (p_.exercise.TaskTitle != exercise::kFingeringDrillTitle)
                p_.keyboard.showDrill(std::nullopt);
        });
    }
    const std::u16string ime = p_.engine.IMEName();
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    p_.exercises.InitWriteFromList(
        std::u16string(exercise::kFingeringDrillTitle), [this, items, ime, random] {
            // Each round as the rounds before left the keys.
            const exercise::DrillState drill = exercise::drillState(
                p_.history.store().keyFiguresOfTopic(ime, exercise::kFingeringDrillTitle));
            // The keyboard shows each round's drill state, rebuilt from the key figures stored for
            // this method and the drill's title, before that round's items are drawn.
            p_.keyboard.showDrill(drill);
            return exercise::drillPractice(drill, *items, p_.settings.now().CodeNum, *random);
        });
}

void WindowDialogs::practiseMissedCharacters() {
    const std::u16string ime = p_.engine.IMEName();
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    p_.exercises.InitWriteFromList(u"易错字练习", [this, ime, random] {
        // missedItems is limited to kMissedShown, the count the history window uses.
        return history::weakPractice(
            p_.history.store().missedItems(history::practisedWith(ime),
                                           historyui::FrmHistory::kMissedShown),
            p_.settings.now().CodeNum, *random);
    });
}

std::optional<exercise::TestSetup> WindowDialogs::askTestSetup() {
    results::FrmTestData dialog(&p_.window, p_.services.prompts, platform::loginName());
    platform::runModal(dialog);
    return dialog.answer();
}

void WindowDialogs::writeTest(exercise::Kind kind, const rtf::Document& typed,
                              const rtf::Style& style) {
    const exercise::ExerciseState& e = p_.exercise;
    // The first field is true only for article tests.
    const results::TestRecord test{kind == exercise::Kind::Article,
                                   e.TestUser,
                                   e.TimeLimited,
                                   e.TimeLimitSecs,
                                   e.ElapsedSecs,
                                   e.CorrectCount,
                                   e.WrongCount,
                                   e.ArticleFile};
    p_.display.DropTopMost(); // the report may have to ask where it can go
    const QString written =
        results::writeTestReport(&p_.window, p_.services.prompts, resultFolder(), test, typed,
                                 style, results::localStamp(p_.clock.wallSeconds()));
    // A program folder that cannot be written sends reports to the learner's own: say
    // where, once, so that the report is found outside 测试成绩 too.
    const bool portable = p_.services.dataFolders.size() <= 1;
    // Portable means at most one data folder. The note is shown only then, only when it is not
    // empty, and once per run.
    if (const QString note = results::reportPlaceNote(
            written, QDir(p_.services.programFolder).filePath(QStringLiteral("Result")));
        portable && !note.isEmpty() && !toldReportFolder_) {
        toldReportFolder_ = true;
        p_.services.prompts.message(&p_.window, note, false);
    }
    // After the report the keyboard's layout choice and the display are unlocked again.
    p_.keyboard.lockLayoutChoice(false);
    p_.display.unlockAfterTest();
}

void WindowDialogs::reportStartProblems() {
    const Services& s = p_.services;
    // A missing storeReadProblem callback counts as no problem. When a problem is told, the flag
    // set here keeps warnSettingsNotSaved silent for the rest of the run.
    if (const QString why = s.storeReadProblem ? s.storeReadProblem() : QString(); !why.isEmpty()) {
        // Said once, with whether the settings can be kept there.
        warnedAboutSettings_ = true;
        // A missing storeWritable callback counts as writable.
        const bool writable = !s.storeWritable || s.storeWritable();
        tell(QStringLiteral("设置文件 %1 没有读取：%2。\n\n本次使用默认设置。%3")
                 .arg(QDir::toNativeSeparators(s.storePath), why,
                      writable ? QStringLiteral("退出时设置会写入这个文件。")
                               : QStringLiteral(
                                     "这个位置不能保存设置，退出后本次更改的设置不会保留。")));
    } else if (s.storeWritable && !s.storeWritable()) {
        warnSettingsNotSaved();
    }
    // The ime menus' problems are reported after any settings message.
    p_.imeMenus.reportProblems(true);
}

void WindowDialogs::warnSettingsNotSaved(int error) {
    // There is at most one warning per run, and the flag is shared with reportStartProblems. An
    // error of 0 gives the message that points to permissions instead of a system cause.
    if (warnedAboutSettings_) return;
    warnedAboutSettings_ = true;
    const QString where = QDir::toNativeSeparators(p_.services.storePath);
    // The cause as the system gave it (a full disk is no matter of permissions).
    if (error != 0)
        tell(QStringLiteral("设置无法保存到 %1：%2。\n\n本次运行中更改的设置在退出后不会保留。")
                 .arg(where, platform::describeWriteError(error)));
    else
        tell(QStringLiteral("设置无法保存到 %1 。\n\n本次运行中更改的设置在退出后不会保留；"
                            "请检查这个文件和它所在文件夹的权限。")
                 .arg(where));
}

} // namespace kelvo::shell
