#include "Punctuation.h"

#include "core/text/Encoding.h"

#include <algorithm>

namespace kelvo::ime {
namespace {

const std::vector<std::u16string> kNone;

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

// Characters, a surrogate pair counting one.
std::size_t characterCount(std::u16string_view s) {
    std::size_t n = 0;
    for (char16_t c : s)
        n += c >= 0xDC00 && c <= 0xDFFF ? 0 : 1;
    return n;
}

} // namespace

bool isPunctuationKey(char16_t key) {
    return key > u' ' && key < 0x7F && !(key >= u'0' && key <= u'9') &&
           !(key >= u'a' && key <= u'z') && !(key >= u'A' && key <= u'Z');
}

Punctuation Punctuation::parse(std::string_view bytes, std::vector<int>* refusedLines) {
    Punctuation table;
    const std::u16string text = text::decodeDetected(bytes);
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", pos);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view line(text.data() + pos, end - pos);
        // CR LF is one line end.
        ++lineNumber;
        pos = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        if (line.size() < 3 || line[0] == u'#' || !isPunctuationKey(line[0]) || !isBlank(line[1]))
            continue;
        const char16_t key = line[0];
        std::vector<std::u16string> forms;
        std::size_t i = 1;
        while (i < line.size()) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            if (i > start) forms.emplace_back(line.substr(start, i - start));
        }
        // A mark typed by one key is one or two characters; a longer one would count as
        // many characters as it holds for one key press.
        const bool tooLong = std::any_of(forms.begin(), forms.end(), [](const std::u16string& f) {
            return characterCount(f) > kLongestMark;
        });
        if (tooLong) {
            if (refusedLines) refusedLines->push_back(lineNumber);
            continue;
        }
        // The first line of a key counts; a key needs a form and at most a few.
        if (forms.empty() || forms.size() > 4 || !table.forms_[key].empty()) continue;
        table.forms_[key] = std::move(forms);
        ++table.keys_;
    }
    return table;
}

const std::vector<std::u16string>& Punctuation::forms(char16_t key) const {
    return key < forms_.size() ? forms_[key] : kNone;
}

char16_t Punctuation::keyFor(std::u16string_view mark) const {
    for (std::size_t key = 0; key < forms_.size(); ++key)
        for (const std::u16string& form : forms_[key])
            if (form == mark) return static_cast<char16_t>(key);
    return 0;
}

} // namespace kelvo::ime
