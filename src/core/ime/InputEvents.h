#pragma once
// What the internal input method did with each key and each commit, for whoever keeps
// the learner's keystrokes (the running exercise). The method knows why a key went
// where it did; the listener knows the time.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::ime {

// What a key press was spent on.
enum class KeyRole : std::uint8_t {
    Typing,        // a letter, mark or other key that types or builds a code
    CodeBackspace, // Backspace removing a letter of the pending code
    Backspace,     // Backspace or Delete (with Ctrl, a word): what it removed is seen in the line
    Space,
    Pick,   // a digit choosing a candidate
    Paging, // Page Down or Page Up through the candidates
    Enter,
};

// How a candidate went in.
enum class CommitWay : std::uint8_t {
    Space,     // Space chose candidate 1
    Digit,     // a digit chose it
    Automatic, // a full code with one candidate went in by itself
    NextKey,   // a key that cannot extend the code (a letter on a full code, a mark) pushed
               // candidate 1 in
};

struct CommitEvent {
    std::u16string text;
    std::u16string code;
    int candidate = 1; // 1 to 9 on its page
    int page = 0;      // 0 for the first page
    CommitWay way = CommitWay::Space;
};

class InputEvents {
public:
    virtual ~InputEvents() = default;
    // A key went down on the input line (modifiers and shortcuts left out); `methodOn`
    // says whether Kelvo's own method was on to take it.
    virtual void keyPressed(int keyCode, KeyRole role, bool methodOn) = 0;
    // A candidate went into the input line.
    virtual void committed(const CommitEvent& commit) = 0;
    // The last key types `text` as it is (a mark, a character with the method off).
    virtual void typedDirectly(std::u16string_view text) = 0;
    // The code being typed was dropped with its letters (Esc).
    virtual void codeDropped() = 0;
};

} // namespace kelvo::ime
