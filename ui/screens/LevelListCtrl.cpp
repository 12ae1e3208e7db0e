/*
 * Shows the levels of one set as a paged grid of groups, each with a picture, and starts the game
 * at the group that is clicked. Loading reads the set's level list through the game object, cuts
 * it into groups and attaches the pictures found on disk. Drawing and clicking then share the same
 * cell geometry and the same mapping from cell to group, so what is seen is what is hit. Loading
 * and starting both change the current directory and the game's level list, which makes the order
 * of those steps matter.
 */
#include "ui/screens/LevelListCtrl.h"

#include "app/DirectoryList.h"
#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "platform/Directory.h"
#include "platform/ScopedDirectory.h"
#include "render/ResourceManager.h"
#include "render/Texture.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Dialog.h"
#include "ui/widgets/Font.h"
#include "ui/widgets/GUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

// Static, so one blinking direction is shared by all grids.
float cLevelListCtrl::pulseDirection = 1.0f;

namespace {

constexpr TexRect PREV_RECT = {0.623046875f, 0.48046875f, 0.044921875f, 0.109375f};
constexpr TexRect NEXT_RECT = {0.66796875f, 0.48046875f, 0.044921875f, 0.109375f};
constexpr TexRect CELL_FRAME_RECT = {0.390625f, 0.83984375f, 0.44921875f, 0.1484375f};

// The three states get the same texture and rect, so the button looks the same whether idle,
// hovered or pressed.
cButton* MakePagingButton(int id, int x, int y, int w, int h, cGUIManager* manager, cWindow* parent,
                          unsigned texture, const TexRect& image) {
    cButton* button = new cButton(id, "", 0, x, y, w, h, manager, parent, texture, -1);
    button->normalTexture = button->hoverTexture = button->pressedTexture = texture;
    button->SetStateRects(image, image, image);
    return button;
}

// The text in the current colour over eight copies of it in a dark shade,
// moved by `rim` pixels in every direction.
void PrintRimmed(cTextRender& font, const std::string& text, int x, int y, int rim) {
    static constexpr float kRimColour[4] = {0.0f, 0.0f, 0.0f, 0.85f};
    GuiRenderer().PushColour(kRimColour);
    // Steps of rim visit -rim, 0 and rim on each axis, nine places less the centre. The rim must
    // be at least 1: with 0 the loops would never advance.
    for (int dy = -rim; dy <= rim; dy += rim)
        for (int dx = -rim; dx <= rim; dx += rim) {
            if (dx == 0 && dy == 0)
                continue;
            int rx = x + dx, ry = y + dy;
            font.Print(text, rx, ry, true);
        }
    GuiRenderer().PopColour();
    font.Print(text, x, y, true);
}

} // namespace

// The paging buttons are children of the parent dialog, beside the grid, not of the grid itself.
// Without a parent there is nothing to size them by, so none are made.
cLevelListCtrl::cLevelListCtrl(int x, int y, int w, int h, cGUIManager* owner,
                               cWindow* parentWindow, unsigned frame, int gridColumns, int gridRows)
    : cWindow(0, "", 0, x, y, w, h, owner, parentWindow, 0, -1), columns(gridColumns),
      rows(gridRows), frameTexture(frame) {
    if (!parent)
        return;
    const int bw = static_cast<int>(parent->screenRect.w * 0.05882353);
    const int bh = static_cast<int>(parent->screenRect.h * 0.125);
    // Centres the buttons on the grid's height: y 100, h 300 and bh 60 give 100 + 150 - 30 = 220.
    const int by = y + h / 2 - bh / 2;
    prevButton = MakePagingButton(1, x - bw, by, bw, bh, owner, parent, frame, PREV_RECT);
    nextButton = MakePagingButton(2, x + w, by, bw, bh, owner, parent, frame, NEXT_RECT);
}

bool cLevelListCtrl::LoadThumbnails(const std::string& listFile, const std::string& directory) {
    const std::string start = GetCurrentDirectoryPath();
    const cScopedDirectory back(start);
    SetCurrentDirectoryPath("data");
    const bool listed = g_Game.ReadLevelList(listFile);
    // Copied at once, because the game holds a single level list and the next ReadLevelList
    // replaces its count.
    levelCount = g_Game.levelCount;
    SetCurrentDirectoryPath(start);
    // A set whose list is missing is not installed: its grid stays away.
    if (!listed)
        return false;

    if (g_Game.needShots) {
        std::string root = start;
        // Cuts five characters, the name and the separator before it: "game/data" becomes "game".
        // A bare "data" leaves an empty string.
        if (root.size() >= 4 && root.compare(root.size() - 4, 4, "data") == 0)
            root.erase(root.size() >= 5 ? root.size() - 5 : 0);
        SetCurrentDirectoryPath(root);
        // The thumbnails are made with the game switched to this grid's set. The former value is
        // put back before the result is tested, so a failure does not leave the wrong set
        // selected.
        const bool wasMain = g_Game.mainLevelSet;
        g_Game.mainLevelSet = mainSet;
        const bool made = g_Game.MakeLevelThumbnails(listFile, directory);
        g_Game.mainLevelSet = wasMain;
        if (!made)
            return false;
    }
    // Without the picture directory the groups are still collected, without
    // their pictures: the levels stay playable.  The directory is listed
    // once, so that a group without its picture costs no texture lookup
    // (each would add a table entry and search the ones before it).
    std::vector<std::string> fileList;
    if (SetCurrentDirectoryPath(directory))
        ListFiles("", fileList);
    const std::unordered_set<std::string> pictures(fileList.begin(), fileList.end());

    const std::string stem = listFile.substr(0, listFile.find('.'));
    // At least 1, since a step of 0 would keep the loop below from ending.
    const int step = std::max(1, g_Game.levelsPerGroup);
    // With a step of 10, 25 levels give 1-10, 11-20 and 21-25. With 21 levels the last one starts
    // no group of its own and joins the one before: 1-10 and 11-21.
    for (int first = 1; first < levelCount; first += step) {
        char name[256];
        std::snprintf(name, sizeof name, "%s_%i.raw", stem.c_str(), first);
        LevelGroup group;
        group.firstLevel = first;
        group.lastLevel = first + step < levelCount ? first + step - 1 : levelCount;
        groups.push_back(group);
        // A group without its picture keeps its place: its levels can
        // still be chosen.
        std::string lowerName = name;
        // Only the lookup key is lowered; the texture is requested by the name as built.
        StrToLower(lowerName);
        if (pictures.count(lowerName) == 0)
            continue;
        // The cells draw their pictures with plain linear filtering, which
        // never reads mipmap levels: none are built for them.  They are
        // drawn only once a player starts a new game.
        const int index = g_Game.resources.GetTexture(name, false, false, true);
        if (index >= 0 && index < static_cast<int>(cResourceManager::Textures.size())) {
            cTexture* picture = cResourceManager::Textures[index];
            // A picture that could not be read has no height.
            if (picture && !picture->names.empty() && picture->height > 0) {
                picture->SetFilter(3, -1);
                // The vector holds a copy of the local group, so the texture has to be set on the
                // stored element.
                groups.back().texture = picture->names[0];
            }
        }
    }
    loaded = true;
    return true;
}

void cLevelListCtrl::NextPage() {
    const int perPage = rows * columns;
    if (perPage <= 0)
        return;
    // Pages count from 0: 25 groups at 9 a page give ceil(2.78) - 1 = 2. With no groups the result
    // is -1 and the page stays.
    const int lastPage =
        static_cast<int>(std::ceil(static_cast<float>(groups.size()) / perPage)) - 1;
    if (page + 1 <= lastPage)
        ++page;
}

// The result is relative to the grid's corner. Row 0 gets the largest y. A width of 300 with 3
// columns and a gap of 5 gives cells of 96 at x 0, 101 and 202; the 2 pixels left by the division
// stay unused.
rect cLevelListCtrl::CellRect(int row, int column) const {
    const int pw = parent ? parent->screenRect.w : 0;
    const int ph = parent ? parent->screenRect.h : 0;
    const int gapX = static_cast<int>(pw * 0.009803922);
    const int gapY = static_cast<int>(ph * 0.010416667);
    const int cw = columns > 0 ? (screenRect.w - (columns - 1) * gapX) / columns : 0;
    const int ch = rows > 0 ? (screenRect.h - (rows - 1) * gapY) / rows : 0;
    return {column * (cw + gapX), (rows - 1 - row) * (ch + gapY), cw, ch};
}

// In a 3 by 3 grid, row 1, column 2 of page 1 is 9 + 3 + 2 = 14. Gives -1 past the last group.
int cLevelListCtrl::GroupAt(int row, int column) const {
    const int index = page * rows * columns + row * columns + column;
    return index < static_cast<int>(groups.size()) ? index : -1;
}

// The first level decides: with level 15 reached, group 11-20 is open and 21-30 locked.
bool cLevelListCtrl::IsLocked(const LevelGroup& group) const {
    return group.firstLevel > g_Game.reachedLevel[mainSet ? 0 : 1];
}

void cLevelListCtrl::OnMouseDown(int x, int y) {
    // The buttons' and the grid's rects are relative to the parent, so its origin is taken off
    // before any test.
    if (parent) {
        x -= parent->screenRect.x;
        y -= parent->screenRect.y;
    }
    if (prevButton && PointInRect(x, y, prevButton->screenRect)) {
        if (page > 0)
            --page;
        return;
    }
    if (nextButton && PointInRect(x, y, nextButton->screenRect)) {
        NextPage();
        return;
    }
    if (!PointInRect(x, y, screenRect) || groups.empty())
        return;
    const int gx = x - screenRect.x;
    const int gy = y - screenRect.y;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int index = GroupAt(r, c);
            // Cells are filled in order, so after the first empty one no later cell has a group.
            if (index < 0)
                return;
            if (!PointInRect(gx, gy, CellRect(r, c)))
                continue;
            const LevelGroup& group = groups[index];
            if (IsLocked(group)) {
                const std::string tip = g_Game.tips.GetText("locked");
                if (!tip.empty())
                    g_Game.ShowTip(tip);
                return;
            }
            const int first = group.firstLevel;
            cDialog* dialog = dynamic_cast<cDialog*>(parent);
            if (parent)
                parent->visible = false;
            // The list path is relative, so the base directory is set first. The list is read
            // again because the game may hold that of another set by now.
            SetCurrentDirectoryPath(g_Game.baseDir);
            g_Game.ReadLevelList(std::string("data//") + (mainSet ? "vantor.lvs" : "vantor1.lvs"));
            if (dialog)
                dialog->OnOK();
            // Level numbers in the groups start at 1, while StartGame is given one less: group
            // 11-20 passes 10.
            g_Game.StartGame(first - 1);
            return;
        }
    }
}

void cLevelListCtrl::Render() {
    if (!visible || groups.empty())
        return;
    const float now = g_Timer.GetTime();
    // The step follows elapsed time, not frames. After a long pause it may be large; the limits
    // below bring it back to 0.5 or 1 and turn the direction.
    pulseAlpha += (now - lastRenderTime) * vel_icon_blinking * pulseDirection;
    if (pulseAlpha < 0.5f) {
        pulseAlpha = 0.5f;
        pulseDirection = 1.0f;
    } else if (pulseAlpha > 1.0f) {
        pulseAlpha = 1.0f;
        pulseDirection = -1.0f;
    }
    const int highlighted = g_Game.savedLevel[g_Game.mainLevelSet ? 0 : 1];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const rect cell = CellRect(r, c);
            const int index = GroupAt(r, c);
            const LevelGroup* group = index >= 0 ? &groups[index] : nullptr;
            // A saved level of 17 makes the group that starts at 11 pulse, as 11 <= 17 < 21.
            const bool pulsing =
                group && group->firstLevel <= highlighted && highlighted < group->firstLevel + 10;
            if (pulsing) {
                const float colour[4] = {1.0f, 1.0f, 1.0f, pulseAlpha};
                GuiRenderer().PushColour(colour);
            }
            DrawCell(cell.x, cell.y, cell.w, cell.h, group, group && IsLocked(*group));
            if (pulsing)
                GuiRenderer().PopColour();
        }
    }
    lastRenderTime = now;
}

void cLevelListCtrl::DrawCell(int x0, int y0, int cellWidth, int cellHeight,
                              const LevelGroup* group, bool locked) {
    if (!group)
        return;
    const int dialogX = parent ? parent->screenRect.x : 0;
    const int dialogY = parent ? parent->screenRect.y : 0;
    const rect outer = {dialogX + screenRect.x + x0, dialogY + screenRect.y + y0, cellWidth,
                        cellHeight};
    // Eight pixels in on each side, so the picture leaves the frame visible.
    const rect inner = {outer.x + 8, outer.y + 8, outer.w - 16, outer.h - 16};
    cGuiRenderer& renderer = GuiRenderer();
    renderer.BindTexture(frameTexture);
    DrawFramedQuad(CELL_FRAME_RECT, outer, 20, 0.078125f);
    if (group->texture != 0) {
        renderer.BindTexture(group->texture);
        DrawTexturedQuad({0.0f, 0.0f, 1.0f, 1.0f}, inner);
    }
    cTextRender* font = PickFont(manager, fontIndex);
    if (!font)
        return;
    const float scale = manager ? manager->screenWidth / 1024.0f : 1.0f;
    // The size is written into the font object and must be set before the texts are measured for
    // placing.
    font->charWidth = 18.0f * scale;
    font->charHeight = 26.0f * scale;

    // The texts stand on pictures that may be as bright as the glyphs: a
    // dark rim keeps them readable on any of them.
    const int rim = std::max(1, static_cast<int>(std::lround(2.0f * scale)));
    char range[32];
    std::snprintf(range, sizeof range, "%i-%i", group->firstLevel, group->lastLevel);
    rect extent;
    if (font->GetTextExtent(range, extent))
        PrintRimmed(*font, range, inner.x + inner.w - extent.w, inner.y + 2, rim);
    // Reuses extent, which is free once the range has been printed flush right.
    if (locked && font->GetTextExtent("LOCKED", extent))
        PrintRimmed(*font, "LOCKED", inner.x + (inner.w - extent.w) / 2,
                    inner.y + (inner.h - extent.h) / 2, rim);
}
