#include "InputChecks.h"

#include "core/ime/IMEDriver.h"
#include "core/keys/VirtualKeys.h"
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

} // namespace

InputChecks::InputChecks(ExerciseState& state, TextLine& model, TextLine& input,
                         ime::IMEDriver& engine, const settings::SharedSettings& settings,
                         KeyMarks& marks, CheckHooks hooks)
    : state_(state), model_(model), input_(input), engine_(engine), settings_(settings),
      marks_(&marks), hooks_(std::move(hooks)) {}

void InputChecks::onInputKeyUp() {
    if (state_.WriteMode == Kind::Article && input_.selLength() > 0)
        input_.setSelStart(input_.length());
    if (state_.isItemPractice()) itemCheck();
}

void InputChecks::itemCheck() {
    // A damaged list can hold an item shorter than the step promises (the last one,
    // cut by the end of the text); it is typed at its own length.
    const int length = std::min(itemLength(), std::max(1, model_.selLength()));
    if (input_.selStart() < length) return;
    state_.TypedText = input_.text();
    const std::u16string item = model_.selText();
    if (engine_.OpenIME()) {
        state_.ExpectedText = item;
    } else {
        engine_.FindCodes(item);
        state_.ExpectedText = engine_.MaxLenCode();
    }
    state_.LastItemRight = state_.TypedText == state_.ExpectedText;
    attempts_.count(item, state_.LastItemRight);
    input_.clear();
    if (state_.LastItemRight) {
        model_.setSelStyle(settings_.FontStyles[settings::CorrectText], true);
        state_.CorrectCount += length;
        ClearHelp();
    } else {
        ErrHelp();
        if (!settings_.ErrOptions[settings::ErrEsay]) return;
        model_.setSelStyle(settings_.FontStyles[settings::WrongText], true);
        state_.WrongCount += length;
    }
    model_.setSelStart(static_cast<long long>(model_.selStart()) + state_.ItemStep);
    model_.setSelLength(itemLength());
    if (model_.selLength() == 0 && hooks_.CompeteWrite) hooks_.CompeteWrite();
    if (hooks_.setBigCaptions) hooks_.setBigCaptions(model_.selText());
    if (settings_.ErrOptions[settings::NoEye]) ErrHelp();
    state_.SavedModelPos = model_.selStart();
}

void InputChecks::onInputChange() {
    if (state_.WriteMode == Kind::Article)
        characterCheck();
    else if (state_.WriteMode == Kind::FreeInput)
        state_.CorrectCount = input_.length();
}

void InputChecks::characterCheck() {
    if (state_.TestMode == Mode::Practice) ClearHelp();
    const int p = input_.selStart();
    if (p <= 0) {
        state_.CorrectCount = 0;
        state_.WrongCount = 0;
    } else {
        if (p < state_.LastInputPos) {
            // One count per change, however much was removed.
            if (state_.LastCharColor == state_.WrongColor)
                state_.WrongCount = std::max(0, state_.WrongCount - 1);
            else
                state_.CorrectCount = std::max(0, state_.CorrectCount - 1);
            input_.setSelStart(p - 1);
            input_.setSelLength(1);
        } else {
            input_.setSelStart(p - 1);
            input_.setSelLength(1);
            state_.TypedText = input_.selText();
            state_.ExpectedText = model_.selText();
            attempts_.count(state_.ExpectedText, state_.TypedText == state_.ExpectedText);
            if (state_.TypedText != state_.ExpectedText) {
                setColor(input_, state_.WrongColor);
                state_.WrongCount += 1;
                const char16_t expected = state_.ExpectedText.empty() ? 0 : state_.ExpectedText[0];
                if (text::ansiValue(expected) < 0 && state_.TestMode != Mode::SpeedTest) ErrHelp();
            } else {
                state_.CorrectCount += 1;
                setColor(input_, 0);
            }
        }
        state_.LastCharColor = input_.selColor();
        input_.setSelStart(input_.length());
    }
    model_.setSelStart(input_.selStart());
    if (input_.selStart() >= input_.maxLength()) {
        if (state_.TestMode != Mode::Practice) {
            if (hooks_.sendEscape) hooks_.sendEscape();
        } else if (hooks_.CompeteWrite) {
            hooks_.CompeteWrite();
        }
    }
    model_.setSelLength(1);
    state_.LastInputPos = input_.selStart();
    state_.SavedModelPos = model_.selStart();
}

void InputChecks::ErrHelp() {
    if (state_.isSpeedTest()) return;
    TextLine& subjectLine = state_.WriteMode == Kind::FreeInput ? input_ : model_;
    const std::u16string subject = trimSpaces(subjectLine.selText());
    if (settings_.ErrOptions[settings::ErrHelp]) {
        ClearHelp();
        std::u16string hint = engine_.FindCodes(subject);
        state_.HintCode = engine_.MinHelp() ? engine_.MinLenCode() : engine_.MaxLenCode();
        // A Chinese punctuation mark has no code: the hint names the key that types it.
        if (state_.HintCode.empty()) {
            if (const char16_t key = engine_.punctuation().keyFor(subject)) {
                state_.HintCode = std::u16string(1, key);
                hint += u"按键: ";
                hint += key;
            }
        }
        subjectLine.setToolTip(hint);
        if (hooks_.setBigCaptions)
            hooks_.setBigCaptions(trimSpaces(model_.selText()) + u":" + state_.HintCode);
        for (std::size_t n = 0; n < state_.HintCode.size(); ++n) {
            const int code = text::ansiValue(state_.HintCode[n]);
            if (code < 32 || code > 126) continue;
            if (const int key = marks_->CharKeyIndex(code); key >= 0)
                marks_->markKey(key, static_cast<int>(n) + 1);
        }
    }
    if (settings_.ErrOptions[settings::ErrBeep] && hooks_.beep) hooks_.beep();
    if (state_.isItemPractice() && settings_.ErrOptions[settings::ErrDelete]) input_.clear();
}

void InputChecks::ClearHelp() {
    for (char16_t c : state_.HintCode) {
        const int code = text::ansiValue(c);
        if (code < 32 || code > 126) continue;
        if (const int key = marks_->CharKeyIndex(code); key >= 0) marks_->unmarkKey(key);
    }
}

void InputChecks::onInputFocus() {
    if (state_.isItemPractice()) {
        model_.setSelStart(state_.SavedModelPos);
        model_.setSelLength(itemLength());
        if (settings_.ErrOptions[settings::NoEye])
            ErrHelp();
        else if (hooks_.setBigCaptions)
            hooks_.setBigCaptions(model_.selText());
    } else if (state_.WriteMode == Kind::Article) {
        model_.setSelStart(state_.SavedModelPos);
        model_.setSelLength(1);
    }
}

void InputChecks::onInputMouseUp() {
    if (state_.WriteMode == Kind::Article) input_.setSelStart(input_.length());
}

void InputChecks::onModelMouseUp() {
    pick();
}

void InputChecks::onModelKeyUp(int keyCode) {
    const long long c = model_.selStart();
    switch (keyCode) {
    case vk::Left: model_.setSelStart(std::max(0LL, c - state_.ItemStep)); break;
    case vk::Up: model_.setSelStart(std::max(0LL, c - state_.ItemStep + 2)); break;
    case vk::Right: model_.setSelStart(c + state_.ItemStep - 2); break;
    case vk::Down: model_.setSelStart(std::max(0LL, c - 2)); break;
    default: return;
    }
    pick();
}

void InputChecks::pick() {
    if (state_.isItemPractice()) {
        int c = model_.selStart();
        if (c < itemLength()) {
            c = 0;
        } else {
            // Back to the separator before the item (or the start of the text).
            while (c > 0 && model_.charAt(c) != u' ')
                --c;
        }
        model_.setSelStart(c);
        model_.setSelLength(state_.ItemStep);
        model_.find(trimSpaces(model_.selText()));
        ErrHelp();
    } else if (state_.WriteMode == Kind::Article && state_.TestMode != Mode::SpeedTest) {
        model_.setSelLength(1);
        ErrHelp();
    }
}

} // namespace kelvo::exercise
