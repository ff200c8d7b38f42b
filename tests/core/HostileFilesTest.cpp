// Files a learner copies into the program's folders: folders, devices and pipes
// under a method's name, huge or hostile values, other encodings. None may crash the
// program, hang it, or vanish without a reason.
#include "core/files/FileBytes.h"
#include "core/ime/IMEDriver.h"
#include "core/profile/ProfileFile.h"
#include "core/text/Encoding.h"
#include "core/text/Utf.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::ime {
namespace {

using files::ReadError;
using testing::definition;
using testing::entry;
using testing::TestFolder;
using testing::u16;
using testing::writeMethod;
namespace fs = std::filesystem;

std::vector<Problem> problemsOf(const std::vector<MethodProblem>& list) {
    std::vector<Problem> out;
    for (const MethodProblem& p : list)
        out.push_back(p.problem);
    return out;
}

TEST(HostileFilesTest, OnlyRegularFilesOfASaneSizeAreRead) {
    TestFolder home;
    home.writeBytes("plain.txt", "abc");
    fs::create_directories(home / "folder.ini");
    ASSERT_EQ(::mkfifo((home / "pipe.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", home / "zero.ini");
    home.writeBytes("big.dat", "");
    fs::resize_file(home / "big.dat", files::kMaxTableBytes + 1); // sparse: costs no disk
    struct Case {
        const char* name;
        ReadError error;
    } cases[] = {
        {"plain.txt", ReadError::None},      {"folder.ini", ReadError::NotAFile},
        {"pipe.ini", ReadError::NotAFile},   {"zero.ini", ReadError::NotAFile},
        {"big.dat", ReadError::TooLarge},    {"missing.ini", ReadError::Missing},
        {"plain.txt/x", ReadError::Missing},
    };
    for (const Case& c : cases) {
        const files::FileBytes read = files::readFileBytes(home / c.name, files::kMaxTableBytes);
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_EQ(read.bytes, c.error == ReadError::None ? "abc" : "") << c.name;
    }
    if (::geteuid() != 0) { // root reads whatever the permissions say
        home.writeBytes("secret.ini", "x");
        fs::permissions(home / "secret.ini", fs::perms::none);
        EXPECT_EQ(files::readFileBytes(home / "secret.ini", 100).error, ReadError::Unreadable);
    }
}

// A folder, a pipe or a device named like a definition is left out with its reason;
// the start never throws and never waits on the pipe.
TEST(HostileFilesTest, CatalogueSkipsWhatIsNoDefinitionAndSaysWhy) {
    TestFolder home;
    writeMethod(home, "b", definition("乙", 2, "ab"), entry("a", "工"));
    fs::create_directories(home / "IME" / "a-folder.ini");
    ASSERT_EQ(::mkfifo((home / "IME" / "c-pipe.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", home / "IME" / "d-zero.ini");
    home.writeGbk("IME/e-noname.ini", "[Description]\nMaxCodes=4\n");
    IMEDriver engine(home.path());
    ASSERT_EQ(engine.IMECount(), 0);
    EXPECT_EQ(engine.PrIMEName(0), u16("乙"));
    EXPECT_EQ(problemsOf(engine.CatalogueProblems()),
              (std::vector<Problem>{Problem::DefinitionNotAFile, Problem::DefinitionNotAFile,
                                    Problem::DefinitionNotAFile, Problem::NoName}));
    EXPECT_EQ(describe(engine.CatalogueProblems()[0]),
              u16("“a-folder.ini”：不是普通文件（可能是文件夹或设备），已忽略"));
}

TEST(HostileFilesTest, ATableThatIsNoFileLoadsEmptyWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(TestFolder&)> make;
        Problem problem;
    } cases[] = {
        {"folder", [](TestFolder& h) { fs::create_directories(h / "IME" / "a.dat"); },
         Problem::TableNotAFile},
        {"pipe", [](TestFolder& h) { ::mkfifo((h / "IME" / "a.dat").c_str(), 0600); },
         Problem::TableNotAFile},
        {"missing", [](TestFolder&) {}, Problem::TableMissing},
        {"no entries", [](TestFolder& h) { h.writeBytes("IME/a.dat", "这不是码表"); },
         Problem::TableEmpty},
        {"too large",
         [](TestFolder& h) {
             h.writeBytes("IME/a.dat", "");
             fs::resize_file(h / "IME" / "a.dat", files::kMaxTableBytes + 1);
         },
         Problem::TableTooLarge},
    };
    for (const Case& c : cases) {
        TestFolder home;
        home.writeGbk("IME/a.ini", definition("甲", 2, "ab"));
        c.make(home);
        IMEDriver engine(home.path());
        EXPECT_TRUE(engine.LoadIME()) << c.what;
        if (c.problem != Problem::TableEmpty) {
            EXPECT_EQ(engine.IMESource(), u"") << c.what;
        }
        engine.PrCurrentCode(u"a");
        EXPECT_EQ(engine.CodesEndPoint(), 0) << c.what;
        EXPECT_EQ(problemsOf(engine.LoadProblems()), std::vector<Problem>{c.problem}) << c.what;
    }
}

TEST(HostileFilesTest, RefusedMethodsSayWhy) {
    struct Case {
        std::string ini;
        Problem problem;
    } cases[] = {
        {definition("甲", 300, "ab"), Problem::BadMaxCodes},
        {definition("甲", 0, "ab"), Problem::BadMaxCodes},
        {"[Description]\nName=甲\nMaxCodes=4\n", Problem::NoUsedCodes},
    };
    for (const Case& c : cases) {
        TestFolder home;
        writeMethod(home, "a", c.ini, entry("a", "工"));
        IMEDriver engine(home.path());
        EXPECT_FALSE(engine.LoadIME());
        EXPECT_EQ(problemsOf(engine.LoadProblems()), std::vector<Problem>{c.problem});
    }
    // A method that loads well has nothing to report.
    TestFolder home;
    writeMethod(home, "a", definition("甲", 2, "ab"), entry("a", "工"));
    IMEDriver engine(home.path());
    EXPECT_TRUE(engine.LoadIME());
    EXPECT_TRUE(engine.LoadProblems().empty());
}

// A definition and a table saved as UTF-8, with or without the byte-order mark.
TEST(HostileFilesTest, Utf8DefinitionsAndTablesAreReadAsUtf8) {
    for (const char* bom : {"", "\xEF\xBB\xBF"}) {
        TestFolder home;
        home.writeBytes("IME/u.ini", std::string(bom) +
                                         "[Description]\r\nName=郑码\r\nMaxCodes=2\r\n"
                                         "UsedCodes=ab\r\n[MenuOne]\r\nCaption0=一级简码\r\n"
                                         "TextStart0=1\r\nTextLength0=8\r\nIndex0=1\r\n");
        home.writeBytes("IME/u.dat",
                        std::string(bom) + "\x01" + "a\x01" + "工\x01" + "b\x01" + "了");
        IMEDriver engine(home.path());
        ASSERT_EQ(engine.IMECount(), 0) << (*bom ? "with BOM" : "without BOM");
        EXPECT_EQ(engine.PrIMEName(0), u16("郑码"));
        ASSERT_TRUE(engine.LoadIME());
        EXPECT_EQ(engine.CodesCaption(0), u16("一级简码"));
        engine.PrCurrentCode(u"a");
        EXPECT_EQ(engine.IMEHelpText(), u16(" 1:工"));
        EXPECT_TRUE(engine.LoadProblems().empty());
    }
}

TEST(HostileFilesTest, EncodingIsUtf8OnlyWhenTheBytesSaySo) {
    struct Case {
        std::string bytes;
        text::Encoding encoding;
    } cases[] = {
        {"", text::Encoding::Cp936},
        {"plain ascii", text::Encoding::Cp936},
        {"\xD6\xD0\xCE\xC4", text::Encoding::Cp936}, // 中文 in code page 936
        {"中文", text::Encoding::Utf8},
        {"\xEF\xBB\xBF"
         "ascii after a BOM",
         text::Encoding::Utf8},
        {"\xC0\xAF", text::Encoding::Cp936},         // overlong
        {"\xED\xA0\x80", text::Encoding::Cp936},     // a surrogate
        {"\xF4\x90\x80\x80", text::Encoding::Cp936}, // beyond U+10FFFF
        {"中\xE4\xB8", text::Encoding::Cp936},       // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::detectEncoding(c.bytes).encoding, c.encoding) << c.bytes;
}

// Topic values far beyond any table, and a count far beyond any list.
TEST(HostileFilesTest, HugeTopicValuesAndCountsGiveBoundedLists) {
    for (const char* index : {"1000000000", "2147483647", "-2147483648", "99999999999"}) {
        TestFolder home;
        writeMethod(home, "a",
                    definition("甲", 2, "ab",
                               std::string("[MenuOne]\nCaption0=x\nTextStart0=1\nTextLength0=") +
                                   "2147483647\nIndex0=" + index +
                                   "\n[MenuMulti]\nCaption0=y\n"
                                   "TextStart0=1\nTextLength0=2147483647\nIndex0=" +
                                   index + "\n"),
                    entry("a", "工") + entry("b", "工人"));
        IMEDriver engine(home.path());
        ASSERT_TRUE(engine.LoadIME());
        engine.CodesNum = 2147483647;
        engine.WordNum = 2147483647;
        EXPECT_LE(engine.GetSomeWord(1, 0).size(), kMaxPracticeChars) << index;
        EXPECT_LE(engine.GetSomeWord(2, 0).size(), kMaxPracticeChars) << index;
    }
    // A real topic with a huge count: the list stops at the cap, in whole items.
    TestFolder home;
    writeMethod(
        home, "a",
        definition("甲", 2, "ab", "[MenuOne]\nCaption0=x\nTextStart0=1\nTextLength0=8\nIndex0=1\n"),
        entry("a", "工") + entry("b", "了"));
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    engine.CodesNum = 2147483647;
    const std::u16string list = engine.GetSomeWord(1, 0);
    EXPECT_EQ(list.size(), (kMaxPracticeChars + 2) / 3 * 3 - 2);
}

// A definition of 20,000 topics lists them all (the reader keeps a map; a scan per key
// would make this quadratic, which the benchmarks time).
TEST(HostileFilesTest, ManyTopicsAreAllListed) {
    TestFolder home;
    std::string menus = "[MenuOne]\n";
    for (int i = 0; i < 20000; ++i)
        menus += "Caption" + std::to_string(i) + "=t\nTextStart" + std::to_string(i) +
                 "=1\nTextLength" + std::to_string(i) + "=4\nIndex" + std::to_string(i) +
                 "=1\nVisible" + std::to_string(i) + "=1\n";
    writeMethod(home, "a", definition("甲", 2, "ab", menus), entry("a", "工"));
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.CodesMsgTotal(), 19999);
}

// A punctuation mark is one or two characters: a mark of 3,000 would count 3,000
// characters for one key (and a mark of 21,000 froze the window at the first key).
TEST(HostileFilesTest, APunctuationMarkLongerThanTwoCharactersIsRefusedWithItsLine) {
    TestFolder home;
    writeMethod(home, "m", definition("测试", 4, "abc"), entry("a", "工"));
    std::string table =
        "# punctuation\n, ，\n. " + std::string(3000, 'x') + "\n^ ……\r\n_ —— ———\n; ；\n";
    home.writeBytes("IME/punctuation.txt", table);
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.punctuation().forms(u'.').size(), 0u);
    EXPECT_EQ(engine.punctuation().forms(u'_').size(), 0u); // the whole line goes
    EXPECT_EQ(testing::u8(engine.punctuation().forms(u'^').at(0)), "……");
    EXPECT_EQ(testing::u8(engine.punctuation().forms(u';').at(0)), "；");
    ASSERT_EQ(engine.LoadProblems().size(), 1u);
    const MethodProblem& p = engine.LoadProblems()[0];
    EXPECT_EQ(p.problem, Problem::PunctuationTooLong);
    EXPECT_EQ(p.line, 3);
    EXPECT_EQ(p.count, 2);
    EXPECT_EQ(testing::u8(describe(p)),
              "“punctuation.txt”：第 3 行的标点长于两个字，已忽略（共 2 行）");
}

// Codes of other characters than ASCII are never found by a lookup: the learner is
// told how many entries that concerns instead of meeting empty hints.
TEST(HostileFilesTest, CodesThatAreNotAsciiAreCountedAndSaid) {
    TestFolder home;
    writeMethod(home, "m", definition("测试", 4, "abc中"),
                entry("a", "工") + entry("中", "了") + entry("b中", "以") + entry("c", "在"));
    IMEDriver engine(home.path());
    ASSERT_TRUE(engine.LoadIME());
    engine.loadTable();
    ASSERT_EQ(engine.LoadProblems().size(), 1u);
    EXPECT_EQ(engine.LoadProblems()[0].problem, Problem::CodesNotAscii);
    EXPECT_EQ(engine.LoadProblems()[0].count, 2);
    EXPECT_EQ(testing::u8(describe(engine.LoadProblems()[0])),
              "“m.dat”：2 个词条的编码不是 ASCII 字母或符号，查不到它们的编码");
}

} // namespace
} // namespace kelvo::ime
