// The shortest way through a text over any small code table: it always finds what
// trying every split finds, and its steps spell the text and add up to its keys.
#include "core/ime/CodeTable.h"
#include "core/ime/ShortestWay.h"
#include "support/BruteWay.h"

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    FuzzedDataProvider in(data, size);
    static const std::u16string kCharacters = u"甲乙丙丁，"; // 丁 and ， have no code
    const int maxCode = in.ConsumeIntegralInRange(1, 4);
    std::vector<testing::PlainEntry> entries(in.ConsumeIntegralInRange(0, 24));
    for (testing::PlainEntry& e : entries) {
        for (int l = in.ConsumeIntegralInRange(1, maxCode); l > 0; --l)
            e.code.push_back(in.ConsumeBool() ? u'a' : u'b');
        for (int c = in.ConsumeIntegralInRange(1, 4); c > 0; --c)
            e.text.push_back(kCharacters[in.ConsumeIntegralInRange(0, 2)]);
    }
    std::u16string text;
    for (int c = in.ConsumeIntegralInRange(0, 9); c > 0; --c)
        text.push_back(kCharacters[in.ConsumeIntegralInRange<std::size_t>(0, 4)]);
    const ime::CodeTable table(testing::tableOf(entries), maxCode, u"ab");
    ime::ShortestWay way(table, maxCode, u"ab");
    const ime::Way found = way.through(text);
    if (found.keys != testing::bruteKeys(entries, maxCode, text)) std::abort();
    long long keys = 0;
    std::u16string spelled;
    for (const ime::WayStep& step : found.steps) {
        keys += step.keyCount;
        spelled += step.text;
    }
    if (keys != found.keys || spelled != text) std::abort();
    return 0;
}
