#include "tests/unit/render/RenderFixtures.h"
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "render/ResourceManager.h"
#include "tests/support/TempDirectory.h"
#include "ui/console/Console.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/HelpDialog.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/SettingsDlg.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Progress.h"

#include <gtest/gtest.h>

namespace {

// The game's GUI built from a resource list with one font, in a directory
// without any of the pictures (each then loads as an empty texture).
class ScreensTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        dir.Write("game.dat", "[fonts]\nfont0 -2\n[end]\n");
        dir.Enter();
        int w = 1024, h = 768;
        initResult = gui.Init("game.dat", w, h);
        ResizeTo(1024, 768);
        g_Game.state = GS_MENU;
    }
    void TearDown() override {
        gui.DeleteAll();
        g_Game.timedCalls.Clear();
        g_Game.resources.FreeAll();
        g_Game.state = GS_MENU;
        GuiTest::TearDown();
    }
    void ResizeTo(int w, int h) {
        gui.SetScreenSize(w, h);
        for (cDialog* d : gui.dialogs)
            d->Resize(w, h);
    }
    // A click at the centre of a main-menu button.
    void ClickButton(int k) {
        const cButton* b = gui.mainDlg->buttons[k];
        const int x = b->screenRect.x + b->screenRect.w / 2;
        const int y = b->screenRect.y + b->screenRect.h / 2;
        gui.OnMouseDown(x, y);
        gui.OnMouseUp(x, y);
    }

    TempDirectory dir;
    RecordingTextureDriver textures;
    cGameGUIManager gui;
    bool initResult = false;
};

TEST_F(ScreensTest, InitBuildsEveryDialogInRegistrationOrder) {
    EXPECT_TRUE(initResult);
    const struct {
        int id;
        rect r;
        unsigned flags;
        int font;
    } expected[] = {
        {2003, {0, 0, 1024, 768}, 0, -1},   {2011, {451, 142, 521, 484}, 0, 0},
        {2004, {451, 142, 521, 484}, 0, 1}, {2009, {451, 142, 521, 484}, 0, 0},
        {2017, {451, 142, 521, 484}, 0, 0}, {2018, {451, 142, 521, 484}, 0, 0},
        {2024, {451, 142, 521, 484}, 0, 0}, {2025, {451, 142, 521, 484}, 0, 0},
        {2026, {451, 142, 521, 484}, 0, 0}, {2027, {451, 142, 521, 484}, 0, 0},
        {2019, {451, 142, 521, 484}, 0, 0}, {2016, {451, 142, 521, 484}, 0, 0},
        {2001, {0, 0, 1024, 768}, 0, 0},    {1002, {0, 768, 1024, 256}, WF_SLIDE, -1},
        {2021, {451, 142, 521, 484}, 0, 0},
    };
    ASSERT_EQ(gui.dialogs.size(), 15u);
    for (std::size_t i = 0; i < gui.dialogs.size(); ++i) {
        const cDialog* d = gui.dialogs[i];
        EXPECT_EQ(d->id, expected[i].id) << i;
        EXPECT_EQ(d->virtualRect.x, expected[i].r.x) << d->id;
        EXPECT_EQ(d->virtualRect.y, expected[i].r.y) << d->id;
        EXPECT_EQ(d->virtualRect.w, expected[i].r.w) << d->id;
        EXPECT_EQ(d->virtualRect.h, expected[i].r.h) << d->id;
        EXPECT_EQ(d->flags, expected[i].flags) << d->id;
        EXPECT_EQ(d->fontIndex, expected[i].font) << d->id;
        EXPECT_EQ(d->manager, &gui) << d->id;
        EXPECT_FALSE(d->visible) << d->id;
    }
    EXPECT_EQ(gui.mainDialog, gui.mainDlg);
    EXPECT_EQ(gui.activeDialog, gui.infoDlg);
    ASSERT_EQ(gui.fonts.size(), 1u);
    EXPECT_EQ(gui.fonts[0]->spacing, -2);

    // Images: each its own texture; the cursor is drawn from the controls image.
    EXPECT_NE(gui.mainImage, 0u);
    EXPECT_NE(gui.controlsImage, gui.mainImage);
    EXPECT_EQ(gui.cursorTexture, gui.controlsImage);
    EXPECT_EQ(gui.hudImage, 0u);
    EXPECT_EQ(gui.mainDlg->texture, gui.mainImage);
    EXPECT_EQ(gui.infoDlg->texture, gui.infoImage);
    EXPECT_EQ(gui.console->texture, gui.mainImage);
    EXPECT_FLOAT_EQ(gui.mainDlg->backgroundRect.w, 1.0f);
    EXPECT_FLOAT_EQ(gui.console->backgroundRect.u, 0.44921875f);
    EXPECT_FLOAT_EQ(gui.console->backgroundRect.h, 0.5517578125f);
    EXPECT_FLOAT_EQ(gui.panel->backgroundRect.w, 0.0f);

    // The help chain.
    const cHelpDialog* chain[] = {gui.helpDlg0,  gui.helpDlg1,  gui.helpDlg11, gui.helpDlg12,
                                  gui.helpDlg13, gui.helpDlg14, gui.helpDlg2,  gui.creditsDlg};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(chain[i]->prevPage, i > 0 ? chain[i - 1] : nullptr) << i;
        EXPECT_EQ(chain[i]->nextPage, i < 7 ? chain[i + 1] : nullptr) << i;
    }
}

TEST_F(ScreensTest, MainMenuLayoutAtTheThreeResolutions) {
    const struct {
        int w, h;
        int x, width, height;
        int ys[6];
        rect picture;
    } cases[] = {
        {1024, 768, 138, 240, 34, {526, 462, 398, 334, 270, 206}, {455, 134, 515, 512}},
        {800, 600, 107, 187, 26, {410, 360, 310, 260, 210, 160}, {355, 104, 402, 400}},
        {640, 480, 86, 150, 21, {328, 288, 248, 208, 168, 128}, {284, 83, 321, 320}},
    };
    for (const auto& c : cases) {
        ResizeTo(c.w, c.h);
        for (int k = 0; k < 6; ++k) {
            const rect& r = gui.mainDlg->buttons[k]->screenRect;
            EXPECT_EQ(r.x, c.x) << c.w << " button " << k;
            EXPECT_EQ(r.y, c.ys[k]) << c.w << " button " << k;
            EXPECT_EQ(r.w, c.width) << c.w;
            EXPECT_EQ(r.h, c.height) << c.w;
        }
        const rect& p = gui.mainDlg->pictureLabel->screenRect;
        EXPECT_EQ(p.x, c.picture.x) << c.w;
        EXPECT_EQ(p.y, c.picture.y) << c.w;
        EXPECT_EQ(p.w, c.picture.w) << c.w;
        EXPECT_EQ(p.h, c.picture.h) << c.w;
    }
    const cButton* quit = gui.mainDlg->buttons[5];
    EXPECT_EQ(quit->id, 1007);
    EXPECT_EQ(quit->flags, 0u);
    EXPECT_EQ(gui.mainDlg->buttons[0]->flags, unsigned(WF_LATCH));
    EXPECT_EQ(quit->hoverTexture, gui.buttonImages[1]);
    EXPECT_EQ(gui.mainDlg->pictureLabel->texture, gui.picImage);
}

TEST_F(ScreensTest, ButtonRowsByModeAndContinueWithoutASave) {
    cMainDlg& menu = *gui.mainDlg;
    menu.mode = MM_START;
    menu.Open();
    const float start[6] = {0.9375f, 0.0f, 0.8125f, 0.75f, 0.6875f, 0.5625f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(menu.buttons[k]->normalRect.v, start[k]) << k;
        EXPECT_FLOAT_EQ(menu.buttons[k]->pressedRect.v, start[k]) << k;
        EXPECT_FLOAT_EQ(menu.buttons[k]->hoverRect.h, 0.0625f);
    }
    EXPECT_TRUE(menu.buttons[1]->flags & WF_DISABLED); // no "autosave.dat"
    EXPECT_TRUE(menu.pictureLabel->visible);
    EXPECT_EQ(gui.activeDialog, &menu);

    menu.mode = MM_IN_GAME;
    menu.Open();
    const float inGame[6] = {0.5f, 0.8125f, 0.75f, 0.6875f, 0.375f, 0.0625f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(menu.buttons[k]->normalRect.v, inGame[k]) << k;
    EXPECT_FALSE(menu.buttons[1]->flags & WF_DISABLED);

    // A disabled Continue takes no click.
    menu.mode = MM_START;
    menu.Open();
    ClickButton(1);
    EXPECT_EQ(menu.latchedButton, nullptr);
}

TEST_F(ScreensTest, PagesOpenBesideTheMenuWithTheirButtonPressed) {
    cMainDlg& menu = *gui.mainDlg;
    menu.Open();
    ClickButton(4); // help
    EXPECT_EQ(menu.latchedButton, menu.buttons[4]);
    EXPECT_TRUE(menu.buttons[4]->pressed);
    EXPECT_EQ(menu.openSubDialog, gui.helpDlg0);
    EXPECT_TRUE(gui.helpDlg0->visible && gui.helpDlg0->open);
    EXPECT_EQ(gui.activeDialog, gui.helpDlg0);
    EXPECT_FALSE(menu.pictureLabel->visible);

    // The pressed button of the open page: nothing happens.
    ClickButton(4);
    EXPECT_TRUE(menu.buttons[4]->pressed);
    EXPECT_TRUE(gui.helpDlg0->visible);
    int again = 1006;
    EXPECT_EQ(menu.OnCommand(again), 0);

    // Another button closes the page and moves the pressed look.
    ClickButton(3); // hiscores
    EXPECT_FALSE(gui.helpDlg0->visible || gui.helpDlg0->open);
    EXPECT_FALSE(menu.buttons[4]->pressed);
    EXPECT_TRUE(menu.buttons[3]->pressed);
    EXPECT_EQ(menu.latchedButton, menu.buttons[3]);
    EXPECT_EQ(menu.openSubDialog, gui.hiscoreDlg);
    EXPECT_EQ(gui.activeDialog, nullptr); // the closed page was the active one

    // Hiding the menu closes its page and releases the button.
    menu.SetVisible(false);
    EXPECT_EQ(menu.latchedButton, nullptr);
    EXPECT_EQ(menu.openSubDialog, nullptr);
    EXPECT_FALSE(menu.buttons[3]->pressed);
}

TEST_F(ScreensTest, InGameMenuResumeAndLeave) {
    cMainDlg& menu = *gui.mainDlg;
    menu.mode = MM_IN_GAME;
    menu.Open();
    ClickButton(0); // resume
    EXPECT_FALSE(menu.visible || menu.open);
    EXPECT_FALSE(menu.buttons[0]->pressed);

    g_Game.level = 4;
    g_Game.mainLevelSet = false;
    g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
    menu.mode = MM_IN_GAME;
    menu.Open();
    ClickButton(5); // leave without saving
    EXPECT_EQ(g_Game.savedLevel[1], 5);
    EXPECT_EQ(g_Game.savedLevel[0], 1);
    EXPECT_EQ(menu.mode, MM_START);
    EXPECT_TRUE(menu.visible && menu.open);
    EXPECT_EQ(menu.latchedButton, nullptr);
    EXPECT_TRUE(menu.pictureLabel->visible); // nobody entered the table
    EXPECT_FLOAT_EQ(menu.buttons[0]->normalRect.v, 0.9375f);
    g_Game.level = -1;
    g_Game.mainLevelSet = true;
    g_Game.savedLevel[1] = 1;
}

TEST_F(ScreensTest, EscAndRightClickCloseOnlyTheShownInGameMenu) {
    cMainDlg& menu = *gui.mainDlg;
    const struct {
        int mode;
        GameState state;
        bool shown;
        bool closes;
    } cases[] = {
        {MM_IN_GAME, GS_MENU, true, true},
        {MM_START, GS_MENU, true, false}, // the start menu stays
        {MM_IN_GAME, GS_PLAYING, true, false},
    };
    for (const auto& c : cases) {
        for (int right = 0; right < 2; ++right) {
            menu.mode = c.mode;
            g_Game.state = c.state;
            menu.Open();
            if (right)
                gui.OnRightMouseDown(10, 10);
            else
                gui.OnKeyDown(27);
            EXPECT_EQ(!menu.visible, c.closes) << c.mode << " " << c.state << " " << right;
            EXPECT_EQ(!menu.open, c.closes) << c.mode << " " << c.state << " " << right;
        }
    }
}

TEST_F(ScreensTest, FloatingTextDriftsAndIsClearedByTheFirstClearCall) {
    g_Game.state = GS_PLAYING;
    SetClock(10.0);
    gui.ShowFloatingText(100, 200, "MAGNET");
    EXPECT_EQ(gui.floatingText, "MAGNET");
    g_Game.timedCalls.Run(10.05f);
    g_Game.timedCalls.Run(10.10f);
    EXPECT_EQ(gui.floatingX, 100);
    EXPECT_EQ(gui.floatingY, 202);

    renderer.Clear();
    gui.RenderOverlay();
    ASSERT_EQ(renderer.Texts().size(), 1u);
    EXPECT_EQ(renderer.Texts()[0].text, "MAGNET");
    EXPECT_EQ(renderer.Texts()[0].y, 202);
    g_Game.state = GS_MENU; // not drawn in the menu, but still drifting
    renderer.Clear();
    gui.RenderOverlay();
    EXPECT_TRUE(renderer.Texts().empty());

    // A second text 1 s later restarts the drift from its own place, but the
    // clear call of the first still empties it 2.5 s after the first.
    SetClock(11.0);
    gui.ShowFloatingText(300, 50, "SHIELD");
    g_Game.timedCalls.Run(11.05f);
    EXPECT_EQ(gui.floatingX, 300);
    EXPECT_EQ(gui.floatingY, 51);
    g_Game.timedCalls.Run(12.5f);
    EXPECT_TRUE(gui.floatingText.empty());
    EXPECT_EQ(gui.floatingY, 0);
    EXPECT_FALSE(gui.driftCall);
}

} // namespace

namespace {

struct WidgetRect {
    const char* name;
    const cWindow* widget;
    rect r;
};

void ExpectRect(const rect& got, const rect& want, const std::string& what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.w, want.w) << what;
    EXPECT_EQ(got.h, want.h) << what;
}

class PanelTest : public ScreensTest {
protected:
    cPanel& hud() { return *gui.panel; }
    const cPanel::PlayerWidgets& p(int i) { return gui.panel->players[i]; }
};

TEST_F(PanelTest, WidgetsLieWhereTheLayoutPutsThem) {
    const WidgetRect table[] = {
        {"level", hud().levelLabel, {462, 683, 100, 21}},
        {"boss bar", hud().bossBar, {287, 633, 450, 30}},
        {"boss label", hud().bossLabel, {412, 631, 200, 30}},
        {"1 frame", p(0).frame, {3, 627, 140, 140}},
        {"1 name", p(0).name, {28, 713, 100, 21}},
        {"1 score", p(0).score, {28, 683, 100, 21}},
        {"1 lives icon", p(0).livesIcon, {57, 652, 17, 19}},
        {"1 lives", p(0).lives, {72, 652, 32, 21}},
        {"1 counter frame", p(0).counterFrame, {157, 692, 66, 66}},
        {"1 counter icon", p(0).counterIcon, {160, 695, 60, 60}},
        {"1 counter", p(0).counter, {170, 705, 40, 39}},
        {"2 frame", p(1).frame, {881, 627, 140, 140}},
        {"2 name", p(1).name, {896, 713, 100, 21}},
        {"2 score", p(1).score, {896, 683, 100, 21}},
        {"2 lives icon", p(1).livesIcon, {927, 652, 17, 19}},
        {"2 lives", p(1).lives, {942, 652, 32, 21}},
        {"2 counter frame", p(1).counterFrame, {801, 692, 66, 66}},
        {"2 counter icon", p(1).counterIcon, {804, 695, 60, 60}},
        {"2 counter", p(1).counter, {814, 705, 40, 39}},
    };
    for (const WidgetRect& w : table)
        ExpectRect(w.widget->virtualRect, w.r, w.name);

    // Slot columns: twelve from y 570 down by 62, then three more beside
    // them, starting three slots up from the first column's foot.
    const int ys[15] = {570, 508, 446, 384, 322, 260, 198, 136, 74, 12, -49, -111, 15, -47, -109};
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i) {
        const int x1 = i < 12 ? 10 : 72;
        const int x2 = i < 12 ? 954 : 892;
        ExpectRect(p(0).slotFrames[i]->virtualRect, {x1, ys[i], 60, 60}, "1 slot frame");
        ExpectRect(p(0).slotIcons[i]->virtualRect, {x1, ys[i], 60, 60}, "1 slot icon");
        ExpectRect(p(1).slotIcons[i]->virtualRect, {x2, ys[i], 60, 60}, "2 slot icon");
    }

    // Scaled to the smaller screens.
    const struct {
        int w, h;
        rect level, slot0, frame2;
    } scaled[] = {
        {1024, 768, {462, 683, 100, 21}, {10, 570, 60, 60}, {881, 627, 140, 140}},
        {800, 600, {360, 533, 78, 16}, {7, 445, 46, 46}, {688, 489, 109, 109}},
        {640, 480, {288, 426, 62, 13}, {6, 356, 37, 37}, {550, 391, 87, 87}},
    };
    for (const auto& c : scaled) {
        ResizeTo(c.w, c.h);
        const std::string at = std::to_string(c.w);
        ExpectRect(hud().levelLabel->screenRect, c.level, "level " + at);
        ExpectRect(p(0).slotIcons[0]->screenRect, c.slot0, "slot 0 " + at);
        ExpectRect(p(1).frame->screenRect, c.frame2, "frame 2 " + at);
    }

    // Fonts, images and flags of a few kinds of widget.
    EXPECT_EQ(hud().bossLabel->text, "BOSS");
    EXPECT_EQ(hud().bossLabel->fontIndex, 1);
    EXPECT_FLOAT_EQ(hud().bossLabel->baseCharHeight, 44.2f);
    EXPECT_EQ(p(0).frame->flags, unsigned(WF_DISABLED));
    EXPECT_EQ(p(0).frame->texture, gui.controlsImage);
    EXPECT_EQ(p(0).frame->fontIndex, 0); // inherited from the panel
    EXPECT_EQ(p(0).counterIcon->texture, gui.helpImage);
    EXPECT_EQ(p(0).name->text, "Player 1");
    EXPECT_EQ(p(1).name->text, "Player 2");
    EXPECT_EQ(p(0).slotIcons[3]->flags, unsigned(WF_DISABLED | WF_OWN_CHAR_SIZE | WF_INSET_TEXT));
    EXPECT_FLOAT_EQ(hud().bossBar->barColour[0], 1.0f);
    EXPECT_FLOAT_EQ(hud().bossBar->backColour[3], 0.8f);
}

TEST_F(PanelTest, PrizeIconCells) {
    const struct {
        int kind;
        float u, v;
    } cases[] = {{0, 0.5f, 0.625f},  {1, 0.0f, 0.75f},  {6, 0.0f, 0.25f},  {9, 0.0f, 0.0f},
                 {12, 0.0f, 0.875f}, {15, 0.5f, 0.0f},  {18, 0.5f, 0.75f}, {19, 0.0f, 0.0f},
                 {49, 0.0f, 0.0f},   {50, 0.5f, 0.75f}, {54, 0.0f, 0.25f}, {59, 0.5f, 0.375f},
                 {60, 0.0f, 0.0f},   {100, 0.0f, 0.0f}, {-1, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        const TexRect r = PrizeIconRect(c.kind);
        EXPECT_FLOAT_EQ(r.u, c.u) << c.kind;
        EXPECT_FLOAT_EQ(r.v, c.v) << c.kind;
        EXPECT_FLOAT_EQ(r.w, 0.5f) << c.kind;
        EXPECT_FLOAT_EQ(r.h, 0.125f) << c.kind;
    }
    // Before play every slot shows the layout of kinds 0..8, 11..16.
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i) {
        const cLabel* icon = p(1).slotIcons[i];
        EXPECT_TRUE(icon->visible) << i;
        EXPECT_EQ(icon->texture, gui.bonusImages[0]) << i;
        EXPECT_FLOAT_EQ(icon->backgroundRect.v, PrizeIconRect(i <= 8 ? i : i + 2).v) << i;
    }
}

TEST_F(PanelTest, SettersWriteThePlayersWidgets) {
    int score = 1234, lives = 2, count = 7, level = 0;
    hud().SetScore(&g_Game.players[0], score);
    hud().SetLives(&g_Game.players[1], lives);
    hud().SetLifeCountdown(&g_Game.players[0], count);
    hud().SetLevel(level);
    EXPECT_EQ(p(0).score->text, "1234");
    EXPECT_EQ(p(1).score->text, "");
    EXPECT_EQ(p(1).lives->text, "2");
    EXPECT_EQ(p(0).lives->text, "");
    EXPECT_EQ(p(0).counter->text, "7");
    EXPECT_EQ(hud().levelLabel->text, "LEVEL 1");

    const struct {
        float life, initial, value;
    } boss[] = {{0, 100, 0.0f}, {150, 100, 1.0f}, {25, 100, 0.25f}, {-5, 100, 0.0f}, {0, 0, 0.0f}};
    for (const auto& b : boss) {
        hud().SetBossLife(b.life, b.initial);
        EXPECT_FLOAT_EQ(hud().bossBar->value, b.value) << b.life << "/" << b.initial;
    }
    hud().SetBossBarVisible(false);
    EXPECT_FALSE(hud().bossBar->visible || hud().bossLabel->visible);

    // The names come from the player records when the panel is opened.
    g_Game.players[0].name = "Ann";
    g_Game.playerCount = 1;
    hud().Open();
    EXPECT_EQ(p(0).name->text, "Ann");
    EXPECT_EQ(p(1).name->text, "Player 2");

    // What the player sees: the score drawn in the HUD.
    renderer.Clear();
    gui.Render();
    bool drawn = false;
    for (const DrawCall& t : renderer.Texts())
        drawn = drawn || t.text == "1234";
    EXPECT_TRUE(drawn);
    g_Game.players[0].name.clear();
    g_Game.playerCount = 0;
}

TEST_F(PanelTest, SecondPlayerWidgetsOnlyInATwoPlayerGame) {
    for (int players = 1; players <= 2; ++players) {
        for (int hide = 0; hide < 2; ++hide) {
            g_Game.playerCount = players;
            hud().ShowPlayerWidgets(hide != 0);
            const bool two = players == 2;
            EXPECT_EQ(p(1).name->visible, two);
            EXPECT_EQ(p(1).counter->visible, two);
            EXPECT_EQ(p(1).livesIcon->visible, two);
            EXPECT_TRUE(p(0).name->visible);
            EXPECT_EQ(p(0).slotIcons[4]->visible, !hide);
            EXPECT_EQ(p(0).slotFrames[14]->visible, !hide);
            EXPECT_EQ(p(1).slotIcons[4]->visible, !hide && two);
        }
    }
    g_Game.playerCount = 0;
}

TEST_F(PanelTest, PrizeSlotsFillFromTheLowestFreeOne) {
    hud().ResetPrizeIcons(true);
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i) {
        EXPECT_FALSE(p(0).slotIcons[i]->visible);
        EXPECT_EQ(p(0).slotIcons[i]->texture, gui.bonusImages[2]);
    }
    EXPECT_EQ(hud().FindPrizeIcon(3, 1), nullptr);
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i)
        EXPECT_EQ(hud().AddPrizeIcon(1, i < 9 ? i : i + 2), i);
    EXPECT_EQ(hud().AddPrizeIcon(1, 5), -1); // all taken
    EXPECT_EQ(hud().AddPrizeIcon(2, 5), 0);  // the other player's column is free
    EXPECT_TRUE(p(1).slotFrames[0]->visible);

    hud().RemovePrizeIcon(1, 2);
    EXPECT_FALSE(p(0).slotIcons[2]->visible || p(0).slotFrames[2]->visible);
    EXPECT_EQ(hud().FindPrizeIcon(2, 1), nullptr); // hidden
    EXPECT_EQ(hud().AddPrizeIcon(1, 52), 2);
    EXPECT_EQ(p(0).slotIcons[2]->texture, gui.bonusImages[3]);
    EXPECT_EQ(hud().FindPrizeIcon(52, 1), p(0).slotIcons[2]);
    EXPECT_EQ(hud().FindPrizeIcon(4, 1), p(0).slotIcons[4]);
    EXPECT_EQ(hud().FindPrizeIcon(4, 2), nullptr);

    hud().ResetPrizeIcons(false);
    EXPECT_TRUE(p(0).slotIcons[2]->visible);
    EXPECT_EQ(p(0).slotIcons[2]->texture, gui.bonusImages[0]);
    EXPECT_FLOAT_EQ(p(0).slotIcons[2]->backgroundRect.v, PrizeIconRect(2).v);
}

TEST_F(PanelTest, KindsSharingACellInDifferentAtlasesAreTold) {
    const int pairs[][2] = {{6, 54}, {16, 58}, {7, 51}, {0, 55}, {5, 56}};
    for (const auto& pair : pairs) {
        hud().ResetPrizeIcons(true);
        const int slot = hud().AddPrizeIcon(1, pair[0]);
        p(0).slotIcons[slot]->text = "12";
        EXPECT_EQ(hud().FindPrizeIcon(pair[0], 1), p(0).slotIcons[slot]) << pair[0];
        EXPECT_EQ(hud().FindPrizeIcon(pair[1], 1), nullptr) << pair[1];
        const int other = hud().AddPrizeIcon(1, pair[1]);
        EXPECT_EQ(hud().FindPrizeIcon(pair[1], 1), p(0).slotIcons[other]) << pair[1];
        EXPECT_TRUE(p(0).slotIcons[other]->text.empty());
    }
}

} // namespace
