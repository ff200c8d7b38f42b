/*
 * Runs runImeCommand the way the command-line tool would, against a temporary home folder that
 * holds two input-method definitions: a working one named 甲码 with three table entries, and one
 * named 坏的 whose MaxCodes of 0 gets it refused. Each test passes an argument vector, captures both
 * streams and checks the exit status and the exact text. Status 0 means success; 1 means a missing
 * file, a refused method or no method at all; 2 means bad arguments and comes with a usage
 * message. Google Test builds a fresh fixture for each test, so files one test writes never reach
 * another.
 */
#include "cli/ImeCommands.h"

#include "core/results/ReportFile.h"
#include "core/rtf/Rtf.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo::cli {
namespace {

using testing::entry;

// The exit status and the full text of both streams, kept whole so a test can compare the exact
// output.
struct Outcome {
    int status;
    std::string out, err;
};

class ImeCommandsTest : public ::testing::Test {
protected:
    // MenuOne holds one visible topic of one-letter codes (Index 1). MenuMulti holds a
    // two-character phrase topic whose Visible0=0 makes the topics command mark it "(hidden)".
    // CodesName names the code lengths 1 and 4 used below.
    ImeCommandsTest() {
        std::string menus =
            "[CodesName]\nName1=一级简码\nName4=全码\n"
            "[MenuOne]\nCaption0=一级简码\nTextStart0=1\nTextLength0=10\nIndex0=1\nVisible0=1\n"
            "[MenuMulti]\nCaption0=二字词组\nTextStart0=11\nTextLength0=8\nIndex0=2\nVisible0=0\n";
        // Two one-letter singles and one four-letter phrase; the letters "abghkl" passed next are
        // exactly the letters these three codes use.
        std::u16string table = entry("a", "工") + entry("b", "了") + entry("khlg", "中国");
        testing::writeMethod(home, "a", testing::definition("甲码", 4, "abghkl", menus), table);
        // b.ini has a Name, so list still shows it at index 1, but MaxCodes 0 is out of range and
        // loading it fails.
        home.writeGbk("IME/b.ini", "[Description]\nName=坏的\nMaxCodes=0\n");
    }

    Outcome run(std::vector<std::string> args) {
        std::ostringstream out, err;
        // Output and errors go to the string streams rather than the console, so a test can
        // compare them exactly.
        int status = runImeCommand(args, home.path().string(), out, err);
        return {status, out.str(), err.str()};
    }

    testing::TestFolder home;
};

TEST_F(ImeCommandsTest, ListsTheCatalogue) {
    Outcome r = run({"list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0\t甲码\t" + (home / "IME" / "a.ini").string() + "\n1\t坏的\t" +
                         (home / "IME" / "b.ini").string() + "\n");
}

TEST_F(ImeCommandsTest, LooksUpCodes) {
    Outcome r = run({"lookup", "工"});
    EXPECT_EQ(r.status, 0);
    // The caption comes from CodesName by code length: 工's one-letter code falls under Name1
    // (一级简码) and 中国's four-letter code under Name4 (全码).
    EXPECT_EQ(r.out, "工 - 一级简码: a \na\na\n");
    EXPECT_EQ(run({"lookup", "中国"}).out, "中国 - 全码: khlg \nkhlg\nkhlg\n");
}

TEST_F(ImeCommandsTest, PlanPrintsTheShortestWayAndItsCodeLength) {
    home.writeBytes("article.txt", "中国工，x");
    Outcome r = run({"plan", (home / "article.txt").string()});
    // 理论码长 is keys over characters: 6 keys for the 5 characters 中, 国, 工, ， and x gives 6 / 5 =
    // 1.20.
    EXPECT_EQ(r.status, 0) << r.err;
    // 中国 picked first from k's list and Space (2), 工 a short code and Space (2); this
    // method types no full-width comma (said so, one key), x is a key.
    EXPECT_EQ(r.out, "中国\tk\tk_\t2\t词组\n"
                     "工\ta\ta_\t2\t一级简码\n"
                     "，\t\t，\t1\t无法输入\n"
                     "x\t\tx\t1\t直接输入\n"
                     "keys\t6\ncharacters\t5\n无法输入\t1\n理论码长\t1.20\n");
    // A missing article gives status 1 and an error that names the file.
    Outcome missing = run({"plan", (home / "none.txt").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}

TEST_F(ImeCommandsTest, AreaPrintsWhatTheLookupWindowShows) {
    // Only hanzi are printed: the spaces, the letter and the full-width comma are dropped. Each
    // hanzi is followed by its GB2312 row and cell and a space; 啊 is row 16 cell 01, the first
    // hanzi, and 齄 is row 87 cell 94.
    Outcome r = run({"area", " a啊，齄 "});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "啊1601 齄8794 \n");
    // It needs no input method: an empty folder will do.
    testing::TestFolder empty;
    std::ostringstream out, err;
    EXPECT_EQ(runImeCommand({"area", "中"}, empty.path().string(), out, err), 0);
    EXPECT_EQ(out.str(), "中5448 \n");
    // area with no text is a usage error.
    EXPECT_EQ(run({"area"}).status, 2);
}

TEST_F(ImeCommandsTest, ReportPrintsAStoredReportOrSaysWhyNot) {
    // A two-run document: the header line and the body carry different styles. It is stored in a
    // .Rep file through reportFileBytes, the same way the test results are saved.
    const rtf::Document document{{u"张三 的测试成绩\n\n", rtf::Style{u"宋体", 12, 255}},
                                 {u"对错", rtf::Style{u"宋体", 12, 0}}};
    const std::string rtf = rtf::write(document);
    home.writeBytes("Result/张三20240105090307.Rep", results::reportFileBytes(rtf));
    const std::string path = (home / "Result" / "张三20240105090307.Rep").string();
    Outcome r = run({"report", path});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "张三 的测试成绩\n\n对错\n");
    // By default report prints the plain text; --rtf prints the stored RTF unchanged, followed by
    // a newline.
    EXPECT_EQ(run({"report", path, "--rtf"}).out, rtf + "\n");
    // Content that is not a stored report gives status 1 with "not a report". A missing file also
    // gives 1, and an unknown flag gives 2.
    home.writeBytes("Result/bad.Rep", "nothing quoted");
    r = run({"report", (home / "Result" / "bad.Rep").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not a report"), std::string::npos);
    EXPECT_EQ(run({"report", (home / "Result" / "none.Rep").string()}).status, 1);
    EXPECT_EQ(run({"report", path, "--pdf"}).status, 2);
}

TEST_F(ImeCommandsTest, PrintsOnePageLinePerMove) {
    // One line for the typed code and one for each move, so three lines. 中国 is the only candidate,
    // so down and up land on the same page, and the part of its code still to type (hlg) follows
    // the text.
    Outcome r = run({"candidates", "k", "down", "up"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "0\t0\t1\t 1:中国hlg\n0\t0\t1\t 1:中国hlg\n0\t0\t1\t 1:中国hlg\n");
}

TEST_F(ImeCommandsTest, DrawsPracticeTexts) {
    Outcome r = run({"practice", "chars", "0", "3"});
    EXPECT_EQ(r.status, 0);
    // Only the length is compared, not which characters are drawn: three one-character items
    // joined by two spaces. Topic 0 has one phrase, so the phrases command repeats 中国.
    ASSERT_EQ(r.out.size(), std::string("工  了  工\n").size());
    EXPECT_EQ(run({"practice", "phrases", "0", "2"}).out, "中国  中国\n");
    EXPECT_EQ(run({"topics"}).out, "chars\t0\t一级简码\nphrases\t0\t二字词组\t(hidden)\n");
}

TEST_F(ImeCommandsTest, RejectsBadArgumentsWithStatus2) {
    // Each of these must fail with 2 and a usage message: no command, an unknown command, a
    // non-numeric or missing --ime value, an unknown flag, lookup without text, an unknown move,
    // topic 9, a count of 0, an unknown kind, and --ime 5, which is past the two listed methods.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {},
             {"frobnicate"},
             {"--ime", "x", "list"},
             {"--ime"},
             {"--bogus", "list"},
             {"lookup"},
             {"candidates", "a", "sideways"},
             {"practice", "chars", "9", "3"},
             {"practice", "chars", "0", "0"},
             {"practice", "words", "0", "3"},
             {"--ime", "5", "lookup", "工"},
         }) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST_F(ImeCommandsTest, RefusedMethodExitsWith1AndSaysWhy) {
    // Index 1 selects b.ini. The refusal gives status 1, and the error names the file and the
    // MaxCodes range message.
    Outcome r = run({"--ime", "1", "lookup", "工"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("refused: " + (home / "IME" / "b.ini").string()), std::string::npos);
    EXPECT_NE(r.err.find("MaxCodes 必须是 1 到 255 之间的数"), std::string::npos);
}

TEST_F(ImeCommandsTest, ListSaysWhatWasLeftOutAndWhy) {
    // c.ini has no Name, and d.ini is a folder rather than a file. Each is left out with its own
    // reason on the error stream, while list still exits 0.
    home.writeGbk("IME/c.ini", "[Description]\nMaxCodes=4\n");
    std::filesystem::create_directories(home / "IME" / "d.ini");
    Outcome r = run({"list"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "kelvo-ime: left out: " + (home / "IME" / "c.ini").string() +
                         ": “c.ini”：[Description] 中没有 Name，未列入输入法\n" +
                         "kelvo-ime: left out: " + (home / "IME" / "d.ini").string() +
                         ": “d.ini”：不是普通文件（可能是文件夹或设备），已忽略\n");
}

TEST(ImeCommandsEmptyHomeTest, SaysWhereItLooked) {
    testing::TestFolder empty;
    std::ostringstream out, err;
    // With no IME folder content, lookup fails with 1 and says so, while list succeeds and prints
    // nothing.
    EXPECT_EQ(runImeCommand({"lookup", "工"}, empty.path().string(), out, err), 1);
    EXPECT_NE(err.str().find("no input method found"), std::string::npos);
    EXPECT_EQ(runImeCommand({"list"}, empty.path().string(), out, err), 0);
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace kelvo::cli
