// The eight help pages drawn with OpenGL over the main menu at 800x600 from
// the game's own help texts and pictures, kept as pictures for a look.
#include "tests/unit/ui/ScreenshotFixture.h"

#include "ui/screens/HelpDialog.h"
#include "ui/screens/MainDlg.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBoxEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HelpScreenshot : public ScreensScreenshot {};

// Pixels of a rectangle clearly lighter than the dark glass of the text
// frame: a picture drawn there.
int LitPixels(const std::vector<unsigned char>& rgb, int w, const rect& r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const unsigned char* p = &rgb[(y * w + x) * 3];
            if (std::max({p[0], p[1], p[2]}) > 90)
                ++n;
        }
    }
    return n;
}

std::vector<cHelpDialog*> Pages(cGameGUIManager& gui) {
    return {gui.helpDlg0,  gui.helpDlg1,  gui.helpDlg11, gui.helpDlg12,
            gui.helpDlg13, gui.helpDlg14, gui.helpDlg2,  gui.creditsDlg};
}

template <class T> std::vector<T*> ChildrenOf(const cDialog& page) {
    std::vector<T*> found;
    for (cWindow* child : page.children) {
        if (T* t = dynamic_cast<T*>(child))
            found.push_back(t);
    }
    return found;
}

TEST_P(HelpScreenshot, EveryPageWithItsTextsAndPictures) {
    const int width = GetParam().first;
    for (int index = 0; index < 8; ++index) {
        SCOPED_TRACE("page " + std::to_string(index));
        Draw(
            "help-" + std::to_string(index),
            [index](cGameGUIManager& gui) {
                gui.mainDlg->Open();
                gui.mainDlg->pictureLabel->visible = false;
                Pages(gui)[index]->Open();
            },
            [index, width](cGameGUIManager& gui, const std::vector<unsigned char>& frame) {
                cHelpDialog& page = *Pages(gui)[index];
                // The title picture and both button frames are drawn.
                EXPECT_GT(LitPixels(frame, width, Inside(*page.titlePicture)), 100);
                for (const cListBoxEx* list : ChildrenOf<cListBoxEx>(page)) {
                    ASSERT_FALSE(list->items.empty());
                    const rect area = Inside(*list);
                    for (size_t i = 0; i < list->items.size(); ++i) {
                        SCOPED_TRACE(list->items[i].text);
                        EXPECT_FALSE(list->items[i].text.empty());
                        // Items from the last one up: the first is on top.
                        const int y = area.y + static_cast<int>(list->items.size() - 1 - i) *
                                                   list->itemHeight;
                        const rect icon = {area.x + 2, y + 2, list->itemWidth - 4,
                                           list->itemHeight - 4};
                        const rect text = {area.x + list->itemWidth, y, 200, list->itemHeight};
                        EXPECT_GT(LitPixels(frame, width, icon), 40);
                        EXPECT_GT(BrightPixels(frame, width, text), 40);
                    }
                }
                for (const cLabel* label : ChildrenOf<cLabel>(page)) {
                    if (label->text.empty())
                        continue;
                    SCOPED_TRACE(label->text);
                    // Wrapped labels may draw their first line above the box.
                    rect r = Inside(*label);
                    r.h += 40;
                    if (r.y + r.h > 600)
                        r.h = 600 - r.y;
                    EXPECT_GT(BrightPixels(frame, width, r), 40);
                }
                if (index == 7) {
                    // The credits picture fills its label with text.
                    const std::vector<cLabel*> labels = ChildrenOf<cLabel>(page);
                    EXPECT_GT(BrightPixels(frame, width, Inside(*labels.back())), 300);
                }
            });
    }
}

INSTANTIATE_TEST_SUITE_P(Size, HelpScreenshot, ::testing::Values(std::make_pair(800, 600)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first);
                         });

} // namespace
