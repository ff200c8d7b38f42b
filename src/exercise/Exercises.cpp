#include "Exercises.h"

#include "CodeMarks.h"
#include "FrmQuitWork.h"
#include "core/exercise/ArticleFile.h"
#include "core/exercise/CodeAdvice.h"
#include "core/exercise/ExerciseState.h"
#include "core/exercise/IdealKeys.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/keys/VirtualKeys.h"
#include "core/results/FigureCatalogue.h"
#include "core/settings/Looks.h"
#include "platform/Desktop.h"
#include "platform/KeyHandling.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "platform/TerminationSignals.h"
#include "platform/Twips.h"
#include "platform/UserPrompts.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>
#include <map>
#include <utility>

namespace kelvo::exercise {

using platform::toPixels;
using platform::toQString;
using platform::toU16;

namespace {

// Kinds 1 and 2: the input line is a small box at the right of the big characters.
constexpr int kItemInputWidth = 2865;
constexpr int kItemInputHeight = 375;
// Kind 3: a wrong character is red in practice, and in a test a colour that cannot
// be told from black (the report shows it in red).
constexpr settings::ColorValue kWrongInPractice = 255;
constexpr settings::ColorValue kWrongInTest = 1;

QString unreadableArticle(ArticleProblem problem) {
    switch (problem) {
    case ArticleProblem::NotAFile:
        return QStringLiteral("这个文件无法作为文章打开：它不是普通的文本文件。");
    case ArticleProblem::TooLarge:
        return QStringLiteral("这个文件无法作为文章打开：它大于 32 MiB。");
    case ArticleProblem::NotText:
        return QStringLiteral(
            "这个文件无法作为文章打开：它不是文本文件（含有空字符或大量控制字符）。");
    default: return QStringLiteral("这个文件无法读取，请检查文件的权限。");
    }
}

// While the stop prompt stands, the desktop's method's open composition is held: typed
// when the learner goes on, no part of the exercise when it ends.
class CompositionHeld {
public:
    explicit CompositionHeld(platform::RichTextBox& line) : line_(line) { line_.holdComposition(); }
    ~CompositionHeld() {
        if (holding_) line_.endHold(false);
    }
    CompositionHeld(const CompositionHeld&) = delete;
    CompositionHeld& operator=(const CompositionHeld&) = delete;
    void typeHeld() {
        holding_ = false;
        line_.endHold(true);
    }

private:
    platform::RichTextBox& line_;
    bool holding_ = true;
};

} // namespace

// While a finished exercise's prompt waits, a system input method's composition is no
// part of it: what it was composing goes, and what it commits as the focus moves to the
// prompt is refused.
class CompositionLeftOut {
public:
    explicit CompositionLeftOut(platform::RichTextBox& line) : line_(line) {
        // Refused first: fcitx5 commits what it was composing when it is reset.
        line_.refuseCommits(true);
        line_.dropComposition();
    }
    ~CompositionLeftOut() { line_.refuseCommits(false); }
    CompositionLeftOut(const CompositionLeftOut&) = delete;
    CompositionLeftOut& operator=(const CompositionLeftOut&) = delete;

private:
    platform::RichTextBox& line_;
};

Exercises::Exercises(QWidget* client, ime::IMEDriver& engine,
                     const settings::SharedSettings& settings, ime::InternalInput& ime,
                     ExerciseMenuItems menu, Wiring wiring)
    : window_(client->window()), engine_(engine), settings_(settings), ime_(ime), menu_(menu),
      wiring_(std::move(wiring)), time_(wiring_.clock ? *wiring_.clock : systemClock_),
      session_(time_), state_(session_.state()), view_(client, state_),
      checks_(session_, view_.modelLine(), view_.inputLine(), engine, settings, noMarks_,
              {[this] { taskDone(); },
               [this] { stopAfterKey(); },
               [this](const std::u16string& s) { view_.bigDisplay().setCaptions(toQString(s)); },
               [] { platform::beep(); },
               {}}) {
    figuresLine_ = new FiguresLine(client);
    clock_ = new QTimer(this);
    clock_->setInterval(time_.tickMillis());
    connect(clock_, &QTimer::timeout, this, &Exercises::onClockTick);
    wireLines();
    ime_.setEvents(&session_);
}

Exercises::~Exercises() {
    ime_.setEvents(nullptr);
}

void Exercises::wireLines() {
    platform::RichTextBox* input = &view_.TextInput();
    platform::RichTextBox* model = &view_.TextDisp();
    // The internal input method sees the input line's keys first.
    // The line asks what each key types and inserts the answer itself: the method's
    // commits come back as the answer, never inserted from inside the method. Once the
    // task is done, its prompt waits for the key that finished it: what is typed on goes
    // nowhere.
    connect(input, &platform::RichTextBox::KeyDown, this, [this](platform::KeyArgs& key) {
        if (finished_ || ime_.keyDown(key.keyCode, key.shift)) key.keyCode = vk::Consumed;
        key.typed = takeTyped();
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

void Exercises::InitWrite(Kind kind, std::int32_t mode, std::int32_t topic, std::u16string title) {
    initWrite(kind, mode, topic, title, {}, false);
}

void Exercises::InitWriteFromList(const std::u16string& title, ListSource draw, int itemLength) {
    const bool ownLengths = itemLength <= 0;
    initWrite(itemLength == 1 ? Kind::Characters : Kind::Phrases, std::max(0, itemLength), -1,
              title, std::move(draw), ownLengths);
}

void Exercises::InitShortWayPractice(const std::u16string& title, ListSource draw) {
    InitWriteFromList(title, std::move(draw), kItemsOfOwnLength);
    requireShortWays();
}

void Exercises::requireShortWays() {
    if (!state_.isItemPractice()) return; // refused, or nothing to practise
    shortWaysOnly_ = true;
    checks_.setTypedWell([this](const std::u16string& item) {
        return !shortestWay_ || typedItsShortestWay(session_.keystrokes(), item, *shortestWay_);
    });
}

void Exercises::initWrite(Kind kind, std::int32_t mode, std::int32_t topic,
                          const std::u16string& title, ListSource draw, bool ownLengths) {
    if (!requestStop()) return; // the learner went on with the running exercise
    // Every exercise starts from an empty input line, whatever reached it since the
    // last stop; with no exercise running, emptying it is checked by nobody.
    view_.TextInput().clear();
    ExerciseState setUp;
    setUp.TaskTitle = title;
    setUp.WriteMode = kind;
    setUp.TestMode = mode;
    setUp.TopicIndex = topic;
    setUp.ItemsOfOwnLength = ownLengths;
    drawList_ = std::move(draw);

    const bool ready = setUp.isItemPractice() ? setUpItems(setUp) : setUpArticleOrFree(setUp);
    if (!ready) return;
    if (setUp.isItemPractice()) topicTitle_ = title;
    beginRecord(setUp);

    platform::RichTextBox& input = view_.TextInput();
    if (state_.isItemPractice() && settings_.ErrOptions[settings::NoEye]) checks_.ErrHelp();
    input.show();
    emit arrangementChanged();
    input.setFocus();
    QTextCharFormat face;
    face.setFontFamilies({QStringLiteral("宋体")});
    input.mergeCurrentCharFormat(face);
    menu_.MnuStop->setVisible(true);
    if (!state_.isSpeedTest()) menu_.MnuCurrHelp->setVisible(true);
    clock_->start();
    showCaption();
    menu_.MnuStop->setText(QStringLiteral("终止") + toQString(state_.TaskTitle) +
                           QStringLiteral("(&E)"));
    emit started();
}

void Exercises::beginRecord(const ExerciseState& setUp) {
    checks_.restart();
    ime_.resetPunctuationTurns();
    session_.begin(setUp, engine_.IMEName(),
                   setUp.WriteMode == Kind::Article
                       ? toU16(QFileInfo(toQString(setUp.ArticleFile)).fileName())
                       : setUp.TaskTitle);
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

void Exercises::showLiveFigures() {
    if (!session_.recording()) return;
    if (!liveFigures_) {
        const bool typingStarted =
            !session_.keystrokes().keys().empty() || state_.CorrectCount + state_.WrongCount > 0;
        if (!typingStarted) return;
        liveFigures_ = true;
        figuresLine_->showAdvice({}); // the last exercise's advice goes with its figures
    }
    showFigures();
}

void Exercises::endRecord() {
    endingProgram_ = true;
    if (state_.running())
        requestStop();
    else
        recordEnd();
}

void Exercises::recordEnd() {
    const auto codeOf = [this](const std::u16string& item) { return checks_.hintFor(item).code; };
    Session::AdviceOf adviceOf;
    if (shortestWay_)
        adviceOf = [this](const KeystrokeLog& log) { return adviseOn(log, *shortestWay_); };
    const std::optional<history::ExerciseRecord> record =
        session_.end(checks_.attempts(), codeOf, adviceOf);
    // An exercise that ended with nothing typed leaves the last one's figures as they are.
    if (!record) return;
    showFigures(QStringLiteral("上次"));
    figuresLine_->showAdvice(record->advice);
    if (wiring_.exerciseEnded) wiring_.exerciseEnded(*record);
}

bool Exercises::setUpItems(ExerciseState& setUp) {
    const Kind kind = setUp.WriteMode;
    const std::u16string practice =
        drawList_ ? drawList_() : engine_.GetSomeWord(static_cast<int>(kind), setUp.TopicIndex);
    if (practice.empty()) {
        // The topic's range holds nothing that can be drawn.
        wiring_.prompts->message(window_, QStringLiteral("这个练习主题中没有可以练习的内容！"),
                                 false);
        StopInPut();
        return false;
    }
    // An item and the two spaces after it.
    setUp.ItemStep = kind == Kind::Characters ? 3 : setUp.TestMode + 2;
    int firstLength = setUp.ItemStep - 2;
    if (setUp.ItemsOfOwnLength) {
        // The longest item's step, and the first item as long as it is.
        std::size_t longest = 1;
        for (std::size_t start = 0; start < practice.size();) {
            std::size_t end = practice.find(u' ', start);
            if (end == std::u16string::npos) end = practice.size();
            longest = std::max(longest, end - start);
            if (start == 0) firstLength = static_cast<int>(end);
            start = practice.find_first_not_of(u' ', end);
            if (start == std::u16string::npos) break;
        }
        setUp.ItemStep = static_cast<std::int32_t>(longest) + 2;
        // Characters only: a character practice, as the history files it.
        if (longest == 1) setUp.WriteMode = Kind::Characters;
    }
    ModelLine& model = view_.modelLine();
    // The demo style: bold, face, italic, size and colour (no strike-through or underline).
    view_.TextDisp().show();
    model.showItems(toQString(practice), setUp.ItemStep,
                    charFormatOf(settings::shownStyle(settings_, settings::ModelText), false),
                    setUp.ItemsOfOwnLength);
    model.setSelStart(0);
    model.setSelLength(firstLength);
    view_.bigDisplay().setOpen(true);
    view_.bigDisplay().setCaptions(toQString(model.selText()));
    platform::RichTextBox& input = view_.TextInput();
    input.resize(toPixels(kItemInputWidth), toPixels(kItemInputHeight));
    input.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    input.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUp.ModelLength = model.length();
    return true;
}

void Exercises::tellWhatCannotBeTyped(const Article& article) {
    QStringList said;
    if (article.leftOut > 0)
        said << QStringLiteral("文件中有 %1 处不是字符的内容（例如损坏的字节），练习时已略去。")
                    .arg(article.leftOut);
    if (engine_.OpenIME()) {
        const auto types = [this](std::u16string_view c) {
            return !engine_.lookUpCodes(std::u16string(c)).first.empty() ||
                   engine_.punctuation().keyFor(c) != 0;
        };
        const std::vector<std::u16string> untypable =
            untypableIn(article.text, types, kUntypableShown);
        QStringList shown;
        for (const std::u16string& c : untypable)
            shown << toQString(c);
        if (!shown.isEmpty())
            said << QStringLiteral("当前输入法（%1）打不出文章中的这些字：%2%3。可以按 F4 "
                                   "关闭内部输入法，用系统输入法打它们。")
                        .arg(toQString(engine_.IMEName()), shown.join(QStringLiteral("、")),
                             untypable.size() >= kUntypableShown ? QStringLiteral("等")
                                                                 : QString());
    }
    if (!said.isEmpty()) wiring_.prompts->message(window_, said.join(u'\n'), true);
}

bool Exercises::setUpArticleOrFree(ExerciseState& setUp) {
    const bool test = setUp.TestMode == Mode::SpeedTest;
    if (test) {
        wiring_.dropTopMost();
        const std::optional<TestSetup> setup =
            wiring_.askTestSetup ? wiring_.askTestSetup() : std::nullopt;
        if (!setup) {
            StopInPut();
            return false;
        }
        setUp.TestUser = setup->user;
        setUp.TimeLimited = setup->timeLimited;
        setUp.TimeLimitSecs = setup->timeLimitSecs;
        setUp.WriteMode = setup->internal ? Kind::Article : Kind::FreeInput;
    }
    platform::RichTextBox& model = view_.TextDisp();
    platform::RichTextBox& input = view_.TextInput();
    if (setUp.WriteMode == Kind::Article) {
        const auto file =
            wiring_.prompts->openFile(window_, QStringLiteral("打开文章"),
                                      wiring_.samplesFolder ? wiring_.samplesFolder() : QString(),
                                      QStringLiteral("文本文件 (*.TXT *.txt);;所有文件 (*)"));
        setUp.ArticleFile = file ? toU16(*file) : u"";
        if (setUp.ArticleFile.empty()) {
            StopInPut();
            return false;
        }
        view_.modelLine().clear();
        const Article article = readArticle(std::filesystem::path(file->toStdString()));
        if (article.problem == ArticleProblem::Empty) {
            wiring_.prompts->message(window_, QStringLiteral("此文件为空！"), false);
            StopInPut();
            return false;
        }
        if (article.problem != ArticleProblem::None) {
            wiring_.prompts->message(window_, unreadableArticle(article.problem), true);
            StopInPut();
            return false;
        }
        tellWhatCannotBeTyped(article);
        // Set in its style at once: a megabyte's layout is then done a part at a time
        // while the window goes on, not twice before it shows.
        model.setText(toQString(article.text),
                      charFormatOf(settings::FontStyle{false, false, u"宋体", 12, false, false,
                                                       settings::styleColor(settings::ModelText, 0,
                                                                            settings_.look)},
                                   false));
        view_.modelLine().showWhole();
        setUp.WrongColor = test ? kWrongInTest : kWrongInPractice;
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        model.show();
        model.setSelStart(0);
        model.setSelLength(1);
        setUp.ItemStep = 1;
        input.setMaxLength(model.documentLength());
        setUp.TaskTitle = test ? u"内部测试" : u"内部对照练习";
        setUp.ModelLength = model.documentLength();
    } else {
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setUp.TaskTitle = test ? u"外部测试" : u"自由录入练习";
        setUp.ModelLength = 0;
    }
    if (test) {
        // A test measures typing: nothing pasted or dropped counts.
        input.setPasteRefused(true);
        wiring_.dropTopMost();
        wiring_.prompts->message(window_, QStringLiteral("准备好后按 Enter 开始测试"), false);
        if (wiring_.lockForTest) wiring_.lockForTest();
        if (setUp.TimeLimited) menu_.MnuTimer->setVisible(true);
    }
    return true;
}

void Exercises::StopInPut() {
    finished_ = false;
    stopQueued_ = false;
    leftOut_.reset();
    view_.TextInput().dropComposition();
    recordEnd();
    shortWaysOnly_ = false;
    checks_.setTypedWell({});
    ime_.clearPendingCode();
    session_.stop();
    menu_.MnuCurrHelp->setVisible(false);
    view_.TextInput().setPasteRefused(false);
    view_.reset();
    checks_.ClearHelp();
    view_.bigDisplay().setOpen(false);
    clock_->stop();
    showCaption();
    menu_.MnuStop->setVisible(false);
    emit arrangementChanged();
}

void Exercises::taskDone() {
    if (finished_) return;
    finished_ = true;
    // A letter after a full code begins the next code in the same key that finished it.
    ime_.clearPendingCode();
    leftOut_ = std::make_unique<CompositionLeftOut>(view_.TextInput());
    recordEnd(); // the task is done, whatever the answer
    // Its figures as they stood at its last character, while the prompt waits.
    view_.progress().showFigures(session_.figuresNow(view_.modelLine().selStart()));
    QMetaObject::invokeMethod(this, &Exercises::CompeteWrite, Qt::QueuedConnection);
}

void Exercises::CompeteWrite() {
    // Stopped meanwhile (the window closed): nothing left to ask.
    if (!finished_) return;
    // Held until the answer's exercise has started: its dialogs move the focus too.
    const std::unique_ptr<CompositionLeftOut> leftOut = std::move(leftOut_);
    wiring_.dropTopMost();
    switch (wiring_.prompts->askYesNoCancel(window_,
                                            QStringLiteral("你已完成本次任务，是否继续打字？"))) {
    case platform::Answer::Cancel: StopInPut(); break;
    case platform::Answer::Yes: {
        const Kind kind = state_.WriteMode;
        const std::int32_t mode = state_.TestMode, topic = state_.TopicIndex;
        ListSource draw = drawList_;
        const bool shortWays = shortWaysOnly_, ownLengths = state_.ItemsOfOwnLength;
        StopInPut();
        initWrite(kind, mode, topic, topicTitle_, std::move(draw), ownLengths);
        if (shortWays) requireShortWays();
        break;
    }
    case platform::Answer::No: wiring_.endProgram(); break;
    }
}

bool Exercises::onWindowKeyDown(int keyCode) {
    if (!state_.running() || keyCode != vk::Escape) return false;
    // An Esc while candidates are shown only drops the code.
    if (ime_.showsCandidates()) {
        ime_.clearPendingCode();
        return true;
    }
    stopAfterKey();
    return true;
}

void Exercises::stopAfterKey() {
    if (stopQueued_) return;
    stopQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!stopQueued_) return; // stopped meanwhile
            stopQueued_ = false;
            requestStop();
        },
        Qt::QueuedConnection);
}

bool Exercises::requestStop() {
    if (!state_.running()) return true;
    // Done already, its prompt not yet open: there is nothing to go on with.
    if (finished_) {
        StopInPut();
        return true;
    }
    CompositionHeld composition(view_.TextInput());
    const Kind kind = state_.WriteMode;
    const std::int32_t mode = state_.TestMode;
    const bool testComplete = kind == Kind::Article && mode == Mode::SpeedTest &&
                              view_.TextInput().SelStart() >= view_.TextInput().MaxLength();
    // The program is ending: stopped as by 终止, nobody asked.
    if (!testComplete && !endingProgram_ && !platform::programEnding()) {
        wiring_.dropTopMost();
        // In a timed test the prompt stops by itself once the time is up.
        std::function<bool()> timeIsUp;
        if (state_.isSpeedTest() && state_.TimeLimited)
            timeIsUp = [this] { return state_.ElapsedSecs >= state_.TimeLimitSecs; };
        FrmQuitWork prompt(menu_.MnuStop->text(), window_->windowIcon(), std::move(timeIsUp),
                           window_);
        platform::runModal(prompt);
        if (prompt.goesOn()) {
            composition.typeHeld();
            return false;
        }
    }
    if ((kind == Kind::Article || kind == Kind::FreeInput) && state_.TestMode == Mode::SpeedTest) {
        if (wiring_.writeTest) {
            const platform::RichTextBox& input = view_.TextInput();
            rtf::Style style;
            style.face = toU16(input.font().family());
            style.pointSize = input.font().pointSizeF();
            style.bold = input.font().bold();
            wiring_.writeTest(kind, checks_.typedDocument(style), style);
        }
        menu_.MnuTimer->setVisible(false);
    }
    StopInPut();
    return true;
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
    if (wiring_.setCaption)
        wiring_.setCaption(QStringLiteral("KelvoV3.0 全能版 - ") + toQString(engine_.IMEName()) +
                           QStringLiteral(" - ") + toQString(state_.TaskTitle));
}

} // namespace kelvo::exercise
