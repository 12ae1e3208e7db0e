/*
 * Follows prize capsules from their name tables through spawning to their end, by a bat's catch or
 * by falling past the bat row. Most tests place a capsule and call one method on it; the last lets
 * the simulator move two capsules and calls Update after each step. Bats and capsules live in
 * g_Game, which the tests share with the code under test.
 */
#include "game/objects/Prize.h"

#include <string>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "game/physics/PhisicObject.h"
#include "render/Model.h"

namespace objects_test {
namespace {

class PrizeTest : public ObjectsTest {};

// The rows straddle the ends of the named ranges: 18 is named and 19 is not, 59 is named and 60 is
// not. Kind 300 has a display text but no internal name, so the two lookups are independent.
TEST_F(PrizeTest, NamesOfTheKinds) {
    const struct {
        int kind;
        const char* name;
        const char* display;
    } cases[] = {
        {0, "pslow", "NORMAL SPEED"},
        {5, "phoming", "ROBOTSEEKER MISSILES"},
        {12, "pmonmany", "ROBOT'S GIFTS"},
        {18, "pmortar", "CANNON"},
        {19, "punknown", "Unknown"},
        {50, "pfast", "SPEED UP"},
        {59, "pzigzag", "DRUNK BALL"},
        {60, "punknown", "Unknown"},
        {100, "pnext", ""},
        {200, "punknown", ""},
        {300, "punknown", "YOU GOT KEY!"},
        {-1, "punknown", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(GetPrizeName(c.kind)), c.name) << c.kind;
        EXPECT_EQ(std::string(GetPrizeDisplayName(c.kind)), c.display) << c.kind;
    }
}

TEST_F(PrizeTest, SpawnMakesAFallingCapsule) {
    cPrize* prize = cPrize::Spawn(4.0f, 6.0f, 3, 1.0f, 2.0f, 0.0f);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->kind, OK_PRIZE);
    EXPECT_EQ(prize->prizeKind, 3);
    EXPECT_TRUE(prize->active);
    EXPECT_EQ(prize->body->flags, static_cast<unsigned>(BF_GRAVITATION));
    EXPECT_FLOAT_EQ(prize->body->position[2], 5.0f);
    EXPECT_FLOAT_EQ(prize->body->mass, 100.0f); // normal difficulty
    EXPECT_FLOAT_EQ(prize->body->velocity[1], 2.0f);
}

TEST_F(PrizeTest, CatchTestAgainstTheBat) {
    // The bat's body is 3.9 by 1.3 half extents; the capsule's radius 0.5.
    const struct {
        float dx, dy;
        bool caught;
    } cases[] = {
        {0.0f, 1.9f, true},   {0.0f, 2.0f, false}, // 1.5 x 1.3 = 1.95 above the bat
        {4.4f, 0.0f, true},   {-4.4f, 0.0f, true}, // touching an end exactly
        {4.41f, 0.0f, false}, {0.0f, -3.0f, true}, // no lower limit
    };
    for (const auto& c : cases) {
        cRacket* bat = AddBat(2.0f);
        cPrize* prize = cPrize::Spawn(2.0f + c.dx, kFrontRow + c.dy, 1, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->IsCaughtBy(bat), c.caught) << c.dx << "," << c.dy;
        // A successful catch test also kills the capsule, so IsCaughtBy is no mere query.
        EXPECT_EQ(prize->dead, c.caught);
        EXPECT_FALSE(prize->IsCaughtBy(nullptr));
        // Bat and capsule must go before the next row places its own pair; a caught capsule is
        // already dead and is skipped.
        for (cGameObject* object : g_Game.objects) {
            if (!object->dead) {
                object->Kill();
            }
        }
        g_Game.RemoveDeadObjects();
    }
}

TEST_F(PrizeTest, ACapsuleBelowTheBatsIsLost) {
    // The bat stands 30 units to the side, far beyond the 4.4 catch reach, so only the loss rule
    // can end a capsule here.
    AddBat(-20.0f);
    // Lost once more than h + r = 1.3 + 0.5 below the bat row.
    cPrize* above = cPrize::Spawn(10.0f, kFrontRow - 1.7f, 1, 0.0f, 0.0f, 0.0f);
    cPrize* below = cPrize::Spawn(10.0f, kFrontRow - 1.9f, 1, 0.0f, 0.0f, 0.0f);
    above->Update(1.0f);
    below->Update(1.0f);
    EXPECT_FALSE(above->dead);
    EXPECT_TRUE(below->dead);
}

TEST_F(PrizeTest, AFallingCapsuleIsCaughtByTheBatItFallsOnto) {
    // Both capsules start at rest, so without this source neither would fall.
    field.AddGravitySource();
    AddBat(0.0f);
    cPrize* caught = cPrize::Spawn(3.0f, 10.0f, 2, 0.0f, 0.0f, 0.0f);
    cPrize* missed = cPrize::Spawn(-20.0f, 10.0f, 2, 0.0f, 0.0f, 0.0f);
    float t = field.sim().time;
    float diedAt[2] = {0.0f, 0.0f};
    cPrize* prizes[2] = {caught, missed};
    // The cap of 400 steps, 14 seconds, ends the loop even if a capsule never dies.
    for (int i = 0; i < 400 && !(caught->dead && missed->dead); ++i) {
        t += 0.035f;
        field.sim().Step(t, 0.035f);
        for (int p = 0; p < 2; ++p) {
            if (!prizes[p]->dead) {
                // Read before Update, so diedAt holds the height at which the capsule was caught
                // or lost.
                const float y = prizes[p]->body->position[1];
                prizes[p]->Update(t);
                diedAt[p] = prizes[p]->dead ? y : diedAt[p];
            }
        }
    }
    // The catch comes as the capsule reaches the bat's top; the loss once it
    // is wholly below the bat row.
    EXPECT_GT(diedAt[0], kFrontRow);
    EXPECT_LT(diedAt[0], kFrontRow + 1.95f);
    EXPECT_LT(diedAt[1], kFrontRow - 1.8f);
    EXPECT_TRUE(caught->dead);
    EXPECT_TRUE(missed->dead);
}

} // namespace
} // namespace objects_test
