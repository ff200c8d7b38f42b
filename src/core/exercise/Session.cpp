#include "Session.h"

namespace kelvo::exercise {

void Session::begin(std::u16string imeName, std::u16string topic) {
    log_.clear();
    throughSystemIme_ = false;
    ideal_.reset();
    startMillis_ = clock_.steadyMillis();
    record_ = {};
    record_.startedAt = clock_.wallSeconds();
    record_.ime = std::move(imeName);
    record_.kind = static_cast<std::int32_t>(state_.WriteMode);
    record_.test = state_.isSpeedTest();
    record_.topic = std::move(topic);
    recording_ = true;
}

std::optional<history::ExerciseRecord> Session::end(const Attempts& attempts, const CodeOf& codeOf,
                                                    const AdviceOf& adviceOf) {
    if (!recording_) return std::nullopt;
    recording_ = false;
    // Text the desktop's input method committed was not typed with Kelvo's method.
    if (throughSystemIme_) record_.ime = std::u16string(kSystemImeName);
    record_.seconds = state_.ElapsedSecs;
    record_.correct = state_.CorrectCount;
    record_.wrong = state_.WrongCount;
    if (record_.typed() <= 0) return std::nullopt;
    if (keysSeen()) {
        record_.keys = countsOf(log_);
        record_.keyFigures = keyFiguresOf(log_);
        if (adviceOf) record_.advice = adviceOf(log_);
    }
    record_.idealCodeLength = ideal_;
    for (const Attempts::Entry& e : attempts.entries()) {
        history::ItemTally tally{e.item, {}, e.seen, e.missed};
        // A missed item keeps the code its hint taught; looking up the others would
        // only cost time.
        if (e.missed > 0 && codeOf) tally.code = codeOf(e.item);
        record_.items.push_back(std::move(tally));
    }
    return std::move(record_);
}

results::TypingFigures Session::figures() const {
    return figuresOf(log_, static_cast<long long>(state_.CorrectCount) + state_.WrongCount);
}

void Session::keyPressed(int keyCode, ime::KeyRole role) {
    if (state_.running()) log_.key(sinceStart(), keyCode, role);
}

void Session::committed(const ime::CommitEvent& commit) {
    if (state_.running()) log_.commit(sinceStart(), commit);
}

} // namespace kelvo::exercise
