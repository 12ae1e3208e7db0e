/*
 * Tests the game's screens without a window: the dialogs are built from a list with a single font,
 * mouse and key events are fed in, and the results are read from widgets, from the global game and
 * from recorded draw calls. ScreensTest holds the GUI, and the fixtures for the head-up display,
 * the new-game dialog and the settings page build on it. Layout rectangles are in units of a 1024
 * x 768 screen, and ResizeTo turns them into pixels before a click can be aimed. The game object
 * is shared by the tests, so what they change in it has to be put back.
 */
#include "tests/unit/render/RenderFixtures.h"
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "game/control/LevelList.h"
#include "render/DataFile.h"
#include "render/ResourceManager.h"
#include "tests/support/FakeDisplay.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestDisplayModes.h"
#include "tests/unit/sound/FakeAudioBackend.h"
#include "ui/console/Console.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/screens/HelpDialog.h"
#include "ui/screens/HiscoreDlg.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/LevelListCtrl.h"
#include "ui/screens/MainDlg.h"
#include "ui/screens/Panel.h"
#include "ui/screens/SettingsDlg.h"
#include "ui/screens/UserDlg.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBoxEx.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/ScrollBar.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The game's GUI built from a resource list with one font, in a directory
// without any of the pictures (each then loads as an empty texture).
class ScreensTest : public GuiTest {
protected:
    // The directory is entered before Init, which opens the list by its bare name. The result is
    // kept instead of checked, so that the test of Init can report it. The final resize gives the
    // widgets their pixel rectangles.
    void SetUp() override {
        GuiTest::SetUp();
        dir.Write("game.dat", "[fonts]\nfont0 -2\n[end]\n");
        dir.Enter();
        int w = 1024, h = 768;
        initResult = gui.Init("game.dat", w, h);
        ResizeTo(1024, 768);
        g_Game.state = GS_MENU;
    }
    // The dialogs go first, then the calls that are still waiting, then the textures. The base
    // class comes last, as it was set up first.
    void TearDown() override {
        gui.DeleteAll();
        g_Game.timedCalls.Clear();
        g_Game.resources.FreeAll();
        g_Game.state = GS_MENU;
        GuiTest::TearDown();
    }
    // The manager and the dialogs are told separately; setting the screen size alone would leave
    // the old pixel rectangles in place.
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
    // A GUI of the test's own, separate from the one inside g_Game.
    cGameGUIManager gui;
    bool initResult = false;
};

TEST_F(ScreensTest, InitBuildsEveryDialogInRegistrationOrder) {
    EXPECT_TRUE(initResult);
    // The order of the rows is part of what is tested. Most pages share one rectangle beside the
    // menu's buttons. Dialog 1002 starts at y 768, and as y counts upwards this is just above the
    // screen, from where it slides in.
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
        {2001, {0, 0, 1024, 768}, 0, 0},    {1002, {0, 768, 1024, 256}, WF_SLIDE, 0},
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
    // No dialog is visible yet, but the message box is already the active one.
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
    // The pages form a list linked both ways, ended by null on either side. The credits are its
    // last member.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(chain[i]->prevPage, i > 0 ? chain[i - 1] : nullptr) << i;
        EXPECT_EQ(chain[i]->nextPage, i < 7 ? chain[i + 1] : nullptr) << i;
    }
}

TEST_F(ScreensTest, MainMenuLayoutAtTheThreeResolutions) {
    // The smaller screens scale by 0.78125 and 0.625, and fractions are cut off, not rounded. For
    // 800 x 600, x is 138 x 0.78125 = 107.8, which gives 107, and the height 34 gives 26.56 and so
    // 26. Position and size are scaled separately.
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
    // Quit has no flags, while the first button latches, which means that it stays pressed after
    // the click until the menu releases it.
    EXPECT_EQ(quit->flags, 0u);
    EXPECT_EQ(gui.mainDlg->buttons[0]->flags, unsigned(WF_LATCH));
    EXPECT_EQ(quit->hoverTexture, gui.buttonImages[1]);
    EXPECT_EQ(gui.mainDlg->pictureLabel->texture, gui.picImage);
}

TEST_F(ScreensTest, ButtonRowsByModeAndContinueWithoutASave) {
    cMainDlg& menu = *gui.mainDlg;
    menu.mode = MM_START;
    menu.Open();
    // The six buttons are the same in both modes; what changes is the row of the button picture
    // that they show. Rows are 0.0625 high, so 0.9375 is the top row and 0.0, used by Continue,
    // the bottom one.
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
    // In a running game the second button stands for something else, so a missing save no longer
    // disables it. The flag from the first opening must have been taken back.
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
    // Three things change together when a page opens: the menu remembers it in openSubDialog, the
    // manager makes it the active dialog, and the menu's own picture gives way to it.
    EXPECT_EQ(menu.openSubDialog, gui.helpDlg0);
    EXPECT_TRUE(gui.helpDlg0->visible && gui.helpDlg0->open);
    EXPECT_EQ(gui.activeDialog, gui.helpDlg0);
    EXPECT_FALSE(menu.pictureLabel->visible);

    // The pressed button of the open page: nothing happens.
    ClickButton(4);
    EXPECT_TRUE(menu.buttons[4]->pressed);
    EXPECT_TRUE(gui.helpDlg0->visible);
    // The command is also sent without a click, so the refusal does not depend on the button
    // alone. A return value of 0 means that nothing was done.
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

    // The running level counts from 0 and the saved level from 1, so leaving level 4 saves 5. The
    // second set is being played, so index 1 changes and index 0 keeps its 1.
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
    // The fixture's TearDown does not touch these three, so the test puts them back itself.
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
    // Each case runs with Esc and again with the right button. Mode and state are set before every
    // opening, because a round that closes the menu also changes the game's state.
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
            // Closing resumes play.
            EXPECT_EQ(g_Game.state == GS_PLAYING, c.closes || c.state == GS_PLAYING);
        }
    }

    // A tip's message box over the paused game: the same state and menu
    // mode, but the menu is not shown.  A right click leaves the box up; Esc
    // is a key like any other and closes the box, which resumes play itself.
    for (int right = 0; right < 2; ++right) {
        menu.mode = MM_IN_GAME;
        menu.Open();
        // Opening and hiding the menu leaves its mode at MM_IN_GAME. Whether the menu is shown is
        // then all that separates this situation from the first case above.
        menu.SetVisible(false);
        g_Game.state = GS_MENU;
        gui.infoDlg->closeMode = ICM_RESUME;
        gui.infoDlg->Open();
        if (right)
            gui.OnRightMouseDown(10, 10);
        else
            gui.OnKeyDown(27);
        EXPECT_EQ(g_Game.state, right ? GS_MENU : GS_PLAYING) << right;
        EXPECT_EQ(gui.infoDlg->visible, right == 1) << right;
        EXPECT_FALSE(menu.visible) << right;
    }
}

TEST_F(ScreensTest, FloatingTextDriftsAndIsClearedByTheFirstClearCall) {
    g_Game.state = GS_PLAYING;
    SetClock(10.0);
    gui.ShowFloatingText(100, 200, "MAGNET");
    EXPECT_EQ(gui.floatingText, "MAGNET");
    // Each run finds one drift step due, and a step raises the text by one pixel: 200 becomes 202
    // after two, while x stays.
    g_Game.timedCalls.Run(10.05f);
    g_Game.timedCalls.Run(10.10f);
    EXPECT_EQ(gui.floatingX, 100);
    EXPECT_EQ(gui.floatingY, 202);

    renderer.Clear();
    gui.RenderOverlay();
    ASSERT_EQ(renderer.Texts().size(), 1u);
    EXPECT_EQ(renderer.Texts()[0].text, "MAGNET");
    EXPECT_EQ(renderer.Texts()[0].y, 202);
    // Drawing and drifting are separate. The state decides in RenderOverlay whether the text
    // appears, and the timed calls go on regardless.
    g_Game.state = GS_MENU; // not drawn in the menu, but still drifting
    renderer.Clear();
    gui.RenderOverlay();
    EXPECT_TRUE(renderer.Texts().empty());

    // A second text 1 s later restarts the drift from its own place, but the
    // clear call of the first still empties it 2.5 s after the first.
    SetClock(11.0);
    gui.ShowFloatingText(300, 50, "SHIELD");
    // One step takes the second text from 50 to 51. If the drift of the first text were still
    // running beside the new one, the text would be moved twice and stand at 52.
    g_Game.timedCalls.Run(11.05f);
    EXPECT_EQ(gui.floatingX, 300);
    EXPECT_EQ(gui.floatingY, 51);
    // 12.5 is 10.0 + 2.5, the time set for the first text. The second has been up for 1.5 s when
    // it is emptied. Clearing also ends the drift and sets the height back to 0.
    g_Game.timedCalls.Run(12.5f);
    EXPECT_TRUE(gui.floatingText.empty());
    EXPECT_EQ(gui.floatingY, 0);
    EXPECT_FALSE(gui.driftCall);
}

// The help chain in its order, the credits last.
std::vector<cHelpDialog*> HelpPages(const cGameGUIManager& gui) {
    return {gui.helpDlg0,  gui.helpDlg1,  gui.helpDlg11, gui.helpDlg12,
            gui.helpDlg13, gui.helpDlg14, gui.helpDlg2,  gui.creditsDlg};
}

bool Enabled(const cWindow* w) {
    return !(w->flags & WF_DISABLED);
}

// Goes through the children in their order and returns the first that is a T or derived from it,
// so the answer depends on the order in which a page adds its widgets. It gives null when there is
// none, which callers must check before use.
template <class T> T* FirstChild(const cDialog& page) {
    for (cWindow* child : page.children) {
        if (T* t = dynamic_cast<T*>(child))
            return t;
    }
    return nullptr;
}

TEST_F(ScreensTest, HelpPagesAreLinkedAndWalkedByTheirButtons) {
    const std::vector<cHelpDialog*> pages = HelpPages(gui);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i]->prevPage, i > 0 ? pages[i - 1] : nullptr);
        EXPECT_EQ(pages[i]->nextPage, i + 1 < pages.size() ? pages[i + 1] : nullptr);
        // A paging button is enabled exactly where there is a page to go to, so the first page
        // cannot go back and the credits cannot go on.
        EXPECT_EQ(Enabled(pages[i]->prevPageButton), i > 0);
        EXPECT_EQ(Enabled(pages[i]->nextPageButton), i + 1 < pages.size());
    }

    // Help in the menu opens the first page; next walks to the credits, each
    // page hiding the one before and taking the menu's page slot.
    cMainDlg& menu = *gui.mainDlg;
    menu.Open();
    ClickButton(4);
    // DrawRect gives the place on the screen. The button's screenRect is relative to its page and
    // would miss: at 1024 x 768 the next button is at 334, 16 on a page that starts at 451, 142.
    auto click = [&](const cButton* b) {
        const rect r = b->DrawRect();
        gui.OnMouseDown(r.x + r.w / 2, r.y + r.h / 2);
        gui.OnMouseUp(r.x + r.w / 2, r.y + r.h / 2);
    };
    // The loop stops before the credits, which have no next page. Each round checks the page that
    // the previous click has opened, so the first break in the chain ends the test.
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        ASSERT_TRUE(pages[i]->visible && pages[i]->open) << i;
        click(pages[i]->nextPageButton);
        EXPECT_FALSE(pages[i]->visible || pages[i]->open) << i;
        EXPECT_EQ(menu.openSubDialog, pages[i + 1]) << i;
        EXPECT_EQ(gui.activeDialog, pages[i + 1]) << i;
    }
    // The credits' next button is disabled: a click does nothing.
    click(gui.creditsDlg->nextPageButton);
    EXPECT_TRUE(gui.creditsDlg->visible);
    click(gui.creditsDlg->prevPageButton);
    EXPECT_TRUE(gui.helpDlg2->visible);
    EXPECT_FALSE(gui.creditsDlg->visible);
    click(gui.helpDlg2->prevPageButton);
    EXPECT_TRUE(gui.helpDlg14->visible);

    // The menu still closes the page that is shown.
    ClickButton(3);
    EXPECT_FALSE(gui.helpDlg14->visible);
}

TEST_F(ScreensTest, HelpPageLayoutAtTheThreeResolutions) {
    // All rectangles but the page's own are relative to the page. The size of a list item scales
    // too, again cutting fractions: 49 x 0.78125 = 38.28 gives 38, and 49 x 0.625 = 30.6 gives 30.
    struct Case {
        int w, h;
        rect page, frame, title, prev, next, list;
        int itemW, itemH;
    } cases[] = {
        {640,
         480,
         {281, 88, 325, 302},
         {11, 37, 302, 231},
         {98, 276, 127, 20},
         {45, 10, 70, 18},
         {208, 10, 70, 18},
         {23, 48, 325, 302},
         31,
         30},
        {800,
         600,
         {352, 110, 407, 378},
         {14, 46, 378, 289},
         {123, 346, 159, 25},
         {57, 12, 87, 23},
         {260, 12, 87, 23},
         {29, 60, 407, 378},
         39,
         38},
        {1024,
         768,
         {451, 142, 521, 484},
         {18, 60, 484, 371},
         {158, 443, 204, 32},
         {73, 16, 112, 30},
         {334, 16, 112, 30},
         {38, 77, 521, 484},
         50,
         49},
    };
    auto same = [](const rect& a, const rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        ResizeTo(c.w, c.h);
        const cHelpDlg0& page = *gui.helpDlg0;
        EXPECT_TRUE(same(page.screenRect, c.page));
        EXPECT_TRUE(same(page.textFrame->screenRect, c.frame));
        EXPECT_TRUE(same(page.titlePicture->screenRect, c.title));
        EXPECT_TRUE(same(page.prevPageButton->screenRect, c.prev));
        EXPECT_TRUE(same(page.nextPageButton->screenRect, c.next));
        const cListBoxEx* list = FirstChild<cListBoxEx>(page);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(same(list->screenRect, c.list));
        EXPECT_EQ(list->itemWidth, c.itemW);
        EXPECT_EQ(list->itemHeight, c.itemH);
    }
}

TEST_F(ScreensTest, TheGameHelpTextsAreCompleteAndFitTheirBoxes) {
    dir.Write("help_text.dat",
              TempDirectory::ReadFile(GLIMBAR_SOURCE_DIR "/assets/data/help_text.dat"));
    // A second GUI is needed, because the fixture's own was built in SetUp, before the help texts
    // were in the directory.
    cGameGUIManager game;
    int w = 1024, h = 768;
    game.Init("game.dat", w, h);
    const std::vector<cHelpDialog*> pages = HelpPages(game);
    // Measures with the font that the window prepares for itself. The character size depends on
    // the widget and the screen, so a width taken from another widget would not do.
    auto width = [](const cWindow& window, const std::string& text) {
        rect extent;
        window.PrepareFont()->GetTextExtent(text, extent);
        return extent.w;
    };
    for (const auto& size :
         {std::make_pair(640, 480), std::make_pair(800, 600), std::make_pair(1024, 768)}) {
        w = size.first;
        h = size.second;
        for (cDialog* d : game.dialogs)
            d->Resize(w, h);
        // The last page, the credits, is left out.
        for (size_t p = 0; p + 1 < pages.size(); ++p) {
            const cHelpDialog& page = *pages[p];
            SCOPED_TRACE("page " + std::to_string(p) + " at " + std::to_string(w));
            const int frameRight = page.textFrame->screenRect.x + page.textFrame->screenRect.w;
            for (const cWindow* child : page.children) {
                if (const cListBoxEx* list = dynamic_cast<const cListBoxEx*>(child)) {
                    for (const ListItemEx& item : list->items) {
                        EXPECT_FALSE(item.text.empty());
                        // An item's text begins one item width to the right of the list's edge,
                        // after the icon. On the first page at 1024 x 768 that is 38 + 50 = 88,
                        // and the frame ends at 18 + 484 = 502, which leaves 414 pixels. Both
                        // sides are relative to the page.
                        EXPECT_LE(list->screenRect.x + list->itemWidth + width(*list, item.text),
                                  frameRight)
                            << item.text;
                    }
                }
                const cLabel* label = dynamic_cast<const cLabel*>(child);
                if (!label || label->backgroundRect.w != 0.0f)
                    continue; // a picture
                EXPECT_FALSE(label->text.empty()) << label->virtualRect.y;
                if (!(label->flags & WF_WORD_WRAP)) {
                    EXPECT_LE(width(*label, label->text), page.textFrame->screenRect.w)
                        << label->text;
                    continue;
                }
                // Wrapped: every line as wide as the label at most, and few
                // enough lines to stay clear of what lies below.
                const int lines = label->lines.empty() ? 1 : int(label->lines.size());
                for (const std::string& line : label->lines)
                    EXPECT_LE(width(*label, line), label->screenRect.w) << line;
                // The first page's title is told from its other labels by its height on the page.
                // It may take two lines, the texts of page 6 four, and every other wrapped label a
                // single one.
                const bool pageTitle = p == 0 && label->virtualRect.y > 350;
                EXPECT_LE(lines, p == 6 ? 4 : pageTitle ? 2 : 1) << label->text;
            }
        }
    }
    // TearDown looks after the fixture's GUI alone, so this one is emptied here.
    game.DeleteAll();
}

TEST_F(ScreensTest, HelpTextsComeFromTheirSectionsAndAMissingKeyKeepsItsIcon) {
    // A help file whose prize page lacks the magnet's line.
    dir.Write("help_text.dat", "[help2]\ntext0=GOOD\ntext_slow=SLOW\n[help3]\n"
                               "text_inc_ball=BIG\n[help6]\ntext2=Robots\n");
    cGameGUIManager other;
    int w = 1024, h = 768;
    other.Init("game.dat", w, h);
    const cListBoxEx* prizes = FirstChild<cListBoxEx>(*other.helpDlg11);
    ASSERT_NE(prizes, nullptr);
    // The number of items is fixed by the page and not by the file, so a missing key leaves an
    // empty text at its place and does not move the items after it.
    ASSERT_EQ(prizes->items.size(), 8u);
    EXPECT_EQ(prizes->items[0].text, "SLOW");
    EXPECT_EQ(prizes->items[1].text, "");
    EXPECT_EQ(prizes->items[1].iconTexture, other.bonusImages[2]);
    const TexRect magnet = PrizeIconRect(1);
    EXPECT_EQ(prizes->items[1].iconRect.u, magnet.u);
    EXPECT_EQ(prizes->items[1].iconRect.v, magnet.v);
    const cLabel* title = FirstChild<cLabel>(*other.helpDlg11);
    ASSERT_NE(title, nullptr);

    // The item without text still draws its icon.
    for (cDialog* d : other.dialogs)
        d->Resize(w, h);
    other.helpDlg11->Open();
    renderer.Clear();
    other.helpDlg11->Render();
    // The icon is found by its cell among all quads that the page drew, since the other icons and
    // the frame are recorded too.
    bool iconDrawn = false;
    for (const DrawCall& call : renderer.Quads())
        iconDrawn |= call.tex.u == magnet.u && call.tex.v == magnet.v && call.tex.w == magnet.w;
    EXPECT_TRUE(iconDrawn);

    // The third prize page shows prize 0's icon for the bigger ball, as the
    // second does for the slow ball; the extra life comes from the classic
    // atlas.
    const cListBoxEx* more = FirstChild<cListBoxEx>(*other.helpDlg12);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->items[0].text, "BIG");
    EXPECT_EQ(more->items[0].iconTexture, prizes->items[0].iconTexture);
    EXPECT_EQ(more->items[0].iconRect.u, prizes->items[0].iconRect.u);
    EXPECT_EQ(more->items[0].iconRect.v, prizes->items[0].iconRect.v);
    EXPECT_EQ(more->items[1].iconTexture, other.bonusImages[3]);

    // Keys of other sections, and a page without its section, read empty.
    bool robots = false, emptyTitle = false;
    // The checks run over all children, as the position of these labels among them is not fixed
    // here. The title of helpDlg1 must exist and be empty, so a page without its label would fail
    // as well.
    for (const cWindow* child : other.helpDlg2->children)
        robots |= child->text == "Robots";
    for (const cWindow* child : other.helpDlg1->children)
        emptyTitle |= child->id == 12345 && child->text.empty();
    EXPECT_TRUE(robots);
    EXPECT_TRUE(emptyTitle);
    other.DeleteAll();
}

} // namespace

namespace {

struct WidgetRect {
    const char* name;
    const cWindow* widget;
    rect r;
};

// Compares the four numbers one by one, so that a failure shows which of them is off and, through
// the text, for which widget and screen size.
void ExpectRect(const rect& got, const rect& want, const std::string& what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.w, want.w) << what;
    EXPECT_EQ(got.h, want.h) << what;
}

class PanelTest : public ScreensTest {
protected:
    cPanel& hud() { return *gui.panel; }
    // The index counts from 0, while the panel's functions for prize icons take the player as 1 or
    // 2. AddPrizeIcon(1, ...) therefore fills the slots of p(0).
    const cPanel::PlayerWidgets& p(int i) { return gui.panel->players[i]; }
};

TEST_F(PanelTest, WidgetsLieWhereTheLayoutPutsThem) {
    // The second player's frames, names and slots mirror the first's across the 1024 units: the
    // frame at 3 with width 140 has its counterpart at 1024 - 3 - 140 = 881. The lives icon and
    // its number do not; they keep nearly the same offset within the frame.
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
    // The values 18 and 19, 49 and 50, and 59 and 60 lie on both sides of the limits between kinds
    // with a picture and kinds without. A kind without one, a negative number included, gets the
    // cell at 0, 0, which is also the cell of kind 9. The size is a full cell in each case.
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
        // The layout leaves out the kinds 9 and 10, so slots from 9 on are two behind their kind:
        // slot 9 shows kind 11 and slot 14 kind 16.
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
    // Levels count from 0 in the game and from 1 for the player.
    EXPECT_EQ(hud().levelLabel->text, "LEVEL 1");

    // The bar takes life divided by the initial life, held between 0 and 1: 25 of 100 is 0.25, 150
    // of 100 stays at 1 and -5 at 0. An initial life of 0 must give an empty bar and not the
    // result of 0 / 0.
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
    // All four combinations are tried, because two conditions meet in the second player's slots:
    // they need a second player and must not be hidden. The argument affects the slots alone, so
    // names, counters and lives follow the number of players.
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
    // With true the slots are emptied for play: hidden, and set to the atlas in bonusImages[2].
    // With false, at the end of this test, they show the full layout from bonusImages[0] again.
    hud().ResetPrizeIcons(true);
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i) {
        EXPECT_FALSE(p(0).slotIcons[i]->visible);
        EXPECT_EQ(p(0).slotIcons[i]->texture, gui.bonusImages[2]);
    }
    EXPECT_EQ(hud().FindPrizeIcon(3, 1), nullptr);
    // Fifteen different kinds fill the fifteen slots in turn, and each call returns the slot it
    // took. The kinds skip 9 and 10.
    for (int i = 0; i < cPanel::SLOT_COUNT; ++i)
        EXPECT_EQ(hud().AddPrizeIcon(1, i < 9 ? i : i + 2), i);
    EXPECT_EQ(hud().AddPrizeIcon(1, 5), -1); // all taken
    EXPECT_EQ(hud().AddPrizeIcon(2, 5), 0);  // the other player's column is free
    EXPECT_TRUE(p(1).slotFrames[0]->visible);

    hud().RemovePrizeIcon(1, 2);
    EXPECT_FALSE(p(0).slotIcons[2]->visible || p(0).slotFrames[2]->visible);
    // The hidden icon may still hold the picture of kind 2, so the search has to pass over icons
    // that are not visible.
    EXPECT_EQ(hud().FindPrizeIcon(2, 1), nullptr); // hidden
    // Slot 2 is the gap left by the removal and the lowest free one. Kind 52 also brings the other
    // atlas with it, so the texture has to change together with the cell.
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
    // The two kinds of a pair have the same cell in different atlases; 6 and 54 are both at u 0, v
    // 0.25. A search that compared the cell without the texture would find the first kind when
    // asked for the second.
    const int pairs[][2] = {{6, 54}, {16, 58}, {7, 51}, {0, 55}, {5, 56}};
    for (const auto& pair : pairs) {
        hud().ResetPrizeIcons(true);
        const int slot = hud().AddPrizeIcon(1, pair[0]);
        p(0).slotIcons[slot]->text = "12";
        EXPECT_EQ(hud().FindPrizeIcon(pair[0], 1), p(0).slotIcons[slot]) << pair[0];
        EXPECT_EQ(hud().FindPrizeIcon(pair[1], 1), nullptr) << pair[1];
        const int other = hud().AddPrizeIcon(1, pair[1]);
        EXPECT_EQ(hud().FindPrizeIcon(pair[1], 1), p(0).slotIcons[other]) << pair[1];
        // The count written on the first icon must not show up on the one added after it.
        EXPECT_TRUE(p(0).slotIcons[other]->text.empty());
    }
}

} // namespace

namespace {

// The new-game dialog over level lists of the sizes a test asks for.
class UserDlgTest : public ScreensTest {
protected:
    // The level lists are looked for under the base directory, so it is pointed at the temporary
    // one. Level 1 as the reached and saved level makes later groups locked unless a test raises
    // the number.
    void SetUp() override {
        ScreensTest::SetUp();
        g_Game.baseDir = dir.Path().string();
        g_Game.needShots = false;
        g_Game.reachedLevel[0] = g_Game.reachedLevel[1] = 1;
        g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
    }
    // The lists loaded by a test leave their count and group size in the global game, and Apply
    // leaves players and difficulty there. All of that is set back before the base class takes the
    // dialogs apart.
    void TearDown() override {
        g_Game.baseDir.clear();
        g_Game.needShots = true;
        g_Game.mainLevelSet = true;
        g_Game.levelCount = 1;
        g_Game.levelsPerGroup = 10;
        g_Game.reachedLevel[0] = g_Game.reachedLevel[1] = 1;
        g_Game.savedLevel[0] = g_Game.savedLevel[1] = 1;
        g_Game.progressLoaded = false;
        g_Game.setLevelCount[0] = g_Game.setLevelCount[1] = 0;
        g_Game.difficulty = 1;
        g_Game.playerCount = 0;
        g_Game.players[0].name.clear();
        ScreensTest::TearDown();
    }
    // A level list of that many levels in groups of perGroup, with its
    // thumbnail directory.
    void WriteList(const std::string& name, const std::string& thumbnails, int levels,
                   int perGroup) {
        // The file has a header and no level blocks. The dialog's grids need the number of levels
        // and the group size and nothing more. The readme below is there to create the directory.
        dir.Write("data/" + name, "[levels]\n" + std::to_string(levels) + "\n[delta_level]\n" +
                                      std::to_string(perGroup) + "\n[end]\n");
        dir.Write("data/" + thumbnails + "/readme", "");
    }
    cUserDlg& dlg() { return *gui.userDlg; }
    static bool IsRimColour(const float* rgba) {
        return rgba[0] == 0.0f && rgba[1] == 0.0f && rgba[2] == 0.0f && rgba[3] > 0.5f;
    }
    // The texts of the cells as a player reads them, each drawn once in the
    // cell's own colour over eight copies in a dark rim colour around it;
    // the copies are checked here and left out.
    std::vector<std::string> CellTexts() {
        std::vector<std::string> texts;
        std::vector<const DrawCall*> rimCopies;
        std::vector<const float*> colours;
        for (const DrawCall& c : renderer.calls) {
            if (c.kind == DrawCall::COLOUR) {
                colours.push_back(c.rgba);
            } else if (c.kind == DrawCall::UNCOLOUR) {
                if (!colours.empty())
                    colours.pop_back();
            } else if (c.kind == DrawCall::TEXT) {
                if (!colours.empty() && IsRimColour(colours.back())) {
                    rimCopies.push_back(&c);
                    continue;
                }
                texts.push_back(c.text);
                int around = 0;
                for (const DrawCall* copy : rimCopies)
                    around += copy->text == c.text && std::abs(copy->x - c.x) <= 2 &&
                              std::abs(copy->y - c.y) <= 2 && (copy->x != c.x || copy->y != c.y);
                EXPECT_EQ(around, 8) << c.text << " has no dark rim";
                rimCopies.clear();
            }
        }
        // Copies left over here would be a rim without its text.
        EXPECT_TRUE(rimCopies.empty());
        return texts;
    }
    std::vector<int> Firsts(const cLevelListCtrl& grid) {
        std::vector<int> out;
        for (const LevelGroup& g : grid.groups)
            out.push_back(g.firstLevel);
        return out;
    }
    // A click at the centre of a cell of the main grid, in screen pixels.
    void ClickCell(cLevelListCtrl& grid, int row, int column) {
        const rect cell = grid.CellRect(row, column);
        const int x = dlg().screenRect.x + grid.screenRect.x + cell.x + cell.w / 2;
        const int y = dlg().screenRect.y + grid.screenRect.y + cell.y + cell.h / 2;
        dlg().OnMouseDown(x, y);
    }
};

TEST_F(UserDlgTest, ControlsLieWhereTheLayoutPutsThem) {
    // Both grids have the same rectangle, and so lie on top of each other. This works because no
    // more than one of them is visible at a time.
    const WidgetRect table[] = {
        {"title", dlg().titleLabel, {158, 443, 204, 32}},
        {"name frame", dlg().nameFrame, {18, 272, 484, 161}},
        {"name caption", dlg().nameCaption, {107, 368, 204, 50}},
        {"name", dlg().nameEdit, {229, 373, 183, 44}},
        {"easy", dlg().easyBox, {51, 292, 122, 40}},
        {"normal", dlg().normalBox, {206, 292, 122, 40}},
        {"hard", dlg().hardBox, {358, 292, 122, 40}},
        {"difficulty", dlg().difficultyCaption, {127, 322, 286, 50}},
        {"main grid", dlg().mainGrid, {40, 60, 439, 206}},
        {"second grid", dlg().secondGrid, {40, 60, 439, 206}},
        {"prev", dlg().mainGrid->prevButton, {10, 133, 30, 60}},
        {"next", dlg().mainGrid->nextButton, {479, 133, 30, 60}},
        {"1009 frame", dlg().mainSetFrame, {86, 141, 352, 90}},
        {"1009", dlg().mainSetButton, {107, 171, 311, 30}},
        {"1010 frame", dlg().secondSetFrame, {86, 40, 352, 90}},
        {"1010", dlg().secondSetButton, {107, 70, 311, 30}},
        {"1011 frame", dlg().backFrame, {148, 14, 223, 40}},
        {"1011", dlg().backButton, {204, 16, 112, 30}},
    };
    for (const WidgetRect& w : table)
        ExpectRect(w.widget->virtualRect, w.r, w.name);
    EXPECT_EQ(dlg().nameEdit->maxLength, 8);
    EXPECT_EQ(dlg().nameEdit->fontIndex, 1);
    EXPECT_EQ(dlg().nameEdit->text, "Player1");
    EXPECT_EQ(dlg().titleLabel->texture, gui.buttonImages[2]);
    EXPECT_EQ(dlg().mainSetButton->normalTexture, gui.controls1Image);
    EXPECT_FLOAT_EQ(dlg().secondSetButton->pressedRect.v, 0.25f);
    EXPECT_EQ(dlg().backButton->hoverTexture, gui.controlsImage);
    EXPECT_EQ(dlg().nameFrame->flags, unsigned(WF_FRAMED));
    EXPECT_FALSE(dlg().secondGrid->mainSet);

    // The dialog and its cells at each screen size: gaps of 1/102 and 1/96
    // of the dialog, four columns and two rows.
    const struct {
        int w, h;
        rect dialog, grid, cell00;
        rect cell11; // bottom right of the first page's left half
    } sizes[] = {
        {1024,
         768,
         {451, 142, 521, 484},
         {40, 60, 439, 206},
         {0, 105, 106, 100},
         {111, 0, 106, 100}},
        {800, 600, {352, 110, 407, 378}, {31, 46, 342, 160}, {0, 81, 83, 78}, {86, 0, 83, 78}},
        {640, 480, {281, 88, 325, 302}, {25, 37, 274, 128}, {0, 65, 66, 62}, {69, 0, 66, 62}},
    };
    for (const auto& s : sizes) {
        ResizeTo(s.w, s.h);
        const std::string at = std::to_string(s.w);
        ExpectRect(dlg().screenRect, s.dialog, "dialog " + at);
        ExpectRect(dlg().mainGrid->screenRect, s.grid, "grid " + at);
        ExpectRect(dlg().mainGrid->CellRect(0, 0), s.cell00, "cell 0 0 " + at);
        ExpectRect(dlg().mainGrid->CellRect(1, 1), s.cell11, "cell 1 1 " + at);
    }
}

TEST_F(UserDlgTest, GroupsAreCollectedWhileTheirFirstLevelIsBelowTheCount) {
    // A group is made while its first level is smaller than the count, not equal to it. With 21
    // levels in tens, 1 and 11 qualify and 21 does not, and a list with one level has no group at
    // all. This limit matters for the length of the last group.
    const struct {
        int levels, perGroup;
        std::vector<int> firsts;
    } cases[] = {
        {30, 10, {1, 11, 21}}, {21, 10, {1, 11}}, {1, 10, {}}, {12, 5, {1, 6, 11}}, {2, 10, {1}},
    };
    for (const auto& c : cases) {
        WriteList("vantor.lvs", "levels", c.levels, c.perGroup);
        cLevelListCtrl& grid = *dlg().mainGrid;
        // The grid is emptied by hand before each load, so that groups of the previous case cannot
        // be mistaken for those of this one.
        grid.groups.clear();
        grid.loaded = false;
        EXPECT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels")) << c.levels;
        EXPECT_TRUE(grid.loaded);
        EXPECT_EQ(Firsts(grid), c.firsts) << c.levels << "/" << c.perGroup;
        EXPECT_EQ(grid.levelCount, c.levels);
    }
    // The directory is left as it was.
    EXPECT_EQ(std::filesystem::current_path(), dir.Path());

    // A hostile header: the largest group size makes one group of every
    // level, and the largest count fills the grid at once instead of
    // searching the texture table per group.
    {
        cLevelListCtrl& grid = *dlg().mainGrid;
        // This is the largest value of an int, so even adding it to the first level 1 would
        // overflow. The group's last level must come from the count of 30 instead.
        WriteList("vantor.lvs", "levels", 30, 2147483647);
        grid.groups.clear();
        ASSERT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels"));
        ASSERT_EQ(Firsts(grid), (std::vector<int>{1}));
        EXPECT_EQ(grid.groups[0].lastLevel, 30);
        WriteList("vantor.lvs", "levels", 2000000000, 1);
        grid.groups.clear();
        const std::size_t texturesBefore = cResourceManager::Textures.size();
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels"));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        // The count is limited to MAX_LIST_LEVELS, and by the rule above groups of one level then
        // start at 1 and end one below the limit. None of them has a picture file, so the texture
        // table must not grow either.
        EXPECT_EQ(grid.groups.size(), std::size_t(MAX_LIST_LEVELS - 1));
        EXPECT_EQ(cResourceManager::Textures.size(), texturesBefore);
    }

    // A group whose thumbnail is missing keeps its cell, without a picture.
    WriteList("vantor.lvs", "levels", 30, 10);
    // The file name is made of the list's name and the first level of the group. The picture is
    // raw, 128 x 128 pixels of three bytes, so its size alone decides whether it is complete.
    dir.Write("data/levels/vantor_11.raw", std::string(128 * 128 * 3, '\x40'));
    g_Game.resources.FreeAll(); // the pictures the cases above looked for
    cLevelListCtrl& grid = *dlg().mainGrid;
    grid.groups.clear();
    ASSERT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels"));
    ASSERT_EQ(Firsts(grid), (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(grid.groups[0].texture, 0u);
    EXPECT_NE(grid.groups[1].texture, 0u);
    EXPECT_EQ(grid.groups[2].texture, 0u);

    // Without its thumbnail directory a grid still offers its groups, only
    // without pictures; without its list it stays empty and not loaded.
    cLevelListCtrl& second = *dlg().secondGrid;
    WriteList("vantor1.lvs", "levels1", 30, 10);
    // The directory was made by WriteList and is taken away again, which leaves the list itself
    // readable.
    std::filesystem::remove_all(dir.Path() / "data/levels1");
    EXPECT_TRUE(second.LoadThumbnails("vantor1.lvs", "data//levels1"));
    EXPECT_TRUE(second.loaded);
    ASSERT_EQ(Firsts(second), (std::vector<int>{1, 11, 21}));
    for (const LevelGroup& group : second.groups)
        EXPECT_EQ(group.texture, 0u);
    EXPECT_EQ(std::filesystem::current_path(), dir.Path());
    second.groups.clear();
    second.loaded = false;
    std::filesystem::remove(dir.Path() / "data/vantor1.lvs");
    EXPECT_FALSE(second.LoadThumbnails("vantor1.lvs", "data//levels1"));
    EXPECT_FALSE(second.loaded);
    EXPECT_TRUE(second.groups.empty());
    EXPECT_EQ(std::filesystem::current_path(), dir.Path());
}

// The cells draw their pictures with linear filtering, which reads level 0
// only: mipmap levels of them would be memory that changes no pixel.
TEST_F(UserDlgTest, GroupPicturesHoldNoMipmapLevels) {
    WriteList("vantor.lvs", "levels", 30, 10);
    for (const char* picture : {"data/levels/vantor_1.raw", "data/levels/vantor_11.raw"})
        dir.Write(picture, std::string(128 * 128 * 3, '\x40'));
    g_Game.resources.FreeAll();
    cLevelListCtrl& grid = *dlg().mainGrid;
    grid.groups.clear();
    ASSERT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels"));
    ASSERT_EQ(grid.groups.size(), 3u);
    // Two of the three groups have a picture file; the third has no texture to look at.
    for (int k = 0; k < 2; ++k) {
        const unsigned name = grid.groups[k].texture;
        ASSERT_NE(name, 0u) << k;
        const std::vector<TextureCall> uploads = textures.UploadCalls(name);
        ASSERT_EQ(uploads.size(), 1u) << k;
        EXPECT_EQ(uploads[0].b, 0) << "picture " << k << " uploaded with mipmaps";
        EXPECT_EQ(textures.Parameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR) << k;
        EXPECT_EQ(textures.Parameter(name, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << k;
    }
}

TEST_F(UserDlgTest, EveryShippedLevelLiesInACellOfItsGrid) {
    // A cell holds the levels of its group: its first one and those up to
    // the next group.  Every level of both shipped sets must lie in one, or
    // it can only be reached by winning the one before.
    for (const auto& [list, thumbnails] :
         {std::pair<std::string, std::string>{"vantor.lvs", "levels"},
          {"vantor1.lvs", "levels1"}}) {
        SCOPED_TRACE(list);
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextLines(std::string(GLIMBAR_GAME_DIR) + "/data/" + list, lines));
        // The level blocks are counted from the lines of the list itself, independent of the
        // number in its header. The two are then compared, since the grid relies on the header.
        int blocks = 0;
        for (const std::string& line : lines)
            blocks += line.rfind("L=", 0) == 0 ? 1 : 0;
        std::filesystem::create_directories(dir.Path() / "data");
        std::filesystem::copy_file(std::string(GLIMBAR_GAME_DIR) + "/data/" + list,
                                   dir.Path() / "data" / list,
                                   std::filesystem::copy_options::overwrite_existing);
        cLevelListCtrl& grid = list == "vantor.lvs" ? *dlg().mainGrid : *dlg().secondGrid;
        grid.groups.clear();
        grid.loaded = false;
        ASSERT_TRUE(grid.LoadThumbnails(list, "data//" + thumbnails));
        ASSERT_EQ(grid.levelCount, blocks) << "the header counts the level blocks";
        // Loading the list has just set this number, so it belongs to the list under test and has
        // to be read after LoadThumbnails.
        const int step = g_Game.levelsPerGroup;
        for (int level = 1; level <= blocks; ++level) {
            const bool inCell =
                std::any_of(grid.groups.begin(), grid.groups.end(), [&](const LevelGroup& g) {
                    // The range is taken from the group size and not from the group's last level,
                    // which is stricter for the final group. A set of 21 levels in tens would
                    // fail: its last group starts at 11, and level 21 is not below 11 + 10.
                    return g.firstLevel <= level && level < g.firstLevel + step;
                });
            EXPECT_TRUE(inCell) << "level " << level;
        }
    }
}

TEST_F(UserDlgTest, OneSetShowsItsGridAtOnceTwoSetsOfferTheChoice) {
    WriteList("vantor.lvs", "levels", 30, 10);
    dlg().LoadLevelLists(); // no second list: its grid stays empty
    EXPECT_FALSE(g_Game.needShots);
    EXPECT_TRUE(dlg().mainGrid->loaded);
    EXPECT_FALSE(dlg().secondGrid->loaded);
    dlg().Open();
    EXPECT_TRUE(dlg().mainGrid->visible && dlg().mainGrid->nextButton->visible);
    EXPECT_FALSE(dlg().mainSetButton->visible || dlg().secondSetFrame->visible);
    EXPECT_TRUE(dlg().backButton->visible);
    EXPECT_FALSE(dlg().backButton->flags & WF_DISABLED);
    EXPECT_EQ(dlg().keyChild, dlg().nameEdit);

    // The second list appears later, so the lists are loaded and the dialog is opened once more.
    // Two loaded sets make it start with the choice between them instead of a grid.
    WriteList("vantor1.lvs", "levels1", 12, 10);
    dlg().LoadLevelLists();
    dlg().Open();
    EXPECT_TRUE(dlg().mainSetButton->visible && dlg().secondSetButton->visible);
    EXPECT_FALSE(dlg().mainGrid->visible || dlg().secondGrid->visible);
    EXPECT_FALSE(dlg().mainGrid->prevButton->visible);
    // Back has nowhere to lead while the choice is shown. It is hidden and also disabled.
    EXPECT_FALSE(dlg().backButton->visible);
    EXPECT_TRUE(dlg().backButton->flags & WF_DISABLED);

    // The second set's button, clicked as a player does.
    const rect b = dlg().secondSetButton->screenRect;
    const int x = dlg().screenRect.x + b.x + b.w / 2;
    const int y = dlg().screenRect.y + b.y + b.h / 2;
    gui.OnMouseDown(x, y);
    gui.OnMouseUp(x, y);
    EXPECT_FALSE(g_Game.mainLevelSet);
    EXPECT_TRUE(dlg().secondGrid->visible && dlg().secondGrid->prevButton->visible);
    EXPECT_FALSE(dlg().mainGrid->visible);
    EXPECT_FALSE(dlg().secondSetButton->visible);
    EXPECT_TRUE(dlg().backButton->visible);

    // The hidden set buttons over the grid take no click.
    gui.OnMouseDown(x, y);
    gui.OnMouseUp(x, y);
    EXPECT_FALSE(g_Game.mainLevelSet);
    EXPECT_TRUE(dlg().secondGrid->visible);

    int back = 1011;
    dlg().OnCommand(back);
    EXPECT_TRUE(dlg().mainSetButton->visible);
    EXPECT_FALSE(dlg().secondGrid->visible);
}

TEST_F(UserDlgTest, DifficultyBoxesActAsRadioButtons) {
    g_Game.difficulty = 2;
    dlg().Open();
    EXPECT_TRUE(dlg().hardBox->pressed);
    EXPECT_FALSE(dlg().easyBox->pressed || dlg().normalBox->pressed);
    cCheckBox* boxes[3] = {dlg().easyBox, dlg().normalBox, dlg().hardBox};
    // Clicking a box that is already ticked appears twice, since a plain check box would lose its
    // tick there. In a radio group one box stays ticked whatever is clicked.
    const struct {
        int click;
        int ticked;
    } clicks[] = {{0, 0}, {0, 0}, {1, 1}, {2, 2}, {2, 2}};
    for (const auto& c : clicks) {
        const rect r = boxes[c.click]->screenRect;
        const int x = dlg().screenRect.x + r.x + 2;
        const int y = dlg().screenRect.y + r.y + r.h / 2;
        gui.OnMouseDown(x, y);
        gui.OnMouseUp(x, y);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(boxes[i]->pressed, i == c.ticked) << c.click << " " << i;
    }
    dlg().Apply();
    EXPECT_EQ(g_Game.difficulty, 2);
}

TEST_F(UserDlgTest, NameFieldTakesEightCharactersAndNeverTheHiscoreSeparator) {
    dlg().Open();
    cEdit& name = *dlg().nameEdit;
    name.text.clear();
    // Eleven characters are typed and the last three are dropped, as the field takes eight.
    for (char c : std::string("abcdefghijk"))
        gui.OnChar(c);
    EXPECT_EQ(name.text, "abcdefgh");
    // The separator is the sequence @#$, and a $ is refused when it would complete it. After x and
    // two backspaces (character 8) the text is a@, where a $ does no harm and is accepted.
    name.text = "a@#";
    gui.OnChar('$');
    EXPECT_EQ(name.text, "a@#");
    gui.OnChar('x');
    gui.OnChar(8);
    gui.OnChar(8);
    EXPECT_EQ(name.text, "a@");
    gui.OnChar('$');
    EXPECT_EQ(name.text, "a@$");

    // A name that holds the separator anyway (from the settings file) loses it.
    name.text = "Jo@#$e";
    g_Game.players[0].score = 500;
    g_Game.players[1].name = "Bob";
    dlg().Apply();
    EXPECT_EQ(g_Game.players[0].name, "Joe");
    EXPECT_EQ(g_Game.players[0].score, 0);
    EXPECT_EQ(g_Game.players[0].lives, 3);
    EXPECT_EQ(g_Game.players[1].name, "");
    EXPECT_EQ(g_Game.playerCount, 1);
}

TEST_F(UserDlgTest, CellsShowTheirRangeLockAndPulse) {
    WriteList("vantor.lvs", "levels", 30, 10);
    WriteList("vantor1.lvs", "levels1", 12, 10);
    dlg().LoadLevelLists();
    // Both lists were read: the game's count is the second set's now, yet
    // the main grid's cells still count to the main set's 30.
    EXPECT_EQ(g_Game.levelCount, 12);
    // A group is open when its first level has been reached, so 11 opens the second group and
    // leaves 21-30 locked. The saved level 15 lies in the second group, which therefore pulses.
    g_Game.reachedLevel[0] = 11;
    g_Game.savedLevel[0] = 15;
    g_Game.mainLevelSet = true;
    int command = 1009;
    dlg().Open();
    dlg().OnCommand(command);
    renderer.Clear();
    SetClock(1.0);
    dlg().mainGrid->Render();
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"1-10", "11-20", "21-30", "LOCKED"}));

    // The cell of the saved level is drawn tinted, and only that one.
    int tinted = 0;
    // A stack that runs parallel to the colours in force and tells for each whether it is a tint.
    // The rim of a text is drawn in a colour of its own, and its eight copies must not be added to
    // the tinted text.
    std::vector<bool> tints;
    std::string tintedText;
    for (const DrawCall& c : renderer.calls) {
        if (c.kind == DrawCall::COLOUR) {
            const bool tint = !IsRimColour(c.rgba);
            tints.push_back(tint);
            if (tint) {
                ++tinted;
                EXPECT_FLOAT_EQ(c.rgba[3], dlg().mainGrid->pulseAlpha);
            }
        } else if (c.kind == DrawCall::UNCOLOUR) {
            if (!tints.empty())
                tints.pop_back();
        } else if (c.kind == DrawCall::TEXT && !tints.empty() && tints.back()) {
            tintedText += c.text;
        }
    }
    EXPECT_EQ(tinted, 1);
    EXPECT_EQ(tintedText, "11-20");

    // The second set's grid counts to its own 12.
    command = 1010;
    dlg().OnCommand(command);
    renderer.Clear();
    dlg().mainGrid->Render();
    EXPECT_TRUE(renderer.calls.empty()); // hidden
    dlg().secondGrid->Render();
    // The second set has its own reached level, still 1, so its second group is locked. The last
    // range ends at the count of 12 and not at 20.
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"1-10", "11-12", "LOCKED"}));
}

TEST_F(UserDlgTest, CellsNameTheLevelsOfTheirGroup) {
    // Groups of two: each cell names its own two levels, the last one runs
    // to the end of the set.
    WriteList("vantor.lvs", "levels", 7, 2);
    WriteList("vantor1.lvs", "levels1", 3, 1);
    dlg().LoadLevelLists();
    g_Game.reachedLevel[0] = 7;
    g_Game.mainLevelSet = true;
    int command = 1009;
    dlg().Open();
    dlg().OnCommand(command);
    renderer.Clear();
    dlg().mainGrid->Render();
    EXPECT_EQ(CellTexts(), (std::vector<std::string>{"1-2", "3-4", "5-7"}));
}

TEST_F(UserDlgTest, PagingAndClicksOnCells) {
    WriteList("vantor.lvs", "levels", 120, 10); // 12 groups: two pages
    dlg().LoadLevelLists();
    dlg().Open();
    cLevelListCtrl& grid = *dlg().mainGrid;
    ASSERT_EQ(grid.groups.size(), 12u);
    // A page holds eight groups, four to a row. Page 1 begins with group 8, so its fourth cell is
    // group 11 and the first cell of the lower row would be 12, which does not exist and gives -1.
    // Paging stops at the last page and does not wrap round.
    grid.NextPage();
    EXPECT_EQ(grid.page, 1);
    grid.NextPage();
    EXPECT_EQ(grid.page, 1);
    EXPECT_EQ(grid.GroupAt(0, 3), 11);
    EXPECT_EQ(grid.GroupAt(1, 0), -1);

    // The paging buttons page on the press.
    const rect prev = grid.prevButton->screenRect;
    // One press turns the page back, and a second one on the first page changes nothing. The
    // clicks on cells further down rely on page 0 being shown.
    dlg().OnMouseDown(dlg().screenRect.x + prev.x + 1, dlg().screenRect.y + prev.y + 1);
    EXPECT_EQ(grid.page, 0);
    dlg().OnMouseDown(dlg().screenRect.x + prev.x + 1, dlg().screenRect.y + prev.y + 1);
    EXPECT_EQ(grid.page, 0);

    // A locked group: nothing is started.
    g_Game.reachedLevel[0] = 11;
    dlg().nameEdit->text = "Eve";
    ClickCell(grid, 0, 2); // levels 21-30
    EXPECT_TRUE(dlg().visible);
    // Apply sets the number of players, so 0 shows that the dialog was neither applied nor closed.
    EXPECT_EQ(g_Game.playerCount, 0);

    // A reached group: the dialog is applied and closed.
    ClickCell(grid, 0, 1); // levels 11-20
    EXPECT_FALSE(dlg().visible);
    EXPECT_EQ(g_Game.players[0].name, "Eve");
    EXPECT_EQ(g_Game.playerCount, 1);

    // Eight groups are one page.
    WriteList("vantor.lvs", "levels", 80, 10);
    grid.groups.clear();
    grid.page = 0;
    ASSERT_TRUE(grid.LoadThumbnails("vantor.lvs", "data//levels"));
    ASSERT_EQ(grid.groups.size(), 8u);
    grid.NextPage();
    EXPECT_EQ(grid.page, 0);
}

} // namespace

namespace {

// The settings page with a display of the three sizes at both depths (a
// mode change asks for the desktop's depth, 16 without a display) and an
// audio layer that records, with the test sound loaded.
class SettingsDlgTest : public ScreensTest {
protected:
    // The engine's size and the resolution number 2 both stand for 800 x 600, so the page starts
    // out consistent. The test sound is put into the sound manager by hand instead of being read
    // from a list. The log is cleared last, which keeps the calls made here out of the comparisons
    // in the tests.
    void SetUp() override {
        ScreensTest::SetUp();
        UseTestDisplayModes(&display);
        g_Game.engine.screenWidth = 800;
        g_Game.engine.screenHeight = 600;
        g_Game.resolution = 2;
        g_Game.batTurning = false;
        g_Game.sensitivity[0] = 60;
        g_Game.sensitivity[1] = 17;
        cSoundManager& sound = g_Game.sound;
        auto test = std::make_unique<cSound>();
        test->sample = audio.SampleLoad("sound300.ogg", 3, 0);
        sound.sounds["sound300"] = std::move(test);
        sound.state = SOUND_READY;
        sound.enabled = true;
        sound.SetSoundVolume(50);
        sound.SetMusicVolume(70);
        audio.log.clear();
    }
    void TearDown() override {
        // The test sound's sample belongs to this fixture's audio backend.
        g_Game.sound.sounds.clear();
        ScreensTest::TearDown();
    }
    cSettingsDlg& dlg() { return *gui.settingsDlg; }
    // The pointer on the bar's thumb, dragged to the x of each position in
    // turn (bar pixels), and released.
    void Drag(cScrollBar* bar, const std::vector<int>& xs) {
        const int x0 = dlg().screenRect.x + bar->screenRect.x;
        const int y = dlg().screenRect.y + bar->screenRect.y + bar->screenRect.h / 2;
        gui.OnMouseDown(x0 + bar->ThumbPos(), y);
        for (int x : xs)
            gui.OnMouseDrag(x0 + x, y);
        gui.OnMouseUp(x0 + xs.back(), y);
    }
    // Bar pixels of a position while dragging.
    static int XOf(const cScrollBar* bar, int position) {
        const int b = bar->EndSize();
        const float pitch = static_cast<float>(bar->screenRect.w - 6 * b) / 100.0f;
        return 3 * b + static_cast<int>(position * pitch);
    }
    // The position is the control's centre with the dialog's origin added, so the dialog must have
    // been resized before.
    void Click(cWindow* control) {
        const int x = dlg().screenRect.x + control->screenRect.x + control->screenRect.w / 2;
        const int y = dlg().screenRect.y + control->screenRect.y + control->screenRect.h / 2;
        gui.OnMouseDown(x, y);
        gui.OnMouseUp(x, y);
    }
    std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : audio.log)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // Each size is offered at both depths, so a change of resolution can succeed at 16 and at 32
    // bits, and the tests can see which depth was asked for.
    cFakeDisplay display{{Mode(640, 480, 16, 60), Mode(800, 600, 16, 60), Mode(1024, 768, 16, 60),
                          Mode(640, 480, 32, 60), Mode(800, 600, 32, 60), Mode(1024, 768, 32, 60)}};
    FakeAudioBackend audio;
};

TEST_F(SettingsDlgTest, ControlsLieWhereTheLayoutPutsThemAtEachSize) {
    const struct {
        const char* name;
        const cWindow* widget;
        rect at1024, at800, at640;
    } table[] = {
        {"title", dlg().titleLabel, {158, 443, 204, 32}, {123, 346, 159, 25}, {98, 276, 127, 20}},
        {"frame", dlg().frame, {18, 16, 484, 415}, {14, 12, 378, 324}, {11, 10, 302, 259}},
        {"sound", dlg().soundCaption, {86, 171, 86, 40}, {67, 133, 67, 31}, {53, 106, 53, 25}},
        {"music", dlg().musicCaption, {86, 206, 86, 40}, {67, 160, 67, 31}, {53, 128, 53, 25}},
        {"sound bar", dlg().soundBar, {153, 181, 280, 20}, {119, 141, 218, 15}, {95, 113, 175, 12}},
        {"music bar", dlg().musicBar, {153, 216, 280, 20}, {119, 168, 218, 15}, {95, 135, 175, 12}},
        {"mouse", dlg().mouseCaption, {174, 115, 173, 40}, {135, 89, 135, 31}, {108, 71, 108, 25}},
        {"mouse bar", dlg().mouseBar, {56, 95, 408, 20}, {43, 74, 318, 15}, {35, 59, 255, 12}},
        {"bat turning",
         dlg().batTurningBox,
         {158, 45, 204, 40},
         {123, 35, 159, 31},
         {98, 28, 127, 25}},
        {"resolution",
         dlg().resolutionCaption,
         {173, 378, 173, 40},
         {135, 295, 135, 31},
         {108, 236, 108, 25}},
        {"640",
         dlg().resolutionBoxes[0],
         {173, 345, 173, 40},
         {135, 269, 135, 31},
         {108, 215, 108, 25}},
        {"800",
         dlg().resolutionBoxes[1],
         {173, 309, 173, 40},
         {135, 241, 135, 31},
         {108, 193, 108, 25}},
        {"1024",
         dlg().resolutionBoxes[2],
         {173, 273, 173, 40},
         {135, 213, 135, 31},
         {108, 170, 108, 25}},
    };
    const struct {
        int w, h;
        rect dialog;
    } sizes[] = {{1024, 768, {451, 142, 521, 484}},
                 {800, 600, {352, 110, 407, 378}},
                 {640, 480, {281, 88, 325, 302}}};
    for (const auto& s : sizes) {
        ResizeTo(s.w, s.h);
        const std::string at = std::to_string(s.w);
        ExpectRect(dlg().screenRect, s.dialog, "dialog " + at);
        for (const auto& row : table) {
            // The dialog's width picks the column. As before, the controls are relative to the
            // dialog, and the dialog's own rectangle is checked separately.
            const rect& want = s.w == 1024 ? row.at1024 : s.w == 800 ? row.at800 : row.at640;
            ExpectRect(row.widget->screenRect, want, std::string(row.name) + " " + at);
        }
    }
    // Ids, texts, flags and the bars' ranges.
    EXPECT_EQ(dlg().soundBar->id, 1003);
    EXPECT_EQ(dlg().musicBar->id, 1004);
    EXPECT_EQ(dlg().mouseBar->id, 1007);
    EXPECT_EQ(dlg().batTurningBox->id, 1008);
    EXPECT_EQ(dlg().resolutionBoxes[2]->id, 1012);
    EXPECT_EQ(dlg().resolutionBoxes[2]->text, "1024 x 768");
    EXPECT_EQ(dlg().mouseCaption->text, "Mouse speed");
    EXPECT_EQ(dlg().titleLabel->texture, gui.buttonImages[2]);
    EXPECT_FLOAT_EQ(dlg().titleLabel->backgroundRect.v, 0.8125f);
    EXPECT_EQ(dlg().frame->flags, unsigned(WF_FRAMED));
    for (const cScrollBar* bar : {dlg().soundBar, dlg().musicBar, dlg().mouseBar}) {
        // A count of 101 gives the positions 0 to 100, which are used directly as percentages of
        // volume and as mouse speed.
        EXPECT_EQ(bar->count, 101);
        EXPECT_EQ(bar->flags, unsigned(WF_OWN_CHAR_SIZE | WF_NO_PAGE_ZONES));
        EXPECT_FLOAT_EQ(bar->backImage.w, 0.0f);
        EXPECT_FLOAT_EQ(bar->thumbImage.u, 0.73046875f);
    }
    EXPECT_EQ(dlg().soundBar->step, 10);
    EXPECT_EQ(dlg().mouseBar->step, 1);
    EXPECT_EQ(dlg().resolutionCaption->fontIndex, 1); // the dialog's
}

TEST_F(SettingsDlgTest, ShowingFillsTheControlsFromTheGame) {
    g_Game.sound.SetSoundVolume(30);
    g_Game.sound.SetMusicVolume(90);
    g_Game.sensitivity[0] = 75;
    g_Game.batTurning = true;
    // Resolutions count from 1 while the boxes count from 0. Number 5 has no box, and none may be
    // ticked then. The page is opened again for each case without being hidden in between, so each
    // opening has to refill it, ticks of the previous case included.
    const struct {
        int resolution;
        bool ticked[3];
    } cases[] = {{1, {true, false, false}},
                 {2, {false, true, false}},
                 {3, {false, false, true}},
                 {5, {false, false, false}}};
    for (const auto& c : cases) {
        g_Game.resolution = c.resolution;
        dlg().Open();
        EXPECT_TRUE(dlg().visible);
        EXPECT_EQ(dlg().soundBar->position, 30);
        EXPECT_EQ(dlg().musicBar->position, 90);
        EXPECT_EQ(dlg().mouseBar->position, 75);
        EXPECT_TRUE(dlg().batTurningBox->pressed);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dlg().resolutionBoxes[i]->pressed, c.ticked[i]) << c.resolution << " " << i;
    }
}

TEST_F(SettingsDlgTest, DraggingTheSoundBarPlaysTheTestSoundAndSetsTheVolumeAtEveryStep) {
    dlg().Open();
    audio.log.clear();
    cScrollBar* bar = dlg().soundBar;
    // Three moves must lead to three settings of the volume, which the log below shows as
    // SetConfig 4. The sound has to start before the first of them, so that the player hears the
    // change.
    Drag(bar, {XOf(bar, 60), XOf(bar, 70), XOf(bar, 80)});
    EXPECT_EQ(g_Game.sound.soundVolume, 80);
    EXPECT_EQ(bar->position, 80);
    // One looping playback, started before the first change and stopped at
    // the release.
    EXPECT_EQ(Calls("SampleGetChannel"), std::vector<std::string>{"SampleGetChannel sound300.ogg"});
    ASSERT_EQ(audio.channels.size(), 1u);
    EXPECT_TRUE(audio.channels[0].flags & AUDIO_SAMPLE_LOOP);
    const std::vector<std::string> expected = {"SampleGetChannel sound300.ogg",
                                               "ChannelPlay channel 1 restart",
                                               "SetConfig 4 60",
                                               "SetConfig 4 70",
                                               "SetConfig 4 80",
                                               "SampleStop sound300.ogg"};
    EXPECT_EQ(audio.log, expected);

    // The music bar changes the music without a test sound; 0 is a level.
    audio.log.clear();
    // The pointer goes 30 pixels past the left end, and the position is held at 0. The music
    // volume is set through SetConfig 6 and has no sound to start or stop.
    Drag(dlg().musicBar, {XOf(dlg().musicBar, 0) - 30});
    EXPECT_EQ(g_Game.sound.musicVolume, 0);
    EXPECT_EQ(audio.log, std::vector<std::string>{"SetConfig 6 0"});

    // The mouse bar only moves until the page is hidden.
    Drag(dlg().mouseBar, {XOf(dlg().mouseBar, 100) + 40});
    EXPECT_EQ(dlg().mouseBar->position, 100);
    EXPECT_EQ(g_Game.sensitivity[0], 60);
    audio.log.clear();
    dlg().SetVisible(false);
    EXPECT_EQ(g_Game.sensitivity[0], 100);
    EXPECT_EQ(g_Game.sensitivity[1], 17);
    // Hiding stops the test sound once more and sets nothing unchanged.
    EXPECT_EQ(audio.log, std::vector<std::string>{"SampleStop sound300.ogg"});
}

TEST_F(SettingsDlgTest, HidingWritesBackWhatTheControlsShow) {
    dlg().Open();
    // Assigning the fields bypasses the bars' messages, so the game knows nothing of these values
    // until Apply reads the controls.
    dlg().soundBar->position = 25; // as a bar left where no change was told
    dlg().musicBar->position = 100;
    dlg().mouseBar->position = 0;
    dlg().batTurningBox->pressed = true;
    // Both boxes have to be set, because the rule that unticks the others is part of a click and
    // does not run here.
    dlg().resolutionBoxes[1]->pressed = false;
    dlg().resolutionBoxes[0]->pressed = true;
    audio.log.clear();
    dlg().OnOK();
    EXPECT_FALSE(dlg().visible);
    EXPECT_EQ(g_Game.sound.soundVolume, 25);
    EXPECT_EQ(g_Game.sound.musicVolume, 100);
    EXPECT_EQ(g_Game.sensitivity[0], 0);
    EXPECT_TRUE(g_Game.batTurning);
    EXPECT_EQ(g_Game.resolution, 1);
    // Apply runs for OnOK and again for the hiding.
    const std::vector<std::string> expected = {
        "SetConfig 4 25", "SetConfig 6 100", "SampleStop sound300.ogg", "SampleStop sound300.ogg"};
    EXPECT_EQ(audio.log, expected);
    // No box ticked counts as 1024 x 768.
    dlg().Open();
    for (cCheckBox* box : dlg().resolutionBoxes)
        box->pressed = false;
    dlg().SetVisible(false);
    EXPECT_EQ(g_Game.resolution, 3);
}

TEST_F(SettingsDlgTest, BatTurningAndTheResolutionChangeAtTheClick) {
    dlg().Open();
    Click(dlg().batTurningBox);
    EXPECT_TRUE(g_Game.batTurning);
    EXPECT_TRUE(dlg().batTurningBox->pressed);
    Click(dlg().batTurningBox);
    EXPECT_FALSE(g_Game.batTurning);

    // 640 x 480 at the desktop's depth, at once.
    Click(dlg().resolutionBoxes[0]);
    // The number, the engine's size and the mode given to the display must all change with the
    // click, before the page is closed.
    EXPECT_EQ(g_Game.resolution, 1);
    EXPECT_EQ(g_Game.engine.screenWidth, 640);
    ASSERT_EQ(display.changed.size(), 1u);
    EXPECT_EQ(display.changed[0].width, 640);
    EXPECT_EQ(display.changed[0].bitsPerPixel, 16);
    EXPECT_TRUE(dlg().resolutionBoxes[0]->pressed);
    EXPECT_FALSE(dlg().resolutionBoxes[1]->pressed);
    EXPECT_FALSE(dlg().resolutionBoxes[2]->pressed);

    // The ticked box clicked again stays ticked and switches nothing.
    Click(dlg().resolutionBoxes[0]);
    EXPECT_TRUE(dlg().resolutionBoxes[0]->pressed);
    // The count is still one, so the repeated click did not reach the display at all.
    EXPECT_EQ(display.changed.size(), 1u);

    // A mode the display refuses changes neither the display nor the boxes.
    display.refuseChange = {Mode(1024, 768, 16, 60)};
    Click(dlg().resolutionBoxes[2]);
    EXPECT_EQ(g_Game.resolution, 1);
    EXPECT_EQ(g_Game.engine.screenWidth, 640);
    EXPECT_FALSE(dlg().resolutionBoxes[2]->pressed);
    EXPECT_TRUE(dlg().resolutionBoxes[0]->pressed);

    // After the refusal another size must still work. Hiding the page then reads the boxes once
    // more and has to arrive at the same resolution.
    Click(dlg().resolutionBoxes[1]);
    EXPECT_EQ(g_Game.resolution, 2);
    EXPECT_EQ(g_Game.engine.screenWidth, 800);
    EXPECT_FALSE(dlg().resolutionBoxes[0]->pressed);
    dlg().SetVisible(false);
    EXPECT_EQ(g_Game.resolution, 2);
    EXPECT_FALSE(g_Game.batTurning);
}

// The depth of a change "at the desktop's depth" is the one of the mode in
// force on the display the game was given, never that of another display
// the process once opened a window on.
TEST_F(SettingsDlgTest, TheResolutionChangeTakesTheDepthOfTheModeInForce) {
    // The mode in force has to be set before the click, as its depth is read at the change. The
    // display offers 640 x 480 at 16 bits as well, so a fixed depth of 16 would be accepted and
    // show up in the checks below.
    display.current = Mode(1024, 768, 32, 60);
    dlg().Open();
    Click(dlg().resolutionBoxes[0]);
    ASSERT_EQ(display.changed.size(), 1u);
    EXPECT_EQ(display.changed[0].width, 640);
    EXPECT_EQ(display.changed[0].bitsPerPixel, 32);
    EXPECT_EQ(g_Game.engine.screenDepth, 32);
}

} // namespace
