#include "unit/control/RulesFixture.h"

#include "game/control/GameConstants.h"
#include "game/objects/Monster.h"
#include "game/objects/Prize.h"
#include "render/Model.h"

namespace {

using rules_test::RulesFixture;

const char* kTwoLevels = "[levels]\n2\n[end]\n"
                         "L=0\nbr{\n2,1,50,80,0,-1,-1,0\n2,1,20,80,0,-1,-1,0\n}br\n"
                         "L=1\nbr{\n2,1,50,80,0,-1,-1,0\n}br\n";

class PlayersAndStatesTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        if (IsSkipped())
            return;
        WriteLevels(kTwoLevels);
        g_Game.levelCount = 2;
    }
};

TEST_F(PlayersAndStatesTest, ScoreBringsOneExtraLifePerAward) {
    struct Case {
        int before, points, lives, left;
    } cases[] = {
        {49000, 1000, 4, 0},   // exactly the threshold
        {0, 100000, 4, 50000}, // twice the threshold: one life now
        {10, 100, 3, 110},
    };
    for (const Case& c : cases) {
        cUser user(1);
        user.pointsSinceLife = c.before;
        user.AddScore(c.points);
        EXPECT_EQ(c.points, user.score);
        EXPECT_EQ(c.lives, user.lives) << c.points;
        EXPECT_EQ(c.left, user.pointsSinceLife) << c.points;
    }
}

TEST_F(PlayersAndStatesTest, RobotKillsCountDownToALife) {
    cUser user(1);
    user.SetMonsterKills(-1);
    EXPECT_EQ(monstekill, user.monsterKillsLeft);
    user.SetMonsterKills(1);
    user.CountMonsterKill();
    EXPECT_EQ(4, user.lives);
    EXPECT_EQ(monstekill, user.monsterKillsLeft);
    user.SetMonsterKills(0);
    user.CountMonsterKill(); // already at 0: unchanged
    EXPECT_EQ(0, user.monsterKillsLeft);
    EXPECT_EQ(4, user.lives);
}

TEST_F(PlayersAndStatesTest, PrizesEndOnceAndAllEndWithALife) {
    Play(0);
    cUser& player = g_Game.players[0];
    // Only a kind the bat reports as applied is recorded.
    const int applied = g_Game.bats[0]->ApplyPrizeWithSound(4);
    g_Game.ApplyPrize(4, &player);
    EXPECT_EQ(applied >= 0, player.prizes.count(4) == 1 && player.prizes[4]);
    player.prizes[4] = true;
    player.PrizeOff(4, true);
    EXPECT_FALSE(player.prizes[4]);
    player.PrizeOff(4, true); // not active: nothing happens
    EXPECT_FALSE(player.prizes[4]);
    player.prizes[1] = true;
    player.prizes[3] = true;
    player.LoseLife();
    EXPECT_EQ(2, player.lives);
    EXPECT_FALSE(player.prizes[1]);
    EXPECT_FALSE(player.prizes[3]);
}

TEST_F(PlayersAndStatesTest, NextLevelPrizeWinsTheLevel) {
    Play(0);
    g_Game.reachedLevel[0] = 1;
    g_Game.ApplyPrize(100, &g_Game.players[0]);
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);
    EXPECT_EQ(2, g_Game.reachedLevel[0]);
    EXPECT_TRUE(ObjectsOfKind<cBrick>(OK_BRICK).empty());
}

TEST_F(PlayersAndStatesTest, LosingBallsAndLives) {
    Play(0);
    cRacket* bat = g_Game.bats[0];
    bat->ReleaseAllBalls();
    // A second ball in play: losing one costs nothing.
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float velocity[3] = {0.0f, 10.0f, 0.0f};
    ASSERT_NE(nullptr, CreateBall(bat, position, velocity));
    BallList.front()->Lost();
    EXPECT_EQ(3, g_Game.players[0].lives);
    // The last ball: a life, the glide of the bat and a new held ball.
    At(1.0);
    BallList.front()->Lost();
    EXPECT_EQ(2, g_Game.players[0].lives);
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    EXPECT_FLOAT_EQ(1.0f, g_Game.endStart[0]);
    EXPECT_EQ(1u, bat->heldBalls.size());
    // The new bat gets a moment: a missile's hit while its ball waits, or
    // just after the lost life, costs nothing.
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(2, g_Game.players[0].lives);
    bat->ReleaseAllBalls();
    At(1.0 + BAT_HIT_GRACE / 2.0f);
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(2, g_Game.players[0].lives);
    // After it a hit costs a life even with a ball in play.
    At(1.0 + BAT_HIT_GRACE);
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(1, g_Game.players[0].lives);
    // The last life: game over, no new ball.
    g_Game.players[0].lives = 1;
    bat->ReleaseAllBalls();
    BallList.front()->Lost();
    EXPECT_EQ(0, g_Game.players[0].lives);
    EXPECT_EQ(GP_GAME_OVER, g_Game.phase);
    EXPECT_TRUE(BallList.empty());
}

TEST_F(PlayersAndStatesTest, WonLevelRunsItsSequenceThenTheNextLevelWaits) {
    At(1.0);
    g_Game.StartGame(0);
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_EQ(GP_LEVEL_START_WAIT, g_Game.phase);
    g_Game.phase = GP_PLAY;
    // A robot on the field when the level is won explodes; its count falls.
    auto* robot = new cMonster2;
    ASSERT_TRUE(g_Game.AddObject(robot, 10, 1, SHAPE_CIRCLE, BF_CONSTANT_SPEED, 0, 0, 4, 0, 0, 0,
                                 10, true, nullptr));
    g_Game.robotCount[2] = 1;
    At(2.0);
    g_Game.EndLevel(true);
    float now = 2.0f;
    g_Game.CheckLevelEnd();
    EXPECT_FLOAT_EQ(2.0f, g_Game.endStart[0]);
    EXPECT_TRUE(robot->dead);
    EXPECT_EQ(0, g_Game.robotCount[2]);
    EXPECT_EQ(10u, g_Game.fireworks.size());
    g_Game.endStart[0] = 2.0f;
    g_Game.CheckLevelEnd(); // once per level end
    EXPECT_FLOAT_EQ(2.0f, g_Game.endStart[0]);
    now = 2.0f + success_time / 2.0f;
    At(now);
    g_Game.UpdateEndSequence(1, now);
    EXPECT_EQ(0, g_Game.level);
    now = 2.0f + success_time + 0.01f;
    At(now);
    g_Game.UpdateEndSequence(1, now);
    EXPECT_EQ(1, g_Game.level);
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_EQ(GP_LEVEL_START_WAIT, g_Game.phase);
    EXPECT_TRUE(g_Game.fireworks.empty());
    EXPECT_FLOAT_EQ(-1.0f, g_Game.endStart[0]);
}

TEST_F(PlayersAndStatesTest, WinDuringTheLostBallGlideStillEndsTheLevel) {
    Play(0);
    At(1.0);
    g_Game.bats[0]->ReleaseAllBalls();
    BallList.front()->Lost(); // the glide starts: player 1's end start is set
    ASSERT_NE(-1.0f, g_Game.endStart[0]);
    g_Game.EndLevel(true);
    At(1.2);
    g_Game.CheckLevelEnd();
    EXPECT_FLOAT_EQ(1.2f, g_Game.endStart[0]);
    EXPECT_EQ(10u, g_Game.fireworks.size());
}

TEST_F(PlayersAndStatesTest, GameOverGoesBackToTheMenu) {
    Play(0);
    At(1.0);
    g_Game.phase = GP_GAME_OVER;
    g_Game.CheckLevelEnd();
    float now = 3.5f;
    At(now);
    g_Game.UpdateEndSequence(1, now);
    EXPECT_EQ(GS_MENU, g_Game.state);
    EXPECT_EQ(nullptr, g_Game.bats[0]);
    EXPECT_TRUE(g_Game.objects.empty());
}

TEST_F(PlayersAndStatesTest, NextLevelThatCannotLoadReturnsToTheMenu) {
    Play(0);
    g_Game.levelCount = 5; // the list claims more levels than it has
    g_Game.level = 2;
    EXPECT_FALSE(g_Game.NextLevel());
    EXPECT_EQ(GS_MENU, g_Game.state);
    // After the last level the start menu comes, with no level to load.
    g_Game.level = 4;
    EXPECT_TRUE(g_Game.NextLevel());
}

TEST_F(PlayersAndStatesTest, PauseOnlyWhilePlaying) {
    g_Game.state = GS_MENU;
    g_Game.Pause(true);
    EXPECT_FALSE(g_Game.paused);
    Play(0);
    g_Game.Pause(false);
    EXPECT_TRUE(g_Game.paused);
    EXPECT_FALSE(g_Game.engine.frozen);
    EXPECT_EQ(cSimulator::RS_PAUSED, g_Game.simulator.runState);
    g_Game.Resume();
    EXPECT_FALSE(g_Game.paused);
}

} // namespace
