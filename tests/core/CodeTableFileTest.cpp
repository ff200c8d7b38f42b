/*
 * Checks that a code table file keeps only its first comma-separated field, read as raw bytes and
 * then decoded from CP936, and that a missing file is reported as an error rather than as an empty
 * table.
 */
#include "core/ime/CodeTableFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace kelvo::ime {
namespace {

TEST(CodeTableFileTest, FirstFieldRules) {
    struct Case {
        std::string_view bytes, field;
    } cases[] = {
        {"abc", "abc"},
        {"abc,def", "abc"},
        {"abc\r\ndef", "abc"},
        {"abc\ndef", "abc"},
        {"", ""},
        {",abc", ""},
        {"\"a,b\nc\",d", "a,b\nc"},
        {"\"unclosed,x", "unclosed,x"},
        {"x\"y\",z", "x\"y\""},
        {"\xD6\xD0,\xD6\xD0", "\xD6\xD0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstField(c.bytes), c.field) << c.bytes;
}

TEST(CodeTableFileTest, ReadsAndDecodesTheFirstField) {
    testing::TestFolder folder;
    folder.writeBytes("t.dat", "\x01"
                               "a\x01\xB9\xA4\r\nrest");
    EXPECT_EQ(readCodeTable(folder / "t.dat").table, std::u16string(u"\x01"
                                                                    u"a\x01工"));
    EXPECT_EQ(readCodeTable(folder / "missing.dat").error, files::ReadError::Missing);
}

} // namespace
} // namespace kelvo::ime
