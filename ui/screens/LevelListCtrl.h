#pragma once

#include "ui/widgets/Window.h"

#include <string>
#include <vector>

class cButton;

// One cell of a level grid: a group of levels and its thumbnail.
struct LevelGroup {
    int firstLevel = 1;   // counted from 1
    int lastLevel = 1;    // the last group runs to the end of the set
    unsigned texture = 0; // GL name of the thumbnail; 0 = no picture
};

// The paged grid of level groups of one level set in the new-game dialog.
// A click on a reached group starts the game there; a locked group shows a
// tip instead.  Its paging buttons belong to the parent dialog.
class cLevelListCtrl : public cWindow {
public:
    cLevelListCtrl(int x, int y, int w, int h, cGUIManager* manager, cWindow* parent,
                   unsigned frameTexture, int columns, int rows);

    // Reads the level list and collects the set's groups with their
    // thumbnails from the directory (a missing directory or picture leaves
    // cells without a picture); false when the list cannot be read or the
    // thumbnails cannot be rebuilt.
    bool LoadThumbnails(const std::string& listFile, const std::string& directory);
    void NextPage();
    void OnMouseDown(int x, int y) override;
    void Render() override;

    // Where a cell lies, relative to the grid, in screen pixels.
    rect CellRect(int row, int column) const;
    // The group a cell of the current page shows, or -1.
    int GroupAt(int row, int column) const;
    bool IsLocked(const LevelGroup& group) const;

    bool mainSet = true;
    int columns = 4;
    int rows = 2;
    int page = 0;
    std::vector<LevelGroup> groups;
    unsigned frameTexture = 0;
    bool loaded = false;
    float pulseAlpha = 0.5f;
    float lastRenderTime = 0.0f;
    cButton* prevButton = nullptr;
    cButton* nextButton = nullptr;
    // The number of levels of this grid's own set: both sets' lists are read
    // into the game one after the other, so the game's count is the last
    // one's.
    int levelCount = 0;

    static float pulseDirection; // shared by every grid

private:
    void DrawCell(int x0, int y0, int cellWidth, int cellHeight, const LevelGroup* group,
                  bool locked);
};
