// 成绩: the line a group pastes, its figures from the catalogue, and its check code.
#include "core/results/ResultLine.h"

#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::results {
namespace {

using testing::u16;
using testing::u8;

// Builds a result for section 2 whose figures can be traced in the expected line: 498 right and 2
// wrong make 500 characters, 500 × 60 / 347 seconds gives a speed of 86.5, 1430 keys / 347 seconds
// give 4.12 keys a second, 1430 / 500 gives a code length of 2.86, 210 / 500 gives 42% typed as
// phrases, and 347 seconds read 5:47.
SectionResult sample() {
    SectionResult r;
    r.number = 2;
    KeyCounts keys;
    keys.keys = 1430;
    keys.typingMillis = 347000;
    keys.codeBackspaces = 7;
    keys.corrections = 3;
    keys.picks = 11;
    keys.phraseCharacters = 210;
    r.inputs = exerciseInputs(498, 2, 347, keys, 2.31);
    r.text = u"春眠不觉晓";
    r.method = u"全拼";
    r.version = u"0.1";
    return r;
}

TEST(ResultLineTest, TheLineHoldsTheCataloguesFiguresInTheGroupsOrder) {
    const std::string line = u8(resultLine(sample()));
    const std::string expectedStart = "第2段 速度86.5 击键4.12 码长2.86 (理论码长2.31) 字数500 "
                                      "错字2 回改3 退格7 键准99% 选重11 打词42% 用时5:47 "
                                      "输入法全拼 Kelvo0.1 校验";
    EXPECT_EQ(line.substr(0, expectedStart.size()), expectedStart);
    // Only the start of the line is compared; past 校验 the line holds exactly six more UTF-16
    // units, the check code.
    EXPECT_EQ(u16(line).size(), u16(expectedStart).size() + 6);
}

TEST(ResultLineTest, FiguresKelvoCouldNotSeeAreDashes) {
    SectionResult r = sample();
    // Without key counts there are no keys a second or code length, and without a theoretical
    // length that figure is missing too; the speed still follows, since 100 characters in 60
    // seconds is 100.0.
    r.inputs = exerciseInputs(100, 0, 60, std::nullopt, std::nullopt);
    const std::string line = u8(resultLine(r));
    EXPECT_NE(line.find("击键— 码长— (理论码长—)"), std::string::npos) << line;
    EXPECT_NE(line.find("速度100.0"), std::string::npos) << line;
}

TEST(ResultLineTest, TheCheckCodeFitsOnlyTheLineAndTheTextItWasMadeFor) {
    const SectionResult r = sample();
    const std::u16string line = resultLine(r);
    EXPECT_TRUE(checkCodeFits(line, r.text));
    // Another text, a figure edited, a code cut short or none: no fit.
    EXPECT_FALSE(checkCodeFits(line, u"春眠不觉晓。"));
    std::u16string edited = line;
    // Changing one figure must break the fit.
    edited.replace(edited.find(u"速度86.5"), 7, u"速度96.5");
    EXPECT_FALSE(checkCodeFits(edited, r.text));
    // Dropping the code's last unit must break the fit too.
    EXPECT_FALSE(checkCodeFits(line.substr(0, line.size() - 1), r.text));
    EXPECT_FALSE(checkCodeFits(u"第1段 速度10", r.text));
}

TEST(ResultLineTest, TimeIsWrittenAsOnAClock) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Negative seconds show as 0:00, and hours appear only from 3600 on: 3723 is 1 h, 2 min, 3 s.
    for (const Case& c : {Case{0, "0:00"}, Case{59, "0:59"}, Case{347, "5:47"},
                          Case{3723, "1:02:03"}, Case{-5, "0:00"}})
        EXPECT_EQ(u8(clockText(c.seconds)), c.text) << c.seconds;
}

} // namespace
} // namespace kelvo::results
