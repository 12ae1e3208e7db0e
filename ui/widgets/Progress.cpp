/*
 * Draws two untextured quads, the bar over the back: with value 0.5 in a window 108 wide, the bar
 * is 50 pixels wide.
 */
#include "ui/widgets/Progress.h"

void cProgress::Render() {
    if (!visible)
        return;
    const rect r = DrawRect();
    GuiRenderer().BindTexture(0);
    DrawColouredQuad(r, backColour[0], backColour[1], backColour[2], backColour[3]);
    DrawColouredQuad(
        {r.x + 4, r.y + 3, static_cast<int>(static_cast<float>(r.w - 8) * value), r.h - 6},
        barColour[0], barColour[1], barColour[2], barColour[3]);
}
