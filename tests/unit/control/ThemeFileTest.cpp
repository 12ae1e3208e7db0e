/*
 * Writes a theme file into a temporary directory, has the global game object read it, and compares
 * the whole global background table with the expected entries.
 */
#include "support/TempDirectory.h"

#include "game/control/Game.h"
#include "game/control/Theme.h"

#include <gtest/gtest.h>

namespace {

using Table = std::map<std::string, std::string>;

// A repeated key keeps its last value, so sky ends as dawn.ini; sea, with no equals sign, adds
// nothing; odd=a=b.ini splits at the first sign, giving a=b.ini.
TEST(ThemeFile, BackgroundSectionFillsTheTable) {
    TempDirectory dir;
    dir.Enter();
    dir.Write("theme.dat", "; theme 0\r\n"
                           "sky=before_any_section.ini\r\n"
                           "[settings]\r\n"
                           "sky=settings_are_ignored.ini\r\n"
                           "[background]\r\n"
                           "sky=night.ini\r\n"
                           "sea\r\n"
                           "space=stars.ini\r\n"
                           "sky=dawn.ini\r\n"
                           "[Background]\r\n"
                           "odd=a=b.ini\r\n"
                           "[objects]\r\n"
                           "shape=wall.3ds\r\n"
                           "[end]\r\n"
                           "late=after_end.ini\r\n");
    // Planted so that the exact comparison below fails unless reading drops entries left from
    // before.
    g_ThemeBackgrounds["stale"] = "old.ini";
    g_Game.ReadThemeFile();
    // A header in other letter case is no header, and the resource-list
    // headers are none for this reader: their lines stay in the section.
    EXPECT_EQ((Table{{"sky", "dawn.ini"},
                     {"space", "stars.ini"},
                     {"odd", "a=b.ini"},
                     {"shape", "wall.3ds"}}),
              Table(g_ThemeBackgrounds.begin(), g_ThemeBackgrounds.end()));

    // With the file gone, a read must still empty the table, not keep the four entries just
    // loaded.
    std::filesystem::remove(dir.File("theme.dat"));
    g_Game.ReadThemeFile();
    EXPECT_TRUE(g_ThemeBackgrounds.empty());
}

} // namespace
