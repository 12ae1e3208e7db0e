// Robots' rockets and brick bombs in a level of the real game data, driven
// by the game's own level events, physics and timed calls.
#include "unit/control/RulesFixture.h"

#include "game/control/GameConstants.h"
#include "game/objects/Bomb.h"
#include "game/objects/Monster.h"
#include "game/objects/RocketSS.h"

namespace {

using rules_test::RulesFixture;

class WeaponsLevelTest : public RulesFixture {
protected:
    // The served ball stays on the bat: a ball in flight would meet the
    // robots and bricks of the test.
    void SetUp() override {
        RulesFixture::SetUp();
        time_stick = 1000.0f;
    }
    void Load(const std::string& objects) {
        WriteLevels("L=0\nbr{\n" + objects + "}br\n");
        Play(0);
        g_Game.nextWave[0] = g_Game.nextWave[1] = g_Game.nextWave[2] = -1.0f;
        // A second ball of the bat, parked high out of everyone's way, is in
        // play: the bat no longer waits to serve, so what reaches it counts.
        const float parked[3] = {0.0f, 20.0f, 0.0f};
        const float still[3] = {0.0f, 0.0f, 0.0f};
        cBall* ball = CreateBall(g_Game.bats[0], parked, still);
        ASSERT_NE(nullptr, ball);
        ball->body->flags |= BF_IMMOVABLE | BF_NO_COLLISION;
    }
    // One event frame: physics, the level events and the timed calls.
    void Frame(float& now) {
        now += 0.1f;
        At(now);
        g_Game.simulator.Step(now, 0.1f);
        g_Game.LevelEvents(now, 0.1f);
        g_Game.timedCalls.Run(now);
    }
};

TEST_F(WeaponsLevelTest, AttackingRobotsFireRocketsThatCostTheBatALife) {
    Load("2,1,20,90,0,-1,-1,0\n2,1,80,90,0,-1,-1,0\n");
    float now = 1.0f;
    At(now);
    g_Game.nextWave[2] = now;
    g_Game.LevelEvents(now, 0.1f);
    ASSERT_EQ(1u, ObjectsOfKind<cMonster2>(OK_MONSTER2).size());
    g_Game.nextWave[2] = -1.0f;
    // Out of the hatch, which lies above the field, and down into it.
    cMonster2* robot = ObjectsOfKind<cMonster2>(OK_MONSTER2).front();
    for (int i = 0; i < 60 && !robot->dead && robot->body->position[1] > 24.0f; ++i)
        Frame(now);
    ASSERT_FALSE(robot->dead);

    g_Game.ApplyPrize(51, &g_Game.players[0]);
    EXPECT_EQ(2, g_Game.robotMode);
    bool fired = false;
    for (int i = 0; i < 40 && g_Game.players[0].lives == 3; ++i) {
        Frame(now);
        fired = fired || !ObjectsOfKind<cRocketSS>(OK_ROCKET).empty();
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(2, g_Game.players[0].lives);
    // The rocket that hit is gone; the bat is served a new ball.
    for (cRocketSS* rocket : ObjectsOfKind<cRocketSS>(OK_ROCKET))
        EXPECT_GT(rocket->body->position[1], -30.0f);
    EXPECT_EQ(1u, BallList.size());
}

TEST_F(WeaponsLevelTest, ABombBrickDropsABombOnTheBatBelow) {
    Load("2,5,50,60,0,-1,-1,0\n2,1,20,90,0,-1,-1,0\n");
    cBrick* bomber = nullptr;
    for (cBrick* brick : ObjectsOfKind<cBrick>(OK_BRICK))
        if (brick->brickKind == 5)
            bomber = brick;
    ASSERT_NE(nullptr, bomber);
    bomber->TakeHit(BallList.front());
    EXPECT_TRUE(bomber->dead);
    ASSERT_EQ(1u, ObjectsOfKind<cBomb>(OK_BOMB).size());
    cBomb* bomb = ObjectsOfKind<cBomb>(OK_BOMB).front();
    EXPECT_EQ(g_Game.bats[0], bomb->owner);
    float now = 1.0f;
    for (int i = 0; i < 60 && !bomb->dead; ++i)
        Frame(now);
    EXPECT_TRUE(bomb->dead);
    EXPECT_EQ(2, g_Game.players[0].lives);
}

} // namespace
