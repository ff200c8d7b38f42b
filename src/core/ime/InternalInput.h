#pragma once
// The internal input method on the input line: code letters collect as a pending
// code, the engine's candidates are shown, and a chosen candidate goes into the
// input line one character per insertion. Key handling only; what it shows and
// where the text goes is behind InputSurface.

#include "InputEvents.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::ime {

class IMEDriver;

// What the method shows: the code typed and its candidates, on the status bar.
class InputSurface {
public:
    virtual ~InputSurface() = default;
    // The pending code, on the code button.
    virtual void showCode(const std::u16string& code) = 0;
    // The candidate line beside it.
    virtual void showCandidates(const std::u16string& line) = 0;
    virtual void beep() = 0;
    // Chinese punctuation switched on or off.
    virtual void showPunctuation(bool chinese) = 0;
};

// Where the method's text goes: the exercise's input line.
class TextSink {
public:
    virtual ~TextSink() = default;
    // Inserts text at the input line's caret, replacing its selection: one change. It
    // must not call back into the method: what the change causes waits for the key.
    virtual void insert(std::u16string_view text) = 0;
    // An article exercise runs: the caret must not be moved by keys.
    virtual bool articleRunning() const = 0;
};

class InternalInput {
public:
    InternalInput(IMEDriver& engine, InputSurface& surface);
    InternalInput(IMEDriver& engine, InputSurface& surface, TextSink& sink)
        : InternalInput(engine, surface) {
        sink_ = &sink;
    }
    // Where committed text goes; until set, it goes nowhere.
    void setSink(TextSink* sink) { sink_ = sink; }
    // Who hears of every key and commit; none until set.
    void setEvents(InputEvents* events) { events_ = events; }

    // A key went down on the input line (a virtual-key code, and Shift, Ctrl and Alt
    // as vk masks); true when consumed. Ctrl+. switches Chinese punctuation.
    bool keyDown(int keyCode, int shift = 0);
    // A character typed on the input line, 0 for the request to remove the last
    // code letter; returns the character to type, 0 when it is consumed.
    int keyPress(int character);
    // Commits candidate d (1 to 9) of the page shown; true when text went in.
    bool commit(int d, CommitWay way = CommitWay::Digit);

    // The code being typed.
    const std::u16string& code() const { return code_; }
    // A candidate line is shown: Esc then drops the code instead of asking to stop.
    bool showsCandidates() const { return !candidates_.empty(); }
    // Drops the pending code and its candidates (Esc, the end of an exercise).
    void clearPendingCode();

    // A new exercise: marks of two forms (“ ”) start again from their first.
    void resetPunctuationTurns();
    // Which form of its marks key `key` types next (0 for the first).
    int punctuationTurn(char16_t key) const { return key < turns_.size() ? turns_[key] : 0; }

    // Chinese punctuation on or off (Ctrl+.); kept in the settings.
    void setChinesePunctuation(bool on);
    bool chinesePunctuation() const { return chinesePunctuation_; }

    bool InternalIMEOn = false;
    int IMECodeLen = 0; // the code's length as the key handling last saw it

private:
    bool isCodeLetter(int character) const;
    // What a key going down now will be spent on; none for modifiers and shortcuts.
    std::optional<KeyRole> roleOf(int keyCode, int shift) const;
    bool picks(int keyCode) const;
    // What a character left to the input line types: its Chinese form while the
    // method and Chinese punctuation are on; 0 when the form went in here.
    int typed(int character);
    // A character left to the input line as it is; heard as typed when it is text.
    int typedAsItIs(int character);
    // The page shown holds a candidate that Space or a pushing key would commit.
    bool pageShowsCandidates() const;
    void setCode(std::u16string code);
    void setCandidates(const std::u16string& line);

    IMEDriver& engine_;
    InputSurface& surface_;
    TextSink* sink_ = nullptr;
    InputEvents* events_ = nullptr;
    std::u16string code_;
    std::u16string candidates_;
    bool chinesePunctuation_ = true;
    std::array<unsigned char, 128> turns_{}; // which form of a mark of two comes next
};

} // namespace kelvo::ime
