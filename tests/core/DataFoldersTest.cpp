/*
 * Checks findDataFolders, which picks where data is read from. It uses a portable folder beside
 * the program or a named home folder alone; when the program is installed, it uses the learner's
 * folder followed by the shared one. Also checks that the method catalogue and layout search merge
 * those folders by file name, and how userDataFolder follows XDG_DATA_HOME. Installed builds a
 * temporary tree laid out as a package would install it.
 */
#include "core/files/DataFolders.h"

#include "core/ime/IMEDriver.h"
#include "core/keyboard/KeyboardLayout.h"
#include "support/TableText.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace kelvo::files {
namespace {

using testing::TestFolder;
using testing::u16;

// A tree as the package installs it: usr/bin/ and usr/share/kelvo/.
struct Installed {
    // root is declared first, so the paths below it are built from the folder it made.
    TestFolder root;
    std::filesystem::path bin = root / "usr/bin";
    std::filesystem::path shared = root / "usr/share/kelvo";
    // The learner's folder is only named here, not created.
    std::filesystem::path user = root / "home/learner/.local/share/KelvoType";
    // usr/bin is created empty, and usr/share/kelvo gets two methods, two layouts and a sample
    // article.
    Installed() {
        std::filesystem::create_directories(bin);
        root.writeGbk("usr/share/kelvo/IME/10-pinyin.ini", "[Description]\nName=全拼\n");
        root.writeGbk("usr/share/kelvo/IME/20-wubi86.ini", "[Description]\nName=五笔字型86版\n");
        root.writeGbk("usr/share/kelvo/KeyBoard/10-us.ini", "[DefaultLayout]\nName=美式键盘\n");
        root.writeGbk("usr/share/kelvo/KeyBoard/20-wubi86.ini", "[DefaultLayout]\nName=五笔字根\n");
        root.writeGbk("usr/share/kelvo/Samples/短文.txt", "清晨");
    }
};

TEST(DataFoldersTest, APortableFolderIsUsedAloneAsBefore) {
    Installed tree;
    // An IME folder beside the program: portable, whatever is installed elsewhere.
    tree.root.writeGbk("usr/bin/ime/a.ini", "[Description]\nName=甲\n");
    // The arguments are the program's folder, a home folder (empty means none) and the learner's
    // folder.
    DataFolders portable = findDataFolders(tree.bin, {}, tree.user);
    EXPECT_FALSE(portable.installed);
    EXPECT_EQ(portable.program, tree.bin);
    EXPECT_EQ(portable.search, std::vector<std::filesystem::path>{tree.bin});
    // --home or $KELVO_HOME names the one folder.
    DataFolders home = findDataFolders(tree.bin, tree.root / "elsewhere", tree.user);
    EXPECT_EQ(home.search, std::vector<std::filesystem::path>{tree.root / "elsewhere"});
    // Neither beside nor installed: the program's folder, as always.
    TestFolder lone;
    EXPECT_EQ(findDataFolders(lone.path(), {}, tree.user).search,
              std::vector<std::filesystem::path>{lone.path()});
}

TEST(DataFoldersTest, InstalledReadsTheLearnersFolderThenTheSharedOne) {
    Installed tree;
    // Because usr/share/kelvo sits beside usr/bin, the program counts as installed.
    const DataFolders folders = findDataFolders(tree.bin, {}, tree.user);
    EXPECT_TRUE(folders.installed);
    EXPECT_EQ(folders.program, tree.shared);
    // The learner's folder comes first in search even though it does not exist yet.
    EXPECT_EQ(folders.search, (std::vector<std::filesystem::path>{tree.user, tree.shared}));
    // The articles and the help are the shared ones.
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.program / "Samples/短文.txt"));
}

TEST(DataFoldersTest, ALearnersMethodsAndLayoutsJoinTheSharedOnesAndWinByName) {
    Installed tree;
    tree.root.writeGbk("home/learner/.local/share/KelvoType/IME/15-mine.ini",
                       "[Description]\nName=我的码\n");
    tree.root.writeGbk("home/learner/.local/share/KelvoType/IME/20-WUBI86.ini",
                       "[Description]\nName=我的五笔\n");
    tree.root.writeGbk("home/learner/.local/share/KelvoType/KeyBoard/20-wubi86.ini",
                       "[DefaultLayout]\nName=我的字根\n");
    const DataFolders folders = findDataFolders(tree.bin, {}, tree.user);

    // The engine takes the whole search list and merges the IME folders of both.
    ime::IMEDriver engine(folders.search);
    // IMECount is the last index, so 2 means three methods: the learner's 20-WUBI86 replaces the
    // shared 20-wubi86.
    ASSERT_EQ(engine.IMECount(), 2);
    EXPECT_EQ(engine.PrIMEName(0), u16("全拼"));     // shared
    EXPECT_EQ(engine.PrIMEName(1), u16("我的码"));   // the learner's, in name order
    EXPECT_EQ(engine.PrIMEName(2), u16("我的五笔")); // the learner's wins (letter case ignored)
    // The replacing file keeps its own name and letter case in the path.
    EXPECT_EQ(engine.PrIMEFile(2), (tree.user / "IME/20-WUBI86.ini").string());

    // Layouts merge the same way: the learner's 20-wubi86 replaces the shared one, leaving two.
    const std::vector<keyboard::LayoutFile> layouts = keyboard::findLayouts(folders.search);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(testing::u8(layouts[0].name), "美式键盘");
    EXPECT_EQ(testing::u8(layouts[1].name), "我的字根");
}

TEST(DataFoldersTest, TheLearnersFolderFollowsXdgDataHome) {
    // The variable is saved here and put back at the end, so later tests see the environment as it
    // was.
    std::optional<std::string> saved;
    if (const char* v = std::getenv("XDG_DATA_HOME")) saved = v;
    setenv("XDG_DATA_HOME", "/data/of/learner", 1);
    EXPECT_EQ(userDataFolder(), std::filesystem::path("/data/of/learner/KelvoType"));
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require, and
    // HOME/.local/share is used instead.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(userDataFolder(), std::filesystem::path(home) / ".local/share/KelvoType");
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace kelvo::files
