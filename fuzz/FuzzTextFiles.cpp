// Text files of any encoding: the detection of UTF-8 against code page 936, the
// decoding of code tables and articles, and the punctuation table. A file read as UTF-8 without a
// byte-order mark is valid UTF-8 and decodes without a replacement character; decoding never reads
// past the bytes.
#include "core/exercise/ArticleFile.h"
#include "core/exercise/Sections.h"
#include "core/ime/CodeTableFile.h"
#include "core/ime/Punctuation.h"
#include "core/text/Cp936.h"
#include "core/text/Encoding.h"
#include "core/text/Utf.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const text::Detected d = text::detectEncoding(bytes);
    const std::u16string decoded = text::decodeDetected(bytes);
    int longest = 0;
    const std::string_view body = bytes.substr(d.bomLength);
    if (d.encoding == text::Encoding::Utf8 &&
        (d.bomLength == 0 || text::isValidUtf8(body, longest))) {
        if (!text::isValidUtf8(body, longest)) std::abort();
        if (decoded.find(u'\uFFFD') != std::u16string::npos &&
            body.find("\xEF\xBF\xBD") == std::string_view::npos)
            std::abort();
        if (text::toUtf8(decoded) != body) std::abort(); // a round trip
    }
    (void)text::toCp936Bytes(bytes);
    (void)ime::decodeCodeTable(bytes);
    (void)ime::firstField(bytes);
    // Articles: line breaks become "\n" alone, and the text without its trailing white
    // space ends in something visible.
    const std::u16string article = text::decodeArticle(bytes).text;
    if (article.find(u'\r') != std::u16string::npos) std::abort();
    const std::u16string_view kept = text::withoutTrailingSpace(article);
    if (!kept.empty() && (kept.back() == u'\n' || kept.back() == u' ')) std::abort();
    // An article to type holds nothing that cannot be typed, and something when taken.
    const exercise::Article typed = exercise::articleOf(bytes);
    if (typed.problem == exercise::ArticleProblem::None) {
        if (typed.text.empty()) std::abort();
        for (char16_t c : typed.text)
            if ((c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F) std::abort();
    }
    // The same bytes as pasted text (载文): the same guarantees, and a title that names
    // no folder.
    std::u16string pasted(size / 2, u' ');
    for (std::size_t i = 0; i < pasted.size(); ++i)
        pasted[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const exercise::Article fromClipboard = exercise::articleOfText(pasted);
    if (fromClipboard.problem == exercise::ArticleProblem::None)
        for (char16_t c : fromClipboard.text)
            if ((c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F) std::abort();
    const std::u16string title = exercise::clipboardArticleTitle(pasted);
    if (title.find(u'/') != std::u16string::npos || title.size() > 4 + 2 * 12 + 1) std::abort();
    // Its sections (跟打) follow one another over the whole text, each of the set length but
    // the last; a shuffle keeps a section's characters.
    const std::u16string& toType = fromClipboard.text;
    const std::int32_t length = size > 0 ? data[0] % 16 : 0;
    const std::vector<exercise::TextSpan> sections = exercise::sectionsOf(toType, length);
    std::size_t at = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const exercise::TextSpan s = sections[i];
        if (s.begin != at || s.end <= s.begin || s.end > toType.size()) std::abort();
        const std::u16string_view section(toType.data() + s.begin, s.end - s.begin);
        const std::size_t characters = exercise::sectionCharacters(section);
        if (length > 0 && i + 1 < sections.size() && characters != static_cast<std::size_t>(length))
            std::abort();
        std::mt19937 random(static_cast<unsigned>(size));
        if (exercise::sectionCharacters(exercise::shuffledCharacters(section, random)) !=
            characters)
            std::abort();
        if (exercise::shuffledSentences(section, random).size() > section.size()) std::abort();
        at = s.end;
    }
    if (at != toType.size()) std::abort();
    // The punctuation table: keys are ASCII punctuation, and every form has a key.
    const ime::Punctuation table = ime::Punctuation::parse(bytes);
    for (char16_t key = 0; key < 128; ++key)
        for (const std::u16string& form : table.forms(key))
            if (!ime::isPunctuationKey(key) || form.empty() || table.keyFor(form) == 0)
                std::abort();
    return 0;
}
