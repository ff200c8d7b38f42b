#include "InternalInput.h"

#include "IMEDriver.h"
#include "core/text/Cp936.h"

namespace kelvo::ime {
namespace {

constexpr int kBack = 8, kSpace = 32, kPageUp = 33, kPageDown = 34, kDown = 40;

bool endsInTwoByteCharacter(const std::u16string& text) {
    return !text.empty() && text::isDoubleByte(text.back());
}

} // namespace

InternalInput::InternalInput(IMEDriver& engine, InputSurface& surface)
    : engine_(engine), surface_(surface) {}

bool InternalInput::isCodeLetter(int character) const {
    return character > 0 && character <= 0xFFFF &&
           engine_.UsedCodes().find(static_cast<char16_t>(character)) != std::u16string::npos;
}

bool InternalInput::keyDown(int keyCode) {
    if (InternalIMEOn) {
        if (keyCode == kPageDown || keyCode == kPageUp) {
            if (keyCode == kPageDown)
                engine_.PageDown();
            else
                engine_.PageUp();
            surface_.setCandidates(engine_.IMEHelpText());
            return true;
        }
        if (keyCode == kBack && IMECodeLen > 0) {
            keyPress(0);
            return true;
        }
        const int count = engine_.DispEndPoint() - engine_.DispStartPoint() + 1;
        if (keyCode >= '1' && keyCode <= '9' && keyCode - '0' <= count &&
            engine_.DispStartPoint() >= 0) {
            commit(keyCode - '0');
            return true;
        }
    }
    // In an article the caret stays at the end of what was typed.
    return surface_.articleRunning() && keyCode >= kPageUp && keyCode <= kDown;
}

int InternalInput::keyPress(int character) {
    if (!engine_.OpenIME() || !InternalIMEOn) return character;
    const bool space = character == kSpace;
    int c = character;
    std::u16string code = surface_.code();
    if (c == 0 || isCodeLetter(c)) {
        IMECodeLen = static_cast<int>(code.size());
        if (c == 0 && IMECodeLen > 0) {
            --IMECodeLen;
            code.pop_back();
            surface_.setCode(code);
        }
        if (static_cast<int>(code.size()) >= engine_.MaxCode()) {
            // A letter while the code is full: candidate 1 goes in, and the letter
            // begins the next code; with nothing to commit it is dropped.
            if (engine_.CodesEndPoint() != 0 && commit(1)) return keyPress(character);
            return 0;
        }
        if (c != 0) code.push_back(static_cast<char16_t>(c));
        surface_.setCode(code);
        engine_.PrCurrentCode(code);
        surface_.setCandidates(engine_.IMEHelpText());
        c = 0;
    }
    IMECodeLen = static_cast<int>(code.size());
    if (!(static_cast<int>(code.size()) >= engine_.MaxCode() || (space && !code.empty()))) return c;
    if (engine_.CodesEndPoint() == 0) {
        surface_.beep();
        return 0;
    }
    // Several Chinese candidates wait for a choice; Space chooses the first.
    if (engine_.CodesEndPoint() > 1 && endsInTwoByteCharacter(engine_.GetIMECode(0)) &&
        endsInTwoByteCharacter(engine_.GetIMECode(1)) && !space)
        return 0;
    commit(1);
    return space ? 0 : c;
}

bool InternalInput::commit(int d) {
    const std::u16string text = engine_.GetIMECode(engine_.DispStartPoint() + d - 1);
    // One insertion per character, so that each reaches the checks on its own.
    for (char16_t ch : text)
        surface_.insert(std::u16string_view(&ch, 1));
    engine_.PrCurrentCode(u"");
    surface_.setCandidates(u"");
    surface_.setCode(u"");
    IMECodeLen = 0;
    return !text.empty();
}

} // namespace kelvo::ime
