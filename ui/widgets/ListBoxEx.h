#pragma once

#include "ui/widgets/Window.h"

#include <string>
#include <vector>

// One row of an icon list.
struct ListItemEx {
    unsigned iconTexture = 0;
    TexRect iconRect;
    std::string text;
    unsigned backgroundTexture = 0; // 0 = no background
    TexRect backgroundRect;
};

// A list of icon-and-text rows of one size, the first row on top.
class cListBoxEx : public cWindow {
public:
    cListBoxEx(int id, const std::string& text, unsigned flags, int x, int y, int w, int h,
               cGUIManager* manager, cWindow* parent, unsigned texture, int fontIndex,
               int itemWidth, int itemHeight);

    void Resize(int& screenWidth, int& screenHeight) override;
    void Render() override;
    void DrawItem(const ListItemEx& item, int x, int y);

    std::vector<ListItemEx> items;
    int itemWidthVirtual = 0;
    int itemHeightVirtual = 0;
    int itemWidth = 0; // pixels
    int itemHeight = 0;
    bool showIcons = true;
};
