/*
 * Turns a file's bytes or the clipboard's text into an Article to type. readArticle maps read
 * errors to problems; articleOf refuses bytes holding NUL unless they start with a UTF-16 mark,
 * then decodes them. articleOfText applies the common steps in order: it refuses text with too
 * many stray controls, drops the remaining controls, leaves out characters no method types
 * (counting them in leftOut), trims trailing white space and marks an empty result.
 * clipboardArticleTitle names clipboard articles, and untypableIn lists the characters the current
 * method cannot type.
 */
#include "ArticleFile.h"

#include "core/text/Encoding.h"

#include <algorithm>
#include <unordered_set>

namespace kelvo::exercise {
namespace {

// Below space except newline and tab, plus DEL: a carriage return counts, so CRLF line ends lose
// their CR when these are dropped.
bool isStrayControl(char16_t c) {
    return (c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F;
}

bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// A character no method types: the replacement character, a noncharacter, or half of a
// pair left alone. `at` is where it starts; `length` its units.
bool noMethodTypes(std::u16string_view text, std::size_t at, std::size_t& length) {
    const char16_t c = text[at];
    length = 1;
    // A high unit followed by a low unit is decoded whole: D83F DFFE gives 0x1FFFE, whose low 16
    // bits are FFFE, so it is a noncharacter and both units are left out together.
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
        length = 2;
        const char32_t whole = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
        return (whole & 0xFFFE) == 0xFFFE;
    }
    // A single unit: any surrogate that is not part of a pair (a high unit at the end, or a low
    // unit on its own), U+FFFD, U+FFFE, U+FFFF or U+FDD0 to U+FDEF.
    return isSurrogate(c) || c == 0xFFFD || c == 0xFFFE || c == 0xFFFF ||
           (c >= 0xFDD0 && c <= 0xFDEF);
}

bool isUtf16WithMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

} // namespace

Article articleOf(std::string_view bytes) {
    Article article;
    // UTF-16 text with a mark holds NUL bytes for every ASCII character, so a NUL refuses the
    // bytes only when the mark is absent.
    if (bytes.find('\0') != std::string_view::npos && !isUtf16WithMark(bytes)) {
        article.problem = ArticleProblem::NotText;
        return article;
    }
    return articleOfText(text::decodeArticle(bytes).text);
}

Article articleOfText(std::u16string text) {
    Article article;
    const auto controls = std::count_if(text.begin(), text.end(), isStrayControl);
    // The share is counted in UTF-16 units: of 100 units, 10 stray controls pass and 11 refuse the
    // text.
    if (controls > 0 &&
        static_cast<double>(controls) > kMostControlShare * static_cast<double>(text.size())) {
        article.problem = ArticleProblem::NotText;
        return article;
    }
    text.erase(std::remove_if(text.begin(), text.end(), isStrayControl), text.end());
    // What nobody can type could never be passed: it is left out, and said.
    std::u16string typable;
    typable.reserve(text.size());
    // `length` is set by noMethodTypes at each step, so a pair is kept or left out as one
    // character.
    for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
        if (noMethodTypes(text, at, length))
            ++article.leftOut;
        else
            typable.append(text, at, length);
    }
    text = std::move(typable);
    // Trimming comes after the removals, so white space left at the end by a dropped character is
    // trimmed as well.
    text.resize(text::withoutTrailingSpace(text).size());
    if (text.empty()) article.problem = ArticleProblem::Empty;
    article.text = std::move(text);
    return article;
}

std::u16string clipboardArticleTitle(std::u16string_view text) {
    std::u16string title = u"剪贴板：";
    std::size_t taken = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        // Controls, spaces, the ideographic space and DEL are skipped and do not count toward the
        // twelve.
        if (c <= u' ' || c == u'\x3000' || c == 0x7F) continue;
        // The ellipsis is added only when a thirteenth visible character exists; exactly twelve
        // gives a title without it.
        if (taken == kTitleCharacters) return title + u"…";
        // A character and its second half go together.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size();
        // Both slash and backslash become the fullwidth solidus, so the title names no folder.
        title += c == u'/' || c == u'\\' ? u'／' : c;
        if (pair) title += text[++at];
        ++taken;
    }
    return title;
}

Article readArticle(const std::filesystem::path& path) {
    const files::FileBytes read = files::readFileBytes(path, kMaxArticleBytes);
    switch (read.error) {
    case files::ReadError::None: return articleOf(read.bytes);
    // A missing file is treated as an empty one.
    case files::ReadError::Missing: return {{}, ArticleProblem::Empty}; // as an empty file
    case files::ReadError::NotAFile: return {{}, ArticleProblem::NotAFile};
    case files::ReadError::TooLarge: return {{}, ArticleProblem::TooLarge};
    case files::ReadError::Unreadable: break;
    }
    return {{}, ArticleProblem::Unreadable};
}

std::vector<std::u16string> untypableIn(std::u16string_view text,
                                        const std::function<bool(std::u16string_view)>& types,
                                        std::size_t most) {
    std::vector<std::u16string> found;
    // The set holds views into `text`, so `text` must outlive this call; it keeps each distinct
    // character from being asked about twice.
    std::unordered_set<std::u16string_view> looked;
    for (std::size_t at = 0; at < text.size() && found.size() < most;) {
        const std::size_t length =
            at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF ? 2 : 1;
        const std::u16string_view character = text.substr(at, length);
        at += length;
        // ASCII and the ideographic space are skipped, so `types` is never asked about them.
        if (character.front() < 0x80 || character == u"\u3000") continue; // keys of their own
        if (!looked.insert(character).second) continue;
        if (!types(character)) found.emplace_back(character);
    }
    return found;
}

} // namespace kelvo::exercise
