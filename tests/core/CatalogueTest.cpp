/*
 * Checks how IMEDriver builds its catalogue of input methods from the IME folder of a home path:
 * which definition files count, their order, what an empty or missing folder gives, and how each
 * method's code table path is derived. Each test writes GBK files into a TestFolder, builds an
 * engine on it and then queries the engine by index.
 */
#include "core/ime/Catalogue.h"

#include "core/ime/IMEDriver.h"
#include "support/MethodFiles.h"
#include "support/TableText.h"

#include <gtest/gtest.h>

namespace kelvo::ime {
namespace {

using testing::TestFolder;
using testing::u16;

// Only a.ini and b.INI are listed: c.ini has no Name, notes.txt has another extension, and "ini"
// and "xini" lack the ".ini" ending, which is matched whatever its letter case.
TEST(CatalogueTest, ListsNamedDefinitionFilesInNameOrder) {
    TestFolder home;
    home.writeGbk("IME/b.INI", "[Description]\nName=乙\n");
    home.writeGbk("IME/a.ini", "[Description]\nName=甲\n");
    home.writeGbk("IME/c.ini", "[Description]\nMaxCodes=4\n");
    home.writeGbk("IME/notes.txt", "[Description]\nName=丙\n");
    home.writeGbk("IME/ini", "[Description]\nName=丁\n");
    home.writeGbk("IME/xini", "[Description]\nName=戊\n");

    IMEDriver engine(home.path());
    // IMECount gives the last index, not the number of methods, so two methods give 1.
    ASSERT_EQ(engine.IMECount(), 1);
    EXPECT_EQ(engine.PrIMEName(0), u16("甲"));
    EXPECT_EQ(engine.PrIMEName(1), u16("乙"));
    EXPECT_EQ(engine.PrIMEFile(1), (home / "IME" / "b.INI").string());
    EXPECT_EQ(engine.IMEFileIndex, 0);
    EXPECT_THROW(engine.PrIMEName(2), std::out_of_range);
    EXPECT_THROW(engine.PrIMEFile(-1), std::out_of_range);
}

TEST(CatalogueTest, FindsTheFolderWhateverItsLetterCase) {
    TestFolder home;
    home.writeGbk("ime/x.ini", "[Description]\nName=甲\n");
    // 0 means one method, so the lowercase folder was found.
    EXPECT_EQ(IMEDriver(home.path()).IMECount(), 0);
    EXPECT_EQ(findFolderIgnoringCase(home.path(), "IME"), home / "ime");
}

TEST(CatalogueTest, EmptyOrMissingFolderGivesEmptyCatalogue) {
    TestFolder home;
    // -1 means no method at all.
    EXPECT_EQ(IMEDriver(home.path()).IMECount(), -1);
    home.writeGbk("IME/readme.txt", "nothing");
    EXPECT_EQ(IMEDriver(home.path()).IMECount(), -1);
    EXPECT_EQ(IMEDriver(home / "no-such-folder").IMECount(), -1);
}

TEST(CatalogueTest, CodeTablePathReplacesTheLastThreeCharacters) {
    TestFolder home;
    home.writeGbk("IME/x.ini", testing::definition("甲", 1, "a"));
    home.writeGbk("IME/Y.INI", testing::definition("乙", 1, "a"));
    IMEDriver engine(home.path());
    engine.IMEFileIndex = 0;
    engine.LoadIME();
    // The .dat path swaps the last three characters of the .ini path, so Y.INI gives Y.dat rather
    // than Y.DAT.
    EXPECT_EQ(engine.IMEDatFile(), (home / "IME" / "x.dat").string());
    engine.IMEFileIndex = 1;
    engine.LoadIME();
    EXPECT_EQ(engine.IMEIniFile(), (home / "IME" / "Y.INI").string());
    EXPECT_EQ(engine.IMEDatFile(), (home / "IME" / "Y.dat").string());
}

TEST(CatalogueTest, CodeTableIsFoundWhateverItsLetterCase) {
    TestFolder home;
    home.writeGbk("IME/Y.INI", testing::definition("乙", 1, "a"));
    home.writeBytes("IME/Y.DAT", text::encodeCp936(testing::entry("a", "工")));
    IMEDriver engine(home.path());
    // The derived name is Y.dat, yet the file Y.DAT on disk is read, and its CP936 bytes are
    // decoded back into the table text.
    ASSERT_TRUE(engine.LoadIME());
    EXPECT_EQ(engine.IMESource(), testing::entry("a", "工"));
}

} // namespace
} // namespace kelvo::ime
