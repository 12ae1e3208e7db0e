/*
 * Pins down how windows scale, take input and draw. The layout tests build windows directly and
 * compare their rectangles after Resize, while the input tests share a fixture whose dialog
 * records the command ids its children fire. Mouse events go to the dialog, which picks a child on
 * the press and remembers it in pressedChild and keyChild for the release and for typed
 * characters. Drawing is checked through a renderer that logs its calls.
 */
#include "tests/unit/ui/GuiFixture.h"

#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/ListBox.h"
#include "ui/widgets/ScrollBar.h"

#include <gtest/gtest.h>

namespace {

// The virtual rectangle is in 1024 x 768 units; the other values are what Resize to W x H must
// give.
struct LayoutCase {
    int W, H;
    rect virtualRect;
    rect screen;
    float charWidth, charHeight;
};

TEST(WindowLayout, ScreenRectanglesAtTheThreeResolutions) {
    // The 521 x 484 page dialogs and the full-screen menu.
    const LayoutCase cases[] = {
        {640, 480, {451, 142, 521, 484}, {281, 88, 325, 302}, 12.5f, 16.25f},
        {800, 600, {451, 142, 521, 484}, {352, 110, 407, 378}, 15.625f, 20.3125f},
        {1024, 768, {451, 142, 521, 484}, {451, 142, 521, 484}, 20.0f, 26.0f},
        {640, 480, {0, 0, 1024, 768}, {0, 0, 640, 480}, 12.5f, 16.25f},
        {800, 600, {0, 768, 1024, 256}, {0, 600, 800, 200}, 15.625f, 20.3125f},
    };
    for (const LayoutCase& c : cases) {
        cDialog dialog(1, "", 0, c.virtualRect.x, c.virtualRect.y, c.virtualRect.w, c.virtualRect.h,
                       0, -1, nullptr, nullptr);
        cButton* child = new cButton(5, "", 0, 100, 50, 203, 61, nullptr, &dialog, 0, -1);
        int W = c.W, H = c.H;
        dialog.Resize(W, H);
        EXPECT_EQ(dialog.screenRect.x, c.screen.x) << c.W;
        EXPECT_EQ(dialog.screenRect.y, c.screen.y) << c.W;
        EXPECT_EQ(dialog.screenRect.w, c.screen.w) << c.W;
        EXPECT_EQ(dialog.screenRect.h, c.screen.h) << c.W;
        EXPECT_FLOAT_EQ(dialog.charWidth, c.charWidth);
        EXPECT_FLOAT_EQ(dialog.charHeight, c.charHeight);
        // Children scale the same way, relative to the parent's corner.
        const float sx = c.W / 1024.0f, sy = c.H / 768.0f;
        // The parent's corner is not added in: at 640 wide the child's x is 62, not 281 + 62.
        EXPECT_EQ(child->screenRect.x, static_cast<int>(100 * sx));
        EXPECT_EQ(child->screenRect.w, static_cast<int>(203 * sx));
        EXPECT_EQ(child->screenRect.h, static_cast<int>(61 * sy));
    }
}

TEST(WindowLayout, OwnCharacterSizeScalesFromTheWindowsBase) {
    cWindow window(1, "", WF_OWN_CHAR_SIZE, 0, 0, 10, 10, nullptr, nullptr, 0, -1);
    window.baseCharWidth = 10.0f;
    window.baseCharHeight = 12.0f;
    int W = 640, H = 480;
    window.Resize(W, H);
    EXPECT_FLOAT_EQ(window.charWidth, 6.25f);
    EXPECT_FLOAT_EQ(window.charHeight, 7.5f);
}

// Texture 0 and font -1 ask for the parent's values. They are copied in the constructor, so
// changing the dialog afterwards does not reach the child.
TEST(WindowLayout, ChildCopiesTextureAndFontOnceAtConstruction) {
    cDialog dialog(1, "", 0, 0, 0, 100, 100, 7, 2, nullptr, nullptr);
    cWindow* inherits = new cWindow(2, "", 0, 0, 0, 1, 1, nullptr, &dialog, 0, -1);
    cWindow* own = new cWindow(3, "", 0, 0, 0, 1, 1, nullptr, &dialog, 9, 1);
    dialog.texture = 8;
    dialog.fontIndex = 0;
    EXPECT_EQ(inherits->texture, 7u);
    EXPECT_EQ(inherits->fontIndex, 2);
    EXPECT_EQ(own->texture, 9u);
    EXPECT_EQ(own->fontIndex, 1);
    ASSERT_EQ(dialog.children.size(), 2u);
    // The constructor has already put the child in the list; adding it again must not make a
    // second entry.
    dialog.AddChild(own);
    EXPECT_EQ(dialog.children.size(), 2u);
    EXPECT_FALSE(dialog.visible);
    EXPECT_FALSE(dialog.open);
    EXPECT_TRUE(inherits->visible);
}

TEST(WindowLayout, ScreenPositionKeepsTheVirtualPlaceInStep) {
    cDialog dialog(1, "", 0, 451, 142, 521, 484, 0, -1, nullptr, nullptr);
    int W = 640, H = 480;
    dialog.Resize(W, H);
    int x = 100, y = 50;
    // Moving on screen has to update the virtual position too, or the next Resize would bring back
    // 451, 142.
    dialog.SetScreenPos(x, y);
    EXPECT_EQ(dialog.screenRect.x, 100);
    EXPECT_EQ(dialog.screenRect.y, 50);
    // At this size the scale is 1, so the screen rectangle shows the virtual position directly.
    W = 1024;
    H = 768;
    dialog.Resize(W, H);
    // 100 / (325/521) and 50 / (302/484), truncated.
    EXPECT_EQ(dialog.screenRect.x, 160);
    EXPECT_EQ(dialog.screenRect.y, 80);
    rect out;
    EXPECT_TRUE(dialog.GetScreenRect(&out));
    EXPECT_EQ(out.x, 160);
    EXPECT_FALSE(dialog.GetScreenRect(nullptr));
}

// The dialog sits at (100, 100) and is never resized here, so virtual and screen units are the
// same and a click at (110, 110) lands on the child point (10, 10).
class DialogInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        dialog = new cProbeDialog(1, "", 0, 100, 100, 400, 300, 3, 0, nullptr, &manager);
    }
    cButton* AddButton(int id, int x, int y, int w, int h, unsigned flags = 0) {
        return new cButton(id, "", flags, x, y, w, h, nullptr, dialog, 0, -1);
    }
    void Click(int x, int y) {
        dialog->OnMouseDown(x, y);
        dialog->OnMouseUp(x, y);
    }
    cProbeDialog* dialog = nullptr;
};

// The search runs from the last child to the first, so later children lie on top. Disabled and
// hidden ones are passed over, and the far edges count as inside.
TEST_F(DialogInputTest, HitTestOrderEdgesDisabledAndHiddenChildren) {
    cButton* under = AddButton(10, 0, 0, 100, 50);
    AddButton(11, 50, 0, 100, 50);
    cButton* disabled = AddButton(12, 200, 0, 50, 50);
    cButton* hidden = AddButton(13, 300, 0, 50, 50);
    AddButton(14, 300, 0, 50, 50);
    // Move the hidden one to the end so that it would be tested first.
    dialog->children.erase(dialog->children.begin() + 3);
    // The order is now 10, 11, 12, 14, 13, so the search meets the hidden button before the
    // visible one in the same place.
    dialog->children.push_back(hidden);
    disabled->Enable(false);
    hidden->visible = false;

    struct Case {
        int x, y; // relative to the dialog
        int command;
    } cases[] = {
        {10, 10, 10},  // only the first button
        {75, 25, 11},  // overlap: the one added later
        {150, 50, 11}, // right and top edges are inside
        {151, 50, -1}, // one past the right edge
        {225, 25, -1}, // disabled: no press
        {325, 25, 14}, // hidden: the press goes to what is shown under it
    };
    for (const Case& c : cases) {
        dialog->commands.clear();
        // Keeps a press from one row from leaking into the next.
        dialog->pressedChild = nullptr;
        Click(100 + c.x, 100 + c.y);
        if (c.command < 0)
            EXPECT_TRUE(dialog->commands.empty()) << c.x;
        else
            EXPECT_EQ(dialog->commands, std::vector<int>{c.command}) << c.x;
    }
    EXPECT_FALSE(under->pressed);
    EXPECT_FALSE(disabled->pressed);
    EXPECT_FALSE(hidden->pressed);
}

// The release goes to the remembered pressedChild without a new hit test, so a point far outside
// the dialog still fires the command.
TEST_F(DialogInputTest, ButtonFiresOnReleaseWhereverTheMouseIs) {
    cButton* button = AddButton(20, 0, 0, 100, 50);
    // Set by hand to show that the release also clears it.
    button->hover = true;
    dialog->OnMouseDown(110, 110);
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(dialog->keyChild, button);
    EXPECT_TRUE(dialog->commands.empty());
    dialog->OnMouseUp(900, 700);
    EXPECT_EQ(dialog->commands, std::vector<int>{20});
    EXPECT_FALSE(button->pressed);
    EXPECT_FALSE(button->hover);
    EXPECT_EQ(dialog->pressedChild, nullptr);
    // A second release without a press fires nothing.
    dialog->OnMouseUp(110, 110);
    EXPECT_EQ(dialog->commands.size(), 1u);
}

// The latch only keeps the button down; unlike a check box, a second click does not raise it
// again, yet each release still fires.
TEST_F(DialogInputTest, LatchedButtonStaysPressedAndFiresEachRelease) {
    cButton* button = AddButton(21, 0, 0, 100, 50, WF_LATCH);
    Click(110, 110);
    EXPECT_TRUE(button->pressed);
    Click(110, 110);
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(dialog->commands, (std::vector<int>{21, 21}));
}

// Here pressed holds the checked state, so the press may only record the child, and the release
// flips the state and fires.
TEST_F(DialogInputTest, CheckBoxTogglesOnReleaseNotOnPress) {
    cCheckBox* box = new cCheckBox(30, "Sound", 0, 0, 0, 100, 20, nullptr, dialog, 0, -1);
    dialog->OnMouseDown(110, 110);
    EXPECT_FALSE(box->pressed); // never treated as a plain button
    EXPECT_EQ(dialog->pressedChild, box);
    dialog->OnMouseUp(110, 110);
    EXPECT_TRUE(box->pressed);
    Click(110, 110);
    EXPECT_FALSE(box->pressed);
    EXPECT_EQ(dialog->commands, (std::vector<int>{30, 30}));
}

TEST_F(DialogInputTest, LabelsDoNotStopTheSearchAndEditsKeepTheKeys) {
    cButton* button = AddButton(40, 0, 0, 200, 50);
    // Added last, the label is met first in the search, but the press has to carry on to the
    // button beneath.
    new cLabel(41, "over the button", 0, 0, 0, 200, 50, nullptr, dialog, 0, -1);
    cEdit* edit = new cEdit(42, "", 0, 0, 100, 200, 30, nullptr, dialog, 0, -1);
    Click(110, 110);
    EXPECT_EQ(dialog->commands, std::vector<int>{40});
    EXPECT_EQ(dialog->keyChild, button);

    Click(110, 210);
    EXPECT_EQ(dialog->keyChild, edit);
    EXPECT_EQ(dialog->pressedChild, edit); // edits stay the pressed child
    dialog->OnChar('a');
    // Both routes end in the same edit: the manager passes the character to its active dialog,
    // which passes it to keyChild.
    manager.OnChar('b'); // the dialog is the manager's active dialog
    EXPECT_EQ(edit->text, "ab");
    // A press on nothing keeps the key child.
    Click(450, 350);
    dialog->OnChar('c');
    EXPECT_EQ(edit->text, "abc");
}

TEST_F(DialogInputTest, HoverFollowsTheMouseExceptOnDisabledChildren) {
    cButton* a = AddButton(50, 0, 0, 100, 50);
    cButton* b = AddButton(51, 150, 0, 100, 50);
    b->hover = true;
    b->Enable(false);
    // The point is over the first button only. The second keeps its preset hover because a
    // disabled child is skipped, not cleared.
    dialog->OnMouseMove(120, 120);
    EXPECT_TRUE(a->hover);
    EXPECT_TRUE(b->hover); // disabled: unchanged
    b->Enable(true);
    dialog->OnMouseMove(300, 120);
    EXPECT_FALSE(a->hover);
    EXPECT_TRUE(b->hover);
    // A hidden child, unlike a disabled one, is updated and loses its hover even with the mouse
    // over its place.
    b->visible = false;
    dialog->OnMouseMove(300, 120);
    EXPECT_FALSE(b->hover);
}

// SetVisible(true) neither opens the dialog nor counts as a show, but SetVisible(false) does count
// as a hide. Open does both and makes the dialog active; OnOK and OnCancel each undo it with one
// more hide.
TEST_F(DialogInputTest, ShowingHidingOpeningAndClosing) {
    dialog->SetVisible(true);
    EXPECT_TRUE(dialog->visible);
    EXPECT_FALSE(dialog->open);
    EXPECT_EQ(dialog->shows, 0);
    dialog->SetVisible(false);
    EXPECT_EQ(dialog->hides, 1);

    // Building a dialog on the manager makes it the active one, so Open has something to take
    // back.
    cProbeDialog* other = new cProbeDialog(2, "", 0, 0, 0, 10, 10, 0, 0, nullptr, &manager);
    EXPECT_EQ(manager.activeDialog, other);
    dialog->Open();
    EXPECT_TRUE(dialog->visible && dialog->open);
    EXPECT_EQ(dialog->shows, 1);
    EXPECT_EQ(manager.activeDialog, dialog);
    dialog->OnOK();
    EXPECT_FALSE(dialog->visible || dialog->open);
    EXPECT_EQ(dialog->hides, 2);
    dialog->Open();
    dialog->OnCancel();
    EXPECT_FALSE(dialog->visible || dialog->open);
    EXPECT_EQ(dialog->hides, 3);
}

TEST_F(DialogInputTest, DrawsBackgroundTitleBarTitleAndChildren) {
    dialog->flags = WF_TITLE | WF_TITLE_CENTRED;
    dialog->text = "Options"; // 7 x 18 - 2 = 124 at 16 x 16
    dialog->charWidth = 16.0f;
    dialog->charHeight = 16.0f;
    // The second rectangle is the background's, which is why the first quad has a texture height
    // of 0.5.
    dialog->SetTextureRects({0.0f, 0.9f, 0.5f, 0.1f}, {0.0f, 0.0f, 1.0f, 0.5f});
    cButton* button = AddButton(60, 10, 20, 100, 50);
    button->normalTexture = 44;
    button->normalRect = {0.1f, 0.2f, 0.3f, 0.4f};

    dialog->Render();
    EXPECT_TRUE(renderer.calls.empty()); // hidden: nothing, children neither

    dialog->visible = true;
    dialog->Render();
    const std::vector<DrawCall> quads = renderer.Quads();
    // Background, title bar and button, in that order.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(renderer.calls[0].kind, DrawCall::BIND);
    EXPECT_EQ(renderer.calls[0].texture, 3u);
    EXPECT_EQ(quads[0].area.x, 100);
    EXPECT_EQ(quads[0].area.h, 300);
    EXPECT_FLOAT_EQ(quads[0].tex.h, 0.5f);
    EXPECT_EQ(quads[1].area.y, 400); // the bar lies above the rectangle
    EXPECT_EQ(quads[1].area.h, 32);
    // Before the first Resize a child draws at its virtual place 1:1.
    EXPECT_EQ(quads[2].area.x, 110);
    EXPECT_EQ(quads[2].area.y, 120);
    EXPECT_EQ(quads[2].area.w, 100);
    const std::vector<DrawCall> texts = renderer.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Centred in the 400 wide bar: 100 + 138 = 238 across, and 400 + 8 = 408 up.
    EXPECT_EQ(texts[0].x, 100 + (400 - 124) / 2);
    EXPECT_EQ(texts[0].y, 400 + (32 - 16) / 2);

    renderer.Clear();
    // Without the centring flag the title starts 10 pixels in from the dialog's left edge.
    dialog->flags = WF_TITLE;
    dialog->Render();
    ASSERT_EQ(renderer.Texts().size(), 1u);
    EXPECT_EQ(renderer.Texts()[0].x, 110);
}

} // namespace
