#include "InternalInput.h"

#include "IMEDriver.h"
#include "Punctuation.h"
#include "core/keys/VirtualKeys.h"
#include "core/text/Cp936.h"

namespace kelvo::ime {
namespace {

bool endsInTwoByteCharacter(const std::u16string& text) {
    return !text.empty() && text::isDoubleByte(text.back());
}

// Keys that type or build a code, as the virtual-key codes number them: the main
// block's letters, digits and marks, the number pad, Tab.
bool typesSomething(int keyCode) {
    return keyCode == vk::Tab || (keyCode >= '0' && keyCode <= '9') ||
           (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= 96 && keyCode <= 111) ||
           (keyCode >= 186 && keyCode <= 226);
}

} // namespace

InternalInput::InternalInput(IMEDriver& engine, InputSurface& surface)
    : engine_(engine), surface_(surface) {}

bool InternalInput::isCodeLetter(int character) const {
    return character > 0 && character <= 0xFFFF &&
           engine_.UsedCodes().find(static_cast<char16_t>(character)) != std::u16string::npos;
}

void InternalInput::setCode(std::u16string code) {
    code_ = std::move(code);
    surface_.showCode(code_);
}

void InternalInput::setCandidates(const std::u16string& line) {
    candidates_ = line;
    surface_.showCandidates(candidates_);
}

void InternalInput::clearPendingCode() {
    if (events_ && !code_.empty()) events_->codeDropped();
    engine_.PrCurrentCode(u"");
    setCandidates(u"");
    setCode(u"");
    IMECodeLen = 0;
}

void InternalInput::setChinesePunctuation(bool on) {
    chinesePunctuation_ = on;
    surface_.showPunctuation(on);
}

int InternalInput::typed(int character) {
    if (character <= 0 || character >= 0x80 || !chinesePunctuation_ || !InternalIMEOn ||
        !engine_.OpenIME() || !isPunctuationKey(static_cast<char16_t>(character)))
        return typedAsItIs(character);
    const std::vector<std::u16string>& forms =
        engine_.punctuation().forms(static_cast<char16_t>(character));
    if (forms.empty()) return typedAsItIs(character);
    unsigned char& turn = turns_[static_cast<std::size_t>(character)];
    const std::u16string& form = forms[turn % forms.size()];
    turn = static_cast<unsigned char>((turn + 1) % forms.size());
    if (events_) events_->typedDirectly(form);
    if (form.size() == 1) return form[0];
    // A mark of two characters (……, ——) goes in whole, as a commit does.
    if (sink_) sink_->insert(form);
    return 0;
}

int InternalInput::typedAsItIs(int character) {
    // Backspace, Delete and the like edit the line; they type nothing.
    const bool typesText = (character >= 0x20 && character != 0x7F && character <= 0xFFFF) ||
                           character == '\r' || character == '\t';
    if (events_ && typesText) {
        const char16_t c = static_cast<char16_t>(character);
        events_->typedDirectly(std::u16string_view(&c, 1));
    }
    return character;
}

bool InternalInput::pageShowsCandidates() const {
    return engine_.DispStartPoint() >= 0 && engine_.DispEndPoint() >= engine_.DispStartPoint();
}

void InternalInput::resetPunctuationTurns() {
    turns_.fill(0);
}

bool InternalInput::picks(int keyCode) const {
    const int count = engine_.DispEndPoint() - engine_.DispStartPoint() + 1;
    return InternalIMEOn && keyCode >= vk::Digit1 && keyCode <= vk::Digit9 &&
           keyCode - vk::Digit0 <= count && engine_.DispStartPoint() >= 0;
}

std::optional<KeyRole> InternalInput::roleOf(int keyCode, int shift) const {
    // Shortcuts are no keys, but for deleting a word with Ctrl.
    const bool deletes = keyCode == vk::Back || keyCode == vk::Delete;
    if ((shift & vk::AltMask) || ((shift & vk::CtrlMask) && !deletes)) return std::nullopt;
    switch (keyCode) {
    case vk::Back:
        return InternalIMEOn && IMECodeLen > 0 ? KeyRole::CodeBackspace : KeyRole::Backspace;
    case vk::Delete: return KeyRole::Backspace;
    case vk::Space: return KeyRole::Space;
    case vk::Return: return KeyRole::Enter;
    case vk::Next:
    case vk::Prior:
        if (InternalIMEOn) return KeyRole::Paging;
        return std::nullopt;
    default: break;
    }
    if (picks(keyCode)) return KeyRole::Pick;
    if (typesSomething(keyCode)) return KeyRole::Typing;
    return std::nullopt;
}

bool InternalInput::keyDown(int keyCode, int shift) {
    // Heard before it is handled: a commit it causes follows its key.
    if (events_)
        if (const std::optional<KeyRole> role = roleOf(keyCode, shift))
            events_->keyPressed(keyCode, *role, InternalIMEOn && engine_.OpenIME());
    if (keyCode == vk::OemPeriod && (shift & vk::CtrlMask)) {
        setChinesePunctuation(!chinesePunctuation_);
        return true;
    }
    if (InternalIMEOn) {
        if (keyCode == vk::Next || keyCode == vk::Prior) {
            if (keyCode == vk::Next)
                engine_.PageDown();
            else
                engine_.PageUp();
            setCandidates(engine_.IMEHelpText());
            return true;
        }
        if (keyCode == vk::Back && IMECodeLen > 0) {
            keyPress(0);
            return true;
        }
        if (picks(keyCode)) {
            commit(keyCode - vk::Digit0, CommitWay::Digit);
            return true;
        }
    }
    // In an article the caret stays at the end of what was typed.
    return sink_ && sink_->articleRunning() && keyCode >= vk::Prior && keyCode <= vk::Down;
}

int InternalInput::keyPress(int character) {
    if (!engine_.OpenIME() || !InternalIMEOn) return typedAsItIs(character);
    const bool space = character == vk::Space;
    int c = character;
    std::u16string code = code_;
    if (c == 0 || isCodeLetter(c)) {
        IMECodeLen = static_cast<int>(code.size());
        if (c == 0 && IMECodeLen > 0) {
            --IMECodeLen;
            code.pop_back();
            setCode(code);
        }
        if (static_cast<int>(code.size()) >= engine_.MaxCode()) {
            // A letter while the code is full: candidate 1 goes in, and the letter
            // begins the next code; with nothing to commit it is dropped.
            if (engine_.CodesEndPoint() != 0 && commit(1, CommitWay::NextKey))
                return keyPress(character);
            return 0;
        }
        if (c != 0) code.push_back(static_cast<char16_t>(c));
        setCode(code);
        engine_.PrCurrentCode(code);
        setCandidates(engine_.IMEHelpText());
        c = 0;
    }
    // A mark typed after a code that has candidates commits candidate 1 first, then goes
    // in after it; after a code without any it goes in while the code waits.
    if (c != 0 && c < 0x80 && isPunctuationKey(static_cast<char16_t>(c)) && !code.empty() &&
        pageShowsCandidates()) {
        commit(1, CommitWay::NextKey);
        return typed(c);
    }
    IMECodeLen = static_cast<int>(code.size());
    if (!(static_cast<int>(code.size()) >= engine_.MaxCode() || (space && !code.empty())))
        return typed(c);
    if (engine_.CodesEndPoint() == 0) {
        surface_.beep();
        return 0;
    }
    // Several Chinese candidates wait for a choice; Space chooses the first.
    if (engine_.CodesEndPoint() > 1 && endsInTwoByteCharacter(engine_.GetIMECode(0)) &&
        endsInTwoByteCharacter(engine_.GetIMECode(1)) && !space)
        return 0;
    const bool full = static_cast<int>(code.size()) >= engine_.MaxCode();
    commit(1, space            ? CommitWay::Space
              : full && c == 0 ? CommitWay::Automatic
                               : CommitWay::NextKey);
    return space ? 0 : typed(c);
}

bool InternalInput::commit(int d, CommitWay way) {
    const std::u16string text = engine_.GetIMECode(engine_.DispStartPoint() + d - 1);
    if (events_ && !text.empty())
        events_->committed({text, code_, d, engine_.DispStartPoint() / kCandidatesPerPage, way});
    // In whole, as the desktop's methods commit: the checks take a change character by
    // character.
    if (sink_ && !text.empty()) sink_->insert(text);
    engine_.PrCurrentCode(u"");
    setCandidates(u"");
    setCode(u"");
    IMECodeLen = 0;
    return !text.empty();
}

} // namespace kelvo::ime
