#pragma once
// Chinese punctuation for the internal input method: which ASCII key types which
// Chinese mark. Read from a small text file beside the input methods (one for all,
// or one of a method's own); see FORMAT.md. A mark may have two forms that take
// turns, as opening and closing quotes do.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ime {

class Punctuation {
public:
    // A file's lines: a key, blanks, its forms separated by blanks. Comments start with
    // "#"; a line that is no mapping of an ASCII punctuation key is skipped. A mark is
    // one or two characters (……, ——); a line with a longer one is refused, and its
    // number (from 1) added to `refusedLines`.
    static Punctuation parse(std::string_view bytes, std::vector<int>* refusedLines = nullptr);
    static constexpr std::size_t kLongestMark = 2;

    bool empty() const { return keys_ == 0; }
    // The forms key `key` types in turn; none when it types itself.
    const std::vector<std::u16string>& forms(char16_t key) const;
    // The key that types `mark` (any of its forms); 0 when none does.
    char16_t keyFor(std::u16string_view mark) const;

private:
    std::array<std::vector<std::u16string>, 128> forms_;
    int keys_ = 0;
};

// Keys that never change, whatever a table says: letters, digits and the space.
bool isPunctuationKey(char16_t key);

} // namespace kelvo::ime
