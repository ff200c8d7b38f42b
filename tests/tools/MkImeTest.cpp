/*
 * Tests the build tools that turn Rime data and hand-written topic sources into Kelvo input
 * methods. parseRimeDictionary reads a dictionary's YAML header and tab-separated entries.
 * buildMethod orders the entries into a CP936 table, writes the INI definition with its topics,
 * and counts what it leaves out. parseTopicSource and writeMethod build a method from a list of
 * named topics. Most tests write the built files into a temporary home through LoadedBuild and
 * load them with IMEDriver, so every check is on what the engine actually reads back: topic
 * ranges, captions, candidates and practice draws. gb2312Characters supplies real characters in
 * GB2312 order, so that weights and ranks can follow an index.
 */
#include "RimeDictionary.h"
#include "TableBuilder.h"
#include "core/profile/ProfileFile.h"
#include "core/text/Cp936.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace kelvo::mkime {
namespace {

using testing::u16;
using testing::u8;

TEST(RimeDictionaryTest, ReadsColumnsInTheOrderTheHeaderNames) {
    // The header orders the columns as code, text, weight. The "#bb" line, the empty line and
    // "notext" (which has no tab) give no entry, and only one of the three is counted in
    // skippedLines. The space inside "ni hao" is dropped from the code, and the weight 2.5 keeps
    // its fraction.
    RimeDictionary d =
        parseRimeDictionary("# comment\n---\nname: demo\ncolumns:\n  - code\n  - text\n  - weight\n"
                            "encoder:\n  rules:\n    - length_equal: 2\n...\n"
                            "aa\t工\t100\n#bb\t了\t5\n\nni hao\t你好\t2.5\nnotext\n");
    EXPECT_EQ(d.name, "demo");
    ASSERT_EQ(d.entries.size(), 2u);
    EXPECT_EQ(u8(d.entries[0].text), "工");
    EXPECT_EQ(d.entries[0].code, "aa");
    EXPECT_EQ(d.entries[0].weight, 100);
    EXPECT_EQ(d.entries[1].code, "nihao");
    EXPECT_EQ(d.entries[1].weight, 2.5);
    EXPECT_EQ(d.skippedLines, 1);
}

TEST(RimeDictionaryTest, DefaultColumnsAreTextCodeWeight) {
    // Without a columns list, each line is read as text, code and an optional weight, and a
    // missing weight reads as 0.
    RimeDictionary d = parseRimeDictionary("---\nname: x\n...\n你\tni\n好\thao\t9\n");
    ASSERT_EQ(d.entries.size(), 2u);
    EXPECT_EQ(d.entries[0].code, "ni");
    EXPECT_EQ(d.entries[0].weight, 0);
    EXPECT_EQ(d.entries[1].weight, 9);
}

// An engine with the built method loaded; the folder lives as long as the engine.
struct LoadedBuild {
    // home is declared before engine, so the engine is destroyed first and never outlives the
    // folder it reads.
    explicit LoadedBuild(const std::string& definition, const std::string& table) {
        home.writeBytes("IME/m.ini", definition);
        home.writeBytes("IME/m.dat", table);
        engine = std::make_unique<ime::IMEDriver>(home.path());
    }
    testing::TestFolder home;
    std::unique_ptr<ime::IMEDriver> engine;
};

RimeDictionary dictionary(const std::string& body) {
    // The column order is fixed as text, code, weight, so each test body reads
    // "text\tcode\tweight".
    return parseRimeDictionary("---\nname: t\ncolumns:\n  - text\n  - code\n  - weight\n...\n" +
                               body);
}

TEST(TableBuilderTest, GroupsSinglesByCodeLengthThenPhrasesByLength) {
    // Expected order: one-letter singles by falling weight (c 20, b 9, a 5), then four-letter
    // singles (dhfd 7, aaaa 1), then phrases by length (two characters before four). 工 keeps both
    // of its codes because they differ.
    BuiltMethod built = buildMethod(dictionary("工\taaaa\t1\n了\tb\t9\n工\ta\t5\n中国\tkhlg\t3\n"
                                               "以\tc\t20\n中华人民\tkwwn\t1\n在\tdhfd\t7\n"),
                                    {u16("测试"), CaptionStyle::Shape, "test"});
    // The table is CP936 bytes; decoding it lets it be compared with text built by entry().
    std::u16string table = text::decodeCp936(built.table);
    using testing::entry;
    EXPECT_EQ(table, entry("c", "以") + entry("b", "了") + entry("a", "工") + entry("dhfd", "在") +
                         entry("aaaa", "工") + entry("khlg", "中国") + entry("kwwn", "中华人民"));
    profile::ProfileFile ini = profile::ProfileFile::parse(built.definition);
    EXPECT_EQ(ini.readString(u"Description", u"MaxCodes", u""), u"4");
    // UsedCodes is each distinct code letter once, sorted: the seven codes use a b c d f g h k l n
    // w.
    EXPECT_EQ(ini.readString(u"Description", u"UsedCodes", u""), u"abcdfghklnw");
    EXPECT_EQ(u8(ini.readString(u"MenuOne", u"Caption0", u"")), "一级简码");
    EXPECT_EQ(u8(ini.readString(u"MenuOne", u"Caption1", u"")), "全码单字");
    EXPECT_EQ(ini.readString(u"MenuOne", u"Index1", u""), u"4");
    EXPECT_EQ(u8(ini.readString(u"MenuMulti", u"Caption0", u"")), "二字词组");
    EXPECT_EQ(u8(ini.readString(u"MenuMulti", u"Caption1", u"")), "四字词组");
    EXPECT_EQ(u8(ini.readString(u"CodesName", u"Name4", u"")), "全码");
}

TEST(TableBuilderTest, LeavesOutAndCountsWhatTheTableCannotHold) {
    // Traced: 𠀀 and U+0E01 are not in the code page (2), T恤's T takes one byte (1), "ä" and the
    // 33-letter code are bad codes (2), and the second 工/a is a duplicate (1). That leaves 1 of
    // the 7 read lines written.
    BuiltMethod built = buildMethod(
        dictionary("𠀀\tabcd\t1\n\u0E01\tabcd\t1\nT恤\tttnt\t1\n工\tä\t1\n工\ta\t1\n工\ta\t3\n"
                   "工\tabcdefghijklmnopqrstuvwxyzabcdefg\t1\n"),
        {u16("测试"), CaptionStyle::Shape, ""});
    EXPECT_EQ(built.report.read, 7);
    EXPECT_EQ(built.report.written, 1);
    EXPECT_EQ(built.report.notInCodePage, 2);
    EXPECT_EQ(built.report.singleByteText, 1);
    EXPECT_EQ(built.report.badCode, 2);
    EXPECT_EQ(built.report.duplicates, 1);
}

TEST(TableBuilderTest, LongCodesAreQuotedAndLoadBackWhole) {
    // Code lengths 10 and 13 have a line feed and a carriage return as their marks.
    std::string body = "中\tzhong\t9\n中华人民共和国\tzhonghuarenmingongheguo\t1\n"
                       "张家界\tzhangjiajie\t1\n中国人\tzhongguoren\t1\n中国\tzhongguo\t1\n"
                       "鹦鹉螺号\tyingwuluohao\t1\n国际主义\tguojizhuyi\t1\n";
    BuiltMethod built = buildMethod(
        dictionary(body), {u16("全拼"), CaptionStyle::Spelled, "", TopicPlan::FrequencyTiers});
    // The codes include lengths 10 and 13, so the table opens with a double quote, and the engine
    // still has to read every entry whole.
    ASSERT_EQ(built.table.front(), '"');
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(u8(engine.IMEName()), "全拼");
    // MaxCode is the longest code: zhong+hua+ren+min+gong+he+guo is 5+3+3+3+4+2+3 = 23.
    EXPECT_EQ(engine.MaxCode(), 23);
    EXPECT_EQ(u8(engine.FindCodes(u16("国际主义"))), "国际主义 - 全拼: guojizhuyi ");
    engine.PrCurrentCode(u"zhong");
    // 中 comes first. The phrases whose codes start with zhong follow, each showing the rest of its
    // code after its text.
    EXPECT_EQ(u8(engine.IMEHelpText()),
              " 1:中 2:中国guo 3:中国人guoren 4:中华人民共和国huarenmingongheguo");
    EXPECT_EQ(u8(engine.CodesCaption(0)), "常用字 1～500");
    EXPECT_EQ(u8(engine.WordCaption(2)), "四字词组");
    // WordMsgTotal is the last topic index: four phrase topics, numbered 0 to 3, for two, three,
    // four and seven characters.
    EXPECT_EQ(engine.WordMsgTotal(), 3); // two, three, four and seven characters
    engine.WordNum = 5;
    // The seven-character topic holds one phrase, so five draws give it five times, joined by two
    // spaces.
    EXPECT_EQ(u8(engine.GetSomeWord(2, 3)),
              "中华人民共和国  中华人民共和国  中华人民共和国  中华人民共和国  中华人民共和国");
}

TEST(TableBuilderTest, EveryTopicRangeHoldsOnlyItsOwnEntries) {
    // Six singles with code lengths 1, 2, 3, 4, 1 and 3 give four character topics; the four
    // phrases give a two-character topic and a four-character one.
    std::string body;
    const char* singles[] = {"工", "了", "以", "在", "有", "地"};
    const char* codes[] = {"a", "bn", "nyw", "dhfd", "e", "fbb"};
    for (int i = 0; i < 6; ++i)
        body += std::string(singles[i]) + "\t" + codes[i] + "\t" + std::to_string(i) + "\n";
    body += "中国\tkhlg\t1\n人民\twwnn\t1\n中华人民\tkwwn\t1\n一心一意\tgngu\t1\n";
    BuiltMethod built = buildMethod(dictionary(body), {u16("测试"), CaptionStyle::Shape, ""});
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    const std::u16string& table = engine.IMESource();
    for (int i = 0; i <= engine.CodesMsgTotal(); ++i) {
        const int start = engine.CodesStart(i), length = engine.CodesLength(i);
        // CodesStart points at the first code letter of the topic's first entry, and the
        // code-length mark sits just before it.
        ASSERT_EQ(table[start - 1], ime::codeLengthMark(engine.CodesIndex(i)));
        // The range is a run of entries whose codes have Index letters.
        for (int p = start; p < start + length;) {
            const int codeLength = table[p - 1];
            EXPECT_EQ(codeLength, engine.CodesIndex(i));
            // Each step skips the code, the text-length mark, the text and the next entry's length
            // mark, so p lands on the next entry's first code letter.
            p += codeLength + 2 + ime::textLengthOf(table[p + codeLength]);
            // A step past start + length would mean the range ends in the middle of an entry.
            EXPECT_LE(p, start + length);
        }
    }
    engine.WordNum = 50;
    for (const std::u16string& item : {engine.GetSomeWord(2, 0), engine.GetSomeWord(2, 1)})
        EXPECT_FALSE(item.empty());
    // The second phrase topic is the four-character one.
    EXPECT_EQ(engine.WordIndex(1), 4);
}

TEST(TableBuilderTest, ChineseNumbers) {
    EXPECT_EQ(u8(chineseNumber(1)), "一");
    EXPECT_EQ(u8(chineseNumber(10)), "十");
    EXPECT_EQ(u8(chineseNumber(12)), "十二");
    EXPECT_EQ(u8(chineseNumber(20)), "二十");
    EXPECT_EQ(u8(chineseNumber(31)), "三十一");
}

} // namespace
} // namespace kelvo::mkime

namespace kelvo::mkime {
namespace {

// The characters of GB2312 from its first hanzi on, n of them.
std::vector<std::u16string> gb2312Characters(int n) {
    // Walks the GB2312 hanzi rows (lead bytes B0 to F7, trail bytes A1 to FE) in order. It keeps
    // each pair that decodes to one UTF-16 unit other than "?", and stops at n.
    std::vector<std::u16string> out;
    for (int lead = 0xB0; lead <= 0xF7 && static_cast<int>(out.size()) < n; ++lead)
        for (int trail = 0xA1; trail <= 0xFE && static_cast<int>(out.size()) < n; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string c = text::decodeCp936(bytes);
            if (c.size() == 1 && c != u"?") out.push_back(c);
        }
    return out;
}

// Pinyin practice starts with the commonest characters: four tiers, each a stretch of
// the one character group, of the simplified set only; every entry written once.
TEST(TableBuilderTest, FrequencyTiersPractiseTheCommonCharactersFirst) {
    // 3600 characters cover the four tiers, which end at rank 3500, with some left over.
    const std::vector<std::u16string> chars = gb2312Characters(3600);
    std::string body;
    // Weights fall with the index, so the rank of character i is i + 1; codes of several
    // lengths.
    const char* codes[] = {"a", "ba", "zhi", "shuo", "zhuang", "er"};
    for (int i = 0; i < 3600; ++i)
        body += u8(chars[i]) + "\t" + codes[i % 6] + "\t" + std::to_string(100000 - i) + "\n";
    body += u8(chars[3]) + "\tjuan\t5\n"; // a second, rare reading of the fourth character
    body += "當\tdang\t99999999\n";       // heavy, but not of the simplified set
    BuiltMethod built = buildMethod(
        dictionary(body), {u16("全拼"), CaptionStyle::Spelled, "", TopicPlan::FrequencyTiers});
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    // CodesMsgTotal is the last index, so 3 means four tiers.
    ASSERT_EQ(engine.CodesMsgTotal(), 3);
    const char* captions[] = {"常用字 1～500", "常用字 501～1000", "常用字 1001～2000",
                              "常用字 2001～3500"};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(u8(engine.CodesCaption(t)), captions[t]);
        // Every item a tier draws is a character of its ranks.
        engine.CodesNum = 2000;
        const std::u16string list = engine.GetSomeWord(1, t);
        ASSERT_FALSE(list.empty()) << t;
        std::set<char16_t> drawn;
        for (std::size_t i = 0; i < list.size(); i += 3)
            drawn.insert(list[i]);
        for (char16_t c : drawn) {
            const auto rank =
                std::find(chars.begin(), chars.end(), std::u16string(1, c)) - chars.begin() + 1;
            EXPECT_GE(rank, kCharacterTiers[t].from) << t;
            EXPECT_LE(rank, kCharacterTiers[t].to) << t;
        }
        EXPECT_GT(drawn.size(),
                  static_cast<std::size_t>(kCharacterTiers[t].to - kCharacterTiers[t].from) / 2);
    }
    // Nothing twice; the rare reading and the traditional character are typed, not practised.
    EXPECT_EQ(built.report.written, 3602);
    engine.PrCurrentCode(u"dang");
    EXPECT_EQ(u8(engine.IMEHelpText()), " 1:當");
    engine.PrCurrentCode(u"juan");
    EXPECT_EQ(engine.IMEHelpText(), u" 1:" + chars[3]);
    // Candidates come in frequency order.
    engine.PrCurrentCode(u"a");
    EXPECT_EQ(engine.GetIMECode(0), chars[0]);
    // Code "a" goes to characters 0, 6, 12 and so on, and weight falls with the index, so chars[6]
    // is second.
    EXPECT_EQ(engine.GetIMECode(1), chars[6]);
}

// The two practised sets, told apart character by character: GB2312's simplified hanzi and
// Big5's common (first-level) traditional ones; a character may be in both.
TEST(TableBuilderTest, CharacterSetsHoldTheirOwnCharacters) {
    struct Case {
        const char* character;
        bool simplified, traditional;
    };
    const Case cases[] = {
        {"的", true, true},   {"们", true, false}, {"們", false, true},   {"國", false, true},
        {"国", true, false},  {"一", true, true},  {"鿍", false, false}, // in neither
        {"乂", false, false},                                             // Big5's second level
        {"Ａ", false, false},                                             // full-width letter
    };
    for (const Case& c : cases) {
        // Only the first UTF-16 unit is tested; every case here is a single BMP character.
        const char16_t ch = u16(c.character).front();
        EXPECT_EQ(practisable(CharacterSet::Simplified, ch), c.simplified) << c.character;
        EXPECT_EQ(practisable(CharacterSet::Traditional, ch), c.traditional) << c.character;
    }
}

// A Rime essay gives the counts of its single characters; phrases, damaged lines and
// counts that are not numbers are passed over.
TEST(TableBuilderTest, EssayWeightsAreTheCountsOfSingleCharacters) {
    // Dropped: 我們 (a phrase), 說 (its count is not a number), the bare 國 line and the empty line.
    // The CR at the end of the 們 line is not part of its count.
    const auto weights = essayWeights("的\t4822928\n我們\t500\n們\t66889\r\n說\tmany\n"
                                      "國\n\n國\t11114\n國\t2\n");
    EXPECT_EQ(weights.size(), 3u);
    EXPECT_EQ(weights.at(u'的'), 4822928);
    EXPECT_EQ(weights.at(u'們'), 66889);
    EXPECT_EQ(weights.at(u'國'), 11114); // the heavier of two lines
    EXPECT_FALSE(weights.contains(u'說'));
}

// A method typed in Hong Kong and Taiwan practises traditional characters: its tiers draw
// Big5's common characters by their frequency, and simplified ones are only typed.
TEST(TableBuilderTest, TraditionalTiersDrawTraditionalCharacters) {
    const std::string body = "們\ton\t1\n们\ton\t1\n國\twm\t1\n国\twi\t1\n的\thi\t1\n";
    // 們 and 们 share the code "on". The simplified forms get the larger counts, but the practised
    // set is Traditional.
    BuildOptions options{u16("速成"), CaptionStyle::Spelled, "", TopicPlan::FrequencyTiers,
                         u16("速成码")};
    options.frequency = {{u'們', 30}, {u'们', 40}, {u'國', 20}, {u'国', 50}, {u'的', 10}};
    options.practised = CharacterSet::Traditional;
    BuiltMethod built = buildMethod(dictionary(body), options);
    // Practised are 們, 國 and 的; 的 belongs to both sets.
    EXPECT_EQ(built.report.practised, 3);
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    engine.CodesNum = 30;
    const std::u16string list = engine.GetSomeWord(1, 0);
    std::set<char16_t> drawn;
    for (std::size_t i = 0; i < list.size(); i += 3)
        drawn.insert(list[i]);
    EXPECT_EQ(drawn, (std::set<char16_t>{u'們', u'國', u'的'}));
    // Both are typed; the practised set's character comes first, however common the other.
    engine.PrCurrentCode(u"on");
    EXPECT_EQ(u8(engine.IMEHelpText()), " 1:們 2:们");
}

// Wubi keeps its code-length topics and adds the commonest characters' full codes.
TEST(TableBuilderTest, CommonFullCodesAreTheFirstStretchOfTheFullCodeGroup) {
    const std::vector<std::u16string> chars = gb2312Characters(700);
    // chars[0] also gets the one-letter code a, which gives the 一级简码 topic.
    std::string body = u8(chars[0]) + "\ta\t1\n";
    for (int i = 0; i < 700; ++i) {
        std::string code = "a";
        // Three base-25 digits of i (letters a to y) follow the "a", so all 700 four-letter codes
        // differ.
        for (int v = i; code.size() < 4; v /= 25)
            code += static_cast<char>('a' + v % 25);
        body += u8(chars[i]) + "\t" + code + "\t" + std::to_string(10000 - i) + "\n";
    }
    BuiltMethod built = buildMethod(dictionary(body), {u16("五笔"), CaptionStyle::Shape, ""});
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    ASSERT_EQ(engine.CodesMsgTotal(), 2);
    EXPECT_EQ(u8(engine.CodesCaption(0)), "一级简码");
    EXPECT_EQ(u8(engine.CodesCaption(1)), "全码单字");
    EXPECT_EQ(u8(engine.CodesCaption(2)), "常用字全码");
    // Same start, shorter length: 常用字全码 is the first stretch of the 全码单字 range.
    EXPECT_EQ(engine.CodesStart(2), engine.CodesStart(1));
    EXPECT_LT(engine.CodesLength(2), engine.CodesLength(1));
    engine.CodesNum = 3000;
    const std::u16string list = engine.GetSomeWord(1, 2);
    for (std::size_t i = 0; i < list.size(); i += 3) {
        const auto rank =
            std::find(chars.begin(), chars.end(), std::u16string(1, list[i])) - chars.begin();
        // rank here counts from 0, so it must stay below kCommonFullCodes.
        EXPECT_LT(rank, kCommonFullCodes);
    }
}

} // namespace
} // namespace kelvo::mkime

#include "TopicSource.h"

namespace kelvo::mkime {
namespace {

TEST(TopicSourceTest, WritesTopicsInFileOrderAndQuotesCommaCodes) {
    // Header keys come before the first topic line. The two [单字] topics keep their order in the
    // file, and the comma used as a code forces the quoted table.
    TopicSourceResult r = parseTopicSource(
        "# keys\nname: 指法练习\nopen: false\ncodename: 按键\n"
        "[单字] 下排键\nｍ\tm\n，\t,\n[词组] 组合\nａｓ\tas\nｄｆ\tdf\n[单字] 基准键\nａ\ta\n");
    ASSERT_EQ(r.error, "");
    WrittenMethod written = writeMethod(r.plan);
    // Five entries: ｍ, ，, ａｓ, ｄｆ and ａ.
    EXPECT_EQ(written.entries, 5);
    ASSERT_EQ(written.table.front(), '"'); // the comma is a code letter
    LoadedBuild loaded(written.definition, written.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_FALSE(engine.OpenIME());
    // The comma sorts before the letters, as it does in ASCII.
    EXPECT_EQ(engine.UsedCodes(), u",adfms");
    EXPECT_EQ(engine.CodesMsgTotal(), 1);
    EXPECT_EQ(u8(engine.CodesCaption(1)), "基准键");
    EXPECT_EQ(engine.WordIndex(0), 2);
    EXPECT_EQ(u8(engine.FindCodes(u16("，"))), "， - 按键: , ");
    EXPECT_EQ(engine.MaxLenCode(), u",");
    engine.CodesNum = 50;
    std::u16string keys = engine.GetSomeWord(1, 0);
    for (std::size_t i = 0; i < keys.size(); i += 3)
        EXPECT_TRUE(keys[i] == u'ｍ' || keys[i] == u'，');
}

TEST(TopicSourceTest, ReportsWhatIsWrongAndWhere) {
    struct Case {
        const char* source;
        const char* error;
    } cases[] = {
        {"[单字] 键\nａ\ta\n", "no \"name:\""},
        {"name: x\nａ\ta\n", "line 2: an entry before the first topic"},
        {"name: x\n[单字] 键\nａ\ta\nｓ\tsd\n",
         "line 4: the codes of a character topic must have one length"},
        {"name: x\n[词组] 键\nａｓ\tas\nｄ\td\n",
         "line 4: the texts of a phrase topic must have one length"},
        {"name: x\n[单字] 键\na\ta\n",
         "line 3: every character of a text must take two bytes in code page 936"},
        {"name: x\n[其他] 键\n", "line 2: a topic is [单字] or [词组]"},
        {"name: x\n[单字] 键\nａ\ta\"\n",
         "line 3: a code is 1 to 32 printable ASCII characters other than the double quote"},
        {"name: x\ncolour: red\n", "line 2: unknown key \"colour\""},
    };
    // Each faulty source gives exactly this one message; line numbers count from 1, header lines
    // included.
    for (const Case& c : cases)
        EXPECT_EQ(parseTopicSource(c.source).error, c.error) << c.source;
}

// A shape method's character topics teach characters a learner writes: those of the
// simplified set, each once; a traditional character, punctuation and a second code of
// the same length are typed and looked up, never drawn.
TEST(TableBuilderTest, ShapeTopicsDrawEachSimplifiedCharacterOnce) {
    const std::vector<std::u16string> chars = gb2312Characters(3);
    // chars[0] has two four-letter codes yet must be drawn as one character. 闆 and 罰 are
    // traditional, and the colon is full-width punctuation.
    const std::string body = u8(chars[0]) + "\tabcd\t9\n" + u8(chars[0]) + "\tabce\t8\n" +
                             "闆\tuthn\t99\n" + "：\tzzbd\t50\n" + u8(chars[1]) + "\tbcde\t5\n" +
                             u8(chars[2]) + "\tcdef\t1\n" + "罰\tlyjh\t40\n";
    BuiltMethod built = buildMethod(dictionary(body), {u16("五笔"), CaptionStyle::Shape, ""});
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    ASSERT_EQ(u8(engine.CodesCaption(0)), "全码单字");
    engine.CodesNum = 300;
    const std::u16string list = engine.GetSomeWord(1, 0);
    std::map<char16_t, int> drawn;
    for (std::size_t i = 0; i < list.size(); i += 3)
        ++drawn[list[i]];
    // Only the three GB2312 characters are drawn.
    EXPECT_EQ(drawn.size(), 3u);
    for (const std::u16string& c : chars)
        EXPECT_TRUE(drawn.count(c[0])) << u8(c);
    // Heavier first in candidates still, and everything typed.
    for (const char* code : {"uthn", "zzbd", "lyjh", "abce"}) {
        engine.PrCurrentCode(u16(code));
        EXPECT_FALSE(engine.IMEHelpText().empty()) << code;
    }
    // All seven entries, including the second code abce, are written to the table.
    EXPECT_EQ(built.report.written, 7);
}

} // namespace
} // namespace kelvo::mkime
