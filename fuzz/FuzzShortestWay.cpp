// The shortest way through a text over any small code table: its steps spell the text and
// add up to its keys, every way allowed is never dearer than own codes alone, and the
// fewest keys of each stretch from the start grow with it. (That it is the fewest the real
// method can type is checked against the method itself, key by key, in the unit tests.)
#include "core/ime/CodeTable.h"
#include "core/ime/Marks.h"
#include "core/ime/Punctuation.h"
#include "core/ime/ShortestWay.h"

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
    for (std::size_t i = 1; i < found.fewestKeysTo.size(); ++i)
        if (found.fewestKeysTo[i] < found.fewestKeysTo[i - 1]) std::abort();
    return 0;
}
