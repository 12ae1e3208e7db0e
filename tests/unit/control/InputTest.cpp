#include "unit/control/RulesFixture.h"

#include "game/objects/Boss.h"
#include "platform/Messages.h"
#include "render/Model.h"
#include "ui/console/Console.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GUIManager.h"

namespace {

using rules_test::RulesFixture;

// Without a window the client centre is (0, 0): every move message is a
// movement from the centre.
class InputTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        if (IsSkipped())
            return;
        WriteLevels("L=0\nbr{\n2,1,50,80,0,-1,-1,0\n}br\n");
        Play(0);
        bat = g_Game.bats[0];
    }
    cRacket* bat = nullptr;
};

TEST_F(InputTest, MouseMovesTheBatWithinTheField) {
    struct Case {
        int dx;
        float x; // bat x after the move, starting from 0
    } cases[] = {
        {10, 60 * 10 * 0.2f * 0.0075f}, // 0.9
        {-20, -1.8f},
        {0, 0.0f},                   // the re-centring echo: nothing
        {5000, 31.0f - 3.9f - 0.8f}, // the right edge less half width and margin
        {-5000, -31.0f + 3.9f + 0.8f},
    };
    for (const Case& c : cases) {
        bat->body->position[0] = 0.0f;
        bat->model->position[0] = 0.0f;
        g_Game.OnMouseMove(0, c.dx, 0);
        EXPECT_FLOAT_EQ(c.x, bat->body->position[0]) << c.dx;
        EXPECT_FLOAT_EQ(c.x, bat->model->position[0]) << c.dx;
    }
    // Shift tilts the camera with the vertical movement, within its limits.
    g_Game.engine.cameraAngles[1] = -30.0f;
    g_Game.OnMouseMove(MK_SHIFT, 0, 20);
    EXPECT_FLOAT_EQ(-20.0f, g_Game.engine.cameraAngles[1]);
    g_Game.OnMouseMove(MK_SHIFT, 0, 200);
    EXPECT_FLOAT_EQ(0.0f, g_Game.engine.cameraAngles[1]);
    // In the level-end phases the mouse does nothing.
    g_Game.phase = GP_LEVEL_WON;
    bat->body->position[0] = 0.0f;
    g_Game.OnMouseMove(0, 10, 0);
    EXPECT_FLOAT_EQ(0.0f, bat->body->position[0]);
}

TEST_F(InputTest, ClickDuringTheStartWaitEndsItAndServes) {
    g_Game.phase = GP_LEVEL_START_WAIT;
    g_Tick.levelStartWait = 1.0f;
    ASSERT_EQ(1u, bat->heldBalls.size());
    g_Game.OnLButtonDown(0, 0);
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    EXPECT_FLOAT_EQ(-1.0f, g_Tick.levelStartWait);
    EXPECT_TRUE(bat->heldBalls.empty());
}

TEST_F(InputTest, ClickWhileTheLastBossExplodesReleasesNothing) {
    WriteLevels("L=0\nBoss=0\nBLife=10\nbr{\n}br\n");
    Play(0);
    bat = g_Game.bats[0];
    const auto bosses = ObjectsOfKind<cBoss>(OK_BOSS);
    ASSERT_EQ(1u, bosses.size());
    ASSERT_EQ(1u, bat->heldBalls.size());
    cBall* held = bat->heldBalls.front();
    bosses[0]->TakeDamage(10);
    ASSERT_EQ(0, g_Game.GetBossLifeTotal());
    g_Game.OnLButtonDown(0, 0);
    g_Game.OnLButtonUp(0, 0);
    // The frozen ball stays on the bat, out of play, until the level ends.
    EXPECT_EQ(1u, bat->heldBalls.size());
    EXPECT_NE(0u, held->body->flags & static_cast<unsigned>(BF_IMMOVABLE));
    EXPECT_NE(0u, held->body->flags & static_cast<unsigned>(BF_NO_COLLISION));
}

TEST_F(InputTest, WheelTurnsTheBatUpToItsLimits) {
    struct Case {
        int delta;
        float start, expected;
    } cases[] = {
        {120, 0.0f, 60 * 0.25f * 120 / 180.0f}, // 10 degrees
        {-120, 0.0f, -10.0f},
        {120, 40.0f, 45.0f}, // stops at the limit
        {120, 45.0f, 45.0f}, // refused at the limit
        {-120, -44.0f, -45.0f},
    };
    for (const Case& c : cases) {
        bat->SetAngle(c.start);
        g_Game.OnMouseWheel(c.delta);
        EXPECT_FLOAT_EQ(c.expected, bat->GetAngle()) << c.delta << " from " << c.start;
    }
    // Refused while the bat springs back, and without bat turning.
    bat->SetAngle(0.0f);
    bat->springBackStart = 1.0f;
    g_Game.OnMouseWheel(120);
    EXPECT_FLOAT_EQ(0.0f, bat->GetAngle());
    bat->springBackStart = -1.0f;
    g_Game.batTurning = false;
    g_Game.OnMouseWheel(120);
    EXPECT_FLOAT_EQ(0.0f, bat->GetAngle());
}

TEST_F(InputTest, KeyBindingsDriveTheBat) {
    g_Game.keyBindings[37] = {1, IC_MOVE_LEFT};
    g_Game.keyBindings[39] = {1, IC_MOVE_RIGHT};
    g_Game.keyBindings[90] = {1, IC_ROTATE_LEFT};
    g_Game.OnKeyDown(37);
    EXPECT_FLOAT_EQ(-1.0f, bat->keyMoveDirection);
    g_Game.OnKeyUp(39); // another direction: the move goes on
    EXPECT_FLOAT_EQ(-1.0f, bat->keyMoveDirection);
    g_Game.OnKeyUp(37);
    EXPECT_FLOAT_EQ(0.0f, bat->keyMoveDirection);
    EXPECT_FLOAT_EQ(-1.0f, bat->keyMoveStart);
    g_Game.batTurning = false;
    g_Game.OnKeyDown(90);
    EXPECT_FLOAT_EQ(0.0f, bat->keyTurnDirection);
    // A binding of a player whose end sequence runs is ignored.
    g_Game.endStart[0] = 1.0f;
    g_Game.OnKeyDown(39);
    EXPECT_FLOAT_EQ(0.0f, bat->keyMoveDirection);
    g_Game.endStart[0] = -1.0f;
    // Won or lost: keys are ignored during play.
    g_Game.phase = GP_GAME_OVER;
    g_Game.OnKeyDown(39);
    EXPECT_FLOAT_EQ(0.0f, bat->keyMoveDirection);
}

TEST_F(InputTest, EscapeStopsTheBatsAndOpensTheMenu) {
    g_Game.keyBindings[37] = {1, IC_MOVE_LEFT};
    g_Game.OnKeyDown(37);
    ASSERT_FLOAT_EQ(-1.0f, bat->keyMoveDirection);
    g_Game.OnKeyDown(27);
    EXPECT_FLOAT_EQ(0.0f, bat->keyMoveDirection);
    EXPECT_EQ(GS_MENU, g_Game.state);
    EXPECT_TRUE(g_Game.paused);
    EXPECT_EQ(cSimulator::RS_PAUSED, g_Game.simulator.runState);
    EXPECT_TRUE(g_Game.gui.cursorShown);
    // After a game over the menus get every key: Esc no longer pauses anything.
    g_Game.paused = false;
    g_Game.phase = GP_GAME_OVER;
    g_Game.OnKeyDown(27);
    EXPECT_FALSE(g_Game.paused);
}

TEST_F(InputTest, BackquoteTogglesTheConsoleWhichTakesEveryKeyWhileOpen) {
    cGUIManager manager;
    cConsole* console = new cConsole(1002, "", WF_SLIDE, 0, 768, 1024, 256, 0, 0, nullptr, nullptr);
    manager.AddDialog(console);
    console->SetManager(&manager);
    const bool wasReady = g_Game.gui.ready;
    g_Game.gui.ready = true;
    g_Game.keyBindings[37] = {1, IC_MOVE_LEFT};

    g_Game.OnKeyDown(0xC0);
    ASSERT_TRUE(ConsoleOpen());
    g_Game.OnChar('`');
    g_Game.OnChar('a');
    EXPECT_EQ(console->edit->text, "a");
    // Typing steers nothing, and Esc empties the line instead of opening
    // the menu; play goes on.
    g_Game.OnKeyDown(37);
    EXPECT_FLOAT_EQ(0.0f, bat->keyMoveDirection);
    g_Game.OnKeyDown(27);
    EXPECT_EQ(console->edit->text, "");
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_FALSE(g_Game.paused);

    g_Game.OnKeyDown(0xC0);
    EXPECT_FALSE(ConsoleOpen());
    g_Game.OnChar('b');
    EXPECT_EQ(console->edit->text, "");
    g_Game.OnKeyDown(37);
    EXPECT_FLOAT_EQ(-1.0f, bat->keyMoveDirection);
    g_Game.gui.ready = wasReady;
    manager.DeleteAll();
}

TEST_F(InputTest, RightButtonOpensTheMenuOnlyWhilePlaying) {
    g_Game.phase = GP_LEVEL_WON;
    g_Game.OnRButtonDown(0, 0);
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    g_Game.phase = GP_PLAY;
    g_Game.OnRButtonDown(0, 0);
    EXPECT_EQ(GS_MENU, g_Game.state);
    // Resume brings play back.
    g_Game.HideMenuAndResume(true);
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_FALSE(g_Game.paused);
    EXPECT_FALSE(g_Game.engine.frozen);
    EXPECT_EQ(cSimulator::RS_IDLE, g_Game.simulator.runState);
}

} // namespace
