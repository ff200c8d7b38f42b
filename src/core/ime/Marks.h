#pragma once
// The one-character marks of the code table: before each code its length, before
// each text its length, the space standing for a seven-character text.

#include "core/text/Cp936.h"

namespace kelvo::ime {

// The code-length mark of an L-letter code: the character whose code is L.
inline char16_t codeLengthMark(int length) {
    return text::charFromAnsi(length);
}

// The text-length mark of an n-character text; a seven-character text carries the space.
inline char16_t textLengthMark(int length) {
    return length == 7 ? u' ' : text::charFromAnsi(length);
}

// The text length a text-length mark stands for (the space means 7); the code
// of any other character, negative for a two-byte character.
inline int textLengthOf(char16_t mark) {
    int k = text::ansiValue(mark);
    return k == 32 ? 7 : k;
}

} // namespace kelvo::ime
