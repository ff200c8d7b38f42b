// Differential fuzzing of the code-table index: every answer of the index must equal
// a plain substring search, whatever bytes the table holds. Also runs the profile
// reader and the engine's readers over the same bytes.
#include "core/ime/CodeTable.h"
#include "core/ime/CodeTableFile.h"
#include "core/ime/Marks.h"
#include "core/profile/ProfileFile.h"
#include "core/text/Cp936.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int plainFind(const std::u16string& text, const std::u16string& key, int from) {
    if (from < 1) from = 1;
    if (static_cast<std::size_t>(from) > text.size()) return 0;
    auto at = text.find(key, static_cast<std::size_t>(from - 1));
    return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    if (size < 3) return 0;
    const int maxCode = 1 + data[0] % 12;
    const std::u16string usedCodes[] = {u"ab", u"abc", u"abcdefghijklmnopqrstuvwxyz", u"a\x01\x02"};
    const std::u16string& used = usedCodes[data[1] % 4];
    std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    profile::ProfileFile::parse(bytes).readString(u"Description", u"Name", u"");
    std::u16string text = text::decodeCp936(ime::firstField(bytes));
    ime::CodeTable table(text, maxCode, used);

    // Queries: the codes that follow every mark in the table, cut at every length.
    for (std::size_t i = 0; i + 1 < text.size() && i < 400; ++i) {
        const int length = text[i];
        if (length < 1 || length > maxCode + 1) continue;
        for (std::size_t n = 1; n <= static_cast<std::size_t>(length) && i + n < text.size(); ++n) {
            std::u16string code = text.substr(i + 1, n);
            // Also codes the table may not hold: the last letter changed, at other lengths.
            const int variant = data[(i + n) % size] % 3;
            if (variant == 1) code.back() = used[data[i % size] % used.size()];
            const int queried = variant == 2 ? 1 + data[(i * 7) % size] % (maxCode + 1) : length;
            std::u16string key = ime::codeLengthMark(queried) + code;
            for (int from :
                 {1, static_cast<int>(i), static_cast<int>(i) + 1, static_cast<int>(i) + 2}) {
                if (table.findCode(queried, code, from) != plainFind(text, key, from)) std::abort();
            }
            // A walk through all matches gives every match in order.
            auto matches = table.matches(queried, code);
            int expected = plainFind(text, key, 1);
            for (int p = matches.next(1); p != 0; p = matches.next(p + 1)) {
                if (p != expected) std::abort();
                expected = plainFind(text, key, p + 1);
            }
            if (expected != 0) std::abort();
        }
        std::u16string entryText = text.substr(i + 1, 1 + data[i % size] % 4);
        const char16_t mark = text[i];
        for (int from : {1, static_cast<int>(i) + 1, static_cast<int>(i) + 2})
            if (table.findText(mark, entryText, from) != plainFind(text, mark + entryText, from))
                std::abort();
    }
    return 0;
}
