// The settings file: what Qt's settings class wrote reads the same; only Kelvo's keys
// of "Set" are kept and written back; every other section stays as it stood.
#include "core/settings/IniFile.h"

#include "core/settings/SettingsStore.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kelvo::settings {
namespace {

bool any(std::string_view) {
    return true;
}

std::string fixture(const char* name) {
    std::ifstream in(std::string(KELVO_SOURCE_DIR) + "/tests/fixtures/settings/" + name,
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// written-by-qt.ini was written by QSettings (Qt 6.4) from these values.
TEST(IniFileTest, ReadsWhatQtWroteAndWritesItAsQtDoes) {
    struct Case {
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"AName", "宋体"},       {"Spaced", "a b"},    {"Lead", " lead"},  {"Comma", "x,y"},
        {"Quote", "q\"t"},       {"At", "@at"},        {"Semi", "semi;c"}, {"Eq", "a=b"},
        {"Back", "back\\slash"}, {"Tab", "t\tx\x01y"}, {"Empty", ""},
    };
    const std::string written = fixture("written-by-qt.ini");
    const IniFile file = IniFile::parse(written, any);
    IniFile mine = IniFile::parse("", any);
    for (const Case& c : cases) {
        EXPECT_EQ(file.value(c.key), c.value) << c.key;
        mine.setValue(c.key, c.value);
    }
    mine = IniFile::parse("[Other]\nKey=v\n", any);
    for (const Case& c : cases)
        mine.setValue(c.key, c.value);
    EXPECT_EQ(mine.text(), written); // byte for byte as Qt wrote it
}

TEST(IniFileTest, OnlyKelvosKeysAreKeptAndOtherSectionsStay) {
    std::string bytes = "; a learner's note\r\n[Fonts]\r\nx=1\r\n\r\n[Set]\r\nCodeNum=50\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "Junk" + std::to_string(i) + "=" + std::string(20, 'z') + "\r\n";
    bytes += "AName=楷体\r\n[Tail]\r\ny = 2\r\n";
    IniFile file = IniFile::parse(bytes, isSettingKey);
    EXPECT_EQ(file.value("CodeNum"), "50");
    EXPECT_EQ(file.value("AName"), "楷体");
    EXPECT_EQ(file.value("Junk7"), std::nullopt);
    file.setValue("WordNum", "30");
    const std::string text = file.text();
    // Each line as it stood, with the line ends Qt writes.
    EXPECT_EQ(text, "; a learner's note\n[Fonts]\nx=1\n\n"
                    "[Set]\nAName=楷体\nCodeNum=50\nWordNum=30\n\n"
                    "[Tail]\ny = 2\n");
    EXPECT_LT(text.size(), 200u);
}

// A million empty sections, or sections with no blank line between them, are written
// back as they stood: the file never grows past what it was, with "Set" added once.
TEST(IniFileTest, OtherSectionsAreNeverGrown) {
    struct Case {
        const char* what;
        std::string section;
    };
    const Case cases[] = {{"empty sections", "[s]\n"},
                          {"sections without blank lines", "[s]\nk=v\n"},
                          {"CR-LF and blank lines", "[s]\r\n\r\n"}};
    for (const Case& c : cases) {
        std::string bytes;
        for (int i = 0; i < 1000000; ++i)
            bytes += c.section;
        IniFile file = IniFile::parse(bytes, isSettingKey);
        file.setValue("CodeNum", "50");
        const std::string text = file.text();
        EXPECT_LE(text.size(), bytes.size() + 20) << c.what;
        EXPECT_TRUE(text.ends_with("[Set]\nCodeNum=50\n")) << c.what;
        EXPECT_EQ(file.textOfSetOnly(), "[Set]\nCodeNum=50\n");
    }
}

TEST(IniFileTest, EscapesReadBackWhateverTheValue) {
    for (const std::string& value :
         {std::string("plain"), std::string(" both "), std::string("\"quoted\""),
          std::string("@@x"), std::string("a\\x41"),
          std::string("\x1f"
                      "f"),
          std::string("中,文;=\"\\"),
          std::string("\0"
                      "1",
                      2)})
        EXPECT_EQ(iniUnescaped(iniEscaped(value)), value);
}

TEST(IniFileTest, DamagedTextReadsSafely) {
    for (const char* bytes :
         {"[Set", "[Set]\nCodeNum", "[Set]\n=5\nCodeNum=\"unclosed", "[Set]\nCodeNum=\\",
          "[Set]\nCodeNum=\\x", "\xFF\xFE[Set]", "[Set]\nAName=\xE4\xB8"}) {
        const IniFile file = IniFile::parse(bytes, isSettingKey);
        (void)file.text();
    }
    EXPECT_EQ(IniFile::parse("[Set]\nCodeNum=\"unclosed", any).value("CodeNum"), "unclosed");
}

} // namespace
} // namespace kelvo::settings
