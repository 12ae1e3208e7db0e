/*
 * Checks ListFiles and StrToLower on real files in a temporary directory, which has to be entered
 * first where paths are relative or empty.
 */
#include "app/DirectoryList.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(DirectoryList, ListsLowerCasedFilesOnly) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("A.OGG", "");
    dir.Write("Music.Dat", "");
    std::filesystem::create_directory("x");
    // A directory with a file-like name must still be left out.
    std::filesystem::create_directory("Sound.OGG");
    dir.Write("sound/s1.ogg", "");

    // The entry already present shows that names are appended; sorting starts after it because
    // directory order is unspecified.
    std::vector<std::string> files{"kept"};
    EXPECT_TRUE(ListFiles("", files));
    std::sort(files.begin() + 1, files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"kept", "a.ogg", "music.dat"}));

    std::vector<std::string> sound;
    EXPECT_TRUE(ListFiles("sound", sound));
    EXPECT_EQ(sound, std::vector<std::string>{"s1.ogg"});
}

TEST(DirectoryList, MissingOrEmptyDirectoryGivesNothing) {
    TempDirectory dir;
    std::filesystem::create_directory(dir.File("empty"));
    for (const char* name : {"empty", "missing"}) {
        std::vector<std::string> files;
        // True even for the missing directory, so the result does not tell it from an empty one.
        EXPECT_TRUE(ListFiles(dir.File(name), files)) << name;
        EXPECT_TRUE(files.empty()) << name;
    }
}

TEST(DirectoryList, StrToLower) {
    std::string s = "MuSiC000.OGG";
    StrToLower(s);
    EXPECT_EQ(s, "music000.ogg");
    char text[] = "ABC-def_1";
    StrToLower(text);
    EXPECT_STREQ(text, "abc-def_1");
}
