/*
 * Runs one exercise through its lifetime: begin() clears the counts, log and pause time and opens
 * a record with its start; the verdict calls and tick() then move the counts and seconds; pause()
 * and resume() keep paused time out of the keys' times; end() closes recording once and builds the
 * history record. recording_ decides whether keys, commits and edits are logged, and
 * throughSystemIme_ decides whether key figures and the ideal code length exist at all. end() must
 * come before stop(), since stop() wipes the state whose counts the record takes.
 */
#include "Session.h"

#include <algorithm>

namespace kelvo::exercise {

void Session::begin(const ExerciseState& setUp, std::u16string imeName, std::u16string topic) {
    state_ = setUp;
    state_.ElapsedSecs = 0;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    state_.SavedModelPos = 0;
    state_.TypedText.clear();
    state_.ExpectedText.clear();
    state_.LastItemRight = false;
    state_.HintCode.clear();
    log_.clear();
    throughSystemIme_ = false;
    ideal_.reset();
    startMillis_ = clock_.steadyMillis();
    paused_ = false;
    pausedMillis_ = 0;
    // The record is cleared first because end() moved the last one out, leaving it in an
    // unspecified state.
    record_ = {};
    record_.startedAt = clock_.wallSeconds();
    record_.ime = std::move(imeName);
    record_.kind = static_cast<std::int32_t>(state_.WriteMode);
    record_.test = state_.isSpeedTest();
    record_.topic = std::move(topic);
    recording_ = true;
}

void Session::stop() {
    recording_ = false;
    paused_ = false;
    // The whole set-up is dropped too, so the panes show no exercise, only the title.
    state_ = {};
    state_.TaskTitle = u"停止";
}

void Session::itemJudged(std::u16string due, std::u16string typed, bool right, int counted) {
    // Only the log depends on recording; the shown counts still change after end().
    if (recording_) log_.item(due, typed);
    state_.ExpectedText = std::move(due);
    state_.TypedText = std::move(typed);
    state_.LastItemRight = right;
    (right ? state_.CorrectCount : state_.WrongCount) += counted;
}

void Session::charactersJudged(const CharacterChange& change) {
    // Taking away more than was counted stops at zero: with 3 right, 5 taken and 1 added, the
    // count becomes max(0, -2) + 1 = 1.
    state_.CorrectCount = std::max(0, state_.CorrectCount - change.rightTaken) + change.rightAdded;
    state_.WrongCount = std::max(0, state_.WrongCount - change.wrongTaken) + change.wrongAdded;
}

bool Session::pause() {
    // A second pause while already paused keeps the first pausedAt_, so no paused time is lost.
    if (!recording_ || state_.WriteMode != Kind::Article || state_.isSpeedTest()) return false;
    if (!paused_) {
        paused_ = true;
        pausedAt_ = clock_.steadyMillis();
    }
    return true;
}

void Session::resume() {
    if (!paused_) return;
    paused_ = false;
    // A pause from 10000 ms to 13500 ms adds 3500 ms, which sinceStart() then subtracts from every
    // later key's time.
    pausedMillis_ += clock_.steadyMillis() - pausedAt_;
}

TickFigures Session::tick(int modelSelStart) {
    // A paused exercise gains no seconds, though the figures are still returned.
    if (paused_) return figuresNow(modelSelStart);
    // The clock goes on firing while the task-finished prompt waits; the exercise's time
    // stopped at its last character.
    if (!state_.running() || recording_) state_.ElapsedSecs += 1;
    return figuresNow(modelSelStart);
}

std::optional<history::ExerciseRecord> Session::end(const Attempts& attempts, const CodeOf& codeOf,
                                                    const AdviceOf& adviceOf) {
    if (!recording_) return std::nullopt;
    // Recording stops before the typed check, so an exercise with nothing typed still ends, and a
    // second end() returns nothing.
    recording_ = false;
    if (typed() <= 0) return std::nullopt;
    // Typed within its first second: it lasted that second, on the pane as in the history.
    if (state_.ElapsedSecs == 0) state_.ElapsedSecs = 1;
    // Which method typed it is what happened: the desktop's, none, or Kelvo's.
    if (throughSystemIme_)
        record_.ime = std::u16string(kSystemImeName);
    else if (typedWithoutMethod())
        record_.ime = std::u16string(kNoMethodName);
    record_.seconds = state_.ElapsedSecs;
    record_.correct = state_.CorrectCount;
    record_.wrong = state_.WrongCount;
    if (keysSeen()) {
        const KeyTally keys = tally(log_, handOf_);
        record_.keys = keys.counts;
        record_.keyFigures = keys.keyFigures;
        if (adviceOf) record_.advice = adviceOf(log_);
    }
    record_.idealCodeLength = idealCodeLength();
    for (const Attempts::Entry& e : attempts.entries()) {
        // Each item keeps how often it was seen and missed; its code stays empty unless it was
        // missed.
        history::ItemTally tally{e.item, {}, e.seen, e.missed};
        // A missed item keeps the code its hint taught; looking up the others would
        // only cost time.
        if (e.missed > 0 && codeOf) tally.code = codeOf(e.item);
        record_.items.push_back(std::move(tally));
    }
    // The record is moved out; the next begin() resets it.
    return std::move(record_);
}

bool Session::typedWithoutMethod() const {
    const std::vector<LoggedKey>& keys = log_.keys();
    // At least one key is needed, no commit from the method, and no key pressed with the method
    // on.
    return !throughSystemIme_ && !keys.empty() && log_.commits().empty() &&
           std::none_of(keys.begin(), keys.end(), [](const LoggedKey& k) { return k.methodOn; });
}

std::optional<double> Session::idealCodeLength() const {
    // Kelvo knows no other method's codes: the desktop's, or none at all.
    if (!ideal_ || !keysSeen() || typedWithoutMethod()) return std::nullopt;
    return ideal_->codeLength(typed());
}

results::FigureInputs Session::figureInputs() const {
    std::optional<results::KeyCounts> keys;
    if (keysSeen()) keys = countsOf(log_, handOf_);
    return results::exerciseInputs(state_.CorrectCount, state_.WrongCount, state_.ElapsedSecs, keys,
                                   idealCodeLength());
}

void Session::keyPressed(int keyCode, ime::KeyRole role, bool methodOn) {
    // Any key ends a pause, so the paused time is added before this key's time is taken.
    resume();
    if (recording_) log_.key(sinceStart(), keyCode, role, methodOn);
}

void Session::committed(const ime::CommitEvent& commit) {
    if (recording_) log_.commit(sinceStart(), commit);
}

void Session::typedDirectly(std::u16string_view text) {
    resume();
    if (recording_) log_.direct(std::u16string(text));
}

} // namespace kelvo::exercise
