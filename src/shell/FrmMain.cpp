#include "FrmMain.h"

#include "AboutDialog.h"
#include "DisplayCommands.h"
#include "MainLayout.h"
#include "MainMenu.h"
#include "WindowAppearance.h"
#include "WindowSettings.h"
#include "core/history/Progress.h"
#include "core/ime/IMEDriver.h"
#include "core/keys/VirtualKeys.h"
#include "exercise/Exercises.h"
#include "history/FrmHistory.h"
#include "history/HistoryKeeper.h"
#include "ime/ImeMenus.h"
#include "ime/ImeStatusBar.h"
#include "keyboard/KeyboardPane.h"
#include "lookup/FrmArea.h"
#include "platform/Desktop.h"
#include "platform/ProgramFolder.h"
#include "platform/QtKeyEvents.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/StartupTrace.h"
#include "platform/UserPrompts.h"
#include "results/FrmResult.h"
#include "results/FrmTestData.h"
#include "results/TestReport.h"
#include "settings/FrmSet.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <random>

namespace kelvo::shell {

FrmMain::FrmMain(ime::IMEDriver& MainIME, Services services)
    : MainIME_(MainIME), services_(std::move(services)),
      clock_(services_.clock ? *services_.clock : systemClock_) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Kelvo"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client_);
    menu_ = std::make_unique<MainMenu>(menuBar());

    // The window image lies behind every pane, over the whole client area, whether or
    // not a picture was found: it is what a right click on the free area reaches.
    ImgMain_ = new QLabel(client_);
    ImgMain_->setObjectName(QStringLiteral("ImgMain"));
    ImgMain_->setAccessibleName(QStringLiteral("窗口图片"));
    ImgMain_->setScaledContents(true);
    keyboard_ = new keyboard::KeyboardPane(
        client_,
        services_.dataFolders.empty()
            ? std::vector<std::filesystem::path>{services_.programFolder.toStdString()}
            : services_.dataFolders,
        keyboard::KeyboardMenuItems{menu_->MnuKey, menu_->MnuKeyName, menu_->MnuShow[0]},
        [this] { display_->MnuShowClick(0); });
    imeBar_ = new imeui::ImeStatusBar(client_, MainIME_);
    imeBar_->setPopupMenu(menu_->MnuIMESet);

    exercise::Exercises::Wiring exerciseWiring;
    exerciseWiring.samplesFolder = [this] { return samplesFolder(); };
    exerciseWiring.clock = &clock_;
    exerciseWiring.prompts = &services_.prompts;
    // A learner who ends the program from the task-finished prompt keeps what they set.
    exerciseWiring.endProgram = [this] {
        saveSettings();
        history_->close();
        if (services_.endProgram) services_.endProgram();
    };
    exerciseWiring.askTestSetup = [this] { return askTestSetup(); };
    exerciseWiring.writeTest = [this](exercise::Kind kind, const rtf::Document& typed,
                                      const rtf::Style& style) { WriteTest(kind, typed, style); };
    exerciseWiring.dropTopMost = [this] { display_->DropTopMost(); };
    exerciseWiring.lockForTest = [this] {
        if (keyboard_->layoutLast() >= 0) menu_->MnuKey->setEnabled(false);
        display_->lockForTest();
    };
    exerciseWiring.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    history_ = std::make_unique<historyui::HistoryKeeper>(
        services_.historyFile.isEmpty() ? QStringLiteral(":memory:") : services_.historyFile,
        services_.prompts, this);
    exerciseWiring.exerciseEnded = [this](const history::ExerciseRecord& record) {
        display_->DropTopMost(); // the history may have to say it cannot be kept
        history_->record(record);
    };
    exercises_ = std::make_unique<exercise::Exercises>(
        client_, exercise_, MainIME_, shared_, imeBar_->input(),
        exercise::ExerciseMenuItems{menu_->MnuStop, menu_->MnuCurrHelp, menu_->MnuTimer},
        std::move(exerciseWiring));
    exercise::ExerciseView& view = exercises_->view();
    // The method's text goes straight into the exercise.
    imeBar_->input().setSink(exercises_.get());
    exercises_->setKeyMarks(*keyboard_);

    imeMenus_ = std::make_unique<imeui::ImeMenus>(
        imeui::ImeMenuItems{menu_->MnuWord1, menu_->MnuCode, menu_->MnuWord2, menu_->MnuMulCode,
                            menu_->MnuIme, menu_->MnuSet, menu_->MnuImeName},
        MainIME_, exercise_, *exercises_, *imeBar_,
        imeui::ImeMenus::Wiring{
            [this](const std::u16string& name) { keyboard_->selectLayoutFor(name); },
            [&view](bool shown) { view.bigDisplay().setSwitchShown(shown); },
            [this] {
                activateWindow();
                setFocus();
            },
            [this](const QString& text) {
                display_->DropTopMost();
                services_.prompts.message(this, text, true);
            }});
    connect(&view.bigDisplay(), &exercise::BigDisplayPane::switchClicked, imeMenus_.get(),
            &imeui::ImeMenus::toggle);
    // Said once the window shows (a layout is also built while it starts).
    connect(
        keyboard_, &keyboard::KeyboardPane::refused, this,
        [this](const QString& why) {
            display_->DropTopMost();
            services_.prompts.message(this, why, true);
        },
        Qt::QueuedConnection);
    connect(&view.TextInput(), &platform::RichTextBox::compositionStarted, this, [this] {
        if (imeMenus_->internalIMEOn()) imeBar_->showSystemImeNotice();
    });

    layout_ = std::make_unique<MainLayout>(LayoutParts{*this, *client_, *ImgMain_, *keyboard_,
                                                       *menu_->MnuShow[0], *imeBar_, view,
                                                       exercise_, shared_});
    display_ = std::make_unique<DisplayCommands>(*this, menu_->MnuShow, *keyboard_, view.progress(),
                                                 [this] { Relayout(); });
    appearance_ = std::make_unique<WindowAppearance>(
        AppearanceParts{*client_, *ImgMain_, *keyboard_, *imeBar_, view}, shared_,
        services_.programFolder);
    settings_ = std::make_unique<WindowSettings>(*this, *menu_, *display_, MainIME_,
                                                 imeBar_->input(), shared_, services_.store);

    // The layout pulls the panes' heights whenever one says it changed.
    for (platform::DockedPane* pane : {static_cast<platform::DockedPane*>(keyboard_),
                                       static_cast<platform::DockedPane*>(imeBar_),
                                       static_cast<platform::DockedPane*>(&view.bigDisplay()),
                                       static_cast<platform::DockedPane*>(&view.progress())})
        connect(pane, &platform::DockedPane::heightChanged, this, &FrmMain::Relayout);
    connect(exercises_.get(), &exercise::Exercises::arrangementChanged, this, &FrmMain::Relayout);

    ImgMain_->lower();
    wireMenuCommands();
    ImgMain_->installEventFilter(this);
    qApp->installEventFilter(this);
}

FrmMain::~FrmMain() {
    qApp->removeEventFilter(this);
}

void FrmMain::Load() {
    settings_->ReadWriteReg(0);
    platform::traceStartup("settings read");
    appearance_->LoadGUI();
    keyboard_->LoadAllKey();
    platform::traceStartup("appearance, keyboard layouts listed");
    // Once the window shows, the learner hears what is wrong with the method files.
    QTimer::singleShot(0, this, &FrmMain::reportStartProblems);
    if (MainIME_.IMECount() < 0) {
        Relayout();
        return;
    }
    platform::MenuItemArray& names = *menu_->MnuImeName;
    for (int i = 0; i <= MainIME_.IMECount(); ++i) {
        QAction* item = names.item(i);
        platform::setCaption(item, platform::toQString(MainIME_.PrIMEName(i)));
        item->setCheckable(true);
        item->setVisible(true);
        names.create(i + 1);
    }
    names.remove(MainIME_.IMECount() + 1);
    names.item(MainIME_.IMEFileIndex)->setChecked(true);
    menu_->MnuIme->setVisible(true);
    platform::setMenuShown(menu_->MnuIMESet, true);
    MainIME_.LoadIME();
    platform::traceStartup("input method loaded");
    imeMenus_->LoadIMEMenu();
    platform::traceStartup("topic menus, keyboard built");
}

void FrmMain::reportStartProblems() {
    if (const QString why = services_.storeReadProblem ? services_.storeReadProblem() : QString();
        !why.isEmpty()) {
        // Said once, with whether the settings can be kept there.
        warnedAboutSettings_ = true;
        display_->DropTopMost();
        const bool writable = !services_.storeWritable || services_.storeWritable();
        services_.prompts.message(
            this,
            QStringLiteral("设置文件 %1 没有读取：%2。\n\n本次使用默认设置。%3")
                .arg(QDir::toNativeSeparators(services_.storePath), why,
                     writable
                         ? QStringLiteral("退出时设置会写入这个文件。")
                         : QStringLiteral("这个位置不能保存设置，退出后本次更改的设置不会保留。")),
            true);
    } else if (services_.storeWritable && !services_.storeWritable()) {
        warnSettingsNotSaved();
    }
    imeMenus_->reportProblems(true);
}

void FrmMain::warnSettingsNotSaved() {
    if (warnedAboutSettings_) return;
    warnedAboutSettings_ = true;
    display_->DropTopMost();
    services_.prompts.message(
        this,
        QStringLiteral("设置无法保存到 %1 。\n\n本次运行中更改的设置在退出后不会保留；"
                       "请检查这个文件和它所在文件夹的权限。")
            .arg(QDir::toNativeSeparators(services_.storePath)),
        true);
}

void FrmMain::Relayout() {
    layout_->Relayout();
}

void FrmMain::saveSettings() {
    settings_->ReadWriteReg(1);
    if (services_.flushStore && !services_.flushStore()) warnSettingsNotSaved();
}

void FrmMain::wireMenuCommands() {
    MainMenu& m = *menu_;
    // A menu with a check mark flips it before the command runs; the display
    // commands flip it themselves, so the menu's flip is undone first.
    for (int i = 0; i < 3; ++i) {
        QAction* item = m.MnuShow[static_cast<std::size_t>(i)];
        connect(item, &QAction::triggered, this, [this, item, i] {
            item->setChecked(!item->isChecked());
            display_->MnuShowClick(i);
        });
    }
    using exercise::Kind;
    namespace Mode = exercise::Mode;
    connect(m.MnuIO3, &QAction::triggered, this,
            [this] { exercises_->InitWrite(Kind::Article, Mode::Practice, 0); });
    connect(m.MnuIO4, &QAction::triggered, this,
            [this] { exercises_->InitWrite(Kind::FreeInput, Mode::Practice, 0); });
    // The test dialog decides between an article and free input.
    connect(m.mnuSpeedTest12, &QAction::triggered, this,
            [this] { exercises_->InitWrite(Kind::Article, Mode::SpeedTest, 0); });
    connect(m.MnuSet, &QAction::triggered, this, &FrmMain::showSettings);
    connect(m.mnuTestResult, &QAction::triggered, this, &FrmMain::showResults);
    connect(m.MnuHistory, &QAction::triggered, this, &FrmMain::showHistory);
    connect(m.MnuArea, &QAction::triggered, this, &FrmMain::showAreaLookup);
    connect(m.MnuExit, &QAction::triggered, this, [this] {
        if (exercise_.running())
            exercises_->requestStop();
        else
            close();
    });
    connect(m.MnuMainHelp, &QAction::triggered, this, [this] {
        // help.chm when there is one; Linux desktops seldom open it, so our HTML help
        // beside it stands in. With neither, nothing happens.
        const QDir folder(services_.programFolder);
        const QString chm = folder.filePath(QStringLiteral("help.chm"));
        platform::openWithDesktop(
            QFileInfo::exists(chm) ? chm : folder.filePath(QStringLiteral("help.html")));
    });
    connect(m.mnuabout, &QAction::triggered, this, [this] {
        display_->DropTopMost();
        AboutDialog about(this);
        about.exec();
    });
    connect(m.MnuStop, &QAction::triggered, this, [this] { exercises_->requestStop(); });
    connect(m.MnuCurrHelp, &QAction::triggered, this, [this] { exercises_->ErrHelp(); });
}

void FrmMain::showSettings() {
    display_->DropTopMost();
    settings::FrmSet dialog(
        this,
        settings::SettingsTargets{shared_, MainIME_.CodesNum, MainIME_.WordNum,
                                  [this](int index) { appearance_->SetBackColor(index); }},
        services_.prompts);
    dialog.exec();
}

void FrmMain::showAreaLookup() {
    if (!areaLookup_) areaLookup_ = new lookup::FrmArea(this);
    // During an exercise the item due next is looked up at once.
    if (const std::optional<QString> due = exercises_->view().modelSelection())
        areaLookup_->setInput(*due);
    display_->DropTopMost();
    areaLookup_->showModal();
}

QString FrmMain::samplesFolder() const {
    for (const std::filesystem::path& folder : services_.dataFolders) {
        QString samples =
            QDir(QString::fromStdString(folder.string())).filePath(QStringLiteral("Samples"));
        if (QFileInfo(samples).isDir()) return samples;
    }
    return QDir(services_.programFolder).filePath(QStringLiteral("Samples"));
}

QString FrmMain::resultFolder() const {
    return platform::resultFolder(services_.programFolder);
}

void FrmMain::showResults() {
    display_->DropTopMost();
    results::FrmResult browser(this, platform::reportFolders(services_.programFolder),
                               services_.prompts);
    browser.exec();
}

void FrmMain::showHistory() {
    display_->DropTopMost();
    historyui::FrmHistory window(this, history_->store(), MainIME_.IMEName(), services_.prompts,
                                 clock_.wallSeconds());
    bool practise = false;
    connect(&window, &historyui::FrmHistory::weakPracticeRequested, this,
            [&practise] { practise = true; });
    window.exec();
    if (practise) practiseMissedCharacters();
}

void FrmMain::practiseMissedCharacters() {
    const std::u16string ime = MainIME_.IMEName();
    auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
    exercises_->InitWriteFromList(u"易错字练习", [this, ime, random] {
        return history::weakPractice(
            history_->store().missedItems(ime, historyui::FrmHistory::kMissedShown),
            MainIME_.CodesNum, *random);
    });
}

std::optional<exercise::TestSetup> FrmMain::askTestSetup() {
    results::FrmTestData dialog(this, services_.prompts, platform::loginName());
    dialog.exec();
    return dialog.answer();
}

void FrmMain::WriteTest(exercise::Kind kind, const rtf::Document& typed, const rtf::Style& style) {
    const results::TestRecord test{kind == exercise::Kind::Article,
                                   exercise_.TestUser,
                                   exercise_.TimeLimited,
                                   exercise_.TimeLimitSecs,
                                   exercise_.ElapsedSecs,
                                   exercise_.CorrectCount,
                                   exercise_.WrongCount,
                                   exercise_.ArticleFile};
    display_->DropTopMost(); // the report may have to ask where it can go
    const QString folder = resultFolder();
    const QString written =
        results::writeTestReport(this, services_.prompts, folder, test, typed, style,
                                 results::localStamp(clock_.wallSeconds()));
    // A program folder that cannot be written sends reports to the learner's own: say
    // where, once, so that the report is found outside 测试成绩 too.
    const bool portable = services_.dataFolders.size() <= 1;
    if (const QString note = results::reportPlaceNote(
            written, QDir(services_.programFolder).filePath(QStringLiteral("Result")));
        portable && !note.isEmpty() && !toldReportFolder_) {
        toldReportFolder_ = true;
        services_.prompts.message(this, note, false);
    }
    if (keyboard_->layoutLast() >= 0) menu_->MnuKey->setEnabled(true);
    display_->unlockAfterTest();
}

bool FrmMain::previewKeyDown(int keyCode) {
    // The keyboard pane outlines the pressed key; then a running exercise's Esc.
    keyboard_->keyDown(keyCode);
    return exercises_->onWindowKeyDown(keyCode);
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Relayout();
}

bool FrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // Keys that come up while another window has the keyboard are never seen here.
        keyboard_->releaseAll();
    } else if (event->type() == QEvent::WindowActivate) {
        display_->onActivate();
        QTimer::singleShot(0, this, [this] { display_->onPaint(); });
    } else if (event->type() == QEvent::Paint) {
        platform::traceStartup("paint");
        display_->onPaint();
    } else if (event->type() == QEvent::WindowStateChange) {
        QTimer::singleShot(0, this, [this] { Relayout(); });
    } else if (event->type() == QEvent::Show) {
        // The first resize comes before the window counts as shown.
        const bool handled = QMainWindow::event(event);
        Relayout();
        return handled;
    }
    return QMainWindow::event(event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Every close writes the settings and ends the program; nothing asks. The history
    // is closed so that its file alone holds every record.
    saveSettings();
    exercises_->endRecord();
    history_->close();
    event->accept();
    if (services_.endProgram) services_.endProgram();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgMain_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton &&
            !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            menu_->MnuFunction->popup(mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    // Key preview: the window sees every key before the control that has the focus.
    // A key an ignoring control passes on to its parents is previewed only once;
    // Qt may reuse the address of one key event for the next, so a new delivery
    // (through the native window) starts afresh.
    // The outline goes when the key comes up (a held key's repeats are no release),
    // also when it comes up over a menu or a dialog of ours.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (qobject_cast<QWidget*>(watched))
            keyboard_->keyUp(platform::virtualKeyOf(*static_cast<QKeyEvent*>(event)));
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        if (qobject_cast<QWindow*>(watched)) {
            lastPreviewed_ = nullptr;
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            const bool passedOn = event == lastPreviewed_ && lastReceiver_ &&
                                  widget != lastReceiver_ && widget->isAncestorOf(lastReceiver_);
            if (!passedOn) {
                lastPreviewed_ = event;
                lastReceiver_ = widget;
                if (previewKeyDown(platform::virtualKeyOf(*static_cast<QKeyEvent*>(event))))
                    return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kelvo::shell
