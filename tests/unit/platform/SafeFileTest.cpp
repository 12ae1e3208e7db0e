#include "platform/SafeFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::size_t CountEntries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                  std::filesystem::directory_iterator()));
}

} // namespace

TEST(SafeFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
    TempDirectory dir;
    std::string path = dir.File("hs.dat");
    // The length is given because the first byte is zero: taken as a C string, this would be
    // empty.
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
    // st_mode also carries the file type, so the mask is needed before comparing with 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeFile, AFailedWriteLeavesTheOldFile) {
    TempDirectory dir;
    // The target is a non-empty directory: the rename fails after the data
    // was written, so the temporary must go again.
    dir.Write("mul.dat/inside", "x");
    EXPECT_FALSE(WriteFileSafely(dir.File("mul.dat"), "progress"));
    EXPECT_EQ(dir.Read("mul.dat/inside"), "x");
    // The count does not descend, so mul.dat is the one entry; a leftover temporary would make
    // two.
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
    // No directory to write into at all.
    EXPECT_FALSE(WriteFileSafely(dir.File("missing/mul.dat"), "progress"));
    EXPECT_FALSE(WriteFileSafely("", "progress"));
    EXPECT_EQ(CountEntries(dir.Path()), 1u);
}

// A player who keeps the file elsewhere and links it into the game directory
// keeps the link: the file it points to is replaced, as whole as ever.
TEST(SafeFile, WritesThroughSymbolicLinksToTheirTarget) {
    TempDirectory dir;
    dir.Write("kept/hs.dat", "old");
    std::filesystem::create_directories(dir.Path() / "game/data");
    const struct {
        const char* link;
        std::string pointsTo;
        const char* target;
    } cases[] = {
        {"game/data/hs.dat", "../../kept/hs.dat", "kept/hs.dat"},
        {"game/glimbar.ini", dir.File("kept/glimbar.ini"), "kept/glimbar.ini"}, // not made yet
        {"game/chain.ini", "data/hs.dat", "kept/hs.dat"},                       // a link to a link
    };
    for (const auto& c : cases) {
        std::filesystem::create_symlink(c.pointsTo, dir.Path() / c.link);
        const std::string content = std::string("new ") + c.link;
        ASSERT_TRUE(WriteFileSafely(dir.File(c.link), content)) << c.link;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / c.link)) << c.link;
        EXPECT_EQ(dir.Read(c.target), content) << c.link;
        EXPECT_EQ(dir.Read(c.link), content) << c.link;
    }
    EXPECT_EQ(CountEntries(dir.Path() / "kept"), 2u);
    EXPECT_EQ(CountEntries(dir.Path() / "game"), 3u);
}

// A copy killed while it saved leaves its temporary; the next save of the
// same file removes it, and leaves alone what is not such a leftover.
TEST(SafeFile, TheNextSaveRemovesTemporariesOfCopiesThatDied) {
    TempDirectory dir;
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string running = std::to_string(getppid());
    dir.Write("hs.dat.tmp" + dead, "half");
    dir.Write("hs.dat.tmp999999999", "half");
    dir.Write("hs.dat.tmp" + running, "being written");
    dir.Write("mul.dat.tmp" + dead, "another file's");
    dir.Write("hs.dat.tmpx1", "not a temporary");
    ASSERT_TRUE(WriteFileSafely(dir.File("hs.dat"), "table"));
    EXPECT_EQ(dir.Read("hs.dat"), "table");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / ("hs.dat.tmp" + dead)));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "hs.dat.tmp999999999"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / ("hs.dat.tmp" + running)));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / ("mul.dat.tmp" + dead)));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "hs.dat.tmpx1"));
    EXPECT_EQ(CountEntries(dir.Path()), 4u);
}

TEST(SafeFile, MovesAFileAsideThroughItsLink) {
    TempDirectory dir;
    dir.Write("kept/hs.dat", "unreadable");
    dir.Write("kept/hs.dat.bad", "older");
    std::filesystem::create_symlink(dir.File("kept/hs.dat"), dir.Path() / "hs.dat");
    ASSERT_TRUE(MoveFileAside(dir.File("hs.dat"), ".bad"));
    EXPECT_EQ(dir.Read("kept/hs.dat.bad"), "unreadable");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "kept/hs.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "hs.dat"));
    EXPECT_FALSE(MoveFileAside(dir.File("missing"), ".bad"));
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
