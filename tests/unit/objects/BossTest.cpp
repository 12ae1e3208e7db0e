// The boss on the headless field: its state machine, attacks, beam, motion,
// damage, life capsules and death, made by the level loader's LoadBoss from
// settings files written by each test.
#include "unit/objects/ObjectsFixture.h"

#include "app/Vector.h"
#include "game/objects/Boss.h"
#include "game/objects/FSM.h"
#include "platform/Random.h"
#include "render/Effect.h"
#include "render/Explosion.h"
#include "render/Model.h"
#include "render/Shield.h"
#include "ui/screens/Panel.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Progress.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace {

using objects_test::cHeardSounds;
using objects_test::ObjectsTest;
using Settings = std::map<std::string, std::string>;

// Every key a boss file has, all attacks off: the boss only roams.
const Settings kQuietBoss = {
    {"life", "10"},
    {"deced_life_prize", "0"},
    {"dec_life_s300", "5"},
    {"dec_life_bullet", "1"},
    {"dec_life_ball", "2"},
    {"money_s300", "11"},
    {"money_bullet", "3"},
    {"money_ball", "7"},
    {"vel_going", "4 5 6"},
    {"vel_parabola_going", "10 10 10"},
    {"delta_time_down", "0 0 0"},
    {"delta_time_parabola_down", "0 0 0"},
    {"parabola_bound", "0.2"},
    {"vel_down", "8 9 10"},
    {"y_bound", "5 5 5"},
    {"delta_time_s300", "0 0 0"},
    {"delta_time_bullet", "0 0 0"},
    {"delta_time_bomb", "0 0 0"},
    {"delta_time_prize", "0 0 0"},
    {"time_teleport", "0 0 0"},
    {"time_teleport_duration", "1.5"},
};

// Gives each test a directory of its own for settings files, a bat and a clock. A test writes a
// file and loads the boss with MakeBoss, then moves time on with Advance or Events and reads the
// boss and g_Game. Models exist for ids 0 and 1, so two bosses with different settings can be in
// play together.
class BossTest : public ObjectsTest {
protected:
    BossTest() {
        // WriteBoss puts its files under data/ in this directory, where LoadBoss then finds them.
        data.Enter();
        // A model 8 wide gives the boss a half width of 4, on which the expected distances to the
        // walls rest.
        AddModel("boss00.3ds", 8.0f, 4.0f, 4.0f);
        AddModel("boss01.3ds", 8.0f, 4.0f, 4.0f);
        bat = AddBat(0.0f);
        now = 1.0f;
        // A win at level 4 raises reachedLevel to 6. It starts at 1, so the death tests can tell a
        // win from none.
        g_Game.level = 4;
        g_Game.mainLevelSet = true;
        g_Game.reachedLevel[0] = 1;
    }

    // The file: the quiet boss with the changes; a change to "" drops the key.
    void WriteBoss(int id, const Settings& changes) {
        // Works on a copy, so the changes of one boss never reach the defaults of the next.
        Settings all = kQuietBoss;
        for (const auto& [key, value] : changes)
            all[key] = value;
        std::string text = "; a test boss\n[main]\n";
        for (const auto& [key, value] : all)
            if (!value.empty())
                text += key + "=" + value + "\n";
        data.Write("data/boss" + std::to_string(id) + ".set", text);
    }

    cBoss* MakeBoss(float x, float y, const Settings& changes = {}, int id = 0, int life = -1) {
        // The file is written anew on every call, so a second boss with the same id gets its own
        // changes and not those of the first.
        WriteBoss(id, changes);
        // The default life of -1 leaves the starting life to the settings file.
        const float position[3] = {x, y, 4.0f};
        if (!g_Game.LoadBoss(position, life, id))
            return nullptr;
        // Relies on LoadBoss putting the new boss at the end of the object list.
        return static_cast<cBoss*>(g_Game.objects.back());
    }

    // Game time and the stopwatches move on together, as during play.
    void Advance(float seconds) {
        // SetTime takes the absolute time and the stopwatches take the seconds passed. Both are
        // needed: timed calls are run against now, while the attacks and transitions wait on
        // stopwatches.
        now += seconds;
        SetTime(now);
        g_Game.timing.Update(seconds);
    }
    // Event frames of 0.1 s.
    void Events(cBoss* boss, int count) {
        for (int i = 0; i < count; ++i) {
            // Time moves first, so a stopwatch already includes this frame when the boss looks at
            // it: a period of 3 s falls due at about the 30th frame.
            Advance(0.1f);
            boss->StepStateMachine(0.1f);
        }
    }
    static void Place(cBoss* boss, float x, float y) {
        const float at[3] = {x, y, boss->body->position[2]};
        // Body and model each keep a position, so both are set. The height z stays as it was.
        SetBodyPosition(boss->body, at);
        SetModelPosition(boss->model, at);
    }
    static void SetVelocity(cBoss* boss, float vx, float vy) {
        boss->body->velocity[0] = vx;
        boss->body->velocity[1] = vy;
    }
    static int PrizesOfKind(int kind) {
        int n = 0;
        // Dead objects can still be in the list and must be left out. The cast comes after the
        // check of the kind, without which it would read a wrong type.
        for (const cGameObject* object : g_Game.objects)
            n += object->kind == OK_PRIZE && !object->dead &&
                 static_cast<const cPrize*>(object)->prizeKind == kind;
        return n;
    }
    static bool Frozen(const cBall* ball) {
        // Both flags must be set: a ball that is merely immovable, as one held by the bat, does
        // not count as frozen by this test.
        return (ball->body->flags & (BF_IMMOVABLE | BF_NO_COLLISION)) ==
               (BF_IMMOVABLE | BF_NO_COLLISION);
    }
    static int LiveEffects() {
        int n = 0;
        for (const cEffect* effect : g_Game.engine.effects)
            n += !effect->IsFinished();
        return n;
    }

    cHeardSounds sounds;
    TempDirectory data;
    // The bat belongs to the level in play, not to this class: after ResetLevel the pointer must
    // no longer be used.
    cRacket* bat = nullptr;
    float now = 1.0f;
};

// --- the state machine ----------------------------------------------------------

// With a virtual table, as the boss has: the compiler then sees the member
// pointers' calls go through a valid object layout.
struct Counter {
    virtual ~Counter() = default;
    bool Yes() { return true; }
    bool No() { return false; }
    // The count tells whether an action ran, and how often.
    void Count() { ++count; }
    int count = 0;
};

TEST(FSMTest, FirstMatchingTransitionOnlyAndMissingPartsAreSafe) {
    Counter owner;
    // A new machine is in state 0, which is why the first transitions leave from there.
    cFSM<Counter> machine;
    machine.Add(0, 1, nullptr, &Counter::Count); // a missing condition never fires
    machine.Add(0, 2, &Counter::No, &Counter::Count);
    machine.Add(0, 3, &Counter::Yes, nullptr); // a missing action does nothing
    machine.Add(3, 4, &Counter::Yes, &Counter::Count);
    // Would fire from state 0 as well, but it was added after the one to state 3, and the order of
    // adding decides.
    machine.Add(0, 5, &Counter::Yes, &Counter::Count);
    // Step returns true when a transition fired, even one without an action.
    EXPECT_TRUE(machine.Step(owner));
    EXPECT_EQ(3, machine.state) << "the first transition whose condition holds";
    EXPECT_EQ(0, owner.count);
    EXPECT_TRUE(machine.Step(owner));
    EXPECT_EQ(4, machine.state) << "one transition a step";
    EXPECT_EQ(1, owner.count);
    EXPECT_FALSE(machine.Step(owner)) << "no transition leaves state 4";
    EXPECT_EQ(4, machine.state);
}

TEST_F(BossTest, EachTransitionFiresOnlyWhenItsConditionHolds) {
    // Such settings hold one value per difficulty, and the tests run on normal, the middle one.
    // Three equal values make the case independent of that.
    const Settings dive = {{"delta_time_down", "5 5 5"}};
    const Settings swoop = {{"delta_time_parabola_down", "5 5 5"}};
    const Settings both = {{"delta_time_down", "5 5 5"}, {"delta_time_parabola_down", "5 5 5"}};
    struct Case {
        const char* what;
        Settings settings;
        int from;
        float x, y, vy; // the boss's place and vertical speed
        float elapsed;  // stopwatch time before the step
        int to;
    };
    // The boss's half width is 4: at x 21 its edge is at 25, 0.81 of the
    // half field; a bound of 0.2 lets a parabola start there.
    const Case cases[] = {
        {"dive due", dive, BS_GOING, 0.0f, 10.0f, -1.0f, 5.0f, BS_DOWN},
        {"dive not yet due", dive, BS_GOING, 0.0f, 10.0f, -1.0f, 4.9f, BS_GOING},
        {"dives switched off", {}, BS_GOING, 0.0f, 10.0f, -1.0f, 500.0f, BS_GOING},
        {"parabola due by the right wall", swoop, BS_GOING, 21.0f, 10.0f, -1.0f, 5.0f, BS_PARABOLA},
        {"parabola due by the left wall", swoop, BS_GOING, -21.0f, 10.0f, -1.0f, 5.0f, BS_PARABOLA},
        {"parabola in the middle", swoop, BS_GOING, 10.0f, 10.0f, -1.0f, 500.0f, BS_GOING},
        {"parabola not yet due", swoop, BS_GOING, 21.0f, 10.0f, -1.0f, 4.0f, BS_GOING},
        {"both due: the dive comes first", both, BS_GOING, 21.0f, -45.0f, -1.0f, 5.0f, BS_DOWN},
        {"falling above the floor", {}, BS_DOWN, 0.0f, 0.0f, -8.0f, 0.0f, BS_DOWN},
        {"at the dive floor", {}, BS_DOWN, 0.0f, kFrontRow, -8.0f, 0.0f, BS_UP},
        {"turned upward by the field edge", {}, BS_DOWN, 0.0f, 0.0f, 8.0f, 0.0f, BS_UP},
        {"climbing below y_bound", {}, BS_UP, 0.0f, 4.9f, 8.0f, 0.0f, BS_UP},
        {"back at y_bound", {}, BS_UP, 0.0f, 5.0f, 8.0f, 0.0f, BS_GOING},
    };
    // In the case with both due, the boss is also far below the dive floor at y = -45. It still
    // ends in BS_DOWN and not in BS_UP, because one step takes a single transition.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cBoss* boss = MakeBoss(c.x, c.y, c.settings);
        ASSERT_NE(nullptr, boss);
        // The parabola cases rest on this width. At x = 21 the edge lies at 25 of 31, or 0.81,
        // which is past 1 - 0.2 = 0.8. At x = 10 it lies at 14 of 31, or 0.45, too far from the
        // wall.
        ASSERT_FLOAT_EQ(4.0f, boss->HalfWidth());
        boss->machine.state = c.from;
        // The sign of the vertical speed decides too: a boss in BS_DOWN that already moves upward
        // has been turned by the field edge and must go on to BS_UP.
        SetVelocity(boss, 0.0f, c.vy);
        g_Game.timing.Update(c.elapsed);
        // Steps the machine alone, not StepStateMachine, so that no attack can mix into the
        // result.
        boss->machine.Step(*boss);
        EXPECT_EQ(c.to, boss->machine.state);
        const float* v = boss->body->velocity;
        if (c.to == BS_DOWN && c.from == BS_GOING) {
            EXPECT_FLOAT_EQ(0.0f, v[0]);
            EXPECT_FLOAT_EQ(-9.0f, v[1]) << "vel_down of normal";
            EXPECT_LT(g_Game.timing.GetTimer(boss->diveTimer), 0.001f) << "the stopwatch restarts";
        } else if (c.to == BS_UP && c.from == BS_DOWN) {
            EXPECT_FLOAT_EQ(9.0f, v[1]);
        } else if (c.to == BS_PARABOLA) {
            // The body stops because UpdateParabola places the boss itself from the saved start. A
            // velocity left over would move it as well.
            EXPECT_FLOAT_EQ(0.0f, v[0]);
            EXPECT_FLOAT_EQ(0.0f, v[1]);
            EXPECT_FLOAT_EQ(c.x, boss->parabolaStart[0]);
            EXPECT_LT(g_Game.timing.GetTimer(boss->parabolaTimer), 0.001f);
        } else if (c.to == BS_GOING && c.from == BS_UP) {
            // The new course is drawn at random, so the test checks its upward half and its length
            // of 5 instead of exact components.
            EXPECT_GE(v[1], 0.0f) << "the roam goes on upward";
            EXPECT_NEAR(5.0f, std::hypot(v[0], v[1]), 1e-4f) << "vel_going of normal";
        }
        boss->Kill();
    }
}

// --- attacks ----------------------------------------------------------------------

TEST_F(BossTest, WithEveryPeriodOffTheBossOnlyRoams) {
    cBoss* boss = MakeBoss(0.0f, 10.0f);
    ASSERT_NE(nullptr, boss);
    // The ball is above y_bound, so the beam would have something to take if a period of 0 meant
    // due at once instead of off.
    AddBall(0.0f, 12.0f, 0.0f, 20.0f, bat);
    // 600 frames are 60 s. With nothing fired, no stopwatch restarts, hence the reading above 59
    // at the end.
    Events(boss, 600);
    EXPECT_EQ(BS_GOING, boss->machine.state);
    EXPECT_EQ(0, CountLive(OK_PRIZE));
    EXPECT_EQ(nullptr, boss->heldBall);
    for (const char* id : {"sound029", "sound023", "sound302"})
        EXPECT_EQ(0, sounds.Plays(id)) << id;
    EXPECT_GT(g_Game.timing.GetTimer(boss->diveTimer), 59.0f) << "the stopwatches run on";
}

TEST_F(BossTest, EachAttackWaitsForItsStopwatch) {
    struct Case {
        const char* key;
        const char* sound; // heard when it fires; null for none
        // Points to the member that holds the stopwatch's number, so one loop can look at a
        // different stopwatch in each case.
        int cBoss::*timer;
        int made; // the kind of object it makes
    };
    const Case cases[] = {
        {"delta_time_s300", "sound029", &cBoss::s300Timer, OK_ROCKET},
        {"delta_time_bullet", "sound023", &cBoss::bulletTimer, OK_ROCKET},
        {"delta_time_prize", nullptr, &cBoss::prizeTimer, OK_PRIZE},
        {"delta_time_bomb", nullptr, &cBoss::bombTimer, OK_BOMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // On normal the period is 3 s, the middle value. The boss stands at x = 2, close enough to
        // the bat at 0 for the bomb to fall as well.
        cBoss* boss = MakeBoss(2.0f, 10.0f, {{c.key, "9 3 1"}});
        ASSERT_NE(nullptr, boss);
        // Drops whatever was heard while the boss was made, so the counts below belong to the
        // attack.
        sounds.Forget();
        // 29 frames are 2.9 s, just short of the period. The two more below reach 3.1 s, so the
        // attack fires once and the restarted stopwatch shows at most about 0.1 s.
        Events(boss, 29);
        EXPECT_GT(g_Game.timing.GetTimer(boss->*c.timer), 2.8f) << "not yet due";
        if (c.sound != nullptr) {
            EXPECT_EQ(0, sounds.Plays(c.sound));
        }
        EXPECT_EQ(0, CountLive(c.made));
        Events(boss, 2);
        EXPECT_LT(g_Game.timing.GetTimer(boss->*c.timer), 0.25f) << "fired and restarted";
        if (c.sound != nullptr) {
            EXPECT_EQ(1, sounds.Plays(c.sound));
        }
        EXPECT_EQ(1, CountLive(c.made));
        for (cGameObject* object : g_Game.objects) {
            if (object->dead || object->kind != c.made)
                continue;
            const float* p = object->body->position;
            const float* v = object->body->velocity;
            if (c.made == OK_ROCKET) {
                // From under the boss straight at the bat, at a fixed speed.
                EXPECT_NEAR(10.0f - 2.2f, p[1], 1e-5f);
                EXPECT_NEAR(33.333332f, Vec3Length(v), 1e-3f);
                const float* b = bat->body->position;
                // The aim is taken from the boss's centre (2, 10), not from the rocket's own start
                // 2.2 lower, so the ratio of vx to vy is that of the way from the centre to the
                // bat.
                EXPECT_NEAR((b[0] - 2.0f) / (b[1] - 10.0f), v[0] / v[1], 1e-4f);
                EXPECT_EQ(BF_CONSTANT_SPEED | BF_NO_COLLISION,
                          object->body->flags & (BF_CONSTANT_SPEED | BF_NO_COLLISION));
            } else if (c.made == OK_BOMB) {
                // The bomb is given to the bat as its owner, although the boss drops it.
                EXPECT_EQ(bat, static_cast<cBomb*>(object)->owner);
                EXPECT_FLOAT_EQ(2.0f, p[0]);
                EXPECT_FLOAT_EQ(4.0f, p[2]);
            } else {
                const int kind = static_cast<cPrize*>(object)->prizeKind;
                EXPECT_GE(kind, 50);
                EXPECT_LE(kind, 59);
            }
            // The loop relies on Kill leaving the object in the list: taking it out here would
            // break the iteration.
            object->Kill();
        }
        boss->Kill();
    }
}

TEST_F(BossTest, AttacksOnlyWhileGoing) {
    cBoss* boss = MakeBoss(2.0f, 10.0f, {{"delta_time_bullet", "1 1 1"}});
    ASSERT_NE(nullptr, boss);
    boss->machine.state = BS_DOWN;
    // The speed must point down: with an upward one the machine would leave BS_DOWN for BS_UP at
    // its first step.
    SetVelocity(boss, 0.0f, -9.0f);
    Events(boss, 20);
    EXPECT_EQ(0, sounds.Plays("sound023"));
    // An attack that is due but not allowed keeps its stopwatch running. After 2 s with a period
    // of 1 s it has not been restarted.
    EXPECT_GT(g_Game.timing.GetTimer(boss->bulletTimer), 1.9f);
}

TEST_F(BossTest, TheBombWaitsUntilTheBossIsOverTheBat) {
    cBoss* boss = MakeBoss(20.0f, 10.0f, {{"delta_time_bomb", "2 2 2"}});
    ASSERT_NE(nullptr, boss);
    // Without a speed the boss stays where Place puts it, so the distance to the bat at x = 0 is
    // known.
    SetVelocity(boss, 0.0f, 0.0f);
    Events(boss, 40);
    EXPECT_GT(g_Game.timing.GetTimer(boss->bombTimer), 3.9f) << "the bat is 20 away";
    // The limit itself is left out: at a distance of exactly 8 nothing falls. The next place, 7.9
    // on the other side, shows that the side does not matter.
    Place(boss, 8.0f, 10.0f);
    Events(boss, 1);
    EXPECT_GT(g_Game.timing.GetTimer(boss->bombTimer), 3.9f) << "8 away is not over the bat";
    EXPECT_EQ(0, CountLive(OK_BOMB));
    Place(boss, -7.9f, 10.0f);
    Events(boss, 1);
    // The bomb has been due since 2 s, so the first frame over the bat drops it, and the stopwatch
    // starts again.
    EXPECT_LT(g_Game.timing.GetTimer(boss->bombTimer), 0.01f) << "dropped at once";
    EXPECT_EQ(1, CountLive(OK_BOMB));
}

TEST_F(BossTest, DroppedPrizesAreTheTenBadOnes) {
    cBoss* boss = MakeBoss(0.0f, 10.0f);
    ASSERT_NE(nullptr, boss);
    // The fixed seed makes the draws the same on every run, and 300 draws from ten kinds leave
    // next to no chance that one is missing.
    GameSrand(7);
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i)
        boss->DropPrize();
    for (const cGameObject* object : g_Game.objects)
        if (object->kind == OK_PRIZE)
            kinds.insert(static_cast<const cPrize*>(object)->prizeKind);
    EXPECT_EQ((std::set<int>{50, 51, 52, 53, 54, 55, 56, 57, 58, 59}), kinds);
}

// --- the beam -------------------------------------------------------------------

TEST_F(BossTest, TheBeamHoldsTheNearestHighBallThenThrowsIt) {
    cBoss* boss = MakeBoss(0.0f, 15.0f, {{"time_teleport", "4 4 4"}});
    ASSERT_NE(nullptr, boss);
    SetVelocity(boss, 0.0f, 0.0f);
    // At a distance of 11 this ball is nearer to the boss than the next one, at about 22, so it
    // would be taken if height did not count.
    cBall* low = AddBall(0.0f, 4.0f, 0.0f, 20.0f, bat); // below y_bound 5
    cBall* far = AddBall(-20.0f, 6.0f, 0.0f, 20.0f, bat);
    // Stops at the frame in which the beam catches a ball, so the length of the hold below is
    // measured from there. The 45 frames cover the period of 4 s with half a second to spare.
    for (int i = 0; i < 45 && boss->heldBall == nullptr; ++i)
        Events(boss, 1);
    EXPECT_EQ(far, boss->heldBall) << "the only ball high enough";
    cBall* near = AddBall(3.0f, 8.0f, 0.0f, 20.0f, bat);
    // Asks for the choice directly, while the first ball is still held: a better target does not
    // replace it.
    EXPECT_EQ(near, boss->FindTeleportBall()) << "the nearest of the high balls";
    EXPECT_NE(low, boss->FindTeleportBall());

    ASSERT_NE(nullptr, boss->beam);
    EXPECT_FALSE(boss->beam->IsFinished());
    EXPECT_EQ(1, sounds.Plays("sound302"));
    EXPECT_TRUE(boss->body->flags & BF_IMMOVABLE);
    EXPECT_TRUE(far->body->flags & BF_IMMOVABLE);
    EXPECT_TRUE(far->model->hidden);
    // The held ball already carries the speed it will be thrown with. It stays in place because
    // its body is immovable.
    EXPECT_NEAR(20.0f, Vec3Length(far->body->velocity), 1e-3f) << "thrown at its own speed";
    EXPECT_EQ(nullptr, far->body->partner);
    // Kept for the check after the hold, since the boss may drop its own pointer when it lets go.
    cShield* beam = boss->beam;

    // The hold ends after time_teleport_duration.
    Advance(1.4f);
    // The end of the hold is a timed call, and Advance does not run those. At 1.4 s of the 1.5 it
    // must not come yet; at 1.6 s it must.
    g_Game.timedCalls.Run(now);
    EXPECT_EQ(far, boss->heldBall);
    Advance(0.2f);
    g_Game.timedCalls.Run(now);
    EXPECT_EQ(nullptr, boss->heldBall);
    EXPECT_FALSE(boss->body->flags & BF_IMMOVABLE);
    EXPECT_FALSE(far->body->flags & BF_IMMOVABLE);
    EXPECT_FALSE(far->model->hidden);
    EXPECT_TRUE(beam->IsFinished());
}

TEST_F(BossTest, WithoutAHighBallTheBeamWaitsDue) {
    cBoss* boss = MakeBoss(0.0f, 15.0f, {{"time_teleport", "2 2 2"}});
    ASSERT_NE(nullptr, boss);
    SetVelocity(boss, 0.0f, 0.0f);
    cBall* ball = AddBall(0.0f, -20.0f, 0.0f, 0.0f, bat);
    // 5 s pass with a period of 2. Without a target the stopwatch is not restarted, so the beam
    // stays due and needs no further wait.
    Events(boss, 50);
    EXPECT_EQ(nullptr, boss->heldBall);
    EXPECT_GT(g_Game.timing.GetTimer(boss->teleportTimer), 4.9f);
    // Exactly at y_bound counts as high enough.
    const float high[3] = {0.0f, 5.0f, 0.0f};
    SetBodyPosition(ball->body, high);
    Events(boss, 1);
    EXPECT_EQ(ball, boss->heldBall) << "at y_bound it is taken at once";
}

TEST_F(BossTest, TheHeldBallGoesFreeWhenTheBossDiesOrGoes) {
    enum How { Dies, Killed, Deleted };
    for (How how : {Dies, Killed, Deleted}) {
        SCOPED_TRACE(how);
        // Each round starts from a fresh play, so neither the boss nor the balls of the round
        // before can take part.
        ResetPlay();
        // With a life of 1 a single ball hit, worth 2, kills the boss.
        cBoss* boss = MakeBoss(0.0f, 15.0f, {{"time_teleport", "1 1 1"}, {"life", "1"}});
        ASSERT_NE(nullptr, boss);
        SetVelocity(boss, 0.0f, 0.0f);
        cBall* ball = AddBall(0.0f, 8.0f, 0.0f, 20.0f, bat);
        cBall* other = AddBall(10.0f, -20.0f, 0.0f, 20.0f, bat);
        // 1.1 s are past the period of 1 s, and the hold of 1.5 s has only begun, so the boss ends
        // while the ball is still in the beam.
        Events(boss, 11);
        ASSERT_EQ(ball, boss->heldBall);
        // Read before the boss can be deleted: after that its members are gone, while the beam
        // still has to be checked.
        cShield* beam = boss->beam;
        if (how == Dies) {
            boss->Collide(other);
            EXPECT_TRUE(boss->IsDying());
        } else if (how == Killed) {
            boss->Kill();
        } else {
            // Taken out of the list before the delete, which would otherwise leave a dangling
            // pointer there for the loops that follow.
            g_Game.objects.remove(boss);
            delete boss;
        }
        if (how == Dies) {
            // Let go, then frozen with every ball while the last boss
            // explodes.
            EXPECT_TRUE(Frozen(ball));
            EXPECT_TRUE(Frozen(other));
        } else if (how == Killed) {
            EXPECT_FALSE(ball->body->flags & BF_IMMOVABLE) << "the ball moves again";
        }
        // A deleted boss must not be read any more, so these checks leave that round out.
        if (how != Deleted) {
            EXPECT_FALSE(ball->model->hidden);
            EXPECT_EQ(nullptr, boss->heldBall);
        }
        EXPECT_TRUE(beam->IsFinished()) << "the beam is gone";
        // The end of the hold comes to nothing and reaches no deleted boss.
        Advance(3.0f);
        g_Game.timedCalls.Run(now);
        for (cGameObject* object : g_Game.objects)
            if (object->kind == OK_BALL)
                object->Kill();
    }
}

// --- motion -------------------------------------------------------------------------

TEST_F(BossTest, FaceRacketTurnsTheModelTowardTheBat) {
    cBoss* boss = MakeBoss(0.0f, 10.0f);
    ASSERT_NE(nullptr, boss);
    struct Case {
        float x, y; // the boss
        float angle;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f},               // straight above the bat: facing down
        {-20.0f, kFrontRow, 90.0f},        // level with the bat, on its left
        {20.0f, kFrontRow, 270.0f},        // on its right
        {0.0f, kFrontRow - 10.0f, 180.0f}, // below it: facing up
        {-10.0f, kFrontRow + 10.0f, 45.0f},
    };
    // With the bat at (0, kFrontRow) the angle runs in degrees from 0 for down, counterclockwise.
    // From 10 to the left and 10 above, the bat lies down to the right, hence 45. An angle to the
    // left comes out as 270, not -90.
    for (const Case& c : cases) {
        Place(boss, c.x, c.y);
        boss->FaceRacket();
        EXPECT_NEAR(c.angle, boss->model->angleZ, 0.01f) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(0.0f, boss->model->angleY);
    }
}

TEST_F(BossTest, TheParabolaSwoopsOverTheBatToTheMirrorPoint) {
    cBoss* boss = MakeBoss(-21.0f, 12.0f, {{"delta_time_parabola_down", "3 3 3"}});
    ASSERT_NE(nullptr, boss);
    const float radius = boss->body->shape.size[0];
    EXPECT_FLOAT_EQ(kFrontRow + 0.65f + radius, boss->lowPoint)
        << "bat y + half the bat's height + the boss's radius";
    // At rest the boss is moved by UpdateParabola alone. The 3 s that follow make the swoop due,
    // and x = -21 is near enough to the wall for it to start.
    SetVelocity(boss, 0.0f, 0.0f);
    g_Game.timing.Update(3.0f);
    boss->machine.Step(*boss);
    ASSERT_EQ(BS_PARABOLA, boss->machine.state);
    float lowest = 100.0f, lowestX = 0.0f, lastX = -21.0f;
    bool overBat = false;
    // The limit of 400 frames, 8 s, ends the loop even if the parabola never does. The checks
    // after it would then fail.
    for (int frame = 0; frame < 400 && boss->machine.state == BS_PARABOLA; ++frame) {
        Advance(0.02f);
        boss->UpdateParabola();
        const float* p = boss->body->position;
        EXPECT_GE(p[0], lastX) << "always toward the other wall";
        lastX = p[0];
        EXPECT_FLOAT_EQ(p[0], boss->model->position[0]) << "the model follows";
        if (p[1] < lowest) {
            lowest = p[1];
            lowestX = p[0];
        }
        overBat = overBat || std::fabs(p[0]) < 0.2f;
        // The end is looked at in every fifth frame, or 0.1 s, like an event frame. The boss may
        // therefore run a little past x = 21 before it returns to BS_GOING, which the upper limit
        // of 22.1 allows for.
        if (frame % 5 == 4)
            boss->machine.Step(*boss);
    }
    EXPECT_TRUE(overBat);
    EXPECT_NEAR(0.0f, lowestX, 0.2f) << "lowest over the bat";
    EXPECT_NEAR(boss->lowPoint, lowest, 0.01f);
    // At the lowest point the boss's underside is at lowPoint - radius = kFrontRow + 0.65, the
    // height of the bat's top. The limit of 0.6 leaves room for rounding.
    EXPECT_GT(lowest - radius, kFrontRow + 0.6f) << "it clears the bat's top";
    EXPECT_EQ(BS_GOING, boss->machine.state) << "over at the mirror point";
    EXPECT_GT(lastX, 21.0f);
    EXPECT_LT(lastX, 22.1f) << "within an event frame of the mirror point";
    EXPECT_GE(boss->body->velocity[1], 0.0f);
}

TEST_F(BossTest, AParabolaNeverStartsNearTheMiddle) {
    struct Case {
        const char* bound;
        float taken;
    };
    // Out of (0, 1) a bound is refused and the default stays.
    for (const Case& c : {Case{"1.5", 0.1f}, Case{"1", 0.1f}, Case{"0", 0.1f}, Case{"-0.3", 0.1f},
                          Case{"0.99", 0.99f}}) {
        cBoss* boss = MakeBoss(0.5f, 10.0f, {{"parabola_bound", c.bound}});
        ASSERT_NE(nullptr, boss);
        EXPECT_FLOAT_EQ(c.taken, boss->parabolaBound) << c.bound;
        boss->Kill();
    }
    // Even where the bound allows it, no parabola starts at |x| < 1: its
    // coefficient would be without limit.
    cBoss* boss =
        MakeBoss(0.5f, 10.0f, {{"parabola_bound", "0.99"}, {"delta_time_parabola_down", "1 1 1"}});
    ASSERT_NE(nullptr, boss);
    // Long past the period of 1 s. At x = 0.5 the edge is at 4.5 of 31, or 0.15, and the bound
    // asks for just 0.01, so nothing but the rule about the middle holds the parabola back.
    g_Game.timing.Update(10.0f);
    boss->machine.Step(*boss);
    EXPECT_EQ(BS_GOING, boss->machine.state);
    // The stopwatch was not restarted by the refusal, so outside the middle the parabola starts at
    // the next step.
    Place(boss, 1.5f, 10.0f);
    boss->machine.Step(*boss);
    EXPECT_EQ(BS_PARABOLA, boss->machine.state);
    EXPECT_TRUE(std::isfinite(boss->parabolaCoefficient));
}

TEST_F(BossTest, KeepInFieldTurnsTheBossBackAtEachEdge) {
    cBoss* boss = MakeBoss(0.0f, 10.0f);
    ASSERT_NE(nullptr, boss);
    struct Case {
        float x, y, vx, vy, wantVx, wantVy;
    };
    const Case cases[] = {
        {-28.0f, 10.0f, -3.0f, 1.0f, 3.0f, 1.0f},
        {28.0f, 10.0f, 3.0f, 1.0f, -3.0f, 1.0f},
        {0.0f, 24.0f, 3.0f, 1.0f, 3.0f, -1.0f},
        {0.0f, -37.0f, 3.0f, -1.0f, 3.0f, 1.0f},
    };
    // In each case the boss is beyond one edge and flying outward. The speed across that edge
    // turns round, and the one along it must stay.
    for (const Case& c : cases) {
        Place(boss, c.x, c.y);
        SetVelocity(boss, c.vx, c.vy);
        // Below y_bound in state 0 the boss also draws a new course: look at
        // the edge alone in a dive.
        boss->machine.state = BS_DOWN;
        boss->Execute(0.1f);
        EXPECT_FLOAT_EQ(c.wantVx, boss->body->velocity[0]) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(c.wantVy, boss->body->velocity[1]) << c.x << ", " << c.y;
    }
}

// --- damage -------------------------------------------------------------------------

TEST_F(BossTest, DamageAndPointsByWhatHitsIt) {
    // Seeker stands for a hit through Destroy, which is told nothing of who fired. The other kinds
    // go through Collide with the object itself.
    enum Hit { Ball, Bullet, Missile, Seeker, Bat };
    struct Case {
        Hit hit;
        int lifeLost;
        int points;
        bool otherKilled;
        int livesLost;
    };
    const Case cases[] = {
        {Ball, 2, 7, false, 0},   {Bullet, 1, 3, true, 0}, {Missile, 5, 11, true, 0},
        {Seeker, 5, 0, false, 0}, {Bat, 0, 0, false, 1},
    };
    // The numbers come from the quiet boss: a ball takes 2 life for 7 points, a bullet 1 for 3, a
    // missile 5 for 11. A seeker takes as much as a missile but earns nothing, and touching the
    // bat costs the player a life and the boss none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        ResetPlay();
        // A life of 20 is more than any hit here takes, so the boss does not start to die in the
        // middle of a case.
        cBoss* boss = MakeBoss(0.0f, 10.0f, {{"life", "20"}});
        ASSERT_NE(nullptr, boss);
        const int lives = g_Game.players[0].lives;
        cGameObject* other = nullptr;
        switch (c.hit) {
        case Ball:
            other = AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat);
            break;
        case Bullet:
            other = AddBullet(0.0f, 0.0f, bat);
            break;
        case Missile:
        case Seeker:
            other = AddMissile(0.0f, 0.0f, bat);
            break;
        case Bat:
            other = bat;
            break;
        }
        // For a seeker the missile made above takes no part, so it must still be alive afterwards.
        if (c.hit == Seeker)
            boss->Destroy();
        else
            boss->Collide(other);
        EXPECT_EQ(20 - c.lifeLost, boss->life);
        EXPECT_EQ(c.points, g_Game.players[0].score);
        EXPECT_EQ(c.otherKilled, other->dead);
        EXPECT_EQ(lives - c.livesLost, g_Game.players[0].lives);
        boss->Kill();
        for (cGameObject* object : g_Game.objects)
            if (object->kind == OK_BALL || object->kind == OK_BULLET || object->kind == OK_S300)
                object->Kill();
    }
}

TEST_F(BossTest, DamagePastTheLifeStillCountsTowardTheNextCapsule) {
    cBoss* boss =
        MakeBoss(0.0f, 10.0f, {{"life", "5"}, {"deced_life_prize", "4"}, {"dec_life_ball", "3"}});
    ASSERT_NE(nullptr, boss);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat);
    boss->Collide(ball);
    EXPECT_EQ(2, boss->life);
    EXPECT_EQ(0, PrizesOfKind(10));
    // The boss has 2 life left and the hit is worth 3. The life stops at 0, yet all 3 count toward
    // the capsule: 3 + 3 = 6, less 4 for the one dropped, leaves 2.
    boss->Collide(ball);
    EXPECT_EQ(0, boss->life) << "never below 0";
    EXPECT_EQ(1, PrizesOfKind(10)) << "6 damage: one capsule, 2 toward the next";
    EXPECT_EQ(2, boss->damageSincePrize);
}

TEST_F(BossTest, ABossFileWithoutDamageKeysMakesABossThatCanBeHurt) {
    cBoss* boss = MakeBoss(0.0f, 10.0f,
                           {{"dec_life_ball", ""},
                            {"dec_life_bullet", ""},
                            {"dec_life_s300", ""},
                            {"parabola_bound", ""},
                            {"time_teleport_duration", ""},
                            {"vel_going", ""}});
    ASSERT_NE(nullptr, boss);
    // A missing damage key means 1, not 0, so every kind of hit still hurts. A missing speed stays
    // 0.
    EXPECT_EQ(1, boss->decLifeBall);
    EXPECT_EQ(1, boss->decLifeBullet);
    EXPECT_EQ(1, boss->decLifeS300);
    EXPECT_FLOAT_EQ(0.1f, boss->parabolaBound);
    EXPECT_FLOAT_EQ(-1.0f, boss->timeTeleportDuration);
    EXPECT_FLOAT_EQ(0.0f, boss->velGoing[1]);
    boss->Collide(AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat));
    EXPECT_EQ(9, boss->life);

    // Without a life it would never die: it takes one.
    for (const char* life : {"", "0", "-4"}) {
        // Id 1 has its own file and model, so these bosses do not touch the first one, which is
        // still in play.
        cBoss* lifeless = MakeBoss(0.0f, 10.0f, {{"life", life}}, 1);
        ASSERT_NE(nullptr, lifeless);
        EXPECT_EQ(1, lifeless->life) << "life=" << life;
        lifeless->Kill();
    }

    // Explicit zeros are the file's own choice.
    cBoss* armoured = MakeBoss(0.0f, 10.0f, {{"dec_life_bullet", "0"}}, 1);
    ASSERT_NE(nullptr, armoured);
    armoured->Collide(AddBullet(0.0f, 0.0f, bat));
    // Here the key is present with a value of 0, so the default of 1 does not apply and the bullet
    // takes nothing.
    EXPECT_EQ(10, armoured->life);
}

TEST_F(BossTest, BossFileValuesFarBeyondAnyBossAreBounded) {
    // Some of these numbers do not fit in 32 bits, so reading must bound them instead of wrapping
    // round to another value.
    cBoss* boss = MakeBoss(0.0f, 10.0f,
                           {{"life", "99999999999"},
                            {"dec_life_ball", "-2147483648"},
                            {"dec_life_bullet", "2147483647"},
                            {"money_ball", "2147483647"},
                            {"money_bullet", "-99999999999"},
                            {"deced_life_prize", "2147483647"}});
    ASSERT_NE(nullptr, boss);
    EXPECT_EQ(BOSS_VALUE_MAX, boss->life);
    EXPECT_EQ(0, boss->decLifeBall) << "a hit never heals";
    EXPECT_EQ(BOSS_VALUE_MAX, boss->decLifeBullet);
    EXPECT_EQ(BOSS_VALUE_MAX, boss->moneyBall);
    // Points may be negative, so they are bounded on both sides, whereas damage is held at 0 or
    // above.
    EXPECT_EQ(-BOSS_VALUE_MAX, boss->moneyBullet);
    EXPECT_EQ(BOSS_VALUE_MAX, boss->decedLifePrize);
    boss->Collide(AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat));
    EXPECT_EQ(BOSS_VALUE_MAX, boss->life);

    // Two such bosses: the bar's length is their total.
    g_Game.bossInitLife = 0;
    ASSERT_NE(nullptr, MakeBoss(-10.0f, 10.0f, {{"life", "2147483647"}}, 1));
    ASSERT_NE(nullptr, MakeBoss(10.0f, 10.0f, {{"life", "2147483647"}}, 1));
    EXPECT_EQ(2 * BOSS_VALUE_MAX, g_Game.bossInitLife);
}

TEST_F(BossTest, AnUnreadableBossFileMakesNoBoss) {
    // The first free stopwatch before the attempt...
    const int probe = g_Game.timing.AddTimer();
    g_Game.timing.FreeTimer(probe);
    const std::size_t before = g_Game.objects.size();
    const float position[3] = {0.0f, 10.0f, 4.0f};
    // No settings file for id 3 was written, so the load has to fail and leave the object list and
    // the life total as they were.
    EXPECT_FALSE(g_Game.LoadBoss(position, -1, 3));
    EXPECT_EQ(before, g_Game.objects.size());
    EXPECT_EQ(0, g_Game.bossInitLife);
    // ...is the first free one after it: the boss gave back all it took.
    const int after = g_Game.timing.AddTimer();
    EXPECT_EQ(probe, after);
    g_Game.timing.FreeTimer(after);
}

// --- death --------------------------------------------------------------------------

TEST_F(BossTest, TheLastBossExplodesEightTimesFreezesPlayAndWinsTheLevel) {
    // A life of 2 is exactly one ball hit.
    cBoss* boss = MakeBoss(0.0f, 10.0f, {{"life", "2"}});
    ASSERT_NE(nullptr, boss);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat);
    boss->Collide(ball);
    ASSERT_TRUE(boss->IsDying());
    EXPECT_EQ("BOSS DESTROYED!", g_Game.gui.floatingText);
    EXPECT_EQ(BF_IMMOVABLE | BF_NO_COLLISION, boss->body->flags & (BF_IMMOVABLE | BF_NO_COLLISION));
    EXPECT_TRUE(Frozen(ball)) << "play freezes while the last boss explodes";
    // Clears the sounds of the killing hit, so the eight counted below all come from the frames
    // that follow.
    sounds.Forget();
    // By 2.4 s all eight explosions have happened, but the boss is not yet dead and the level not
    // yet won. Both follow within the next two frames, without a ninth explosion.
    Events(boss, 24);
    EXPECT_FALSE(boss->dead);
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    EXPECT_EQ(8, boss->deathExplosions);
    EXPECT_EQ(8, sounds.Plays("sound030"));
    Events(boss, 2);
    EXPECT_TRUE(boss->dead);
    // -1 shows that the death stopwatch has been given back.
    EXPECT_EQ(-1, boss->deathTimer);
    EXPECT_EQ(8, sounds.Plays("sound030"));
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);
    EXPECT_EQ(6, g_Game.reachedLevel[0]) << "level 4 + 2";
}

TEST_F(BossTest, OfTwoBossesOnlyTheLastFreezesPlayAndWins) {
    cBoss* first = MakeBoss(-15.0f, 10.0f, {{"life", "2"}});
    cBoss* second = MakeBoss(15.0f, 10.0f, {{"life", "2"}}, 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(4, g_Game.bossInitLife);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat);
    first->Collide(ball);
    // The second boss is still alive, so play must go on while the first explodes.
    EXPECT_FALSE(Frozen(ball));
    // 30 frames are 3 s, more than the roughly 2.5 s that dying takes.
    Events(first, 30);
    EXPECT_TRUE(first->dead);
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    second->Collide(ball);
    EXPECT_TRUE(Frozen(ball));
    Events(second, 30);
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);
}

TEST_F(BossTest, ADyingBossTakesNoMoreDamage) {
    // The hit is worth 2 and a capsule is due at every 1, yet one capsule is counted below: a
    // single hit drops no more than one.
    cBoss* boss = MakeBoss(0.0f, 10.0f, {{"life", "1"}, {"deced_life_prize", "1"}});
    ASSERT_NE(nullptr, boss);
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat);
    boss->Collide(ball);
    ASSERT_TRUE(boss->IsDying());
    // Kept to show that the later hits start no second death, which would take another stopwatch.
    const int deathTimer = boss->deathTimer;
    const int score = g_Game.players[0].score;
    // Emptied so that a second announcement of the death would show up.
    g_Game.gui.ClearFloatingText();
    boss->Destroy(); // a seeker arriving late
    boss->Collide(ball);
    boss->Collide(AddBullet(0.0f, 0.0f, bat));
    EXPECT_EQ(deathTimer, boss->deathTimer);
    EXPECT_EQ("", g_Game.gui.floatingText);
    EXPECT_EQ(score, g_Game.players[0].score);
    EXPECT_EQ(1, PrizesOfKind(10)) << "only the capsule of the killing hit";
    // Nor does the bat lose a life on it.
    const int lives = g_Game.players[0].lives;
    boss->Collide(bat);
    EXPECT_EQ(lives, g_Game.players[0].lives);
    Events(boss, 26);
    EXPECT_TRUE(boss->dead);
    // The death stopwatch went back once: the next one taken is that slot.
    const int next = g_Game.timing.AddTimer();
    EXPECT_EQ(deathTimer, next);
    g_Game.timing.FreeTimer(next);
}

TEST_F(BossTest, ALevelIsWonOnlyWhileItIsPlayed) {
    // The player loses while the last boss explodes: the game stays lost.
    cBoss* boss = MakeBoss(0.0f, 10.0f, {{"life", "1"}});
    ASSERT_NE(nullptr, boss);
    boss->Collide(AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat));
    // Set by hand in the middle of the explosions. The boss still finishes dying, but the win must
    // not replace the lost game or raise the level reached.
    g_Game.phase = GP_GAME_OVER;
    Events(boss, 30);
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(GP_GAME_OVER, g_Game.phase);
    EXPECT_EQ(1, g_Game.reachedLevel[0]);

    // A level unloaded with its boss dying, or dead, wins nothing.
    ResetPlay();
    cBoss* dying = MakeBoss(0.0f, 10.0f, {{"life", "1"}}, 1);
    ASSERT_NE(nullptr, dying);
    dying->Collide(AddBall(0.0f, 0.0f, 0.0f, 20.0f, bat));
    ASSERT_TRUE(dying->IsDying());
    // Takes the dying boss away before its explosions are over: removing it must not count as
    // beating it.
    g_Game.ResetLevel();
    EXPECT_EQ(GP_PLAY, g_Game.phase);
    EXPECT_EQ(1, g_Game.reachedLevel[0]);
    // The bat went with the level, so the pointer is cleared to keep anything from using it.
    bat = nullptr;
}

TEST_F(BossTest, TheHudBarShowsTheTotalLifeOfTheBosses) {
    cPanel panel(2001, "", 0, 0, 0, 1024, 768, 0, 0, nullptr, nullptr);
    // The game merely borrows the panel, which lives on this test's stack, so the pointer must be
    // cleared again before the test ends.
    g_Game.gui.panel = &panel;
    cBoss* first = MakeBoss(-15.0f, 10.0f, {{"life", "10"}});
    cBoss* second = MakeBoss(15.0f, 10.0f, {{"life", "6"}}, 1);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    g_Game.UpdateBossLifeBar();
    EXPECT_TRUE(panel.bossBar->visible);
    EXPECT_TRUE(panel.bossLabel->visible);
    // Both bosses are unhurt: 16 of 16.
    EXPECT_FLOAT_EQ(1.0f, panel.bossBar->value);
    // A hit brings the bar up to date by itself, with no further call of UpdateBossLifeBar: 10 - 5
    // + 6 = 11 of 16.
    first->Collide(AddMissile(0.0f, 0.0f, bat));
    EXPECT_FLOAT_EQ(11.0f / 16.0f, panel.bossBar->value);
    // The first missile leaves 1 life, and the second would take it to -4. Held at 0, the dead
    // boss does not pull down the 5 left to the other.
    second->Collide(AddMissile(0.0f, 0.0f, bat));
    second->Collide(AddMissile(0.0f, 0.0f, bat));
    EXPECT_EQ(0, second->life);
    EXPECT_FLOAT_EQ(5.0f / 16.0f, panel.bossBar->value) << "a dead boss adds nothing";
    g_Game.gui.panel = nullptr;
}

} // namespace
