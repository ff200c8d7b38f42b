// How an exercise ends: its task done (the record kept, the prompt queued after the key),
// stopped by Esc, the menu or its time (the stop prompt, a test's report), or the
// program ending.
#include "CompositionGuards.h"
#include "Exercises.h"
#include "FrmQuitWork.h"
#include "core/exercise/CodeAdvice.h"
#include "core/keys/VirtualKeys.h"
#include "platform/KeyHandling.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/TerminationSignals.h"
#include "platform/UserPrompts.h"

#include <QAction>
#include <QTimer>

namespace kelvo::exercise {

using platform::toU16;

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
    enableSectionItems();
    emit arrangementChanged();
}

void Exercises::taskDone() {
    if (finished_) return;
    finished_ = true;
    // A letter after a full code begins the next code in the same key that finished it.
    ime_.clearPendingCode();
    leftOut_ = std::make_unique<CompositionLeftOut>(view_.TextInput());
    // The task is done, whatever the answer; a section's 成绩 is ready to be pasted.
    if (const std::optional<history::ExerciseRecord> record = recordEnd(); record && sections_)
        showResult(*record);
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
        // A long article goes on with its next section.
        if (sections_ && !sections_->last()) {
            StopInPut();
            stepSection(SectionStep::Next);
            break;
        }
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

void Exercises::endRecord() {
    endingProgram_ = true;
    if (state_.running())
        requestStop();
    else
        recordEnd();
}

std::optional<history::ExerciseRecord> Exercises::recordEnd() {
    const auto codeOf = [this](const std::u16string& item) { return checks_.hintFor(item).code; };
    Session::AdviceOf adviceOf;
    if (shortestWay_)
        adviceOf = [this](const KeystrokeLog& log) { return adviseOn(log, *shortestWay_); };
    std::optional<history::ExerciseRecord> record =
        session_.end(checks_.attempts(), codeOf, adviceOf);
    // An exercise that ended with nothing typed leaves the last one's figures as they are.
    if (!record) return record;
    showFigures(QStringLiteral("上次"));
    figuresLine_->showAdvice(record->advice);
    if (wiring_.exerciseEnded) wiring_.exerciseEnded(*record);
    return record;
}

} // namespace kelvo::exercise
