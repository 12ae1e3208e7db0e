/*
 * Runs the directory helpers on real files and folders made afresh for each test. The tests enter
 * a temporary directory before they use relative paths, so these resolve inside it. Path lookup
 * comes first, then changing and making directories, listing, and the scope object that undoes a
 * change of directory. The current directory belongs to the whole process, so each step starts
 * where the one before it ended and the order of the calls matters.
 */
#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(Directory, ResolvesDataPathsWhateverTheirCaseAndSeparators) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("data/Theme0/Theme.DAT", "theme");
    dir.Write("data/sound/Music.dat", "music");
    dir.Write("data/levels/a.txt", "exact");
    dir.Write("data/levels/A.TXT", "upper");
    struct Case {
        const char* asked;
        const char* resolved;
    };
    // Backslashes and doubled slashes come out as one slash and each part takes the spelling found
    // on disk, but a leading ./ stays.
    const Case cases[] = {
        {"data//theme0//theme.dat", "data/Theme0/Theme.DAT"},
        {"data\\sound\\music.dat", "data/sound/Music.dat"},
        {"DATA/SOUND/MUSIC.DAT", "data/sound/Music.dat"},
        {"./data/theme0/THEME.dat", "./data/Theme0/Theme.DAT"},
        // An exact match wins over another spelling.
        {"data/levels/A.TXT", "data/levels/A.TXT"},
        {"data/levels/a.txt", "data/levels/a.txt"},
        // Nothing to match: the path as written, under what was found.
        {"data\\Sound\\new.dat", "data/sound/new.dat"},
        {"nodir/x.dat", "nodir/x.dat"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveDataFilePath(c.asked), c.resolved) << c.asked;

    std::FILE* file = OpenDataFile("data\\THEME0\\theme.dat", "r");
    ASSERT_NE(file, nullptr);
    // Zero-filled and read one byte short of its size, so the text ends in a zero however much
    // fread delivers.
    char text[16] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text - 1, file), 5u);
    std::fclose(file);
    EXPECT_STREQ(text, "theme");
    EXPECT_EQ(OpenDataFile("data/none.dat", "r"), nullptr);

    // Absolute paths resolve too.
    EXPECT_EQ(ResolveDataFilePath(dir.File("DATA/theme0/theme.dat")),
              dir.File("data/Theme0/Theme.DAT"));
}

TEST(Directory, CurrentDirectoryAndCreation) {
    TempDirectory dir;
    dir.Enter();
    std::string start = GetCurrentDirectoryPath();
    EXPECT_EQ(std::filesystem::path(start), std::filesystem::current_path());
    EXPECT_TRUE(CreateDirectoryPath("data"));
    // Only the last part is made, so data must exist by now; missing/deeper fails for want of its
    // parent. A directory that is already there counts as success, a plain file of that name does
    // not.
    EXPECT_TRUE(CreateDirectoryPath("data\\save"));
    EXPECT_TRUE(CreateDirectoryPath("data//save"));
    EXPECT_FALSE(CreateDirectoryPath("missing/deeper"));
    dir.Write("file", "");
    EXPECT_FALSE(CreateDirectoryPath("file"));

    EXPECT_TRUE(SetCurrentDirectoryPath("data\\save"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(start) / "data" / "save");
    EXPECT_TRUE(SetCurrentDirectoryPath(start));
    // A failed change must leave the process where it was.
    EXPECT_FALSE(SetCurrentDirectoryPath("nowhere"));
    EXPECT_EQ(GetCurrentDirectoryPath(), start);
}

TEST(Directory, ListsEntriesWithTheirKind) {
    TempDirectory dir;
    dir.Write("d/file.txt", "");
    std::filesystem::create_directory(dir.File("d/sub"));
    // The kind reported is that of the link's target, so this one counts as a directory.
    std::filesystem::create_directory_symlink(dir.File("d/sub"), dir.File("d/link"));
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(ListDirectory(dir.File("d"), entries));
    // Directories are read in no fixed order; sorting makes the indexes below certain.
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "file.txt");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "link");
    EXPECT_TRUE(entries[1].isDirectory);
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_TRUE(entries[2].isDirectory);
    // A failed listing leaves the caller's three entries in place.
    EXPECT_FALSE(ListDirectory(dir.File("missing"), entries));
    EXPECT_EQ(entries.size(), 3u);
}

TEST(Directory, ScopedDirectoryGoesBackOnEveryWayOut) {
    TempDirectory dir;
    dir.Enter();
    ASSERT_TRUE(CreateDirectoryPath("data"));
    ASSERT_TRUE(CreateDirectoryPath("data/save"));
    const std::string start = GetCurrentDirectoryPath();
    // An early return and the end of the scope both go back.
    const auto visit = [](bool early) {
        const cScopedDirectory back;
        // Relative to start: the early visit ends in data, the other in data/save. Had the first
        // not gone back, the second would look for data/data.
        SetCurrentDirectoryPath("data");
        if (early)
            return;
        SetCurrentDirectoryPath("save");
    };
    for (bool early : {true, false}) {
        visit(early);
        EXPECT_EQ(GetCurrentDirectoryPath(), start) << early;
    }
    // A given home is where the scope ends, wherever it began.
    SetCurrentDirectoryPath("data/save");
    {
        // Begins in data/save, yet ends at start, because the path given takes the place of the
        // one it began in.
        const cScopedDirectory home(start);
        SetCurrentDirectoryPath(start + "/data");
    }
    EXPECT_EQ(GetCurrentDirectoryPath(), start);
}
