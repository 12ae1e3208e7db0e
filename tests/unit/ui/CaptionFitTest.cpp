#include "tests/unit/render/RenderFixtures.h"
#include "tests/unit/ui/GuiFixture.h"

#include "game/control/Game.h"
#include "render/ResourceManager.h"
#include "ui/screens/GameGUIManager.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

bool Overlap(const rect& a, const rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The game's interface built from its own data: the glyph sheet and its
// spacing in game.dat decide how wide every caption is, while the dialogs'
// rectangles are fixed, so the two must agree.
class CaptionFit : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        const std::filesystem::path data = std::filesystem::path(GLIMBAR_GAME_DIR) / "data";
        if (!std::filesystem::exists(data / "font0.png"))
            GTEST_SKIP() << "no generated game directory in this build";
        previous = std::filesystem::current_path();
        std::filesystem::current_path(data);
        int w = 1024, h = 768;
        ASSERT_TRUE(gui.Init("game.dat", w, h));
        gui.SetScreenSize(w, h);
        for (cDialog* d : gui.dialogs)
            d->Resize(w, h);
    }
    void TearDown() override {
        gui.DeleteAll();
        g_Game.timedCalls.Clear();
        g_Game.resources.FreeAll();
        if (!previous.empty())
            std::filesystem::current_path(previous);
        GuiTest::TearDown();
    }

    // What a control draws, on the screen: its pictures and the cells of
    // its glyphs.
    struct Drawn {
        std::vector<rect> pictures, texts;
    };
    Drawn Draw(cWindow& control) {
        renderer.Clear();
        control.Render();
        Drawn drawn;
        cTextRender* font = control.PrepareFont();
        for (const DrawCall& call : renderer.calls) {
            if (call.kind == DrawCall::QUAD || call.kind == DrawCall::COLOURED) {
                drawn.pictures.push_back(call.area);
            } else if (call.kind == DrawCall::TEXT && font) {
                rect extent{};
                font->GetTextExtent(call.text, extent);
                drawn.texts.push_back(rect{call.x, call.y, extent.w, extent.h});
            }
        }
        return drawn;
    }

    // Each one-line caption below a window against its own box (a check
    // box's) and everything the controls beside it draw.
    void CheckChildren(cWindow& parent, const std::string& path) {
        for (cWindow* child : parent.children) {
            const std::string where =
                path + "/" + std::to_string(child->id) + " \"" + child->text + "\"";
            CheckChildren(*child, where);
            if (child->text.empty() || (child->flags & WF_WORD_WRAP) ||
                dynamic_cast<const cEdit*>(child))
                continue;
            const Drawn caption = Draw(*child);
            if (caption.texts.empty())
                continue;
            const rect glyphs = caption.texts[0];
            if (dynamic_cast<const cCheckBox*>(child)) {
                for (const rect& box : caption.pictures)
                    EXPECT_FALSE(Overlap(glyphs, box)) << where << " runs under its box";
            }
            const rect& own = child->screenRect;
            for (cWindow* other : parent.children) {
                // A control under the caption's centre is one it is laid
                // over: a picture behind it, the boss's life bar under its
                // name.
                if (other == child ||
                    Overlap(other->screenRect, rect{own.x + own.w / 2, own.y + own.h / 2, 1, 1}))
                    continue;
                const Drawn beside = Draw(*other);
                for (const rect& area : beside.pictures)
                    EXPECT_FALSE(Overlap(glyphs, area))
                        << where << " runs into control " << other->id << " \"" << other->text
                        << "\"";
                for (const rect& area : beside.texts)
                    EXPECT_FALSE(Overlap(glyphs, area))
                        << where << " runs into the text of control " << other->id << " \""
                        << other->text << "\"";
            }
            ++checked;
        }
    }

    RecordingTextureDriver textures;
    cGameGUIManager gui;
    std::filesystem::path previous;
    int checked = 0;
};

// A caption wider than the room its dialog gives it runs under its check box
// or into the control beside it (the resolution boxes, the volume bars).
TEST_F(CaptionFit, NoCaptionRunsIntoItsBoxOrANeighbour) {
    for (cDialog* dialog : gui.dialogs)
        CheckChildren(*dialog, "dialog " + std::to_string(dialog->id));
    // The settings page alone has eight of them.
    EXPECT_GE(checked, 8);
}

} // namespace
