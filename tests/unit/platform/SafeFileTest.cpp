#include "platform/SafeFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

std::size_t CountEntries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

} // namespace

TEST(SafeFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDirectory dir;
    std::string path = dir.File("hs.dat");
    const std::string binary("\x00\xff\x01\r\n", 5);
    EXPECT_TRUE(WriteFileSafely(path, binary));
    EXPECT_EQ(dir.Read("hs.dat"), binary);
    EXPECT_TRUE(WriteFileSafely(path, "short"));
    EXPECT_EQ(dir.Read("hs.dat"), "short");
    EXPECT_TRUE(WriteFileSafely(path, ""));
    EXPECT_EQ(dir.Read("hs.dat"), "");
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
}

TEST(SafeFile, KeepsThePermissionsOfTheOldFile) {
    TempDirectory dir;
    std::string path = dir.File("glimbar.ini");
    dir.Write("glimbar.ini", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(WriteFileSafely(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeFile, AFailedWriteLeavesTheOldFile) {
    TempDirectory dir;
    // The target is a non-empty directory: the rename fails after the data
    // was written, so the temporary must go again.
    dir.Write("mul.dat/inside", "x");
    EXPECT_FALSE(WriteFileSafely(dir.File("mul.dat"), "progress"));
    EXPECT_EQ(dir.Read("mul.dat/inside"), "x");
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
    // No directory to write into at all.
    EXPECT_FALSE(WriteFileSafely(dir.File("missing/mul.dat"), "progress"));
    EXPECT_FALSE(WriteFileSafely("", "progress"));
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
}

// The level pictures are written without waiting for the disk, but replaced
// the same way: whole or not at all, with the old file's permissions.
TEST(SafeFile, ARebuildableFileIsReplacedWholeOrLeftAsItWas) {
    TempDirectory dir;
    const std::string path = dir.File("vantor_1.raw");
    const std::string picture(49152, '\x7f');
    EXPECT_TRUE(WriteRebuildableFile(path, picture.data(), picture.size()));
    EXPECT_EQ(dir.Read("vantor_1.raw"), picture);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(WriteRebuildableFile(path, "short", 5));
    EXPECT_EQ(dir.Read("vantor_1.raw"), "short");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(CountEntries(dir.Path()), 1u);

    dir.Write("vantor_3.raw/inside", "x");
    EXPECT_FALSE(WriteRebuildableFile(dir.File("vantor_3.raw"), "picture", 7));
    EXPECT_EQ(dir.Read("vantor_3.raw/inside"), "x");
    EXPECT_EQ(CountEntries(dir.Path()), 2u);
}
