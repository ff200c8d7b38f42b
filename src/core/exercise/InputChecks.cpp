#include "InputChecks.h"

#include "core/ime/IMEDriver.h"
#include "core/keyboard/KeyNames.h"
#include "core/keys/VirtualKeys.h"
#include "core/results/Report.h"
#include "core/settings/Looks.h"
#include "core/text/Cp936.h"

#include <algorithm>

namespace kelvo::exercise {
namespace {

std::u16string trimSpaces(const std::u16string& s) {
    const auto first = s.find_first_not_of(u' ');
    if (first == std::u16string::npos) return u"";
    const auto last = s.find_last_not_of(u' ');
    return s.substr(first, last - first + 1);
}

// A typed character takes the format of the one before it, so most already have the
// colour they need; restyling them anyway would lay the line out again for nothing.
void setColor(TextLine& line, settings::ColorValue color) {
    if (line.selColor() != color) line.setSelColor(color);
}

std::size_t commonPrefixLength(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const auto [end, unused] =
        std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
    return static_cast<std::size_t>(end - a.begin());
}

// The one change that turns `before` into `after`: what lies between their common start
// and their common end.
LoggedEdit editBetween(std::u16string_view before, std::u16string_view after) {
    const std::size_t start = commonPrefixLength(before, after);
    std::size_t end = 0;
    while (end < before.size() - start && end < after.size() - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return {static_cast<int>(start), static_cast<int>(before.size() - start - end),
            static_cast<int>(after.size() - start - end), true};
}

} // namespace

InputChecks::InputChecks(Session& session, TextLine& model, TextLine& input, ime::IMEDriver& engine,
                         const settings::SharedSettings& settings, KeyMarks& marks,
                         CheckHooks hooks)
    : session_(session), model_(model), input_(input), engine_(engine), settings_(settings),
      marks_(&marks), hooks_(std::move(hooks)) {}

int InputChecks::itemLengthAt(long long start) const {
    if (!state().ItemsOfOwnLength) return state().ItemStep - 2;
    int length = 0;
    for (char16_t c = model_.charAt(static_cast<int>(start)); c != 0 && c != u' ';
         c = model_.charAt(static_cast<int>(start) + length))
        ++length;
    return length;
}

void InputChecks::onInputKeyUp() {
    if (state().WriteMode == Kind::Article && input_.selLength() > 0)
        input_.setSelStart(input_.length());
    if (state().isItemPractice()) itemCheck();
}

void InputChecks::itemCheck() {
    // Kelvo's method and the desktop's may commit a phrase at once: each due item is
    // judged against its own part of what was typed, from the start of the line.
    std::u16string rest = input_.text();
    for (bool first = true; state().isItemPractice(); first = false) {
        // A damaged list can hold an item shorter than the step promises (the last one,
        // cut by the end of the text); it is typed at its own length.
        const int length =
            std::min(itemLengthAt(model_.selStart()), std::max(1, model_.selLength()));
        if (first ? input_.selStart() < length : static_cast<int>(rest.size()) < length) return;
        // Codes are typed whole: a code-typing method's item takes the whole line.
        const std::size_t taken =
            engine_.OpenIME() ? static_cast<std::size_t>(length) : rest.size();
        std::u16string typed = rest.substr(0, taken);
        rest.erase(0, taken);
        takeFromInput(taken);
        if (!checkItem(length, std::move(typed)) || rest.empty()) return;
    }
}

void InputChecks::takeFromInput(std::size_t count) {
    const std::u16string line = input_.text();
    if (count >= line.size()) {
        clearInput();
        return;
    }
    edited({0, static_cast<int>(count), 0, false});
    committed_ = line.substr(count);
    input_.replaceText(committed_);
}

bool InputChecks::checkItem(int length, std::u16string typed) {
    const std::u16string item = model_.selText();
    // A code-typing method's item is typed as its code.
    std::u16string due = engine_.OpenIME() ? item : engine_.lookUpCodes(item).last;
    const bool right = typed == due && (!hooks_.typedWell || hooks_.typedWell(item));
    // A wrong item is typed again unless 容错 lets it pass counted wrong.
    const bool passes = right || settings_.ErrOptions[settings::ErrEsay];
    session_.itemJudged(std::move(due), std::move(typed), right, passes ? length : 0);
    attempts_.count(item, right);
    if (right) {
        itemVerdicts_.emplace_back(model_.selStart(), true);
        model_.setSelStyle(settings::shownStyle(settings_, settings::CorrectText), true);
        ClearHelp();
    } else {
        clearInput(); // what followed it was typed too soon
        ErrHelp();
        if (!passes) return false;
        itemVerdicts_.emplace_back(model_.selStart(), false);
        model_.setSelStyle(settings::shownStyle(settings_, settings::WrongText), true);
    }
    const long long next = static_cast<long long>(model_.selStart()) +
                           (state().ItemsOfOwnLength ? length + 2 : state().ItemStep);
    model_.setSelStart(next);
    model_.setSelLength(itemLengthAt(next));
    if (model_.selLength() == 0 && hooks_.CompeteWrite) {
        clearInput();
        hooks_.CompeteWrite();
    }
    if (!state().isItemPractice()) return false; // stopped, or started again
    if (hooks_.setBigCaptions) hooks_.setBigCaptions(model_.selText());
    // The next item's hint leaves what was typed for it.
    if (settings_.ErrOptions[settings::NoEye]) ErrHelp(false);
    session_.markerAt(model_.selStart());
    return true;
}

void InputChecks::clearInput() {
    if (!committed_.empty()) edited({0, static_cast<int>(committed_.size()), 0, false});
    committed_.clear();
    input_.clear();
}

void InputChecks::onInputChange() {
    // Only committed text counts: a change that leaves it as it was (a system input
    // method's composition shown or dropped, a restyle) is no typing.
    const std::u16string now = input_.text();
    if (now == committed_) return;
    const LoggedEdit edit = editBetween(committed_, now);
    // Heard before it is checked: the check may end the exercise.
    edited(edit);
    if (state().WriteMode == Kind::Article) {
        characterCheck(now, static_cast<std::size_t>(edit.position));
        return;
    }
    committed_ = now;
    if (state().WriteMode == Kind::FreeInput) session_.freeTyped(input_.length());
}

std::vector<InputChecks::TypedRun> InputChecks::typedRuns() const {
    std::vector<TypedRun> runs;
    for (std::size_t i = 0; i < committed_.size(); ++i) {
        const bool wrong = i < verdicts_.size() && verdicts_[i] == Verdict::Wrong;
        if (runs.empty() || runs.back().wrong != wrong) runs.push_back({{}, wrong});
        runs.back().text += committed_[i];
    }
    return runs;
}

rtf::Document InputChecks::typedDocument(rtf::Style style) const {
    rtf::Document typed;
    if (state().WriteMode != Kind::Article) {
        rtf::append(typed, committed_, style);
        return typed;
    }
    for (const TypedRun& run : typedRuns()) {
        style.color = run.wrong ? results::kHiddenWrong : 0;
        rtf::append(typed, run.text, style);
    }
    return typed;
}

void InputChecks::restart() {
    attempts_.clear();
    itemVerdicts_.clear();
    committed_.clear();
    verdicts_.clear();
}

void InputChecks::recolourTyped() {
    if (state().WriteMode != Kind::Article) return;
    long long at = 0;
    for (const TypedRun& run : typedRuns()) {
        input_.setSelStart(at);
        input_.setSelLength(static_cast<long long>(run.text.size()));
        setColor(input_, run.wrong ? settings::shownWrongColor(state().WrongColor, settings_.look)
                                   : settings::shownRightColor(settings_.look));
        at += static_cast<long long>(run.text.size());
    }
    input_.setSelStart(input_.length());
}

void InputChecks::characterCheck(const std::u16string& now, std::size_t kept) {
    if (state().TestMode == Mode::Practice) ClearHelp();
    // Whatever was removed takes back what it counted, character by character.
    Session::CharacterChange change;
    for (std::size_t i = verdicts_.size(); i > kept; --i)
        ++(verdicts_[i - 1] == Verdict::Wrong ? change.wrongTaken : change.rightTaken);
    verdicts_.resize(std::min(kept, verdicts_.size()));
    committed_ = now;
    // Each added character is compared with its own model character: an input method
    // may commit a whole phrase in one change.
    bool hinted = false;
    for (std::size_t i = kept; i < now.size(); ++i) {
        const int at = static_cast<int>(i);
        const char16_t typed = now[i];
        const char16_t expected = model_.charAt(at);
        const bool right = typed == expected;
        verdicts_.push_back(right ? Verdict::Right : Verdict::Wrong);
        attempts_.count(std::u16string_view(&expected, expected ? 1 : 0), right);
        input_.setSelStart(at);
        input_.setSelLength(1);
        if (right) {
            ++change.rightAdded;
            setColor(input_, settings::shownRightColor(settings_.look));
            continue;
        }
        ++change.wrongAdded;
        setColor(input_, settings::shownWrongColor(state().WrongColor, settings_.look));
        // One hint per change, for its first wrong Chinese character.
        if (!hinted && text::ansiValue(expected) < 0 && state().TestMode != Mode::SpeedTest) {
            hinted = true;
            model_.setSelStart(at);
            model_.setSelLength(1);
            ErrHelp();
        }
    }
    session_.charactersJudged(change);
    input_.setSelStart(input_.length());
    model_.setSelStart(input_.selStart());
    if (input_.selStart() >= input_.maxLength()) {
        if (state().TestMode != Mode::Practice) {
            if (hooks_.testComplete) hooks_.testComplete();
        } else if (hooks_.CompeteWrite) {
            hooks_.CompeteWrite();
        }
    }
    model_.setSelLength(1);
    session_.markerAt(model_.selStart());
}

void InputChecks::ErrHelp(bool clearsInput) {
    if (state().isSpeedTest()) return;
    TextLine& subjectLine = state().WriteMode == Kind::FreeInput ? input_ : model_;
    const std::u16string subject = trimSpaces(subjectLine.selText());
    if (settings_.ErrOptions[settings::ErrHelp]) {
        ClearHelp();
        Hint hint = hintFor(subject);
        subjectLine.setToolTip(hint.text);
        if (hooks_.setBigCaptions)
            hooks_.setBigCaptions(trimSpaces(model_.selText()) + u":" + hint.code);
        session_.hintShown(std::move(hint.code));
        const std::u16string& shown = state().HintCode;
        for (std::size_t n = 0; n < shown.size(); ++n) {
            const int code = text::ansiValue(shown[n]);
            if (code < 32 || code > 126) continue;
            if (const int key = marks_->CharKeyIndex(code); key >= 0)
                marks_->markKey(key, static_cast<int>(n) + 1);
        }
    }
    if (settings_.ErrOptions[settings::ErrBeep] && hooks_.beep) hooks_.beep();
    if (clearsInput && state().isItemPractice() && settings_.ErrOptions[settings::ErrDelete])
        clearInput();
}

InputChecks::Hint InputChecks::hintFor(const std::u16string& subject) const {
    Hint hint;
    ime::CodesFound found = engine_.lookUpCodes(subject);
    hint.text = std::move(found.hintLine);
    hint.code = std::move(engine_.MinHelp() ? found.first : found.last);
    // A Chinese punctuation mark has no code: the hint names the key that types it.
    if (hint.code.empty()) {
        if (const char16_t key = engine_.punctuation().keyFor(subject)) {
            hint.code = std::u16string(1, key);
            hint.text += u"按键: ";
            hint.text += key;
        }
    }
    return hint;
}

void InputChecks::ClearHelp() {
    for (char16_t c : state().HintCode) {
        const int code = text::ansiValue(c);
        if (code < 32 || code > 126) continue;
        if (const int key = marks_->CharKeyIndex(code); key >= 0) marks_->unmarkKey(key);
    }
}

void InputChecks::onInputFocus() {
    if (state().isItemPractice()) {
        model_.setSelStart(state().SavedModelPos);
        model_.setSelLength(itemLengthAt(state().SavedModelPos));
        if (settings_.ErrOptions[settings::NoEye])
            ErrHelp();
        else if (hooks_.setBigCaptions)
            hooks_.setBigCaptions(model_.selText());
    } else if (state().WriteMode == Kind::Article) {
        model_.setSelStart(state().SavedModelPos);
        model_.setSelLength(1);
    }
}

void InputChecks::onInputMouseUp() {
    if (state().WriteMode == Kind::Article) input_.setSelStart(input_.length());
}

void InputChecks::onModelMouseUp() {
    pick();
}

void InputChecks::onModelKeyUp(int keyCode) {
    const long long c = model_.selStart();
    // Items of their own lengths: the item the caret moved to.
    if (state().ItemsOfOwnLength && keyCode >= vk::Left && keyCode <= vk::Down) {
        pick();
        return;
    }
    switch (keyCode) {
    case vk::Left: model_.setSelStart(std::max(0LL, c - state().ItemStep)); break;
    case vk::Up: model_.setSelStart(std::max(0LL, c - state().ItemStep + 2)); break;
    case vk::Right: model_.setSelStart(c + state().ItemStep - 2); break;
    case vk::Down: model_.setSelStart(std::max(0LL, c - 2)); break;
    default: return;
    }
    pick();
}

void InputChecks::pick() {
    if (state().isItemPractice() && state().ItemsOfOwnLength) {
        // The item under the caret, or the one after the separator it is on.
        int c = model_.selStart();
        if (model_.charAt(c) == u' ') {
            while (model_.charAt(c) == u' ')
                ++c;
        } else {
            while (c > 0 && model_.charAt(c - 1) != u' ')
                --c;
        }
        model_.setSelStart(c);
        model_.setSelLength(itemLengthAt(c));
        ErrHelp();
    } else if (state().isItemPractice()) {
        int c = model_.selStart();
        if (c < itemLengthAt(0)) {
            c = 0;
        } else {
            // Back to the separator before the item (or the start of the text).
            while (c > 0 && model_.charAt(c) != u' ')
                --c;
        }
        model_.setSelStart(c);
        model_.setSelLength(state().ItemStep);
        model_.find(trimSpaces(model_.selText()));
        ErrHelp();
    } else if (state().WriteMode == Kind::Article && state().TestMode != Mode::SpeedTest) {
        model_.setSelLength(1);
        ErrHelp();
    }
}

} // namespace kelvo::exercise
