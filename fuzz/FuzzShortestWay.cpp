// The shortest way through a text over any small code table: its steps spell the text and
// add up to its keys, every way allowed is never dearer than own codes alone, and each
// stretch from the start costs what planning it alone does. (That it is the fewest the real
// method can type is checked against the method itself, key by key, in the unit tests.)
#include "core/ime/CodeTable.h"
#include "core/ime/Marks.h"
#include "core/ime/Punctuation.h"
#include "core/ime/ShortestWay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    FuzzedDataProvider in(data, size);
    static const std::u16string kCharacters = u"甲乙丙丁，“”x\n"; // the last ones have no code
    static const ime::Punctuation kMarks = ime::Punctuation::parse(", ，\n\" “ ”\n");
    const int maxCode = in.ConsumeIntegralInRange(1, 4);
    std::u16string table;
    for (int e = in.ConsumeIntegralInRange(0, 24); e > 0; --e) {
        const int letters = in.ConsumeIntegralInRange(1, maxCode);
        table.push_back(ime::codeLengthMark(letters));
        for (int l = 0; l < letters; ++l)
            table.push_back(in.ConsumeBool() ? u'a' : u'b');
        const int length = in.ConsumeIntegralInRange(1, 4);
        table.push_back(ime::textLengthMark(length));
        for (int c = 0; c < length; ++c)
            table.push_back(kCharacters[in.ConsumeIntegralInRange(0, 2)]);
    }
    std::u16string text;
    for (int c = in.ConsumeIntegralInRange(0, 12); c > 0; --c)
        text.push_back(
            kCharacters[in.ConsumeIntegralInRange<std::size_t>(0, kCharacters.size() - 1)]);
    const ime::CodeTable codes(table, maxCode, u"ab");
    ime::ShortestWay way(codes, maxCode, u"ab", in.ConsumeBool() ? &kMarks : nullptr);
    const ime::Way found = way.through(text);
    long long keys = 0;
    std::u16string spelled;
    for (const ime::WayStep& step : found.steps) {
        keys += step.keyCount;
        spelled += step.text;
    }
    if (keys != found.keys || spelled != text) std::abort();
    if (found.keys > way.through(text, {}, ime::Ways::OwnCodes).keys) std::abort();
    if (found.fewestKeysTo.size() != text.size() + 1 || found.fewestKeysTo.back() != found.keys)
        std::abort();
    // Each stretch from the start where the text can be cut (not between 甲 and 甲 when only
    // 甲甲 has a code) costs what planning it alone costs; unless the text is one the method
    // cannot type at all, counted by its last resort.
    const bool lastResort = std::any_of(found.steps.begin(), found.steps.end(), [&](const auto& s) {
        return s.kind == ime::WayKind::Untypable && table.find(s.text) != std::u16string::npos;
    });
    for (std::size_t i = 0; i < text.size() && !lastResort; ++i) {
        const long long stretch = found.fewestKeysTo[i];
        const long long alone = way.through(std::u16string_view(text).substr(0, i)).keys;
        if (stretch >= 0 && stretch != alone) std::abort();
    }
    return 0;
}
