#pragma once
// The hint marks of the on-screen keyboard: which key types a character, which finger
// presses it, and the numbered marks that show the keys of a code in order.

#include "core/keyboard/Fingers.h"
#include "core/keyboard/KeyNames.h"

namespace kelvo::exercise {

class KeyMarks {
public:
    virtual ~KeyMarks() = default;
    // The virtual-key code of the key that types the character of code page 936
    // code `code` (32 to 126); -1 when there is none.
    virtual int CharKeyIndex(int code) const = 0;
    // Shows the hint mark of key `key` and adds " n" to its number label.
    virtual void markKey(int key, int n) = 0;
    // Hides the hint mark of key `key` and empties its number label.
    virtual void unmarkKey(int key) = 0;
    // The finger that presses key `key` on the layout shown; none when it does not say.
    virtual keyboard::Finger fingerOfKey(int key) const = 0;
};

// No keyboard: no key has a mark.
class NoKeyMarks : public KeyMarks {
public:
    int CharKeyIndex(int) const override { return -1; }
    void markKey(int, int) override {}
    void unmarkKey(int) override {}
    keyboard::Finger fingerOfKey(int) const override { return keyboard::Finger::None; }
};

} // namespace kelvo::exercise
