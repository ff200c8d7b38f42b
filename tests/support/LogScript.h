#pragma once
// A keystroke log written as a learner's typing writes it: keys, what the method did with
// them, and the changes they made to an input line kept beside it (caret at its end).

#include "core/exercise/KeystrokeLog.h"

#include <string>
#include <string_view>

namespace kelvo::testing {

class LogScript {
public:
    static constexpr int kSpace = 32, kBack = 8, kDelete = 46, kEnter = 13;

    // Code letters (or other keys that build a code), each `every` ms after the last.
    LogScript& letters(std::string_view keys, std::int64_t every = 250) {
        for (char c : keys)
            key(c >= 'a' && c <= 'z' ? c - 32 : c, ime::KeyRole::Typing, every);
        return *this;
    }
    LogScript& key(int code, ime::KeyRole role, std::int64_t after = 250) {
        now += after;
        log.key(now, code, role);
        return *this;
    }
    LogScript& space() { return key(kSpace, ime::KeyRole::Space); }
    LogScript& pick(int digit) { return key('0' + digit, ime::KeyRole::Pick); }
    LogScript& codeBackspace() { return key(kBack, ime::KeyRole::CodeBackspace); }
    // A candidate goes in, a character per change as the method inserts it.
    LogScript& commit(std::u16string text, ime::CommitWay way = ime::CommitWay::Space,
                      int candidate = 1, int page = 0) {
        log.commit(now, {text, u"", candidate, page, way});
        for (char16_t c : text)
            insert(std::u16string(1, c));
        return *this;
    }
    // The last key types `text` as it is.
    LogScript& direct(std::u16string text) {
        log.direct(text);
        return insert(text);
    }
    // Backspace (or Delete, `code`) at the end: removes the last character, if any.
    LogScript& backspace(int code = kBack) {
        key(code, ime::KeyRole::Backspace);
        if (code == kBack && !line.empty()) removeLast(1);
        return *this;
    }
    // Ctrl+Backspace: the last `n` characters go.
    LogScript& deleteWord(int n) {
        key(kBack, ime::KeyRole::Backspace);
        return removeLast(n);
    }
    // A change not made by a logged key (a selection cut, a paste): `removed` characters
    // at `position` give way to `inserted`.
    LogScript& change(int position, int removed, std::u16string inserted) {
        line.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(removed),
                     inserted);
        log.edit({position, removed, static_cast<int>(inserted.size()), true});
        return *this;
    }
    // The item check empties the line.
    LogScript& cleared() {
        log.edit({0, static_cast<int>(line.size()), 0, false});
        line.clear();
        return *this;
    }

    exercise::KeystrokeLog log;
    std::u16string line;
    std::int64_t now = 0;

private:
    LogScript& insert(const std::u16string& text) {
        log.edit({static_cast<int>(line.size()), 0, static_cast<int>(text.size()), true});
        line += text;
        return *this;
    }
    LogScript& removeLast(int n) {
        const int removed = std::min(n, static_cast<int>(line.size()));
        if (removed == 0) return *this;
        log.edit({static_cast<int>(line.size()) - removed, removed, 0, true});
        line.resize(line.size() - static_cast<std::size_t>(removed));
        return *this;
    }
};

} // namespace kelvo::testing
