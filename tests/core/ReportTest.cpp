/*
 * Checks the report path from figures to files. reportHeader turns a TestRecord and a Stamp into
 * labelled lines, numberText writes the figures, and reportDocument puts the red header before the
 * typed runs. exportBytes and exportReport save a shown report as plain or rich text, and
 * reportFileName builds the stored name. reportFileBytes and rtfOfReportBytes wrap and unwrap the
 * RTF in a quoted one-line field, while writeReport, listReports, readReportFile and
 * recoverUnfinishedReports keep the Result folder.
 */
#include "core/results/Report.h"

#include "core/results/ReportExport.h"
#include "core/results/ReportFile.h"
#include "core/text/Utf.h"
#include "support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo::results {
namespace {

// One fixed stamp, so that names and header times compare against constant text. It appears in
// names as 14 digits before ".Rep".
const Stamp kNow{2024, 1, 5, 9, 3, 7};

// The line of the header that starts with `label`, or "" when there is none.
std::u16string line(const std::u16string& header, std::u16string_view label) {
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find(u'\n', start);
        if (end == std::u16string::npos) end = header.size();
        const std::u16string l = header.substr(start, end - start);
        // The match is on the start of a line, so "速度:" finds the speed line and not the one
        // starting "有效速度:", and the blank lines between header lines never match.
        if (l.starts_with(label)) return l;
        start = end + 1;
    }
    return u"";
}

// A shown report as a learner exports it; the plain text's bytes are what Python's own
// gb18030 codec makes of "一\r\n𠀀" (the second character is not in code page 936).
TEST(ReportExportTest, PlainTextIsCrLfGb18030AndRichTextIsTheRtf) {
    const rtf::Document report{{u"一\n", rtf::Style{u"宋体", 12, 255}}, {u"𠀀", rtf::Style{}}};
    EXPECT_EQ(exportBytes(report, ExportKind::PlainText), "\xD2\xBB\r\n\x95\x32\x82\x36");
    // Rich text is exactly what rtf::write makes of the same runs.
    EXPECT_EQ(exportBytes(report, ExportKind::RichText), rtf::write(report));
    testing::TestFolder folder;
    const files::WriteResult written =
        exportReport(folder / "成绩.txt", report, ExportKind::PlainText);
    EXPECT_TRUE(written.ok);
    std::ifstream in(folder / "成绩.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xD2\xBB\r\n\x95\x32\x82\x36");
    // The folder "none" does not exist and exportReport does not make it, so the write fails.
    EXPECT_FALSE(exportReport(folder / "none" / "a.txt", report, ExportKind::PlainText).ok);
}

TEST(ReportHeaderTest, ExternalTestOf90CharactersInAMinute) {
    // The fields are: internal, user, time limited, limit and elapsed seconds, correct and wrong
    // characters, and article. An external, unlimited minute with 90 correct gives 90 per minute
    // and 100%, with no wrong-count or article line.
    TestRecord t{false, u"张三", false, 0, 60, 90, 0, u""};
    const std::u16string h = reportHeader(t, kNow);
    EXPECT_EQ(line(h, u"正确字数:"), u"正确字数: 90字");
    EXPECT_EQ(line(h, u"测试类型:"), u"测试类型:外部测试");
    EXPECT_EQ(line(h, u"速度:"), u"速度:90字/分钟");
    EXPECT_EQ(line(h, u"有效速度:"), u"有效速度:90字/分钟");
    EXPECT_EQ(line(h, u"正确率:"), u"正确率:100%");
    EXPECT_EQ(line(h, u"错误字数:"), u"");
    EXPECT_EQ(line(h, u"对照文章:"), u"");
}

TEST(ReportHeaderTest, InternalTestHasEveryLineInOrder) {
    // Worked figures: a limit of 600 s shows as 10 minutes and 140 s as 2 min 20 s. Speed is (70 +
    // 10) × 60 / 140 = 34.2857, cut to 34.285; effective speed is 70 × 60 / 140 = 30; accuracy is
    // 70 / 80 = 87.5%.
    TestRecord t{true, u"张三", true, 600, 140, 70, 10, u"/home/k/Samples/a.txt"};
    EXPECT_EQ(reportHeader(t, kNow), u"张三 的测试成绩\n\n"
                                     u"时间限制: 10 分钟\n\n"
                                     u"打字时间: 2 分 20 秒\n\n"
                                     u"正确字数: 70字\n\n"
                                     u"错误字数: 10字\n\n"
                                     u"测试类型:内部测试\n\n"
                                     u"对照文章:/home/k/Samples/a.txt\n\n"
                                     u"测试日期:2024/1/5\n\n"
                                     u"测试时间:9:03:07\n\n"
                                     u"速度:34.285字/分钟\n\n"
                                     u"有效速度:30字/分钟\n\n"
                                     u"正确率:87.5%\n\n"
                                     u"所录入文章:(正确:黑色;错误:红色)\n");
}

TEST(ReportHeaderTest, FiguresOfShortAndEmptyTests) {
    struct Case {
        bool limited;
        std::int32_t limit, elapsed, correct, wrong;
        std::u16string_view label, expected;
    } cases[] = {
        {false, 0, 30, 5, 0, u"时间限制:", u"时间限制:无限制"},
        {true, 60, 0, 0, 0, u"正确字数:", u"正确字数: 0字"},
        {true, 60, 0, 0, 0, u"速度:", u"速度:0字/分钟"},
        {true, 60, 0, 0, 3, u"正确率:", u"正确率:0%"},
        {true, 60, 1, 20, 0, u"速度:", u"速度:1200字/分钟"},
        {true, 60, 0, 20, 0, u"速度:", u"速度:1200字/分钟"}, // stopped in its first second
        {true, 60, 303, 1, 0, u"打字时间:", u"打字时间: 5 分 3 秒"},
        {true, 90, 45, 14, 1, u"时间限制:", u"时间限制: 1 分钟"},
        {true, 60, 45, 14, 1, u"正确率:", u"正确率:93.333%"},
    };
    // Traced: 0 s with 20 characters gives 1200, as 1 s does, so elapsed time counts as at least a
    // second. 303 s shows as 5 min 3 s, a 90 s limit as 1 minute, and 14 right of 15 as 93.333%.
    for (const Case& c : cases) {
        TestRecord t{true, u"x", c.limited, c.limit, c.elapsed, c.correct, c.wrong, u"a.txt"};
        EXPECT_EQ(line(reportHeader(t, kNow), c.label), c.expected)
            << text::toUtf8(std::u16string(c.expected));
    }
}

TEST(NumberTextTest, CutsThreePlacesAfterThePointWithoutRounding) {
    // Three places are cut, not rounded, and trailing zeros and the point are dropped: 0.9999
    // gives 0.999, 12.5 stays 12.5 and 120 gives 120.
    const std::pair<double, std::u16string_view> cases[] = {
        {240.0 / 7, u"34.285"}, {280.0 / 3, u"93.333"}, {12.5, u"12.5"}, {120, u"120"},
        {1200, u"1200"},        {100, u"100"},          {0, u"0"},       {2.0 / 3, u"0.666"},
        {0.9999, u"0.999"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(numberText(value), text) << value;
    // A non-negative number takes a leading space where a negative one has its minus sign.
    EXPECT_EQ(signedNumberText(5), u" 5");
    EXPECT_EQ(signedNumberText(-5), u"-5");
    EXPECT_EQ(signedNumberText(0), u" 0");
}

TEST(ReportDocumentTest, TheHeaderIsRedAndAnInternalTestsHiddenErrorsToo) {
    rtf::Style font{u"宋体", 12, 0};
    rtf::Style hidden = font;
    hidden.color = kHiddenWrong;
    const rtf::Document typed{{u"对", font}, {u"错", hidden}, {u"的", font}};
    TestRecord t{true, u"k", false, 0, 10, 2, 1, u"a.txt"};
    const rtf::Document d = reportDocument(t, kNow, typed, font);
    // One header run, followed by the three typed runs.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].style.color, kReportRed);
    EXPECT_EQ(d[0].style.face, u"宋体");
    EXPECT_TRUE(d[0].text.ends_with(u"所录入文章:(正确:黑色;错误:红色)\n"));
    EXPECT_EQ(d[1].text, u"对");
    EXPECT_EQ(d[1].style.color, 0);
    EXPECT_EQ(d[2].text, u"错");
    // In an internal test the run in kHiddenWrong is shown in kReportRed, while runs in colour 0
    // keep it.
    EXPECT_EQ(d[2].style.color, kReportRed);
    // An external test has no hidden errors: its colours stay.
    t.internal = false;
    EXPECT_EQ(reportDocument(t, kNow, typed, font)[2].style.color, kHiddenWrong);
}

TEST(ReportFileNameTest, EndsInTheStampAndNeverLeavesTheFolder) {
    // The ending is 18 characters, 14 digits and ".Rep", and an empty user leaves the ending
    // alone.
    EXPECT_EQ(reportFileName(u"张三", kNow), u"张三20240105090307.Rep");
    EXPECT_EQ(reportFileName(u"", kNow), u"20240105090307.Rep");
    // Each name must keep the ending and contain no path separator, no "..", no leading dot and no
    // character below 0x20, and it must fit 255 UTF-8 bytes. The lone surrogate and the long names
    // test the cut.
    for (std::u16string user :
         {std::u16string(u"../x"), std::u16string(u"a/b"), std::u16string(u".."),
          std::u16string(u"a\\b:c*?\"<>|\n\t"), std::u16string(300, u'名'),
          std::u16string(300, u'a'), std::u16string(u"\xD800x"), std::u16string(u".hidden")}) {
        const std::u16string name = reportFileName(user, kNow);
        const std::string utf8 = text::toUtf8(name);
        EXPECT_TRUE(name.ends_with(u"20240105090307.Rep")) << utf8;
        EXPECT_EQ(name.find(u'/'), std::u16string::npos) << utf8;
        EXPECT_EQ(name.find(u'\\'), std::u16string::npos) << utf8;
        EXPECT_EQ(name.find(u".."), std::u16string::npos) << utf8;
        EXPECT_NE(name.front(), u'.') << utf8;
        EXPECT_LE(utf8.size(), 255u) << utf8;
        for (char16_t c : name)
            EXPECT_GE(c, 0x20) << utf8;
    }
    EXPECT_EQ(reportFileName(u"a/b", kNow), u"a_b20240105090307.Rep");
    // Direction controls would show a name reversed.
    EXPECT_EQ(reportFileName(u"rtl\u202Eper.exe", kNow), u"rtl_per.exe20240105090307.Rep");
    for (char16_t c : {u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u2066', u'\u2067', u'\u2068',
                       u'\u2069', u'\u200E', u'\u200F', u'\u061C'})
        EXPECT_EQ(reportFileName(std::u16string(1, c), kNow), u"_20240105090307.Rep");
    // Cut to the most whole characters that fit 255 bytes with the 18-byte ending.
    EXPECT_EQ(reportFileName(std::u16string(300, u'名'), kNow).size(), 79u + 18);
    EXPECT_EQ(reportFileName(std::u16string(300, u'a'), kNow).size(), 237u + 18);
    std::u16string faces;
    for (int i = 0; i < 100; ++i)
        faces += u"\U0001F600";
    // Each face is a surrogate pair of 2 UTF-16 units and 4 UTF-8 bytes: 59 × 4 + 18 = 254, and a
    // 60th would reach 258.
    const std::u16string cut = reportFileName(faces, kNow);
    EXPECT_EQ(cut.size(), 59u * 2 + 18); // 59 four-byte characters, no pair split
    EXPECT_EQ(text::toUtf8(cut).size(), 59u * 4 + 18);
}

TEST(ReportFieldTest, TheScrambledFieldHoldsNoQuoteNorLineBreak) {
    // Everything the RTF writer may give: printable ASCII (never '#').
    std::string rtf;
    for (char c = 0x20; c < 0x7F; ++c)
        if (c != '#') rtf += c;
    const std::string bytes = reportFileBytes(rtf);
    ASSERT_EQ(bytes.front(), '"');
    ASSERT_TRUE(bytes.ends_with("\"\r\n"));
    // The field lies between the opening quote and the closing quote, CR and LF, so 4 bytes are
    // taken off.
    const std::string field = bytes.substr(1, bytes.size() - 4);
    EXPECT_EQ(field.find('"'), std::string::npos);
    EXPECT_EQ(field.find('\r'), std::string::npos);
    EXPECT_EQ(field.find('\n'), std::string::npos);
    EXPECT_EQ(rtfOfReportBytes(bytes), rtf);
    // A whole report.
    const std::string report =
        rtf::write(reportDocument(TestRecord{true, u"#\"名\"#", true, 600, 140, 70, 10, u"#.txt"},
                                  kNow, {}, rtf::Style{u"宋体", 12, 0}));
    EXPECT_EQ(rtfOfReportBytes(reportFileBytes(report)), report);
    // Bytes with no quoted field, or with an unclosed one, give no RTF.
    EXPECT_EQ(rtfOfReportBytes("no field"), std::nullopt);
    EXPECT_EQ(rtfOfReportBytes("\"unclosed"), std::nullopt);
}

TEST(ReportFolderTest, WritesListsAndReadsBack) {
    testing::TestFolder home;
    const auto folder = home.path() / "Result"; // missing: made on the first report
    for (const char* user : {"wang", "li", "wang"}) {
        Stamp at = kNow;
        at.day =
            std::string(user) == "li" ? 1 : (at.day + static_cast<int>(listReports(folder).size()));
        const WrittenReport w = writeReport(folder, reportFileName(text::fromUtf8(user), at),
                                            "{\\rtf1 " + std::string(user) + "}");
        ASSERT_TRUE(w.result.ok) << w.result.error;
    }
    // Of these three, only the upper-case SHORT.REP is listed; the directory and the .txt file are
    // not.
    home.writeBytes("Result/SHORT.REP", "\"x\"");
    std::filesystem::create_directories(folder / "dir.rep");
    home.writeBytes("Result/notes.txt", "");
    std::vector<std::u16string> listed;
    for (const ReportEntry& e : listReports(folder))
        listed.push_back(e.listedName);
    // A report is listed by its user part, with the stamp and extension gone, while SHORT.REP is
    // listed whole.
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"li", u"SHORT.REP", u"wang", u"wang"}));
    const ReportText li = readReportFile(listReports(folder).front().path);
    ASSERT_TRUE(li.ok());
    EXPECT_EQ(li.rtf, "{\\rtf1 li}");
    EXPECT_EQ(listReports(home.path() / "none").size(), 0u);
}

TEST(ReportFolderTest, TheSameSecondReplacesAndNothingHalfIsLeft) {
    testing::TestFolder home;
    const auto folder = home.path() / "Result";
    // The same user and stamp make the same name, so the second write replaces the first.
    writeReport(folder, reportFileName(u"k", kNow), "{\\rtf1 first}");
    writeReport(folder, reportFileName(u"k", kNow), "{\\rtf1 second}");
    ASSERT_EQ(listReports(folder).size(), 1u);
    EXPECT_EQ(readReportFile(listReports(folder)[0].path).rtf, "{\\rtf1 second}");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1u); // no temporary left behind
}

TEST(ReportFolderTest, AFolderThatCannotBeMadeIsReported) {
    testing::TestFolder home;
    // A file stands where the folder must go, so making the folder fails and a nonzero error is
    // given.
    home.writeBytes("Result", "a file where the folder should be");
    const WrittenReport w = writeReport(home.path() / "Result", u"k20240105090307.Rep", "{}");
    EXPECT_FALSE(w.result.ok);
    EXPECT_NE(w.result.error, 0);
}

TEST(ReportFolderTest, DamagedFilesSayWhy) {
    testing::TestFolder home;
    // A file with no quoted field gives NoField, an absent file gives Missing, and a directory
    // gives NotAFile.
    home.writeBytes("Result/none.Rep", "no quotation marks");
    EXPECT_EQ(readReportFile(home.path() / "Result/none.Rep").problem, ReportProblem::NoField);
    EXPECT_EQ(readReportFile(home.path() / "Result/gone.Rep").problem, ReportProblem::Missing);
    std::filesystem::create_directories(home.path() / "Result/dir.Rep");
    EXPECT_EQ(readReportFile(home.path() / "Result/dir.Rep").problem, ReportProblem::NotAFile);
}

// A kill between writing a report and its rename leaves a hidden temporary file: a
// whole one takes its name, a cut one goes, other files stay as they are.
TEST(ReportFolderTest, ReportsStoppedBeforeTheirRenameAreRecovered) {
    testing::TestFolder home;
    const std::string whole = reportFileBytes("{\\rtf1 whole}");
    // The temporary name is a dot, the report's name, a dot and six characters. The whole file is
    // renamed into place, and the half-written one below is removed.
    home.writeBytes("Result/.张三20240105090307.Rep.a1B2c3", whole);
    home.writeBytes("Result/.李四20240105090307.Rep.zzzzzz", whole.substr(0, whole.size() / 2));
    home.writeBytes("Result/.notes.txt.abcdef", "\"x\"\r\n");     // not a report's
    home.writeBytes("Result/.wang20240105090307.Rep.abc", whole); // not our temporary name
    std::filesystem::create_directories(home.path() / "Result/.dir.Rep.qwerty");
    // The .txt name, the three-character suffix and the directory do not match, so placed and
    // removed are 1 each.
    const Recovered done = recoverUnfinishedReports(home.path() / "Result");
    EXPECT_EQ(done.placed, 1);
    EXPECT_EQ(done.removed, 1);
    const std::vector<ReportEntry> listed = listReports(home.path() / "Result");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].listedName, u"张三");
    EXPECT_EQ(readReportFile(listed[0].path).rtf, "{\\rtf1 whole}");
    for (const char* kept : {".notes.txt.abcdef", ".wang20240105090307.Rep.abc", ".dir.Rep.qwerty"})
        EXPECT_TRUE(std::filesystem::exists(home.path() / "Result" / kept)) << kept;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "Result/.李四20240105090307.Rep.zzzzzz"));
    // Nothing left to do the second time.
    EXPECT_EQ(recoverUnfinishedReports(home.path() / "Result").placed, 0);
    // A missing folder has nothing to recover.
    EXPECT_EQ(recoverUnfinishedReports(home.path() / "missing").placed, 0);
}

} // namespace
} // namespace kelvo::results
