/*
 * Runs each prize kind on a real bat, ball and HUD panel and checks what it changes and what its
 * end undoes. Most tests call Catch, which goes through the game's rules and marks the prize in
 * the player's map, then read the result from the bat, the balls, the icons and the log of played
 * samples. Time stands still unless a test moves it: RunAt sets the clock and then runs the timed
 * calls due, so an effect that ends by itself ends only inside such a call. The game object and
 * several settings are global, so the fixture resets what the prizes touch before and after each
 * test.
 */
#include "game/objects/Racket.h"

#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "app/Vector.h"
#include "game/objects/Flamer.h"
#include "game/objects/Monster.h"
#include "game/physics/PhisicObject.h"
#include "platform/Random.h"
#include "render/Effect.h"
#include "render/Model.h"
#include "ui/widgets/Label.h"

namespace objects_test {
namespace {

// A bat with one ball in play, the HUD panel and every sample the prizes
// play.
class PrizeEffectsTest : public ObjectsTest {
protected:
    PrizeEffectsTest()
        : sounds({"sound020", "sound021", "sound023", "sound024", "sound025", "sound026",
                  "sound027", "sound029", "sound030", "sound040", "sound041", "sound121",
                  "sound122", "sound124", "sound125", "sound131"}) {
        // Models are found by file name, so these two join the base fixture's set before a test
        // builds objects that may ask for them.
        AddModel("frame.3ds", 4.0f, 2.0f, 2.0f);
        AddModel("rob_003a.3ds", 2.0f, 2.0f, 2.0f);
        g_Game.bricksInvisible = false;
        g_Game.robotMode = 0;
        // Fixes the height bombs are dropped from: the bombardment test expects them 20 below this
        // point, which is fieldHeight / 2 - 13.
        g_Game.spawnPoint[1] = g_Game.fieldHeight / 2.0f + 7.0f;
        // The toggle is global and keeps its phase between tests; starting at 1 makes the first
        // blink step hide the bricks, as the invisibility test expects.
        BrickBlinkToggle = 1;
        bat = AddBat();
        ball = AddBall(0.0f, 0.0f, 0.0f, 30.0f, bat);
        // Drops whatever setting up the bat and ball logged, so a test's counts start at zero.
        sounds.Forget();
    }
    // Runs before the base destructor, while the physics field still exists. A test stopped by a
    // failed ASSERT can leave the floor wall up or a robot mode on, and the next test would
    // inherit them.
    ~PrizeEffectsTest() override {
        g_Game.bricksInvisible = false;
        g_Game.robotMode = 0;
        if (g_Game.floorWall != nullptr) {
            g_Game.RemoveFloorWall();
        }
    }

    cUser& player() { return g_Game.players[0]; }
    // Asks count first because operator[] would insert a false entry for a kind never caught, and
    // the random-prize test checks that no entry for 200 exists.
    bool Active(int kind) { return player().prizes.count(kind) && player().prizes[kind]; }
    void Catch(int kind) { g_Game.ApplyPrize(kind, &player()); }
    // Runs the timed calls that are due at that time.
    void RunAt(float seconds) {
        // The clock moves before the calls run, so a callback that reads the timer sees the same
        // time the calls are judged by.
        SetTime(seconds);
        g_Game.timedCalls.Run(seconds);
    }
    float Speed(const cBall* b) const { return Vec3Length(b->body->velocity); }
    // Looks in player 1's slots; null means that no slot shows this kind.
    cLabel* Icon(int kind) { return panel->FindPrizeIcon(kind, 1); }

    // A robot with no starting velocity. It belongs to the game's object list, which the base
    // destructor deletes, so tests must not delete it.
    static cMonster2* AddShooter(float x, float y) {
        cMonster2* robot = new cMonster2;
        EXPECT_TRUE(g_Game.AddObject(robot, 12, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED, x, y, 0.0f,
                                     0.0f, 0.0f, 0.0f, 10.0f, true, nullptr));
        return robot;
    }

    // Recounts from the object list what BricksLeft should hold, leaving out the same kinds that
    // AddBrick does not count. It goes by brickKind because type changes while a brick lives: a
    // kind-3 brick can be down to type 1.
    static int CountingBricksAlive() {
        int n = 0;
        for (const cGameObject* object : g_Game.objects) {
            if (object->kind != OK_BRICK || object->dead) {
                continue;
            }
            const int brickKind = static_cast<const cBrick*>(object)->brickKind;
            n += brickKind != 4 && brickKind != 11 && brickKind != 12;
        }
        return n;
    }

    // Order matters here: panel is read from hud, so hud must come first. On teardown the panel
    // goes, then the sounds, and only after that does the base class delete the bat and ball,
    // which are borrowed pointers.
    cHeardSounds sounds;
    cHudPanel hud;
    cPanel* panel = hud.panel;
    cRacket* bat;
    cBall* ball;
};

TEST_F(PrizeEffectsTest, EveryKindSoundsAndOnlyTimedKindsGetAnIcon) {
    std::vector<int> kinds;
    for (int kind = 0; kind <= 28; ++kind) {
        kinds.push_back(kind);
    }
    for (int kind = 50; kind <= 59; ++kind) {
        kinds.push_back(kind);
    }
    kinds.push_back(300);
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        // Calling the bat directly bypasses the player's prize map, so each round clears the HUD
        // and the slot map itself; otherwise an icon from an earlier kind could answer for this
        // one.
        panel->ResetPrizeIcons(true);
        bat->prizeHudSlots.clear();
        sounds.Forget();
        EXPECT_EQ(kind, bat->ApplyPrizeWithSound(kind));
        // Kinds 0 to 18 play the good-prize sample and the rest the bad one, except 59, which sits
        // among the bad numbers but counts as good: 58 gives sound021, 59 gives sound020.
        const bool good = kind <= 18 || kind == 59;
        EXPECT_EQ(good ? 1 : 0, sounds.Plays("sound020"));
        EXPECT_EQ(good ? 0 : 1, sounds.Plays("sound021"));
        EXPECT_EQ(IsTimedPrize(kind), bat->prizeHudSlots.count(kind) == 1);
        EXPECT_EQ(IsTimedPrize(kind), Icon(kind) != nullptr);
        // The end is called for untimed kinds too, which have no icon or slot entry and must come
        // through it unchanged.
        bat->EndPrize(kind, true);
        EXPECT_EQ(nullptr, Icon(kind));
        EXPECT_EQ(0u, bat->prizeHudSlots.count(kind));
    }
}

TEST_F(PrizeEffectsTest, ARandomPrizeTakesTheEffectAndIconOfTheDrawnKind) {
    // Seeds whose first draw resolves to each kind 0..27.
    std::map<int, unsigned> seedOf;
    for (unsigned seed = 1; seedOf.size() < 28 && seed < 100000; ++seed) {
        GameSrand(seed);
        // Repeats the game's own scaling of a draw to a kind, so the two must stay in step: a draw
        // of 1170 gives 0 and 1171 gives 1. emplace keeps the first seed found for a kind.
        seedOf.emplace(static_cast<int>(GameRand() / 32767.0f * 28.0f), seed);
    }
    ASSERT_EQ(28u, seedOf.size());
    for (const auto& [drawn, seed] : seedOf) {
        SCOPED_TRACE(drawn);
        panel->ResetPrizeIcons(true);
        bat->prizeHudSlots.clear();
        player().prizes.clear();
        sounds.Forget();
        // Seeded right before the catch, since the expected kind holds only if the prize takes the
        // very first draw; anything random in between would shift it.
        GameSrand(seed);
        Catch(200);
        EXPECT_TRUE(Active(drawn));
        EXPECT_EQ(0u, player().prizes.count(200));
        EXPECT_EQ(IsTimedPrize(drawn), Icon(drawn) != nullptr);
        EXPECT_EQ(drawn <= 18 ? 1 : 0, sounds.Plays("sound020"));
        // Ends what this kind left on the bat, balls and field, so that the next drawn kind starts
        // from a plain state.
        player().AllPrizesOff();
    }
}

TEST_F(PrizeEffectsTest, BallPrizesChangeTheBallsOfTheBat) {
    // A ball without a bat serves as the control: a prize that changed all balls instead of the
    // catching bat's own would show on it.
    cBall* stranger = AddBall(5.0f, 0.0f, 0.0f, 30.0f, nullptr);
    const struct {
        int kind;
        std::function<bool(const cBall*)> changed;
        const char* sound;
    } cases[] = {
        {7, [](const cBall* b) { return b->shielded; }, nullptr},
        {8, [](const cBall* b) { return b->size == 1; }, "sound121"},
        {52, [](const cBall* b) { return b->size == 2; }, "sound122"},
        {14, [](const cBall* b) { return b->explosive; }, nullptr},
        {55, [](const cBall* b) { return b->crazy; }, nullptr},
        {59, [](const cBall* b) { return b->drunkTime != -1.0f; }, nullptr},
        {57, [](const cBall* b) { return static_cast<bool>(b->blinkCall); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Sizes are not undone when their prize ends, so without this reset the size from kind 8
        // would still be there when later kinds are tried.
        ball->SetSize(0);
        stranger->SetSize(0);
        sounds.Forget();
        Catch(c.kind);
        EXPECT_TRUE(c.changed(ball));
        EXPECT_FALSE(c.changed(stranger)); // another bat's (here nobody's) ball
        if (c.sound != nullptr) {
            EXPECT_EQ(1, sounds.Plays(c.sound));
        }
        player().PrizeOff(c.kind, true);
        if (c.kind != 8 && c.kind != 52) {
            EXPECT_FALSE(c.changed(ball)) << "after the end";
        }
    }
    EXPECT_FALSE(bat->crazyBalls);
    EXPECT_FALSE(bat->blinkingBalls);
    // A blinking ball may be in its hidden phase when the prize ends, so the end has to show it
    // again.
    EXPECT_FALSE(ball->model->hidden);
}

TEST_F(PrizeEffectsTest, SlowAndFastKeepTheDifficultysBounds) {
    const float floor = start_vel[g_Game.difficulty];
    const float cap = max_speed[g_Game.difficulty];
    const struct {
        float before, slowed, sped;
    } cases[] = {
        {4.0f, 4.0f, 4.0f * k_speed_up},    // below 5: left alone by the slow prize
        {10.0f, floor, 10.0f * k_speed_up}, // never below the start speed
        {70.0f, 35.0f, cap},                // a ball already faster is slowed to the cap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // Sets the speed without turning the ball: the first round multiplies the starting
        // velocity of 30 by 4 / 30. It is done again before the fast prize, because the slow one
        // has just changed the speed.
        Vec3Scale(ball->body->velocity, ball->body->velocity, c.before / Speed(ball));
        Catch(0);
        EXPECT_NEAR(c.slowed, Speed(ball), 1e-3f);
        Vec3Scale(ball->body->velocity, ball->body->velocity, c.before / Speed(ball));
        Catch(50);
        EXPECT_NEAR(std::min(c.sped, cap), Speed(ball), 1e-3f);
        EXPECT_NEAR(0.0f, ball->body->velocity[0], 1e-4f); // direction kept
    }
    EXPECT_EQ(3, sounds.Plays("sound025"));
}

TEST_F(PrizeEffectsTest, MagnetAndZoomApplyOnceAndEndWithTheLevel) {
    const float width = bat->HalfWidth();
    // The second round catches both prizes while they are active. A bat enlarged twice would be
    // 1.5 * 1.5 = 2.25 times as wide, and repeated icons would fill four slots instead of two.
    for (int round = 0; round < 2; ++round) {
        Catch(1);
        Catch(3);
    }
    EXPECT_TRUE(bat->magnet);
    EXPECT_TRUE(bat->enlarged);
    EXPECT_NEAR(1.5f * width, bat->HalfWidth(), 1e-5f);
    ASSERT_NE(nullptr, bat->model->attachedEffect);
    int icons = 0;
    for (cLabel* icon : panel->players[0].slotIcons) {
        icons += icon->visible;
    }
    EXPECT_EQ(2, icons);
    EXPECT_EQ(1, sounds.Plays("sound027")); // enlarged once
    // Kept because the end clears attachedEffect. Reading it afterwards shows that the glow was
    // told to finish and not just detached, and relies on the effect still being allocated at that
    // point.
    cEffect* glow = bat->model->attachedEffect;
    player().AllPrizesOff();
    EXPECT_FALSE(bat->magnet);
    EXPECT_FALSE(bat->enlarged);
    EXPECT_NEAR(width, bat->HalfWidth(), 1e-5f);
    EXPECT_EQ(nullptr, bat->model->attachedEffect);
    EXPECT_TRUE(glow->IsFinished());
}

TEST_F(PrizeEffectsTest, TimedPrizesEndAtTheirTimeAndARepeatAddsAnEnd) {
    const struct {
        int kind;
        float duration;
        std::function<bool()> on;
    } cases[] = {
        {7, time_defence, [this]() { return ball->shielded; }},
        {12, time_good_guards, []() { return g_Game.robotMode == 1; }},
        {14, time_explosion_ball, [this]() { return ball->explosive; }},
        {17, time_attraction, [this]() { return bat->attractionStart != -1.0f; }},
        {51, time_crazy_guards, []() { return g_Game.robotMode == 2; }},
        {54, time_bomb, [this]() { return static_cast<bool>(bat->bombardmentCall); }},
        {55, time_random, [this]() { return ball->crazy; }},
        {56, time_invisible, []() { return g_Game.bricksInvisible; }},
        {57, time_blink, [this]() { return bat->blinkingBalls; }},
        {59, time_drunk_ball, [this]() { return ball->drunkTime != -1.0f; }},
    };
    // Each case gets a window of twice its duration. With a duration of 10, it is caught at 2 and
    // again at 7, ends at 12, the second end falls at 17, and the next case starts at 22, clear of
    // both.
    float t0 = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RunAt(t0);
        Catch(c.kind);
        ASSERT_TRUE(Active(c.kind));
        EXPECT_TRUE(c.on());
        EXPECT_NE(nullptr, Icon(c.kind));
        // Caught again halfway: 7, 12, 14, 51, 54, 55, 56 and 59 get a second
        // end; the first one still switches the prize off.
        RunAt(t0 + c.duration / 2.0f);
        Catch(c.kind);
        RunAt(t0 + c.duration - 0.01f);
        EXPECT_TRUE(Active(c.kind));
        RunAt(t0 + c.duration + 0.01f);
        EXPECT_FALSE(Active(c.kind));
        EXPECT_FALSE(c.on());
        EXPECT_EQ(nullptr, Icon(c.kind));
        // The later end finds the prize off and does nothing.
        const size_t slots = bat->prizeHudSlots.size();
        RunAt(t0 + 1.5f * c.duration + 0.01f);
        EXPECT_EQ(slots, bat->prizeHudSlots.size());
        t0 += 2.0f * c.duration;
    }
}

TEST_F(PrizeEffectsTest, ADrunkBatSwaysUntilItsTimeAndTheGameEndsAllPrizes) {
    SetTime(2.0f);
    Catch(58);
    EXPECT_TRUE(bat->IsDrunk());
    // UpdateDrunk takes the absolute time and both tilts the bat and ends the prize. No timed
    // calls run in this test, so the prize caught at 2.0 ends only because this method is given a
    // time past 2.0 + time_drunk.
    bat->UpdateDrunk(2.5f);
    EXPECT_NE(0.0f, bat->GetAngle());
    bat->UpdateDrunk(2.0f + time_drunk + 0.1f);
    EXPECT_FALSE(Active(58));
    EXPECT_FALSE(bat->IsDrunk());
    EXPECT_EQ(0.0f, bat->GetAngle());

    Catch(4);
    Catch(6);
    Catch(15);
    Catch(16);
    Catch(18);
    EXPECT_NE(nullptr, g_Game.floorWall);
    EXPECT_NE(nullptr, bat->flameThrower);
    player().AllPrizesOff(); // the level's end
    // The idle values differ by weapon: bullets use -1 for none, while missiles and cannon shots
    // use 0.
    EXPECT_EQ(-1, bat->bulletsLeft);
    EXPECT_EQ(0, bat->missilesLeft);
    EXPECT_EQ(nullptr, bat->leftMissile);
    EXPECT_EQ(nullptr, g_Game.floorWall);
    EXPECT_EQ(nullptr, bat->flameThrower);
    EXPECT_EQ(0, bat->cannonShotsLeft);
    EXPECT_TRUE(bat->prizeHudSlots.empty());
}

TEST_F(PrizeEffectsTest, AmmunitionPrizesShowTheirCountersAndClearThem) {
    const struct {
        int kind;
        int count;
    } cases[] = {
        {4, num_bullets}, {6, num_s300}, {16, static_cast<int>(flamer_volume)}, {18, num_cannon}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Catch(c.kind);
        ASSERT_NE(nullptr, Icon(c.kind));
        EXPECT_EQ(std::to_string(c.count), Icon(c.kind)->text);
        // Taken before the prize ends so the same label can be checked afterwards. Passing false
        // to PrizeOff keeps the icon, whereas the other tests pass true to have it removed.
        cLabel* icon = Icon(c.kind);
        player().PrizeOff(c.kind, false); // the icon stays, its counter goes
        EXPECT_EQ("", icon->text);
        EXPECT_TRUE(icon->visible);
    }
}

TEST_F(PrizeEffectsTest, AFullHudRunsThePrizeWithoutAnIcon) {
    // Fills the slots with icons of one kind straight through the panel, so no prize is running
    // behind them and the next catch finds no room.
    for (int slot = 0; slot < cPanel::SLOT_COUNT; ++slot) {
        panel->AddPrizeIcon(1, 1);
    }
    Catch(7);
    EXPECT_TRUE(ball->shielded);
    EXPECT_EQ(0u, bat->prizeHudSlots.count(7));
    player().PrizeOff(7, true);
    EXPECT_FALSE(ball->shielded);
}

TEST_F(PrizeEffectsTest, PointsLifeAndTripleBalls) {
    // Puts the player exactly one money prize short of an extra life, so the catch lands on the
    // threshold itself: the life is given, and the points counted towards the next one return to
    // 0.
    player().pointsSinceLife = score_add_life - new_money_prizes;
    Catch(9);
    EXPECT_EQ(new_money_prizes, player().score);
    EXPECT_EQ(4, player().lives);
    EXPECT_EQ(0, player().pointsSinceLife);
    Catch(10);
    EXPECT_EQ(5, player().lives);
    Catch(2);
    EXPECT_EQ(3u, BallList.size());
    EXPECT_EQ(1, sounds.Plays("sound026"));
    Catch(2); // every ball of the bat splits
    EXPECT_EQ(9u, BallList.size());
}

TEST_F(PrizeEffectsTest, TheKeyOpensEveryLock) {
    cBrick* locked = AddBrick(1, -10.0f, 10.0f);
    // Kind 4 is not counted towards winning the level, yet its lock has to open as well.
    cBrick* second = AddBrick(4, 10.0f, 10.0f);
    cBrick* open = AddBrick(1, 0.0f, 15.0f);
    locked->SetLockModel();
    second->SetLockModel();
    ASSERT_NE(nullptr, locked->lockModel);
    Catch(300);
    EXPECT_EQ(nullptr, locked->lockModel);
    EXPECT_EQ(nullptr, second->lockModel);
    EXPECT_EQ(nullptr, open->lockModel);
    EXPECT_FALSE(locked->dead);
    EXPECT_EQ(nullptr, Icon(300));
}

TEST_F(PrizeEffectsTest, RepairRestoresMultiHitBricksOnly) {
    cBrick* twice = AddBrick(3, -10.0f, 10.0f);
    cBrick* chameleon = AddBrick(10, 10.0f, 10.0f);
    // Stands for two hits already taken. Repair brings type back up to the brick's kind, 3 here,
    // but a kind-10 brick has type 1 from the start and must keep it.
    twice->type = 1;
    Catch(53);
    EXPECT_EQ(3, twice->type);
    EXPECT_EQ(1, chameleon->type); // a chameleon is never made indestructible
    EXPECT_EQ(1, sounds.Plays("sound041"));
}

TEST_F(PrizeEffectsTest, BonusBricksKeepTheLevelWinnable) {
    // Every brick converted (more draws than bricks, repeats removed), among
    // them one that did not count: the count follows, and breaking the
    // converted bricks still finishes the level.
    num_bricks_became_prize = 40;
    std::vector<cBrick*> bricks;
    for (int i = 0; i < 4; ++i) {
        bricks.push_back(AddBrick(i == 1 ? 4 : 1, -15.0f + 10.0f * i, 10.0f));
    }
    GameSrand(3);
    Catch(13);
    // Put back before the first check, because the setting is global and would carry the 40 draws
    // into later tests.
    num_bricks_became_prize = 5;
    int converted = 0;
    for (cBrick* brick : bricks) {
        if (brick->type == 9) {
            ++converted;
            EXPECT_TRUE((brick->prize >= 0 && brick->prize <= 18) ||
                        (brick->prize >= 50 && brick->prize <= 59))
                << brick->prize;
        }
    }
    // The four bricks stand at x -15, -5, 5 and 15, and the one at -5 is of kind 4. BricksLeft is
    // 3 before the catch and has to become 4 if that brick is converted.
    EXPECT_GE(converted, 2);
    EXPECT_EQ(CountingBricksAlive(), BricksLeft);
    EXPECT_EQ(1, sounds.Plays("sound125"));
    for (cBrick* brick : bricks) {
        if (!brick->dead) {
            brick->TakeHit(ball);
        }
        // Checked after every hit, not just at the end, so a miscount shows at the brick that
        // caused it. Broken bricks stay allocated with dead set, which is why the pointers can
        // still be read.
        EXPECT_EQ(CountingBricksAlive(), BricksLeft);
    }
    // The converted ones break at one hit; the rest stay (the kind-4 brick
    // only when converted).
    const bool allBroken = std::all_of(bricks.begin(), bricks.end(),
                                       [](const cBrick* b) { return b->dead || b->type == 4; });
    EXPECT_TRUE(allBroken);
    EXPECT_EQ(0, BricksLeft);
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);
}

TEST_F(PrizeEffectsTest, BonusBricksWithOneBrickLeftAlwaysTakeIt) {
    cBrick* only = AddBrick(1, 0.0f, 10.0f);
    cBrick* wall = AddBrick(4, 5.0f, 10.0f); // not counted: B is 1
    for (unsigned seed : {1u, 2u, 3u}) {
        GameSrand(seed);
        // Without this, the 9 left by the previous seed would pass the check even if the new catch
        // converted nothing.
        only->type = 1;
        Catch(13);
        EXPECT_EQ(9, only->type);
        EXPECT_EQ(4, wall->type);
    }
    EXPECT_EQ(1, BricksLeft);
}

TEST_F(PrizeEffectsTest, BonusBricksNeverTakeTheKeyBrick) {
    // Every brick is drawn (more draws than bricks): the key brick keeps its
    // key, the others are still converted, and the key still opens the lock.
    num_bricks_became_prize = 40;
    cBrick* key = AddBrick(1, -10.0f, 10.0f, 300);
    cBrick* locked = AddBrick(1, 10.0f, 10.0f);
    cBrick* plain = AddBrick(1, 0.0f, 15.0f);
    locked->SetLockModel();
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        GameSrand(seed);
        Catch(13);
        EXPECT_EQ(300, key->prize) << seed;
        EXPECT_EQ(1, key->type) << seed;
    }
    num_bricks_became_prize = 5;
    EXPECT_EQ(9, plain->type);
    EXPECT_EQ(CountingBricksAlive(), BricksLeft);
    // No prize is caught here: destroying the brick that carries the key must be enough to open
    // the lock.
    key->Kill();
    EXPECT_EQ(nullptr, locked->lockModel);
}

TEST_F(PrizeEffectsTest, InvisibleBricksBlinkThenStayHiddenAndARepeatOnlyAddsAnEnd) {
    cBrick* brick = AddBrick(1, 0.0f, 10.0f);
    RunAt(2.0f);
    Catch(56);
    // Catching only schedules the first blink step, so the calls have to run once more at the same
    // time for it to take effect.
    RunAt(2.0f); // first blink step hides
    EXPECT_TRUE(brick->model->hidden);
    RunAt(2.0f + time_invisible_delta_blinking);
    EXPECT_FALSE(brick->model->hidden);
    const size_t calls = g_Game.timedCalls.GetCount();
    // Goes to the bat directly. One extra call is the expected end; a second blinking series would
    // add more and flip the bricks out of step with the first.
    bat->ApplyPrize(56); // already invisible: no new blinking, one more end
    EXPECT_EQ(calls + 1, g_Game.timedCalls.GetCount());
    RunAt(2.0f + time_invisible_blinking + 0.01f);
    EXPECT_TRUE(brick->model->hidden);
    RunAt(2.0f + time_invisible + 0.01f);
    EXPECT_FALSE(g_Game.bricksInvisible);
    RunAt(2.0f + time_invisible + 0.02f); // the next blink step hides them
    EXPECT_TRUE(brick->model->hidden);
    // The bricks blink again after the prize ends and must finish visible. The margin is wider
    // here because the end itself was run 0.01 late.
    RunAt(2.0f + time_invisible + time_invisible_blinking + 0.05f);
    EXPECT_FALSE(brick->model->hidden);
}

TEST_F(PrizeEffectsTest, TwoBombardmentsDropTogetherAndTheEndStopsTheNewer) {
    RunAt(2.0f);
    Catch(54);
    const TimedCallHandle first = bat->bombardmentCall;
    RunAt(2.0f + delta_bomb / 2.0f);
    Catch(54);
    // The bat holds a single handle, so the second catch replaces it and the end of the prize can
    // cancel only the newer bombardment.
    EXPECT_NE(first, bat->bombardmentCall);
    // Read after the second catch, so bombs that fell earlier do not count towards the two
    // expected.
    const int before = CountLive(OK_BOMB);
    RunAt(2.0f + delta_bomb + 0.01f); // both drop
    EXPECT_EQ(before + 2, CountLive(OK_BOMB));
    for (const cGameObject* object : g_Game.objects) {
        if (object->kind == OK_BOMB) {
            const cBomb* bomb = static_cast<const cBomb*>(object);
            EXPECT_EQ(bat, bomb->owner);
            EXPECT_FLOAT_EQ(g_Game.spawnPoint[1] - 20.0f, bomb->body->position[1]);
            EXPECT_FLOAT_EQ(4.0f, bomb->body->position[2]);
            // Bombs keep 5 units away from either side of the field: with a width of 50, x would
            // stay within -20 to 20.
            EXPECT_LE(std::fabs(bomb->body->position[0]), (g_Game.fieldWidth - 10.0f) / 2.0f);
        }
    }
    RunAt(2.0f + time_bomb + 0.01f);
    EXPECT_FALSE(Active(54));
    EXPECT_FALSE(bat->bombardmentCall);
}

TEST_F(PrizeEffectsTest, RobotGiftsAndAttacksRunOnEveryShooterUntilTheirEnd) {
    cMonster2* a = AddShooter(-10.0f, 10.0f);
    cMonster2* b = AddShooter(10.0f, 10.0f);
    RunAt(2.0f);
    Catch(12);
    EXPECT_TRUE(a->giftCall);
    EXPECT_TRUE(b->giftCall);
    EXPECT_EQ(1, g_Game.robotMode);
    RunAt(2.01f);
    EXPECT_EQ(1, CountLive(OK_PRIZE)); // the first robot at once, the second 2 s later
    // Ended before the attack prize is caught because both write robotMode, 1 for gifts and 2 for
    // attacks, and each end sets it to 0.
    player().PrizeOff(12, true);
    EXPECT_FALSE(a->giftCall);
    EXPECT_EQ(0, g_Game.robotMode);

    Catch(51);
    EXPECT_TRUE(a->chaseCall);
    EXPECT_EQ(2, g_Game.robotMode);
    EXPECT_EQ(1, sounds.Plays("sound124"));
    player().PrizeOff(51, true);
    EXPECT_FALSE(b->chaseCall);
    EXPECT_EQ(0, g_Game.robotMode);
}

} // namespace
} // namespace objects_test
