// The developer console open over the main menu with a real driver: the
// driver, extension, texture and resource reports, drawn at 800x600 and
// kept as a picture for a look.
#include "tests/unit/ui/ScreenshotFixture.h"

#include "render/ResourceManager.h"
#include "ui/console/Console.h"
#include "ui/screens/MainDlg.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ConsoleScreenshot : public ScreensScreenshot {};

int Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_P(ConsoleScreenshot, GlinfoReportsTheDriverTexturesAndResources) {
    const int width = GetParam().first, height = GetParam().second;
    Draw(
        "console-glinfo",
        [height](cGameGUIManager& gui) {
            ASSERT_EQ(g_Console, gui.console);
            gui.mainDlg->Open();
            gui.console->Open();
            // Shown where the slide ends, without waiting for it.
            gui.animatedDialog = nullptr;
            gui.console->screenRect.y = height - gui.console->screenRect.h;
            gui.console->edit->text = "glinfo";
            gui.console->Execute();
            gui.console->edit->text = "glin";
        },
        [width](cGameGUIManager& gui, const std::vector<unsigned char>& frame) {
            const std::vector<std::string>& out = gui.console->list->items;
            ASSERT_GE(out.size(), 10u);
            EXPECT_EQ(out[0], "glinfo");
            EXPECT_EQ(out[1], "---- Driver Info ----");
            EXPECT_GT(out[2].size(), std::string("Renderer: ").size()) << out[2];
            EXPECT_EQ(Count(out, "---- End of driver info ----"), 1);
            EXPECT_EQ(Count(out, "1. GL_"), 1); // extensions numbered from 1
            EXPECT_GT(Count(out, "---- Extensions ----"), 0);
            // A line per texture of the table, every one in memory.
            const int textures = static_cast<int>(cResourceManager::Textures.size());
            ASSERT_GT(textures, 0);
            int textureLines = 0;
            for (const std::string& line : out)
                textureLines += line.find(" -- uncompressed. size: ") != std::string::npos;
            EXPECT_EQ(textureLines, textures);
            EXPECT_EQ(Count(out, "Memory aviable: 0 KB"), 0);
            EXPECT_EQ(Count(out, "Memory aviable: "), 1);
            EXPECT_EQ(Count(out, "Textures: " + std::to_string(textures)), 1);
            EXPECT_EQ(out.back(), "---- End of resources ----");
            // The last page of the output is shown, and the typed line.
            EXPECT_EQ(gui.console->list->top,
                      static_cast<int>(out.size()) - gui.console->list->VisibleLines());
            EXPECT_GT(BrightPixels(frame, width, Inside(*gui.console->list)), 1000);
        });
}

INSTANTIATE_TEST_SUITE_P(Size, ConsoleScreenshot, ::testing::Values(std::make_pair(800, 600)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first);
                         });

} // namespace
