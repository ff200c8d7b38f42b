#include "RimeDictionary.h"
#include "TableBuilder.h"
#include "core/profile/ProfileFile.h"
#include "core/text/Cp936.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>
#include <memory>

namespace kelvo::mkime {
namespace {

using testing::u16;
using testing::u8;

TEST(RimeDictionaryTest, ReadsColumnsInTheOrderTheHeaderNames) {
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
    RimeDictionary d = parseRimeDictionary("---\nname: x\n...\n你\tni\n好\thao\t9\n");
    ASSERT_EQ(d.entries.size(), 2u);
    EXPECT_EQ(d.entries[0].code, "ni");
    EXPECT_EQ(d.entries[0].weight, 0);
    EXPECT_EQ(d.entries[1].weight, 9);
}

// An engine with the built method loaded; the folder lives as long as the engine.
struct LoadedBuild {
    explicit LoadedBuild(const std::string& definition, const std::string& table) {
        home.writeBytes("IME/m.ini", definition);
        home.writeBytes("IME/m.dat", table);
        engine = std::make_unique<ime::IMEDriver>(home.path());
    }
    testing::TestFolder home;
    std::unique_ptr<ime::IMEDriver> engine;
};

RimeDictionary dictionary(const std::string& body) {
    return parseRimeDictionary("---\nname: t\ncolumns:\n  - text\n  - code\n  - weight\n...\n" +
                               body);
}

TEST(TableBuilderTest, GroupsSinglesByCodeLengthThenPhrasesByLength) {
    BuiltMethod built = buildMethod(dictionary("工\taaaa\t1\n了\tb\t9\n工\ta\t5\n中国\tkhlg\t3\n"
                                               "以\tc\t20\n中华人民\tkwwn\t1\n在\tdhfd\t7\n"),
                                    {u16("测试"), CaptionStyle::Shape, "test"});
    std::u16string table = text::decodeCp936(built.table);
    using testing::entry;
    EXPECT_EQ(table, entry("c", "以") + entry("b", "了") + entry("a", "工") + entry("dhfd", "在") +
                         entry("aaaa", "工") + entry("khlg", "中国") + entry("kwwn", "中华人民"));
    profile::ProfileFile ini = profile::ProfileFile::parse(built.definition);
    EXPECT_EQ(ini.readString(u"Description", u"MaxCodes", u""), u"4");
    EXPECT_EQ(ini.readString(u"Description", u"UsedCodes", u""), u"abcdfghklnw");
    EXPECT_EQ(u8(ini.readString(u"MenuOne", u"Caption0", u"")), "一级简码");
    EXPECT_EQ(u8(ini.readString(u"MenuOne", u"Caption1", u"")), "全码单字");
    EXPECT_EQ(ini.readString(u"MenuOne", u"Index1", u""), u"4");
    EXPECT_EQ(u8(ini.readString(u"MenuMulti", u"Caption0", u"")), "二字词组");
    EXPECT_EQ(u8(ini.readString(u"MenuMulti", u"Caption1", u"")), "四字词组");
    EXPECT_EQ(u8(ini.readString(u"CodesName", u"Name4", u"")), "全码");
}

TEST(TableBuilderTest, LeavesOutAndCountsWhatTheTableCannotHold) {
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
    BuiltMethod built = buildMethod(dictionary(body), {u16("全拼"), CaptionStyle::Sound, ""});
    ASSERT_EQ(built.table.front(), '"');
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(u8(engine.IMEName()), "全拼");
    EXPECT_EQ(engine.MaxCode(), 23);
    EXPECT_EQ(u8(engine.FindCodes(u16("国际主义"))), "国际主义 - 全拼: guojizhuyi ");
    engine.PrCurrentCode(u"zhong");
    EXPECT_EQ(u8(engine.IMEHelpText()),
              " 1:中 2:中国guo 3:中国人guoren 4:中华人民共和国huarenmingongheguo");
    EXPECT_EQ(u8(engine.CodesCaption(0)), "五字母单字");
    EXPECT_EQ(u8(engine.WordCaption(2)), "四字词组");
    EXPECT_EQ(engine.WordMsgTotal(), 3); // two, three, four and seven characters
    engine.WordNum = 5;
    EXPECT_EQ(u8(engine.GetSomeWord(2, 3)),
              "中华人民共和国  中华人民共和国  中华人民共和国  中华人民共和国  中华人民共和国");
}

TEST(TableBuilderTest, EveryTopicRangeHoldsOnlyItsOwnEntries) {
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
        ASSERT_EQ(table[start - 1], ime::codeLengthMark(engine.CodesIndex(i)));
        // The range is a run of entries whose codes have Index letters.
        for (int p = start; p < start + length;) {
            const int codeLength = table[p - 1];
            EXPECT_EQ(codeLength, engine.CodesIndex(i));
            p += codeLength + 2 + ime::textLengthOf(table[p + codeLength]);
            EXPECT_LE(p, start + length);
        }
    }
    engine.WordNum = 50;
    for (const std::u16string& item : {engine.GetSomeWord(2, 0), engine.GetSomeWord(2, 1)})
        EXPECT_FALSE(item.empty());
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

TEST(TableBuilderTest, CharacterTopicsCanPractiseOnlyHeavyEntries) {
    BuiltMethod built = buildMethod(
        dictionary("啊\ta\t900\n吖\ta\t0\n阿\ta\t50\n爸\tba\t700\n罢\tba\t200\n鲅\tba\t5\n"),
        {u16("全拼"), CaptionStyle::Sound, "", 100});
    LoadedBuild loaded(built.definition, built.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    engine.CodesNum = 300;
    std::u16string a = engine.GetSomeWord(1, 0), ba = engine.GetSomeWord(1, 1);
    EXPECT_EQ(std::count(a.begin(), a.end(), u'啊'), 300);
    EXPECT_EQ(std::count(ba.begin(), ba.end(), u'爸') + std::count(ba.begin(), ba.end(), u'罢'),
              300);
    // The light entries are still typed and looked up.
    engine.PrCurrentCode(u"a");
    EXPECT_EQ(u8(engine.IMEHelpText()), " 1:啊 2:阿 3:吖");
    engine.PrCurrentCode(u"b");
    EXPECT_EQ(u8(engine.IMEHelpText()), " 1:爸a 2:罢a 3:鲅a");
}

} // namespace
} // namespace kelvo::mkime

#include "TopicSource.h"

namespace kelvo::mkime {
namespace {

TEST(TopicSourceTest, WritesTopicsInFileOrderAndQuotesCommaCodes) {
    TopicSourceResult r = parseTopicSource(
        "# keys\nname: 指法练习\nopen: false\ncodename: 按键\n"
        "[单字] 下排键\nｍ\tm\n，\t,\n[词组] 组合\nａｓ\tas\nｄｆ\tdf\n[单字] 基准键\nａ\ta\n");
    ASSERT_EQ(r.error, "");
    WrittenMethod written = writeMethod(r.plan);
    EXPECT_EQ(written.entries, 5);
    ASSERT_EQ(written.table.front(), '"'); // the comma is a code letter
    LoadedBuild loaded(written.definition, written.table);
    ime::IMEDriver& engine = *loaded.engine;
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_FALSE(engine.OpenIME());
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
    for (const Case& c : cases)
        EXPECT_EQ(parseTopicSource(c.source).error, c.error) << c.source;
}

} // namespace
} // namespace kelvo::mkime
