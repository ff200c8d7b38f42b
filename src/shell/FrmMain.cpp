/*
 * Builds the main window and wires its parts together. The constructor makes the client area,
 * window image, keyboard pane, input-method bar, exercises and history, then the helpers for
 * menus, layout, display commands, appearance, settings file, look and dialogs, handing many of
 * them lambdas that reach back through this window's members. Load reads the settings and loads
 * the input method, and jobs given to afterFirstPaint wait for the first Paint. Window events
 * drive relayout, the topmost band and key release. Closing saves the settings, closes the history
 * and ends the process.
 */
#include "FrmMain.h"

#include "DisplayCommands.h"
#include "KeyPreview.h"
#include "MainLayout.h"
#include "MainMenu.h"
#include "WindowAppearance.h"
#include "WindowDialogs.h"
#include "WindowLook.h"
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
#include "platform/DroppedFiles.h"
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
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <random>
#include <utility>

namespace kelvo::shell {

FrmMain::FrmMain(ime::IMEDriver& MainIME, Services services)
    : MainIME_(MainIME), services_(std::move(services)),
      clock_(services_.clock ? *services_.clock : systemClock_) {
    setObjectName(QStringLiteral("FrmMain"));
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Kelvo"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client_);
    menu_ = std::make_unique<MainMenu>(this);

    // The window image lies behind every pane, over the whole client area, whether or
    // not a picture was found: it is what a right click on the free area reaches.
    ImgMain_ = new QLabel(client_);
    ImgMain_->setObjectName(QStringLiteral("ImgMain"));
    ImgMain_->setAccessibleName(QStringLiteral("窗口图片"));
    ImgMain_->setScaledContents(true);
    // With no data folders given, the keyboard pane gets the program folder alone. Its click
    // callback uses display_, which is made further down, so it must not fire during construction.
    keyboard_ = new keyboard::KeyboardPane(
        client_,
        services_.dataFolders.empty()
            ? std::vector<std::filesystem::path>{services_.programFolder.toStdString()}
            : services_.dataFolders,
        *menu_->MnuShow[0], [this] { display_->MnuShowClick(0); });
    imeBar_ = new imeui::ImeStatusBar(client_, MainIME_);

    // Many lambdas below dereference dialogs_, display_, settingsFile_ or history_, which are made
    // later in this constructor. These callbacks therefore work only once construction has
    // finished.
    exercise::Exercises::Wiring exerciseWiring;
    exerciseWiring.samplesFolder = [this] { return dialogs_->samplesFolder(); };
    exerciseWiring.clock = &clock_;
    exerciseWiring.prompts = &services_.prompts;
    // A learner who ends the program from the task-finished prompt keeps what they set.
    exerciseWiring.endProgram = [this] {
        saveSettings();
        history_->close();
        if (services_.endProgram) services_.endProgram();
    };
    exerciseWiring.askTestSetup = [this] { return dialogs_->askTestSetup(); };
    exerciseWiring.writeTest = [this](exercise::Kind kind, const rtf::Document& typed,
                                      const rtf::Style& style) {
        dialogs_->writeTest(kind, typed, style);
    };
    exerciseWiring.dropTopMost = [this] { display_->DropTopMost(); };
    exerciseWiring.lockForTest = [this] {
        keyboard_->lockLayoutChoice(true);
        display_->lockForTest();
    };
    exerciseWiring.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // An empty history file name is passed on as ":memory:".
    history_ = std::make_unique<historyui::HistoryKeeper>(
        services_.historyFile.isEmpty() ? QStringLiteral(":memory:") : services_.historyFile,
        services_.prompts, this);
    exerciseWiring.exerciseEnded = [this](const history::ExerciseRecord& record) {
        display_->DropTopMost(); // the history may have to say it cannot be kept
        history_->record(record);
    };
    // The wiring is moved into Exercises here, so every field must be filled before this line. An
    // assignment after it would not reach the exercises.
    exercises_ = std::make_unique<exercise::Exercises>(client_, MainIME_, settings_.shared(),
                                                       imeBar_->input(), std::move(exerciseWiring));
    exercise::ExerciseView& view = exercises_->view();
    exercises_->figuresLine().lieBeside(menuBar());
    connect(&exercises_->figuresLine(), &exercise::FiguresLine::adviceRequested, this,
            [this] { dialogs_->showHistory(true); });
    // The method's text goes straight into the exercise.
    imeBar_->input().setSink(exercises_.get());
    // The keyboard pane is handed to the exercises for key marks only after both exist.
    exercises_->setKeyMarks(*keyboard_);

    // The wiring's last callback records the chosen method through settingsFile_, which is not
    // made yet; see the note on construction order above.
    imeMenus_ = std::make_unique<imeui::ImeMenus>(
        *this, *menu_->MnuSet, MainIME_, exercises_->state(), *exercises_, *imeBar_,
        imeui::ImeMenus::Wiring{
            [this](const std::u16string& name) { keyboard_->selectLayoutFor(name); },
            [&view](bool shown) { view.bigDisplay().setSwitchShown(shown); },
            [this] {
                activateWindow();
                setFocus();
            },
            [this](const QString& text) { dialogs_->tell(text); },
            [this](int index) { settingsFile_->recordMethod(index); }});
    imeBar_->setPopupMenu(imeMenus_->menuItems().MnuIMESet);
    // The parts' menus made, the bar is laid out.
    menu_->place(menuBar(), imeMenus_->menuItems(), exercises_->menuItems(),
                 keyboard_->menuItems());
    connect(&view.bigDisplay(), &exercise::BigDisplayPane::switchClicked, imeMenus_.get(),
            &imeui::ImeMenus::toggle);
    // Said once the window shows (a layout is also built while it starts).
    connect(
        keyboard_, &keyboard::KeyboardPane::refused, this,
        [this](const QString& why) { dialogs_->tell(why); }, Qt::QueuedConnection);
    connect(&view.TextInput(), &platform::RichTextBox::compositionStarted, this, [this] {
        if (imeMenus_->internalIMEOn()) imeBar_->showSystemImeNotice();
    });
    connect(&view.TextInput(), &platform::RichTextBox::compositionEnded, imeBar_,
            &imeui::ImeStatusBar::clearSystemImeNotice);

    // MainLayout keeps references to the parts, so it can only be made after every pane and the
    // exercise view exist.
    layout_ = std::make_unique<MainLayout>(LayoutParts{*this, *client_, *ImgMain_, *keyboard_,
                                                       *menu_->MnuShow[0], *imeBar_, view,
                                                       exercises_->state(), settings_.shared()});
    display_ = std::make_unique<DisplayCommands>(
        *this, menu_->MnuShow, *keyboard_, view.progress(), [this] { Relayout(); },
        [this](int index, bool ticked) { settingsFile_->recordTick(index, ticked); });
    appearance_ = std::make_unique<WindowAppearance>(
        AppearanceParts{*client_, *ImgMain_, *keyboard_, *imeBar_, view}, settings_.shared(),
        services_.programFolder);
    // The settings file is told the display commands so it can restore the ticks. follow then ties
    // it to the menu, bar and keyboard so their changes are recorded.
    settingsFile_ = std::make_unique<WindowSettings>(*this, *display_, MainIME_, imeBar_->input(),
                                                     settings_, services_.store);
    settingsFile_->follow(*menu_, *imeBar_, *keyboard_);
    // look_ is a child of this window, which deletes it; the other helpers are held by unique_ptr.
    look_ = new WindowLook(settings_, *appearance_, services_.desktopBus, this);
    // What an exercise has shown already takes the new look's colours.
    connect(look_, &WindowLook::changed, exercises_.get(), &exercise::Exercises::lookChanged);
    // The dialogs are made last because DialogParts refers to nearly every part made above.
    dialogs_ = std::make_unique<WindowDialogs>(
        DialogParts{*this, services_, MainIME_, settings_, exercises_->state(), clock_, *menu_,
                    *display_, *appearance_, *keyboard_, *history_, *exercises_, *imeMenus_});

    // The layout pulls the panes' heights whenever one says it changed.
    for (platform::DockedPane* pane : {static_cast<platform::DockedPane*>(keyboard_),
                                       static_cast<platform::DockedPane*>(imeBar_),
                                       static_cast<platform::DockedPane*>(&view.bigDisplay()),
                                       static_cast<platform::DockedPane*>(&view.progress())})
        connect(pane, &platform::DockedPane::heightChanged, this, &FrmMain::Relayout);
    connect(exercises_.get(), &exercise::Exercises::arrangementChanged, this, &FrmMain::Relayout);

    // Lowering the image puts it beneath every sibling in client_, so panes cover it and only free
    // area receives its clicks.
    ImgMain_->lower();
    wireMenuCommands();
    ImgMain_->installEventFilter(this);
    // The keyboard pane outlines the pressed key; then a running exercise's Esc.
    keyPreview_ = std::make_unique<KeyPreview>(
        *this,
        [this](int key) {
            keyboard_->keyDown(key);
            // The keyboard pane always sees the key first; the callback then returns whatever the
            // exercises answer.
            return exercises_->onWindowKeyDown(key);
        },
        [this](int key) { keyboard_->keyUp(key); }, [this] { keyboard_->inputMethodChanged(); });
}

lookup::FrmArea* FrmMain::areaLookup() const {
    return dialogs_->areaLookup();
}

// Defined here, where the forward-declared types are complete, so the unique_ptr members can
// delete them.
FrmMain::~FrmMain() = default;

void FrmMain::Load() {
    // ReadWriteReg(0) reads the stored settings; saveSettings passes 1 to write them.
    settingsFile_->ReadWriteReg(0);
    platform::traceStartup("settings read");
    appearance_->LoadGUI();
    keyboard_->LoadAllKey();
    platform::traceStartup("appearance, keyboard layouts listed");
    // Once the window shows, the learner hears what is wrong with the method files.
    afterFirstPaint([this] { dialogs_->reportStartProblems(); });
    // With a negative method count, only the layout is redone. The start-problems report queued
    // just above still runs after the first paint.
    if (MainIME_.IMECount() < 0) {
        Relayout();
        return;
    }
    // Order matters here: methods are listed before the driver loads one, and the topic menus are
    // built after it has loaded.
    imeMenus_->listMethods();
    MainIME_.LoadIME();
    platform::traceStartup("input method loaded");
    imeMenus_->LoadIMEMenu();
    platform::traceStartup("topic menus, keyboard built");
}

void FrmMain::Relayout() {
    layout_->Relayout();
}

void FrmMain::afterFirstPaint(std::function<void()> job) {
    afterFirstPaint_.push_back(std::move(job));
    // After the first paint, a zero timer runs the job soon. Before it, the job waits for the
    // Paint handler's own queued run.
    if (painted_) QTimer::singleShot(0, this, &FrmMain::runAfterFirstPaint);
}

void FrmMain::runAfterFirstPaint() {
    // std::exchange empties the list before running it. A job that adds another job therefore
    // fills a fresh list, which gets its own queued run because painted_ is true, instead of
    // changing the vector being iterated.
    for (const std::function<void()>& job : std::exchange(afterFirstPaint_, {}))
        job();
}

void FrmMain::saveSettings() {
    settingsFile_->ReadWriteReg(1);
    // Without a flushStore nothing is warned. When it returns false, the warning gets
    // storeWriteError's errno, or 0 when no such function was given.
    if (services_.flushStore && !services_.flushStore())
        dialogs_->warnSettingsNotSaved(services_.storeWriteError ? services_.storeWriteError() : 0);
}

void FrmMain::wireMenuCommands() {
    MainMenu& m = *menu_;
    // A menu with a check mark flips it before the command runs; the display
    // commands flip it themselves, so the menu's flip is undone first.
    for (int i = 0; i < 3; ++i) {
        QAction* item = m.MnuShow[static_cast<std::size_t>(i)];
        connect(item, &QAction::triggered, this, [this, item, i] {
            // The action has already flipped its own check before triggered; this flips it back so
            // MnuShowClick's flip is the only one.
            item->setChecked(!item->isChecked());
            display_->MnuShowClick(i);
        });
    }
    connect(m.MnuSet, &QAction::triggered, this, [this] { dialogs_->showSettings(); });
    connect(m.mnuTestResult, &QAction::triggered, this, [this] { dialogs_->showResults(); });
    connect(m.MnuHistory, &QAction::triggered, this, [this] { dialogs_->showHistory(); });
    connect(m.MnuFingeringDrill, &QAction::triggered, this,
            [this] { dialogs_->startFingeringDrill(); });
    // toggled fires on every change of the check, including ones made in code, unlike triggered,
    // which fires only from the menu.
    connect(m.MnuCodeMarks, &QAction::toggled, this, [this] { exercises_->codeMarksChanged(); });
    connect(m.MnuItemNotes, &QAction::toggled, this, [this] { exercises_->itemNotesChanged(); });
    connect(m.MnuArea, &QAction::triggered, this, [this] { dialogs_->showAreaLookup(); });
    connect(m.MnuExit, &QAction::triggered, this, [this] {
        // Exit during a running exercise only asks it to stop and keeps the window open; the next
        // Exit closes it.
        if (exercises_->state().running())
            exercises_->requestStop();
        else
            close();
    });
    connect(m.MnuMainHelp, &QAction::triggered, this, [this] { dialogs_->openHelp(); });
    connect(m.mnuabout, &QAction::triggered, this, [this] { dialogs_->showAbout(); });
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Every resize lays the panes out again over the new client area.
    Relayout();
}

bool FrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        // Keys that come up while another window has the keyboard are never seen here.
        keyboard_->releaseAll();
    } else if (event->type() == QEvent::WindowActivate) {
        // Activation only re-arms the topmost choice. onPaint is queued so the window is put on
        // top once the activation has been handled.
        display_->onActivate();
        QTimer::singleShot(0, this, [this] { display_->onPaint(); });
    } else if (event->type() == QEvent::Paint) {
        platform::traceStartup("paint");
        display_->onPaint();
        // Queued: run after this picture has gone to the screen.
        if (!painted_) QTimer::singleShot(0, this, &FrmMain::runAfterFirstPaint);
        // painted_ is set after the check, so only the first Paint queues the pending jobs; later
        // jobs are queued by afterFirstPaint itself.
        painted_ = true;
    } else if (event->type() == QEvent::WindowStateChange) {
        // Queued, so the layout reads the window's geometry after the state change (such as
        // maximising) has been carried out.
        QTimer::singleShot(0, this, [this] { Relayout(); });
    } else if (event->type() == QEvent::Show) {
        // The first resize comes before the window counts as shown.
        const bool handled = QMainWindow::event(event);
        Relayout();
        // The base handler already ran, so returning here keeps it from handling the Show twice.
        return handled;
    }
    return QMainWindow::event(event);
}

void FrmMain::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when droppedFile finds a file in it; anything else cannot be
    // dropped.
    if (platform::droppedFile(event->mimeData())) event->acceptProposedAction();
}

void FrmMain::dropEvent(QDropEvent* event) {
    const std::optional<QString> file = platform::droppedFile(event->mimeData());
    if (!file) return;
    event->acceptProposedAction();
    // Opened once the drop is over: the source's drag must not wait on our prompts.
    QTimer::singleShot(0, this, [this, path = *file] { exercises_->openArticleFile(path); });
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Every close writes the settings and ends the program; nothing asks. The history
    // is closed so that its file alone holds every record.
    saveSettings();
    // endRecord runs between the history's closing() and close(), so what the ending exercise
    // records still reaches the history before it closes.
    history_->closing();
    exercises_->endRecord();
    history_->close();
    event->accept();
    // The close is accepted first; endProgram then ends the process.
    if (services_.endProgram) services_.endProgram();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgMain_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A plain right click on the window image opens the function menu at the cursor and is
        // consumed. A right click with Shift, Ctrl or Alt, or any other button, goes on to the
        // image, and events of other watched objects go to the base class.
        if (mouse->button() == Qt::RightButton &&
            !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            menu_->MnuFunction->popup(mouse->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kelvo::shell
