// The new-game dialog on its level grid and the head-up display drawn with
// OpenGL at the smallest and the largest screen, kept as pictures next to
// the build's game directory for a look.
#include "tests/unit/ui/ScreenshotFixture.h"

#include "game/control/Game.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/LevelListCtrl.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draw takes a picture name and two callbacks: the first fills the GUI before drawing, the second
// checks the pixels of the finished frame.
TEST_P(ScreensScreenshot, NewGameDialogOnItsLevelGrid) {
    const int width = GetParam().first;
    Draw(
        "new-game",
        [](cGameGUIManager& gui) {
            // With level 11 reached, the groups 1-10 and 11-20 are open and the other four locked;
            // saved level 12 marks the cell 11-20.
            g_Game.reachedLevel[0] = 11;
            g_Game.savedLevel[0] = 12;
            gui.mainDlg->Open();
            // The dialog is opened directly and not through the menu, so the test itself hides the
            // picture it would cover and shows the first button pressed.
            gui.mainDlg->pictureLabel->visible = false;
            gui.mainDlg->buttons[0]->pressed = true;
            cLevelListCtrl& grid = *gui.userDlg->mainGrid;
            // Six groups, 1-10 to 51-60, are entered by hand with texture 0, so no level list or
            // thumbnail is read. Setting loaded below makes the grid count as available.
            for (int first = 1; first < 60; first += 10)
                grid.groups.push_back({first, first + 9, 0});
            grid.levelCount = 60;
            grid.loaded = true;
            gui.userDlg->Open();
            gui.userDlg->nameEdit->text = "Tester";
        },
        [width](cGameGUIManager& gui, const std::vector<unsigned char>& frame) {
            cUserDlg& dlg = *gui.userDlg;
            // Typed name, captions and the cells' ranges are drawn.
            EXPECT_GT(BrightPixels(frame, width, Inside(*dlg.nameEdit)), 20);
            EXPECT_GT(BrightPixels(frame, width, Inside(*dlg.difficultyCaption)), 40);
            rect cells = dlg.mainGrid->DrawRect();
            EXPECT_GT(BrightPixels(frame, width, cells), 200);
            // The game record is global, so the levels go back to 1 for the next size.
            g_Game.reachedLevel[0] = 1;
            g_Game.savedLevel[0] = 1;
        });
}

TEST_P(ScreensScreenshot, HeadUpDisplayWithScoreLivesAndPrizes) {
    const int width = GetParam().first;
    Draw(
        "hud",
        [](cGameGUIManager& gui) {
            cPanel& hud = *gui.panel;
            g_Game.players[0].name = "Tester";
            g_Game.playerCount = 1;
            hud.Open();
            // This hides the prize slots; those used below become visible again as their icons are
            // added.
            hud.ResetPrizeIcons(true);
            hud.ShowPlayerWidgets(true);
            // The level is zero-based, so 4 is drawn as "LEVEL 5".
            int score = 12340, lives = 2, count = 9, level = 4;
            hud.SetScore(&g_Game.players[0], score);
            hud.SetLives(&g_Game.players[0], lives);
            hud.SetLifeCountdown(&g_Game.players[0], count);
            hud.SetLevel(level);
            hud.SetBossLife(60.0f, 100.0f);
            // Kinds 1, 4 and 12 come from one picture atlas and 52 from another, so both are
            // drawn.
            for (int kind : {1, 4, 12, 52})
                hud.AddPrizeIcon(1, kind);
        },
        [width](cGameGUIManager& gui, const std::vector<unsigned char>& frame) {
            cPanel& hud = *gui.panel;
            EXPECT_GT(BrightPixels(frame, width, Inside(*hud.players[0].score)), 20);
            EXPECT_GT(BrightPixels(frame, width, Inside(*hud.players[0].name)), 20);
            const rect level = Inside(*hud.levelLabel);
            // The level text may be wider than its label, so the count takes in one label width on
            // either side.
            EXPECT_GT(
                BrightPixels(frame, width, {level.x - level.w, level.y, 3 * level.w, level.h}), 50);
            g_Game.players[0].name.clear();
            g_Game.playerCount = 0;
        });
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensScreenshot,
                         ::testing::Values(std::make_pair(640, 480), std::make_pair(1024, 768)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first);
                         });

} // namespace
