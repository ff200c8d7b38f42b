#include "Exercises.h"

#include "CodeMarks.h"
#include "CompositionGuards.h"
#include "core/exercise/CodeAdvice.h"
#include "core/exercise/ExerciseState.h"
#include "core/exercise/IdealKeys.h"
#include "core/exercise/ItemNotes.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/keys/VirtualKeys.h"
#include "core/results/FigureCatalogue.h"
#include "core/settings/Looks.h"
#include "platform/Desktop.h"
#include "platform/MenuBuilding.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <map>
#include <utility>

namespace kelvo::exercise {

using platform::toQString;
using platform::toU16;

Exercises::Exercises(QWidget* client, ime::IMEDriver& engine,
                     const settings::SharedSettings& settings, ime::InternalInput& ime,
                     Wiring wiring)
    : window_(client->window()), engine_(engine), settings_(settings), ime_(ime),
      wiring_(std::move(wiring)), time_(wiring_.clock ? *wiring_.clock : systemClock_),
      session_(time_), state_(session_.state()), view_(client, state_),
      checks_(session_, view_.modelLine(), view_.inputLine(), engine, settings, noMarks_,
              {[this] { taskDone(); },
               [this] { stopAfterKey(); },
               [this](const std::u16string& s) { view_.bigDisplay().setCaptions(bigCaption(s)); },
               [] { platform::beep(); },
               {}}) {
    figuresLine_ = new FiguresLine(client);
    clock_ = new QTimer(this);
    clock_->setInterval(time_.tickMillis());
    connect(clock_, &QTimer::timeout, this, &Exercises::onClockTick);
    wireLines();
    makeMenu();
    ime_.setEvents(&session_);
}

QString Exercises::bigCaption(const std::u16string& shown) const {
    if (!settings_.ItemNotes || state_.WriteMode != Kind::Characters) return toQString(shown);
    return toQString(withItemNote(
        shown, engine_.CodesNote(state_.TopicIndex, std::u16string(captionItem(shown)))));
}

void Exercises::itemNotesChanged() {
    if (state_.isItemPractice())
        view_.bigDisplay().setCaptions(bigCaption(view_.modelLine().selText()));
}

void Exercises::loadClipboardArticle() {
    givenText_ = toU16(QGuiApplication::clipboard()->text());
    InitWrite(Kind::Article, Mode::Practice, 0);
    givenText_.reset();
}

void Exercises::openArticleFile(const QString& path) {
    givenFile_ = path;
    InitWrite(Kind::Article, Mode::Practice, 0);
    givenFile_.reset();
}

void Exercises::makeMenu() {
    using platform::addItem;
    menu_.mnufile = platform::newMenu(window_, "mnufile", "文章录入(&F)");
    menu_.MnuIO3 = addItem(menu_.mnufile, "MnuIO(3)", "内部对照");
    menu_.MnuIO4 = addItem(menu_.mnufile, "MnuIO(4)", "自由录入");
    // After the items learners know by their places.
    menu_.MnuClipboard = addItem(menu_.mnufile, "MnuClipboardArticle", "剪贴板载文(&V)",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    menu_.MnuClipboard->setToolTip(
        QStringLiteral("把剪贴板里的文字当作文章，照着打（跟打时先复制发来的文章）"));
    platform::addSeparator(menu_.mnufile, "line(0)");
    menu_.mnuSpeedTest12 = addItem(menu_.mnufile, "mnuSpeedTest(12)", "速度测试(&P)");
    // 跟打's items, after those whose places learners know.
    platform::addSeparator(menu_.mnufile, "line(1)");
    const auto shortcut = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::SHIFT | key); };
    menu_.MnuNextSection =
        addItem(menu_.mnufile, "MnuNextSection", "下一段(&N)", shortcut(Qt::Key_N));
    menu_.MnuRetypeSection =
        addItem(menu_.mnufile, "MnuRetypeSection", "重打本段(&R)", shortcut(Qt::Key_R));
    menu_.MnuShuffleChars =
        addItem(menu_.mnufile, "MnuShuffleChars", "乱序：按字(&L)", shortcut(Qt::Key_L));
    menu_.MnuShuffleSentences =
        addItem(menu_.mnufile, "MnuShuffleSentences", "乱序：按句(&J)", shortcut(Qt::Key_J));
    menu_.MnuPause = addItem(menu_.mnufile, "MnuPause", "暂停(&Z)", shortcut(Qt::Key_P));
    menu_.MnuPause->setToolTip(QStringLiteral("计时和成绩停住，打下一个键时接着算"));
    menu_.MnuPostSection =
        addItem(menu_.mnufile, "MnuPostSection", "发文(&S)", shortcut(Qt::Key_F));
    menu_.MnuPostSection->setToolTip(
        QStringLiteral("把这一段连同“第几段”的标题复制到剪贴板，发给一起跟打的人"));
    menu_.MnuCopyResult =
        addItem(menu_.mnufile, "MnuCopyResult", "复制成绩(&C)", shortcut(Qt::Key_C));
    menu_.MnuCopyResult->setToolTip(QStringLiteral("把刚打完的一段的成绩复制成一行，贴到群里"));
    menu_.MnuCurrHelp =
        platform::newItem(window_, "MnuCurrHelp", "实时帮助", QKeySequence(Qt::Key_F1));
    menu_.MnuCurrHelp->setVisible(false);
    // On the menu bar, their captions set as an exercise runs.
    menu_.MnuStop = platform::newItem(window_, "MnuStop", "");
    menu_.MnuStop->setVisible(false);
    menu_.MnuTimer = platform::newItem(window_, "MnuTimer", "");
    menu_.MnuTimer->setVisible(false);

    connect(menu_.MnuIO3, &QAction::triggered, this,
            [this] { InitWrite(Kind::Article, Mode::Practice, 0); });
    connect(menu_.MnuClipboard, &QAction::triggered, this, &Exercises::loadClipboardArticle);
    connect(menu_.MnuNextSection, &QAction::triggered, this,
            [this] { stepSection(SectionStep::Next); });
    connect(menu_.MnuRetypeSection, &QAction::triggered, this,
            [this] { stepSection(SectionStep::Retype); });
    connect(menu_.MnuShuffleChars, &QAction::triggered, this,
            [this] { stepSection(SectionStep::ShuffleCharacters); });
    connect(menu_.MnuShuffleSentences, &QAction::triggered, this,
            [this] { stepSection(SectionStep::ShuffleSentences); });
    connect(menu_.MnuPause, &QAction::triggered, this, &Exercises::pause);
    connect(menu_.MnuPostSection, &QAction::triggered, this, &Exercises::postSection);
    connect(menu_.MnuCopyResult, &QAction::triggered, this, &Exercises::copyResult);
    enableSectionItems();
    connect(menu_.MnuIO4, &QAction::triggered, this,
            [this] { InitWrite(Kind::FreeInput, Mode::Practice, 0); });
    // The test dialog decides between an article and free input.
    connect(menu_.mnuSpeedTest12, &QAction::triggered, this,
            [this] { InitWrite(Kind::Article, Mode::SpeedTest, 0); });
    connect(menu_.MnuStop, &QAction::triggered, this, [this] { requestStop(); });
    connect(menu_.MnuCurrHelp, &QAction::triggered, this, [this] { ErrHelp(); });
}

Exercises::~Exercises() {
    ime_.setEvents(nullptr);
}

void Exercises::wireLines() {
    platform::RichTextBox* input = &view_.TextInput();
    platform::RichTextBox* model = &view_.TextDisp();
    // The internal input method sees the input line's keys first. The line asks what each
    // key types and inserts the answer itself: the method's
    // commits come back as the answer, never inserted from inside the method. Once the
    // task is done, its prompt waits for the key that finished it: what is typed on goes
    // nowhere.
    connect(input, &platform::RichTextBox::KeyDown, this, [this](platform::KeyArgs& key) {
        if (finished_ || ime_.keyDown(key.keyCode, key.shift)) key.keyCode = vk::Consumed;
        key.typed = takeTyped();
        if (pauseShown_ && !session_.paused()) showCaption(); // the key ended a pause
    });
    connect(input, &platform::RichTextBox::KeyPress, this, [this](QString& typed) {
        if (finished_) {
            typed.clear();
            return;
        }
        const int character = ime_.keyPress(typed.at(0).unicode());
        typed = takeTyped();
        if (character != 0) typed += QChar(static_cast<char16_t>(character));
    });
    // Queued: the drop is over before the article's prompts can open.
    for (platform::RichTextBox* line : {input, model})
        connect(line, &platform::RichTextBox::fileDropped, this, &Exercises::openArticleFile,
                Qt::QueuedConnection);
    connect(input, &platform::RichTextBox::KeyUp, this, [this](platform::KeyArgs&) {
        if (!finished_) checks_.onInputKeyUp();
    });
    connect(input, &platform::RichTextBox::Change, this, [this] {
        if (!finished_) checks_.onInputChange();
    });
    // The desktop's method composing is typing through it, committed or not yet.
    connect(input, &platform::RichTextBox::compositionStarted, this,
            [this] { session_.typedThroughSystemIme(); });
    connect(input, &platform::RichTextBox::committedByInputMethod, this,
            [this] { session_.typedThroughSystemIme(); });
    connect(input, &platform::RichTextBox::GotFocus, this, [this] { checks_.onInputFocus(); });
    connect(input, &platform::RichTextBox::MouseUp, this,
            [this](int, int) { checks_.onInputMouseUp(); });
    connect(model, &platform::RichTextBox::MouseUp, this,
            [this](int, int) { checks_.onModelMouseUp(); });
    connect(model, &platform::RichTextBox::KeyUp, this,
            [this](platform::KeyArgs& key) { checks_.onModelKeyUp(key.keyCode); });
}

void Exercises::setKeyMarks(KeyMarks& marks) {
    checks_.setKeyMarks(marks);
    // 左右手 counts each key by the hand the keyboard shown gives it.
    session_.setHandOf([&marks](int key) { return keyboard::handOf(marks.fingerOfKey(key)); });
}

void Exercises::insert(std::u16string_view text) {
    typedByMethod_ += text;
}

QString Exercises::takeTyped() {
    return toQString(std::exchange(typedByMethod_, {}));
}

void Exercises::beginRecord(const ExerciseState& setUp) {
    checks_.restart();
    ime_.resetPunctuationTurns();
    // An article is filed under its file's name, a section of one with its number.
    std::u16string topic = setUp.TaskTitle;
    if (setUp.WriteMode == Kind::Article)
        topic = sections_ ? sections_->topic()
                          : toU16(QFileInfo(toQString(setUp.ArticleFile)).fileName());
    session_.begin(setUp, engine_.IMEName(), std::move(topic));
    // A code-typing method types its items as keys: it has no shortest way to show.
    shortestWay_.reset();
    if (engine_.OpenIME()) {
        shortestWay_.emplace(engine_.table(), engine_.MaxCode(), engine_.UsedCodes(),
                             &engine_.punctuation());
        // The whole list: a long practice shows only a window of it in the box.
        session_.setIdealKeys(
            IdealKeys::plan(*shortestWay_, state_.WriteMode, view_.modelLine().text()));
    }
    codeMarksChanged();
    // The last exercise's figures stay until this one's typing starts.
    liveFigures_ = false;
    if (!figuresLine_->hasFigures()) showFigures();
}

void Exercises::lookChanged() {
    if (!state_.running()) return;
    if (state_.isItemPractice()) {
        const settings::FontStyle right = settings::shownStyle(settings_, settings::CorrectText);
        const settings::FontStyle wrong = settings::shownStyle(settings_, settings::WrongText);
        std::map<int, bool> verdicts(checks_.itemVerdicts().begin(), checks_.itemVerdicts().end());
        view_.modelLine().restyleItems(
            charFormatOf(settings::shownStyle(settings_, settings::ModelText), false),
            [&](int start) -> std::optional<QTextCharFormat> {
                const auto found = verdicts.find(start);
                if (found == verdicts.end()) return std::nullopt;
                return charFormatOf(found->second ? right : wrong, true);
            });
    } else if (state_.WriteMode == Kind::Article) {
        // The model text in the look's colour, the marker where it was.
        platform::RichTextBox& model = view_.TextDisp();
        const int start = model.SelStart(), length = model.SelLength();
        model.setSelStart(0);
        model.setSelLength(model.documentLength());
        model.setSelColor(
            platform::colorFromValue(settings::styleColor(settings::ModelText, 0, settings_.look)));
        model.setSelStart(start);
        model.setSelLength(length);
        checks_.recolourTyped();
    }
    codeMarksChanged();
}

void Exercises::codeMarksChanged() {
    platform::RichTextBox& model = view_.TextDisp();
    if (state_.WriteMode != Kind::Article || !shortestWay_) return;
    if (!settings_.CodeMarks) {
        clearCodeMarks(model);
        return;
    }
    // The planner keeps what it looked up: the second plan of the same text is quick.
    const std::u16string text = toU16(model.Text());
    showCodeMarks(model, shortestWay_->through(std::u16string_view(text).substr(
                                                   0, std::min(text.size(), kIdealTextLimit)),
                                               {}, ime::Ways::OwnCodes));
}

void Exercises::showFigures(const QString& heading) {
    figuresLine_->showFigures(results::lineTexts(session_.figureInputs()), heading);
}

bool Exercises::typingStarted() const {
    return !session_.keystrokes().keys().empty() || state_.CorrectCount + state_.WrongCount > 0;
}

void Exercises::showLiveFigures() {
    if (!session_.recording()) return;
    if (!liveFigures_) {
        if (!typingStarted()) return;
        liveFigures_ = true;
        figuresLine_->showAdvice({}); // the last exercise's advice goes with its figures
    }
    showFigures();
}

void Exercises::onClockTick() {
    const TickFigures f = session_.tick(view_.modelLine().selStart());
    view_.progress().showFigures(f);
    // Once the exercise has ended (its prompt open), the line keeps its last figures.
    showLiveFigures();
    if (f.timed) {
        if (!f.timeUp)
            menu_.MnuTimer->setText(toQString(f.timerCaption));
        else
            requestStop();
    }
}

bool Exercises::clockRunning() const {
    return clock_->isActive();
}

void Exercises::showCaption() {
    pauseShown_ = session_.paused();
    if (!wiring_.setCaption) return;
    QString caption = QStringLiteral("KelvoV3.0 全能版 - ") + toQString(engine_.IMEName()) +
                      QStringLiteral(" - ") + toQString(state_.TaskTitle);
    // A long article's section, in the caption while it runs.
    if (state_.running() && sections_ && sections_->count() > 1)
        caption += QLatin1Char(' ') + toQString(sections_->caption());
    if (pauseShown_) caption += QStringLiteral("（暂停）");
    wiring_.setCaption(caption);
}

} // namespace kelvo::exercise
