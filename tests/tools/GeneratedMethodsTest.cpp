// The methods the build generates from Debian's Rime data load, convert a few codes
// every learner knows, and practise what their topics promise.
#include "core/ime/IMEDriver.h"
#include "core/text/Cp936.h"
#include "core/text/Utf.h"
#include "support/RimePrism.h"
#include "support/TableText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kelvo::ime {
namespace {

using testing::u16;
using testing::u8;

struct Known {
    const char* file;  // the definition file's name without its number
    const char* name;  // the method's display name
    const char* code;  // a code ...
    const char* first; // ... and its first candidate
    const char* topic; // the caption of its first character topic
};

class GeneratedMethodsTest : public ::testing::TestWithParam<Known> {};

// Chooses the shipped method whose definition is "NN-<file>.ini"; false when the build
// has none (its Rime data is not installed).
bool choose(IMEDriver& engine, const std::string& file) {
    engine.IMEFileIndex = -1;
    for (int i = 0; i <= engine.IMECount(); ++i)
        if (engine.PrIMEFile(i).ends_with("-" + file + ".ini")) engine.IMEFileIndex = i;
    return engine.IMEFileIndex >= 0;
}

TEST_P(GeneratedMethodsTest, LoadsConvertsAndPractises) {
    const Known& k = GetParam();
    IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
    if (!choose(engine, k.file)) GTEST_SKIP() << k.file << " is not built here";
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_TRUE(engine.LoadProblems().empty());
    EXPECT_EQ(u8(engine.IMEName()), k.name);
    engine.PrCurrentCode(u16(k.code));
    EXPECT_EQ(u8(engine.GetIMECode(0)), k.first) << k.code;
    EXPECT_EQ(u8(engine.CodesCaption(0)), k.topic);
    engine.CodesNum = 200;
    EXPECT_EQ(engine.GetSomeWord(1, 0).size(), 200u * 3 - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, GeneratedMethodsTest,
    ::testing::Values(Known{"pinyin", "全拼", "zhong", "中", "常用字 1～500"},
                      Known{"shuangpin-flypy", "小鹤双拼", "vs", "中", "常用字 1～500"},
                      Known{"shuangpin-ziranma", "自然码双拼", "vs", "中", "常用字 1～500"},
                      Known{"shuangpin-mspy", "微软双拼", "vs", "中", "常用字 1～500"},
                      Known{"shuangpin-abc", "智能ABC双拼", "as", "中", "常用字 1～500"},
                      Known{"shuangpin-pyjj", "拼音加加双拼", "vy", "中", "常用字 1～500"},
                      Known{"wubi86", "五笔字型86版", "k", "中", "一级简码"},
                      Known{"stroke", "五笔画", "h", "一", "常用字 1～500"},
                      Known{"cangjie5", "仓颉五代", "a", "日", "常用字 1～500"},
                      Known{"quick5", "速成", "hi", "的", "常用字 1～500"}),
    [](const ::testing::TestParamInfo<Known>& info) {
        std::string name = info.param.file;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Everyday words in 小鹤 and 自然码, worked out by hand from each scheme's key chart: the
// code a lookup gives first is the one the scheme types.
TEST(GeneratedShuangpinTest, EverydayWordsHaveTheCodesWorkedOutByHand) {
    struct Word {
        const char* text;
        const char* flypy;
        const char* ziranma; // "" where the two schemes' ways are not both settled
    };
    const Word words[] = {
        {"我们", "womf", "womf"}, {"今天", "jbtm", "jntm"}, {"天气", "tmqi", "tmqi"},
        {"中国", "vsgo", "vsgo"}, {"学习", "xtxi", "xtxi"}, {"朋友", "pgyz", "pgyb"},
        {"吃饭", "iifj", "iifj"}, {"谢谢", "xpxp", "xxxx"}, {"说话", "uohx", "uohw"},
        {"电脑", "dmnc", "dmnk"}, {"快乐", "kkle", "kyle"}, {"喜欢", "xihr", "xihr"},
        {"睡觉", "uvjn", "uvjc"}, {"上班", "uhbj", "uhbj"}, {"下雨", "xxyu", "xwyu"},
        {"春天", "iytm", "iptm"}, {"全部", "qrbu", "qrbu"}, {"爱", "ai", ""},
        {"昂", "ah", ""},         {"欧", "ou", ""},         {"饿", "ee", ""},
        {"啊", "aa", ""},
    };
    for (const auto& [file, column] : {std::pair{"shuangpin-flypy", &Word::flypy},
                                       std::pair{"shuangpin-ziranma", &Word::ziranma}}) {
        IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
        ASSERT_TRUE(choose(engine, file)) << file << " is not built (rime-data-double-pinyin)";
        ASSERT_TRUE(engine.LoadIME());
        for (const Word& w : words) {
            const std::string code = w.*column;
            if (code.empty()) continue;
            EXPECT_EQ(u8(engine.lookUpCodes(u16(w.text)).first), code) << file << " " << w.text;
        }
    }
}

// 速成 is typed as librime's quick5 takes it: every code Kelvo gives a character of the
// package's dictionary is a spelling the package's prism lists for one of the character's
// 仓颉 codes; and the tiers draw traditional characters, the commonest first.
TEST(GeneratedQuickTest, EveryCodeIsASpellingOfTheCharactersCangjieCode) {
    IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
    ASSERT_TRUE(choose(engine, "quick5")) << "quick5 is not built (rime-data-quick5, rime-essay)";
    ASSERT_TRUE(engine.LoadIME());
    const std::set<std::pair<std::string, std::string>> prism = testing::rimePrism("quick5");
    ASSERT_GT(prism.size(), 20000u);
    // Each character's 仓颉 codes, from the package's dictionary.
    std::ifstream dict(std::filesystem::path(KELVO_RIME_DIR) / "quick5.dict.yaml");
    std::map<std::u16string, std::set<std::string>> cangjie;
    bool entries = false;
    for (std::string line; std::getline(dict, line);) {
        if (line == "...") entries = true;
        const std::size_t tab = line.find('\t');
        if (!entries || tab == std::string::npos) continue;
        cangjie[text::fromUtf8(line.substr(0, tab))].insert(line.substr(tab + 1));
    }
    int checked = 0;
    for (const auto& [character, codes] : cangjie) {
        if (character.size() != 1 || text::cp936Code(character.front()) == 0) continue;
        const CodesFound found = engine.lookUpCodes(character);
        for (const std::u16string& code : {found.first, found.last}) {
            ASSERT_FALSE(code.empty()) << u8(character);
            const bool spelt = std::any_of(codes.begin(), codes.end(), [&](const std::string& c) {
                return prism.contains({u8(code), c});
            });
            EXPECT_TRUE(spelt) << u8(character) << " is typed " << u8(code);
            // Two keys, the first and the last: only the symbols' z codes stay whole.
            if (std::none_of(codes.begin(), codes.end(),
                             [](const std::string& c) { return c.starts_with('z'); })) {
                EXPECT_LE(code.size(), 2u) << u8(character) << " is typed " << u8(code);
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 20000);
    engine.CodesNum = 5000;
    const std::u16string first = engine.GetSomeWord(1, 0);
    for (const char* common : {"的", "們", "國", "說"})
        EXPECT_NE(first.find(u16(common)), std::u16string::npos) << common;
    for (const char* simplified : {"们", "国", "说"})
        EXPECT_EQ(first.find(u16(simplified)), std::u16string::npos) << simplified;
}

// The commonest tier of 全拼 is what a learner meets first: the commonest characters
// of the simplified set, not 嗄 恶 扼 喔 or 當.
TEST(GeneratedPinyinTest, TheFirstTierHoldsTheCommonestCharacters) {
    IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
    if (!choose(engine, "pinyin")) GTEST_SKIP() << "pinyin is not built here";
    ASSERT_TRUE(engine.LoadIME());
    engine.CodesNum = 5000;
    const std::u16string list = engine.GetSomeWord(1, 0);
    for (const char* common : {"的", "是", "我", "人"})
        EXPECT_NE(list.find(u16(common)), std::u16string::npos) << common;
    for (const char* rare : {"嗄", "扼", "當"})
        EXPECT_EQ(list.find(u16(rare)), std::u16string::npos) << rare;
}

// 五笔字型86版's character topics draw characters of GB2312 only: not 佒 闆 罰 or the
// full-width colon that its full-code group also holds.
TEST(GeneratedWubiTest, CharacterTopicsDrawOnlySimplifiedCharacters) {
    IMEDriver engine{std::filesystem::path(KELVO_PROGRAM_DIR)};
    if (!choose(engine, "wubi86")) GTEST_SKIP() << "wubi86 is not built here";
    ASSERT_TRUE(engine.LoadIME());
    engine.CodesNum = 10000;
    for (int topic = 0; topic <= engine.CodesMsgTotal(); ++topic) {
        const std::u16string list = engine.GetSomeWord(1, topic);
        ASSERT_FALSE(list.empty()) << topic;
        for (std::size_t i = 0; i < list.size(); i += 3) {
            const std::uint16_t code = text::cp936Code(list[i]);
            EXPECT_TRUE(code >= 0xB0A1 && code <= 0xF7FE && (code & 0xFF) >= 0xA1)
                << u8(engine.CodesCaption(topic)) << " draws " << u8(list.substr(i, 1));
        }
        for (const char* rare : {"佒", "闆", "罰", "："})
            EXPECT_EQ(list.find(u16(rare)), std::u16string::npos) << rare;
    }
    engine.PrCurrentCode(u"ukkk"); // 闆 is still typed
    EXPECT_NE(engine.IMEHelpText().find(u16("闆")), std::u16string::npos);
}

} // namespace
} // namespace kelvo::ime
