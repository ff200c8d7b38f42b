#include "core/lookup/AreaCode.h"

#include <gtest/gtest.h>

namespace kelvo::lookup {
namespace {

struct LookupCase {
    const char16_t* input;
    const char16_t* shown;
};

class QwmQurryTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(QwmQurryTest, ShowsEachChineseCharacterWithItsCode) {
    EXPECT_EQ(Qwm_Qurry(GetParam().input), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QwmQurryTest,
    ::testing::Values(LookupCase{u"啊", u"啊1601 "}, // bytes B0 A1: the first character
                      LookupCase{u"齄", u"齄8794 "}, // bytes F7 FE: the last one
                      LookupCase{u"啊阿", u"啊1601 阿1602 "},
                      LookupCase{u"a啊1", u"啊1601 "},             // ASCII is skipped
                      LookupCase{u"，", u""},                      // full-width comma, area 1
                      LookupCase{u"　", u""},                      // ideographic space, area 1
                      LookupCase{u"  中 国  ", u"中5448 国2590 "}, // spaces around and between
                      LookupCase{u"", u""},
                      LookupCase{u"丂", u""}, // 81 40: GBK only, no area-position code
                      LookupCase{u"盄", u""}, // B1 40: GBK only, though (B1, 40) passes 1600
                      LookupCase{u"\U0001F600", u""}, // outside code page 936 altogether
                      LookupCase{u"€", u""},          // one byte (80) in code page 936
                      LookupCase{u"中\n文", u"中5448 文4636 "})); // a pasted line break

TEST(AreaCodeTest, CoversEveryGb2312CharacterAndNothingElse) {
    // Areas 16 to 87 hold 6763 characters; every one has a distinct code in range.
    int found = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const int code = areaCode(static_cast<char16_t>(c));
        if (code == 0) continue;
        ++found;
        EXPECT_GE(code / 100, 16);
        EXPECT_LE(code / 100, 87);
        EXPECT_GE(code % 100, 1);
        EXPECT_LE(code % 100, 94);
    }
    EXPECT_EQ(found, 6763);
}

} // namespace
} // namespace kelvo::lookup
