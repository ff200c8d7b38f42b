#pragma once
// The exercise that runs, owned in one place: its set-up and counts (the state the
// panes draw from), its time, every key the learner pressed with Kelvo's method and
// what the method and the input line did with it, and the record the learning history
// keeps of it. Everything else reads it; it changes only by what it is told here: the
// set-up, the checks' verdicts, the clock's ticks.

#include "Attempts.h"
#include "Clock.h"
#include "ClockTick.h"
#include "ExerciseState.h"
#include "IdealKeys.h"
#include "KeyCounting.h"
#include "KeystrokeLog.h"
#include "core/history/ExerciseRecord.h"
#include "core/ime/InputEvents.h"
#include "core/results/FigureCatalogue.h"

#include <functional>
#include <optional>
#include <string>

namespace kelvo::exercise {

using history::kNoMethodName;
using history::kSystemImeName;

class Session final : public ime::InputEvents {
public:
    explicit Session(const Clock& clock) : clock_(clock) {}

    const ExerciseState& state() const { return state_; }
    const Clock& clock() const { return clock_; }

    // An exercise set up as `setUp` says (its kind, mode, title, steps; its counts are not
    // read) starts: nothing typed, no keys, no record yet but its start. `imeName` is the
    // method it is typed with, `topic` what the history files it under.
    void begin(const ExerciseState& setUp, std::u16string imeName, std::u16string topic);
    // Back to no exercise (its record, if any, was taken by end()).
    void stop();

    // The checks' verdicts. An item was judged: what was due (its code, for a
    // code-typing method) and what was typed; `counted` characters go to the right or
    // wrong count (none for a wrong item that is to be typed again).
    void itemJudged(std::u16string due, std::u16string typed, bool right, int counted);
    // An article's characters were judged: those taken out of the input line give back
    // what they counted, those added count.
    struct CharacterChange {
        int rightTaken = 0, wrongTaken = 0;
        int rightAdded = 0, wrongAdded = 0;
    };
    void charactersJudged(const CharacterChange& change);
    // Free typing: everything in the input line counts as right.
    void freeTyped(int length) { state_.CorrectCount = length; }
    // The hint shows `code` (its keys are marked on the keyboard until it goes).
    void hintShown(std::u16string code) { state_.HintCode = std::move(code); }
    // Where the marker returns when the input line gets the focus.
    void markerAt(int position) { state_.SavedModelPos = position; }
    // The desktop's input method composed or committed text: its keys are not ours to see.
    void typedThroughSystemIme() {
        resume();
        throughSystemIme_ = true;
    }
    // Every key went past Kelvo's method (switched off) and no method typed anything.
    bool typedWithoutMethod() const;
    bool throughSystemIme() const { return throughSystemIme_; }
    // An exercise runs that has not ended yet.
    bool recording() const { return recording_; }

    // One second of the exercise's clock passed. An exercise that has ended while its
    // prompt is still open keeps the time of its last character.
    TickFigures tick(int modelSelStart);
    // 暂停: a practice article's clock and figures hold until the next key typed in it;
    // false (nothing changes) for anything else, a speed test above all.
    bool pause();
    bool paused() const { return paused_; }

    // The clock's figures as they stand, the clock not moved.
    TickFigures figuresNow(int modelSelStart) const { return tickFigures(state_, modelSelStart); }

    // The exercise ends: what the history keeps of it, once, and only when something
    // was typed. `codeOf` gives the code a missed item's hint taught.
    // `adviceOf` says where its keys were spent that need not be.
    using CodeOf = std::function<std::u16string(const std::u16string& item)>;
    using AdviceOf = std::function<std::vector<results::Advice>(const KeystrokeLog& log)>;
    std::optional<history::ExerciseRecord> end(const Attempts& attempts, const CodeOf& codeOf,
                                               const AdviceOf& adviceOf = {});

    const KeystrokeLog& keystrokes() const { return log_; }
    // The fewest keys the exercise's text needs (none for free typing, a code-typing method).
    void setIdealKeys(std::optional<IdealKeys> ideal) { ideal_ = std::move(ideal); }
    const std::optional<IdealKeys>& idealKeys() const { return ideal_; }
    // The theoretical code length over what has been typed so far; none when Kelvo does not
    // know the method that typed (the desktop's).
    std::optional<double> idealCodeLength() const;
    // Which hand presses each key, as the keyboard shown says.
    void setHandOf(HandOf handOf) { handOf_ = std::move(handOf); }
    // What the figures are worked out from, so far.
    results::FigureInputs figureInputs() const;
    bool keysSeen() const { return !throughSystemIme_; }

    // The input line's text changed.
    void edited(const LoggedEdit& edit) {
        if (recording_) log_.edit(edit);
    }

    void keyPressed(int keyCode, ime::KeyRole role, bool methodOn) override;
    void committed(const ime::CommitEvent& commit) override;
    void typedDirectly(std::u16string_view text) override;
    void codeDropped() override {
        if (recording_) log_.codeDropped();
    }

private:
    // Paused time is no typing time: the keys' times leave it out.
    std::int64_t sinceStart() const { return clock_.steadyMillis() - startMillis_ - pausedMillis_; }
    void resume();
    std::int64_t typed() const {
        return static_cast<std::int64_t>(state_.CorrectCount) + state_.WrongCount;
    }

    const Clock& clock_;
    ExerciseState state_;
    KeystrokeLog log_;
    history::ExerciseRecord record_;
    bool recording_ = false;
    bool throughSystemIme_ = false;
    std::int64_t startMillis_ = 0;
    bool paused_ = false;
    std::int64_t pausedAt_ = 0;     // when the pause began
    std::int64_t pausedMillis_ = 0; // the pauses' time so far
    std::optional<IdealKeys> ideal_;
    HandOf handOf_;
};

} // namespace kelvo::exercise
