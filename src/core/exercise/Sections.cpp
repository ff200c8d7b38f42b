/*
 * Cuts an article into sections of a set number of characters, and turns a section into practice
 * text: its characters or sentences in a new random order, or the section under a numbered header.
 * A surrogate pair counts as one character, and line breaks are never counted. SectionedArticle
 * keeps the spans and steps through them, holding the due section's text.
 */
#include "Sections.h"

#include "core/text/Utf.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace kelvo::exercise {

namespace {

bool isLineBreak(char16_t c) {
    return c == u'\n' || c == u'\r';
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The units of the character at `i`: two for a surrogate pair.
std::size_t characterUnits(std::u16string_view text, std::size_t i) {
    // A high surrogate without a low one after it is one unit, so the check never reads past the
    // end.
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

// The characters of `text`, line breaks left out, each as its units.
std::vector<std::u16string_view> charactersOf(std::u16string_view text) {
    std::vector<std::u16string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t units = characterUnits(text, i);
        if (!isLineBreak(text[i])) out.push_back(text.substr(i, units));
        i += units;
    }
    return out;
}

bool endsSentence(char16_t c) {
    return std::u16string_view(u"。！？；!?;…").find(c) != std::u16string_view::npos;
}

bool closesQuote(char16_t c) {
    return std::u16string_view(u"”’」』）)\"'").find(c) != std::u16string_view::npos;
}

// A new order of `parts` unlike the one given, when the parts are not all alike: a
// shuffle that happens to give the same order back is turned by one.
template <class Part> void reorder(std::vector<Part>& parts, std::mt19937& random) {
    // Callers make sure the parts are not all alike. A one-step rotation of such an order always
    // differs from it, and rotate never sees an empty range.
    const std::vector<Part> before = parts;
    std::shuffle(parts.begin(), parts.end(), random);
    if (parts == before) std::rotate(parts.begin(), parts.begin() + 1, parts.end());
}

} // namespace

std::vector<TextSpan> sectionsOf(std::u16string_view text, std::int32_t length) {
    std::vector<TextSpan> out;
    if (text.empty()) return out;
    // A length of zero or less keeps the whole text as one section.
    if (length <= 0) return {{0, text.size()}};
    std::size_t begin = 0, counted = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isLineBreak(text[i])) {
            ++i;
            continue;
        }
        // A cut is made only on reaching the next counted character, so line breaks after a full
        // section stay at its end. Example: "ab\ncd" with length 2 gives spans 0 to 3 and 3 to 5.
        if (counted == static_cast<std::size_t>(length)) {
            out.push_back({begin, i});
            begin = i;
            counted = 0;
        }
        i += characterUnits(text, i);
        ++counted;
    }
    if (counted > 0 || out.empty())
        out.push_back({begin, text.size()});
    else
        out.back().end = text.size(); // only line breaks after the last cut
    return out;
}

std::size_t sectionCharacters(std::u16string_view section) {
    return charactersOf(section).size();
}

std::u16string shuffledCharacters(std::u16string_view section, std::mt19937& random) {
    std::vector<std::u16string_view> characters = charactersOf(section);
    // The order changes only when two characters differ. Line breaks are dropped either way.
    if (std::adjacent_find(characters.begin(), characters.end(), std::not_equal_to<>()) !=
        characters.end())
        reorder(characters, random);
    std::u16string out;
    for (std::u16string_view c : characters)
        out += c;
    return out;
}

std::u16string shuffledSentences(std::u16string_view section, std::mt19937& random) {
    std::vector<std::u16string> sentences;
    std::u16string sentence;
    const auto close = [&] {
        if (!sentence.empty()) sentences.push_back(std::exchange(sentence, {}));
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char16_t c = section[i];
        // A line break ends a sentence and is left out of the result.
        if (isLineBreak(c)) {
            close();
            continue;
        }
        sentence += c;
        if (!endsSentence(c)) continue;
        // "……" and "？！" end one sentence; the quotes closing it go with it.
        while (i + 1 < section.size() &&
               (endsSentence(section[i + 1]) || closesQuote(section[i + 1])))
            sentence += section[++i];
        // Example: "Go!' Stop" gives "Go!'" and "Stop". Text after the last ending mark is closed
        // by the final close().
        close();
    }
    close();
    if (std::adjacent_find(sentences.begin(), sentences.end(), std::not_equal_to<>()) !=
        sentences.end())
        reorder(sentences, random);
    std::u16string out;
    for (const std::u16string& s : sentences)
        out += s;
    return out;
}

std::u16string postedSection(std::u16string_view title, int number, int count,
                             std::u16string_view section) {
    std::u16string out(title);
    if (!out.empty()) out += u' ';
    using text::decimal;
    // The header gives the section's number, the count and the section's characters without line
    // breaks, then a line break before the section itself.
    out += u"第" + decimal(number) + u"段（共" + decimal(count) + u"段，" +
           decimal(static_cast<long long>(sectionCharacters(section))) + u"字）\n";
    out += section;
    return out;
}

SectionedArticle::SectionedArticle(std::u16string title, std::u16string text, std::int32_t length)
    : title_(std::move(title)), text_(std::move(text)), spans_(sectionsOf(text_, length)) {
    // Empty text gives no spans, so one empty span keeps index 0 valid.
    if (spans_.empty()) spans_.push_back({0, 0});
    due_ = own();
}

std::u16string SectionedArticle::own() const {
    const TextSpan& span = spans_[static_cast<std::size_t>(index_)];
    return text_.substr(span.begin, span.end - span.begin);
}

bool SectionedArticle::next() {
    // At the last section nothing changes and false is returned.
    if (last()) return false;
    ++index_;
    due_ = own();
    return true;
}

std::u16string SectionedArticle::caption() const {
    return u"第" + text::decimal(number()) + u"段（共" + text::decimal(count()) + u"段）";
}

std::u16string SectionedArticle::topic() const {
    // A single-section article's topic is the bare title; otherwise the section number is added.
    if (count() == 1) return title_; // a short article is filed as it always was
    return title_ + u" 第" + text::decimal(number()) + u"段";
}

} // namespace kelvo::exercise
