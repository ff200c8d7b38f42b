// The drills the build writes for each 双拼 method: every item is typed by the spelling the
// scheme's Debian prism gives its note, and each drill holds what its caption promises.
#include "SchemeDrills.h"

#include "core/ime/IMEDriver.h"
#include "support/RimePrism.h"
#include "support/TableText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kelvo::ime {
namespace {

using testing::u16;
using testing::u8;

// Each case pairs a syllable with the initial and final that splitSyllable must return. A syllable
// with no initial (ang, er, a) gets an empty initial, while y and w count as initials, so yuan
// splits as y + uan and lve as l + ve.
TEST(SchemeDrillsTest, SyllablesSplitIntoInitialAndFinal) {
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"zhuang", {"zh", "uang"}}, {"shi", {"sh", "i"}}, {"ba", {"b", "a"}},
        {"yuan", {"y", "uan"}},     {"wo", {"w", "o"}},   {"ang", {"", "ang"}},
        {"er", {"", "er"}},         {"lve", {"l", "ve"}}, {"a", {"", "a"}},
    };
    // Streaming the syllable into the failure message makes a failing case name itself.
    for (const auto& [syllable, parts] : cases)
        EXPECT_EQ(mkime::splitSyllable(syllable),
                  (std::pair<std::string, std::string>{parts.first, parts.second}))
            << syllable;
}

// One parameter of the suite pairs the Rime schema whose prism is read with the method file that
// is loaded and checked against it.
struct Scheme {
    const char* schema; // the Rime schema's name
    const char* file;   // the method's definition without its number
};

class GeneratedDrillsTest : public ::testing::TestWithParam<Scheme> {};

// Runs once per Scheme from the instantiation below: it loads the method, finds its generated
// topics, and checks every distinct item of each drill against the prism.
TEST_P(GeneratedDrillsTest, EveryItemIsTypedAsItsNoteIsSpelt) {
    const Scheme& s = GetParam();
    // The prism is a set of (code, spelling) pairs. Fewer than 400 of them means the schema's data
    // is not there, and the test stops before checking anything.
    const auto prism = testing::rimePrism(s.schema);
    ASSERT_GT(prism.size(), 400u) << "install rime-data-double-pinyin";
    IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
    engine.IMEFileIndex = -1;
    for (int i = 0; i <= engine.IMECount(); ++i)
        if (engine.PrIMEFile(i).ends_with(std::string("-") + s.file + ".ini"))
            engine.IMEFileIndex = i;
    ASSERT_GE(engine.IMEFileIndex, 0);
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_TRUE(engine.LoadProblems().empty());

    // Maps each topic caption to its index, with CodesMsgTotal counted inclusive. If two topics
    // share a caption, the later index wins.
    std::map<std::string, int> drills;
    for (int t = 0; t <= engine.CodesMsgTotal(); ++t)
        drills[u8(engine.CodesCaption(t))] = t;
    for (const char* caption : {"声母", "韵母", "零声母", "全部音节", "难记韵母"})
        ASSERT_TRUE(drills.count(caption)) << caption;

    for (const auto& [caption, topic] : drills) {
        // CodesNum is set again before each GetSomeWord call, so every topic is drawn under the
        // same setting.
        engine.CodesNum = 5000;
        const std::u16string list = engine.GetSomeWord(1, topic);
        if (engine.CodesNote(topic, list.substr(0, 1)).empty()) continue; // a topic of the table
        std::set<std::u16string> seen;
        // Items sit three positions apart, each one character followed by two separating spaces,
        // so at takes the values 0, 3, 6 and so on.
        for (std::size_t at = 0; at < list.size(); at += 3) {
            const std::u16string item = list.substr(at, 1);
            // A repeated item is checked only once. seen also counts the distinct items for the
            // 全部音节 check below.
            if (!seen.insert(item).second) continue;
            const std::string note = u8(engine.CodesNote(topic, item));
            const std::string code = u8(engine.lookUpCodes(item).first);
            EXPECT_TRUE(prism.count({code, note}))
                << caption << ": " << u8(item) << " is typed " << code << ", shown as " << note;
            // Zero-initial syllables must start with a, o or e.
            if (caption == "零声母") {
                EXPECT_NE(std::string("aoe").find(note[0]), std::string::npos) << note;
            }
            // For 难记韵母 the second key of the code must differ from the final's first letter. For
            // example, a note of zhuang gives the final uang, so code[1] may not be 'u'.
            if (caption == "难记韵母") {
                EXPECT_NE(code[1], mkime::splitSyllable(note).second[0])
                    << note << ": its final is on its own letter";
            }
        }
        if (caption == "全部音节") {
            EXPECT_GT(seen.size(), 390u);
        }
        if (caption == "声母") {
            // The first item drawn from 声母 must carry a note that begins with zh.
            EXPECT_EQ(u8(engine.CodesNote(topic, list.substr(0, 1))).substr(0, 2), "zh");
        }
    }
}

// The suite covers five schemes, each Rime schema paired with the method file generated for it.
INSTANTIATE_TEST_SUITE_P(Schemes, GeneratedDrillsTest,
                         ::testing::Values(Scheme{"double_pinyin_flypy", "shuangpin-flypy"},
                                           Scheme{"double_pinyin", "shuangpin-ziranma"},
                                           Scheme{"double_pinyin_mspy", "shuangpin-mspy"},
                                           Scheme{"double_pinyin_abc", "shuangpin-abc"},
                                           Scheme{"double_pinyin_pyjj", "shuangpin-pyjj"}));

} // namespace
} // namespace kelvo::ime
