#include "Exercises.h"

#include "FrmQuitWork.h"
#include "ModelBlocks.h"
#include "StatisticsFrame.h"
#include "core/exercise/ExerciseState.h"
#include "core/ime/IMEDriver.h"
#include "platform/Desktop.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "platform/UserPrompts.h"
#include "platform/VirtualKeys.h"
#include "shell/DisplayCommands.h"
#include "shell/MainMenu.h"
#include "shell/MainPanes.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace kelvo::exercise {

using platform::toPixels;
using platform::toQString;
using platform::toU16;

namespace {

constexpr int kBigDisplayTwips = 555;
constexpr int kItemInputWidth = 2865;
constexpr int kItemInputHeight = 375;

void resetFont(platform::RichTextBox& box, const QString& face, int size, bool bold) {
    QFont base(face);
    base.setPointSize(size);
    base.setBold(bold);
    box.setFont(base);
    QTextCharFormat format;
    format.setFont(base);
    format.setForeground(Qt::black);
    box.setCurrentCharFormat(format);
}

} // namespace

Exercises::Exercises(QMainWindow& window, shell::MainMenu& menu, shell::MainPanes& panes,
                     shell::DisplayCommands& display, ExerciseState& state, ime::IMEDriver& engine,
                     const settings::SharedSettings& settings, Wiring wiring)
    : window_(window), menu_(menu), panes_(panes), display_(display), state_(state),
      engine_(engine), settings_(settings), wiring_(std::move(wiring)),
      blocks_(std::make_unique<ModelBlocks>(*panes.TextDisp, state)),
      model_(*panes.TextDisp, *blocks_), input_(*panes.TextInput),
      checks_(state, model_, input_, engine, settings, noMarks_,
              {[this] { CompeteWrite(); }, [this] { wiring_.sendEscape(); },
               [this](const std::u16string& s) { setBigCaptions(s); }, [] { platform::beep(); }}) {
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &Exercises::onClockTick);
    wireLines();
}

Exercises::~Exercises() = default;

void Exercises::wireLines() {
    platform::RichTextBox* input = panes_.TextInput;
    platform::RichTextBox* model = panes_.TextDisp;
    connect(input, &platform::RichTextBox::KeyUp, this,
            [this](platform::KeyArgs&) { checks_.onInputKeyUp(); });
    connect(input, &platform::RichTextBox::Change, this, [this] { checks_.onInputChange(); });
    connect(input, &platform::RichTextBox::GotFocus, this, [this] { checks_.onInputFocus(); });
    connect(input, &platform::RichTextBox::MouseUp, this,
            [this](int, int) { checks_.onInputMouseUp(); });
    connect(model, &platform::RichTextBox::MouseUp, this,
            [this](int, int) { checks_.onModelMouseUp(); });
    connect(model, &platform::RichTextBox::KeyUp, this,
            [this](platform::KeyArgs& key) { checks_.onModelKeyUp(key.keyCode); });
}

void Exercises::setBigCaptions(const std::u16string& text) {
    for (QLabel* label : panes_.LblDisp)
        label->setText(toQString(text));
}

void Exercises::InitWrite(int kind, int mode, int topic) {
    const std::u16string title = state_.TaskTitle;
    if (state_.WriteMode != NoExercise) {
        wiring_.sendEscape();
        if (state_.WriteMode != NoExercise) return; // the learner went on with the running exercise
    }
    state_.TaskTitle = title;
    state_.WriteMode = kind;
    state_.TestMode = mode;
    state_.TopicIndex = topic;
    // A new exercise starts its article check from an empty input line.
    state_.LastInputPos = 0;
    state_.LastCharColor = 0;

    const bool ready = kind == Characters || kind == Phrases ? setUpItems(kind, mode, topic)
                                                             : setUpArticleOrFree(mode);
    if (!ready) return;

    state_.SavedModelPos = 0;
    panes_.TextInput->show();
    wiring_.relayout();
    panes_.TextInput->setFocus();
    QTextCharFormat face;
    face.setFontFamilies({QStringLiteral("宋体")});
    panes_.TextInput->mergeCurrentCharFormat(face);
    menu_.MnuStop->setVisible(true);
    if (!state_.isSpeedTest()) menu_.MnuCurrHelp->setVisible(true);
    clock_->start();
    showCaption();
    menu_.MnuStop->setText(QStringLiteral("终止") + toQString(state_.TaskTitle) +
                           QStringLiteral("(&E)"));
}

bool Exercises::setUpItems(int kind, int mode, int topic) {
    const std::u16string practice = engine_.GetSomeWord(kind, topic);
    if (practice.empty()) {
        // The topic's range holds nothing that can be drawn.
        wiring_.prompts->message(&window_, QStringLiteral("这个练习主题中没有可以练习的内容！"),
                                 false);
        StopInPut();
        return false;
    }
    state_.ItemStep = kind == Characters ? 3 : mode + 2;
    // The demo style: bold, face, italic, size and colour (no strike-through or underline).
    panes_.TextDisp->show();
    model_.showItems(toQString(practice), state_.ItemStep,
                     charFormatOf(settings_.FontStyles[settings::ModelText], false));
    model_.setSelStart(0);
    model_.setSelLength(state_.ItemStep - 2);
    panes_.bigDispHeight = kBigDisplayTwips;
    setBigCaptions(model_.selText());
    panes_.TextInput->resize(toPixels(kItemInputWidth), toPixels(kItemInputHeight));
    panes_.TextInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panes_.TextInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (settings_.ErrOptions[settings::NoEye]) checks_.ErrHelp();
    state_.ModelLength = model_.length();
    return true;
}

bool Exercises::setUpArticleOrFree(int mode) {
    if (mode == 1) {
        display_.DropTopMost();
        if (wiring_.runTestDialog)
            wiring_.runTestDialog();
        else
            state_.WriteMode = NoExercise;
        if (state_.WriteMode == NoExercise) {
            StopInPut();
            return false;
        }
    }
    platform::RichTextBox& model = *panes_.TextDisp;
    platform::RichTextBox& input = *panes_.TextInput;
    if (state_.WriteMode == Article) {
        const auto file = wiring_.prompts->openFile(
            &window_, QStringLiteral("打开文章"),
            QDir(wiring_.programFolder).filePath(QStringLiteral("Samples")),
            QStringLiteral("文本文件 (*.TXT *.txt);;所有文件 (*)"));
        state_.ArticleFile = file ? toU16(*file) : u"";
        if (state_.ArticleFile.empty()) {
            StopInPut();
            return false;
        }
        model_.clear();
        if (!model.LoadFile(*file) || model.documentLength() == 0) {
            wiring_.prompts->message(&window_, QStringLiteral("此文件为空！"), false);
            StopInPut();
            return false;
        }
        model_.showWhole();
        state_.WrongColor = mode == 0 ? 255 : 1;
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        model.setSelStart(0);
        model.setSelLength(model.documentLength());
        model_.setSelStyle(settings::FontStyle{false, false, u"宋体", 12, false, false, 0}, false);
        model.show();
        model.setSelStart(0);
        model.setSelLength(1);
        state_.ItemStep = 1;
        input.setMaxLength(model.documentLength());
        state_.TaskTitle = mode == 0 ? u"内部对照练习" : u"内部测试";
        state_.ModelLength = model.documentLength();
    } else {
        input.move(0, input.y());
        input.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        state_.TaskTitle = mode == 0 ? u"自由录入练习" : u"外部测试";
        state_.ModelLength = 0;
    }
    if (mode == 1) {
        display_.DropTopMost();
        wiring_.prompts->message(&window_, QStringLiteral("准备好后按 Enter 开始测试"), false);
        lockForTest();
    }
    return true;
}

void Exercises::lockForTest() {
    if (wiring_.layoutLast && wiring_.layoutLast() >= 0) menu_.MnuKey->setEnabled(false);
    for (int i : {0, 1}) {
        menu_.MnuShow[static_cast<std::size_t>(i)]->setChecked(true);
        display_.MnuShowClick(i);
        menu_.MnuShow[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    if (state_.TimeLimited) menu_.MnuTimer->setVisible(true);
}

void Exercises::StopInPut() {
    engine_.PrCurrentCode(u"");
    panes_.LblDisIME->clear();
    panes_.CmdIME->setText(QString());
    state_.TaskTitle = u"停止";
    state_.WriteMode = NoExercise;
    state_.TestMode = 0;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    state_.ElapsedSecs = 0;
    menu_.MnuCurrHelp->setVisible(false);

    platform::RichTextBox& model = *panes_.TextDisp;
    platform::RichTextBox& input = *panes_.TextInput;
    model.hide();
    model_.clear();
    model.clear();
    resetFont(model, QStringLiteral("宋体"), 12, false);
    input.hide();
    input.setMaxLength(0);
    input.setText(QString());
    input.clear();
    resetFont(input, QStringLiteral("宋体"),
              input.font().pointSize() > 0 ? input.font().pointSize() : 12, false);
    checks_.ClearHelp();
    panes_.bigDispHeight = 0;
    clock_->stop();
    showCaption();
    menu_.MnuStop->setVisible(false);
    wiring_.relayout();
}

void Exercises::CompeteWrite() {
    display_.DropTopMost();
    switch (wiring_.prompts->askYesNoCancel(&window_,
                                            QStringLiteral("你已完成本次任务，是否继续打字？"))) {
    case platform::Answer::Cancel: StopInPut(); break;
    case platform::Answer::Yes: {
        const int kind = state_.WriteMode, mode = state_.TestMode, topic = state_.TopicIndex;
        StopInPut();
        if (kind == Characters || kind == Phrases) {
            platform::MenuItemArray& items =
                kind == Characters ? *menu_.MnuCode : *menu_.MnuMulCode;
            if (QAction* item = items.item(topic)) state_.TaskTitle = toU16(item->text()) + u"练习";
        }
        InitWrite(kind, mode, topic);
        break;
    }
    case platform::Answer::No: wiring_.endProgram(); break;
    }
}

bool Exercises::onWindowKeyDown(int keyCode) {
    if (state_.WriteMode == NoExercise || keyCode != platform::vk::Escape) return false;
    // An Esc with a code pending only drops the code.
    if (!panes_.LblDisIME->text().isEmpty()) {
        engine_.PrCurrentCode(u"");
        panes_.LblDisIME->clear();
        panes_.CmdIME->setText(QString());
        return true;
    }
    const int kind = state_.WriteMode;
    const int mode = state_.TestMode;
    const bool testComplete = kind == Article && mode == 1 &&
                              panes_.TextInput->SelStart() >= panes_.TextInput->MaxLength();
    if (!testComplete) {
        display_.DropTopMost();
        FrmQuitWork prompt(state_, menu_.MnuStop->text(), window_.windowIcon(), &window_);
        prompt.exec();
        if (state_.WriteMode != NoExercise) return true; // "继续"
    }
    if ((kind == Article || kind == FreeInput) && state_.TestMode == 1 && wiring_.writeTest)
        wiring_.writeTest(kind);
    StopInPut();
    return true;
}

void Exercises::onClockTick() {
    const TickFigures f = tick(state_, model_.selStart());
    for (int i = 0; i < 4; ++i)
        panes_.Frame2->setBar(i, toQString(f.captions[static_cast<std::size_t>(i)]),
                              f.barWidths[static_cast<std::size_t>(i)]);
    QString status = toQString(f.status);
    status.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    panes_.LblStatus->setText(status);
    if (f.timed) {
        if (!f.timeUp)
            menu_.MnuTimer->setText(toQString(f.timerCaption));
        else
            wiring_.sendEscape();
    }
}

bool Exercises::clockRunning() const {
    return clock_->isActive();
}

void Exercises::showCaption() {
    window_.setWindowTitle(QStringLiteral("KelvoV3.0 全能版 - ") + toQString(engine_.IMEName()) +
                           QStringLiteral(" - ") + toQString(state_.TaskTitle));
}

} // namespace kelvo::exercise
