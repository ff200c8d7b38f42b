#pragma once
// Which encoding a text file that came from outside is in. The program's own files
// are code page 936; learners' files today are mostly UTF-8. A file is read as UTF-8
// when it starts with the UTF-8 byte-order mark, or when it is valid UTF-8 holding at
// least one multi-byte sequence; otherwise as code page 936.
//
// Text in code page 936 with Chinese in it is practically never valid UTF-8, but a
// short one can be: 丫 (D1 BE) reads as a two-byte UTF-8 sequence. Chinese in UTF-8
// always takes three bytes a character, so a file whose multi-byte sequences are all
// two bytes long, and which reads as code page 936 without a fault, is taken for
// code page 936.

#include <string>
#include <string_view>

namespace kelvo::text {

enum class Encoding { Cp936, Utf8, Utf16Le, Utf16Be, Gb18030 };

struct Detected {
    Encoding encoding = Encoding::Cp936;
    std::size_t bomLength = 0; // bytes of the byte-order mark to skip
};

Detected detectEncoding(std::string_view bytes);

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values
// beyond U+10FFFF).
// `longest` is the longest sequence in bytes (1 for plain ASCII).
bool isValidUtf8(std::string_view bytes, int& longest);

// The file's text, decoded as detected.
std::u16string decodeDetected(std::string_view bytes);

// The file's bytes in code page 936, for readers that work on those bytes ("?" for
// what code page 936 cannot hold).
std::string toCp936Bytes(std::string_view bytes);

// An article or any text a learner brings: UTF-8 or UTF-16 with a byte-order mark,
// UTF-8 as detected above, else code page 936, or GB18030 when the bytes hold what
// code page 936 lacks (its four-byte sequences). Line breaks of any kind become "\n".
struct DecodedText {
    std::u16string text;
    Encoding encoding = Encoding::Cp936;
};
DecodedText decodeArticle(std::string_view bytes);

// Text for a file that code page 936 readers open: code page 936's bytes for every
// character it holds (the same bytes encodeCp936 writes), GB18030's four-byte form for
// every other character, so nothing becomes "?" (a lone surrogate still does).
std::string encodeGb18030(std::u16string_view text);

// The text without the white space at its end (line breaks, blanks, full-width
// spaces): an article ends at its last visible character.
std::u16string_view withoutTrailingSpace(std::u16string_view text);

} // namespace kelvo::text
