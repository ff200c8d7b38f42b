// Files that hold a learner's work are written whole or not at all, through links to
// where the learner keeps them, and never over something that is no regular file.
#include "core/files/AtomicWrite.h"

#include "support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvo::files {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int entriesIn(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(AtomicWriteTest, ALinkToARegularFileIsFollowedAndKept) {
    testing::TestFolder home;
    home.writeBytes("elsewhere/KelvoType.ini", "old");
    fs::create_directories(home.path() / "config");
    fs::create_symlink("../elsewhere/KelvoType.ini", home.path() / "config/KelvoType.ini");
    ASSERT_TRUE(writeFileAtomically(home.path() / "config/KelvoType.ini", "new").ok);
    EXPECT_TRUE(fs::is_symlink(home.path() / "config/KelvoType.ini"));
    EXPECT_EQ(read(home.path() / "elsewhere/KelvoType.ini"), "new");
    EXPECT_EQ(entriesIn(home.path() / "elsewhere"), 1); // no temporary left
    // A link that leads nowhere yet: the file it names is made.
    fs::create_symlink("made.txt", home.path() / "config/dangling.txt");
    ASSERT_TRUE(writeFileAtomically(home.path() / "config/dangling.txt", "x").ok);
    EXPECT_EQ(read(home.path() / "config/made.txt"), "x");
}

TEST(AtomicWriteTest, WhatIsNoRegularFileIsNeverReplaced) {
    testing::TestFolder home;
    ASSERT_EQ(::mkfifo((home.path() / "pipe").c_str(), 0600), 0);
    fs::create_directories(home.path() / "folder");
    fs::create_symlink("pipe", home.path() / "to-pipe");
    fs::create_symlink("folder", home.path() / "to-folder");
    fs::create_symlink("/dev/null", home.path() / "to-device");
    for (const char* name : {"pipe", "folder", "to-pipe", "to-folder", "to-device"}) {
        const WriteResult written = writeFileAtomically(home.path() / name, "settings");
        EXPECT_FALSE(written.ok) << name;
        EXPECT_EQ(written.error, kNotARegularFile) << name;
    }
    EXPECT_TRUE(fs::is_fifo(home.path() / "pipe"));
    EXPECT_TRUE(fs::is_directory(home.path() / "folder"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(entriesIn(home.path()), 5); // nothing added, nothing replaced
    // Links in a circle: said, not followed for ever.
    fs::create_symlink("b", home.path() / "a");
    fs::create_symlink("a", home.path() / "b");
    EXPECT_FALSE(writeFileAtomically(home.path() / "a", "x").ok);
}

TEST(AtomicWriteTest, TheTemporaryNameTellsTheFileItWasFor) {
    EXPECT_EQ(unfinishedWriteTarget(".KelvoType.ini.a1B2c3"), "KelvoType.ini");
    EXPECT_EQ(unfinishedWriteTarget(".张三20240105090307.Rep.XyZ123"), "张三20240105090307.Rep");
    for (const char* other : {"KelvoType.ini.a1B2c3", ".x.abc", ".x.abcde!", "..abcdef", ".", ""})
        EXPECT_EQ(unfinishedWriteTarget(other), "") << other;
}

} // namespace
} // namespace kelvo::files
