#pragma once
// The internal input method on the input line: code letters collect as a pending
// code, the engine's candidates are shown, and a chosen candidate goes into the
// input line one character per insertion. Key handling only; what it shows and
// where the text goes is behind InputSurface.

#include <string>
#include <string_view>

namespace kelvo::ime {

class IMEDriver;

class InputSurface {
public:
    virtual ~InputSurface() = default;
    // The pending code, as the code button shows it.
    virtual std::u16string code() const = 0;
    virtual void setCode(const std::u16string& code) = 0;
    // The candidate line.
    virtual void setCandidates(const std::u16string& line) = 0;
    // Inserts text at the input line's caret, replacing its selection: one change.
    virtual void insert(std::u16string_view text) = 0;
    virtual void beep() = 0;
    // An article exercise runs: the caret must not be moved by keys.
    virtual bool articleRunning() const = 0;
};

class InternalInput {
public:
    InternalInput(IMEDriver& engine, InputSurface& surface);

    // A key went down on the input line (a virtual-key code); true when consumed.
    bool keyDown(int keyCode);
    // A character typed on the input line, 0 for the request to remove the last
    // code letter; returns the character to type, 0 when it is consumed.
    int keyPress(int character);
    // Commits candidate d (1 to 9) of the page shown; true when text went in.
    bool commit(int d);

    bool InternalIMEOn = false;
    int IMECodeLen = 0;

private:
    bool isCodeLetter(int character) const;

    IMEDriver& engine_;
    InputSurface& surface_;
};

} // namespace kelvo::ime
