// Level thumbnails: the first level of each group rendered by the game into
// a small raw picture that the level grid shows.
#include "game/control/LevelThumbnails.h"

#include "app/Log.h"
#include "game/control/Game.h"
#include "game/control/LevelList.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"
#include "platform/ScopedDirectory.h"
#include "render/DataFile.h"
#include "render/ThumbnailTarget.h"

#include <cstdio>

std::vector<int> ThumbnailLevelNumbers(int levelCount, int levelsPerGroup) {
    std::vector<int> numbers;
    const int step = levelsPerGroup > 0 ? levelsPerGroup : 1;
    for (int b = 1; b <= levelCount - 1; b += step)
        numbers.push_back(b);
    return numbers;
}

bool cGame::MakeLevelThumbnails(const std::string& listName, const std::string& directory) {
    std::vector<std::string> lines;
    if (!ReadTextLines("data//" + listName, lines))
        return false;
    int n = ListedLevelCount(lines);
    if (n < 1)
        n = levelCount;

    // The level loader moves about the directories; the pictures go where
    // the caller stands.
    const std::string start = GetCurrentDirectoryPath();
    const cScopedDirectory back(start);
    playerCount = 1;
    CreateDirectoryPath(directory);
    engine.Set2DMode(1);
    ResetCamera();

    const std::string stem = listName.substr(0, listName.find('.'));
    cThumbnailTarget target(kThumbnailSize, kThumbnailSize);
    for (int b : ThumbnailLevelNumbers(n, levelsPerGroup)) {
        if (!LoadLevel(b - 1, "", true))
            break;
        char name[512];
        std::snprintf(name, sizeof name, "%s//%s_%i.raw", directory.c_str(), stem.c_str(), b);
        target.Begin();
        // The menu that covers the window does not cover the picture: each
        // one starts from its own clear colour, not from the one before.
        engine.DrawPicture(0);
        const std::vector<unsigned char> picture = target.Read();
        target.End(engine.viewportWidth, engine.viewportHeight);
        SetCurrentDirectoryPath(start);
        if (!WriteRebuildableFile(ResolveDataFilePath(name), picture.data(), picture.size()))
            g_Log.Print("GAME:    thumbnail %s not written - skipped\n", name);
    }
    return true;
}
