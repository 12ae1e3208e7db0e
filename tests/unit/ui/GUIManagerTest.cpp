/*
 * Drives cGUIManager with mouse events and clock steps and checks what reaches its dialogs and the
 * renderer. Dialogs are cProbeDialog objects that join the manager as they are constructed and
 * note the commands and hides they receive. Mouse tests send a press and then a release, since a
 * button's command is checked after both. Animation tests set the clock and then call Render,
 * which is what moves or hides the dialog. The viewport size and the info box flag live in the
 * global g_Game, so tests that change them put them back for the next one.
 */
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "ui/widgets/Button.h"

#include <gtest/gtest.h>

namespace {

class GUIManagerTest : public GuiTest {
protected:
    // The constructor registers the dialog with the manager, so no AddDialog call follows.
    // DeleteAll in TearDown destroys it; a test must not delete the pointer it gets.
    cProbeDialog* Add(int id, unsigned flags, int x, int y, int w, int h) {
        return new cProbeDialog(id, "", flags, x, y, w, h, 0, 0, nullptr, &manager);
    }
    // The position is relative to the dialog: a button at 10, 10 in a page at 451, 142 is hit at
    // 471, 162.
    static cButton* AddButton(cDialog* d, int id, int x, int y, int w, int h) {
        cButton* button = new cButton(id, "", 0, x, y, w, h, nullptr, d, 0, -1);
        button->SetManager(d->manager);
        return button;
    }
};

// The menu covers the whole screen and the page lies on top of it. The point 20, 20 is inside the
// menu's button but left of the page, which starts at 451, so the menu must get the click without
// the page losing its active place.
TEST_F(GUIManagerTest, MainDialogGetsEveryPressAndRelease) {
    cProbeDialog* menu = Add(1, 0, 0, 0, 1024, 768);
    AddButton(menu, 100, 10, 10, 200, 50);
    manager.mainDialog = menu;
    cProbeDialog* page = Add(2, 0, 451, 142, 521, 484);
    AddButton(page, 200, 10, 10, 100, 40);
    page->Open();
    ASSERT_EQ(manager.activeDialog, page);

    // A press on a menu button while the page is active still fires it.
    manager.OnMouseDown(20, 20);
    manager.OnMouseUp(20, 20);
    EXPECT_EQ(menu->commands, std::vector<int>{100});
    EXPECT_TRUE(page->commands.empty());
    EXPECT_EQ(manager.activeDialog, page); // outside the open page: nothing else

    manager.OnMouseDown(451 + 20, 142 + 20);
    manager.OnMouseUp(451 + 20, 142 + 20);
    EXPECT_EQ(page->commands, std::vector<int>{200});
}

TEST_F(GUIManagerTest, ClosedActiveDialogLetsTheSearchPickAnother) {
    cProbeDialog* a = Add(1, 0, 0, 0, 100, 100);
    cProbeDialog* b = Add(2, 0, 200, 0, 100, 100);
    AddButton(a, 10, 0, 0, 50, 50);
    // The dialog registered last is the active one, even though it was never opened.
    ASSERT_EQ(manager.activeDialog, b);
    EXPECT_FALSE(b->open);
    manager.OnMouseDown(10, 10);
    EXPECT_EQ(manager.activeDialog, a); // found in list order, visible or not
    manager.OnMouseUp(10, 10);
    EXPECT_EQ(a->commands, std::vector<int>{10});
}

// Adding a dialog that is already listed makes it active without listing it twice, and adding null
// changes neither the list nor the active dialog.
TEST_F(GUIManagerTest, RegistrationAndDeletion) {
    int deleted = 0;
    cProbeDialog* a = Add(1, 0, 0, 0, 10, 10);
    cProbeDialog* b = Add(2, 0, 0, 0, 10, 10);
    // Both dialogs count into the same local variable, which has to live until DeleteAll has
    // destroyed them.
    a->deletions = b->deletions = &deleted;
    EXPECT_EQ(a->manager, &manager);
    manager.AddDialog(a);
    manager.AddDialog(nullptr);
    EXPECT_EQ(manager.dialogs, (std::vector<cDialog*>{a, b}));
    EXPECT_EQ(manager.activeDialog, a);
    manager.DeleteAll();
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(manager.dialogs.empty());
    EXPECT_TRUE(manager.fonts.empty());
}

TEST_F(GUIManagerTest, TitleBarDragKeepsTheGrabOffsetAndSurvivesAResize) {
    cProbeDialog* d = Add(1, WF_TITLE, 100, 100, 400, 300);
    int W = 1024, H = 768;
    manager.SetScreenSize(W, H);
    d->Open();
    // The dialog covers y 100 to 400 and y grows upwards, so 410 is in the bar above it. The grab
    // offset is 150 - 100 = 50 and 410 - 100 = 310, and a drag to 250, 500 therefore puts the
    // corner at 200, 190.
    manager.OnMouseDown(150, 410); // 50 right of the corner, in the bar
    ASSERT_EQ(manager.draggedDialog, d);
    EXPECT_EQ(manager.dragOffsetX, 50);
    EXPECT_EQ(manager.dragOffsetY, 310);
    manager.OnMouseDrag(250, 500);
    EXPECT_EQ(d->screenRect.x, 200);
    EXPECT_EQ(d->screenRect.y, 190);
    manager.OnMouseUp(250, 500);
    EXPECT_EQ(manager.draggedDialog, nullptr);
    manager.OnMouseDrag(400, 400); // released: no longer moves
    EXPECT_EQ(d->screenRect.x, 200);

    g_Game.engine.viewportWidth = 640;
    g_Game.engine.viewportHeight = 480;
    // ResizeAll takes the new size from the engine's viewport and scales the dragged place, not
    // the one the dialog was built with: 200 x 640 / 1024 = 125, and 190 x 480 / 768 = 118.75, cut
    // to 118.
    manager.ResizeAll();
    EXPECT_EQ(d->screenRect.x, 125);
    EXPECT_EQ(d->screenRect.y, 118);
    g_Game.engine.viewportWidth = g_Game.engine.viewportHeight = 0;
}

TEST_F(GUIManagerTest, SlidingDialogComesDownAndGoesBackUp) {
    int W = 1024, H = 768;
    manager.SetScreenSize(W, H);
    cProbeDialog* console = Add(1002, WF_SLIDE, 0, 768, 1024, 256);
    console->Open();
    EXPECT_EQ(manager.animatedDialog, console);
    EXPECT_EQ(manager.slideStartY, 768);
    EXPECT_EQ(manager.slideTargetY, 512);

    // The slide runs at 500 units a second from the moment of opening: after 0.1 s it is at 768 -
    // 50 = 718. At 0.52 s it would have gone 260, more than the 256 there are, so it stops at 512
    // and the animation ends.
    const std::pair<double, int> steps[] = {{0.1, 718}, {0.5, 518}, {0.508, 514}, {0.52, 512}};
    for (const auto& s : steps) {
        SetClock(s.first);
        manager.Render();
        EXPECT_EQ(console->screenRect.y, s.second) << s.first;
    }
    EXPECT_EQ(manager.animatedDialog, nullptr);
    EXPECT_EQ(console->virtualRect.y, 768); // only the screen place moves

    // The direction follows the open flag. Cleared by hand, it makes the next animation go back up
    // to 768, and the dialog stays visible until it arrives: 0.25 s after the start it is at 512 +
    // 125 = 637.
    console->open = false;
    SetClock(1.0);
    EXPECT_TRUE(manager.StartDialogAnimation(console));
    EXPECT_EQ(manager.slideTargetY, 768);
    SetClock(1.25);
    manager.Render();
    EXPECT_EQ(console->screenRect.y, 637);
    EXPECT_TRUE(console->visible);
    SetClock(1.6);
    manager.Render();
    EXPECT_EQ(console->screenRect.y, 768);
    EXPECT_FALSE(console->visible);
    EXPECT_FALSE(console->open);
    EXPECT_EQ(console->hides, 0); // the slide does not call OnHide
}

TEST_F(GUIManagerTest, AutoClosingDialogHidesItselfAfterOneAndAHalfSeconds) {
    cProbeDialog* tip = Add(1, WF_AUTO_CLOSE, 0, 0, 100, 100);
    cProbeDialog* other = Add(2, WF_AUTO_CLOSE, 0, 0, 100, 100);
    cProbeDialog* plain = Add(3, 0, 0, 0, 100, 100);
    EXPECT_FALSE(manager.StartDialogAnimation(plain));

    tip->Open();
    // The limit itself still shows the dialog; it takes more than 1.5 seconds to hide it.
    SetClock(1.5);
    manager.Render();
    EXPECT_TRUE(tip->visible);
    SetClock(1.51);
    manager.Render();
    EXPECT_FALSE(tip->visible);
    EXPECT_EQ(tip->hides, 1);

    // Opening another animated dialog closes the running one at once.
    tip->Open();
    // Only 0.49 s have passed since tip was opened again at 1.51, so its own time limit cannot be
    // what closes it.
    SetClock(2.0);
    other->Open();
    EXPECT_FALSE(tip->visible || tip->open);
    EXPECT_EQ(tip->hides, 2);
    EXPECT_EQ(manager.animatedDialog, other);
    EXPECT_FLOAT_EQ(manager.animationStart, 2.0f);
}

TEST_F(GUIManagerTest, DrawsDialogsInOrderThenTheCursor) {
    cProbeDialog* a = Add(1, 0, 0, 0, 100, 100);
    cProbeDialog* b = Add(2, 0, 0, 0, 100, 100);
    a->texture = 11;
    b->texture = 12;
    a->visible = b->visible = true;
    a->backgroundRect = b->backgroundRect = {0.0f, 0.0f, 1.0f, 1.0f};
    manager.cursorTexture = 99;
    manager.cursorX = 300;
    manager.cursorY = 200;

    manager.Render();
    EXPECT_EQ(renderer.begins, 1);
    EXPECT_EQ(renderer.ends, 1);
    const std::vector<DrawCall> binds = renderer.Of(DrawCall::BIND);
    ASSERT_EQ(binds.size(), 3u);
    EXPECT_EQ(binds[0].texture, 11u);
    EXPECT_EQ(binds[1].texture, 12u);
    EXPECT_EQ(binds[2].texture, 99u);
    const DrawCall cursor = renderer.Quads().back();
    EXPECT_EQ(cursor.area.x, 300);
    // The picture hangs down from the pointer: with y growing upwards, its lower edge is at 200 -
    // 32 = 168.
    EXPECT_EQ(cursor.area.y, 168);
    EXPECT_EQ(cursor.area.w, 32);
    EXPECT_FLOAT_EQ(cursor.tex.u, 0.83984375f);
    EXPECT_FLOAT_EQ(cursor.tex.v, 0.6953125f);

    // Either flag alone removes the cursor. Round 0 clears cursorShown with no info box, round 1
    // shows the cursor but raises the info box, and both leave just the two dialog quads.
    for (int hide = 0; hide < 2; ++hide) {
        manager.cursorShown = hide != 0;
        g_Game.infoBoxShown = hide != 0;
        renderer.Clear();
        manager.Render();
        EXPECT_EQ(renderer.Quads().size(), 2u) << hide;
    }
    g_Game.infoBoxShown = false;
    manager.cursorShown = true;
}

} // namespace
