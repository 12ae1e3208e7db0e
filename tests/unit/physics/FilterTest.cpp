// Which pairs the simulator tests at all, by the owners' kinds, the list the
// second body is in, and the wall's id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/PhysicsField.h"

namespace {

// Stands for a missing owner in the tables below, so it must differ from the real owner kinds.
constexpr int kNone = -1;

// A body with an owner of the given kind (kNone: no owner).
struct Party {
    explicit Party(int kind, int shape = SHAPE_CIRCLE, int id = 0)
        : owner(kind == kNone ? nullptr : new cStubObject(kind)), body(nullptr, id) {
        body.owner = owner.get();
        body.shape.type = shape;
    }
    // Declared before body, so it is destroyed after it and the body's plain owner pointer stays
    // valid throughout. This is why these tests need no unlinking at the end.
    std::unique_ptr<cStubObject> owner;
    cPhisicObject body;
};

// Calls the filter directly on bodies that are in no field, so positions play no part. The order
// of the two bodies does: an ownerless body followed by a ball is tested, a ball followed by an
// ownerless body is not.
TEST(FilterTest, MovingPairsByOwnerKinds) {
    // Columns: the later body's owner.
    const int later[] = {kNone,    OK_BRICK, OK_RACKET,   OK_BALL,     OK_BULLET,
                         OK_PRIZE, OK_S300,  OK_MONSTER0, OK_MONSTER2, OK_ROCKET,
                         OK_BOMB,  OK_BOSS,  OK_TELEPORT};
    struct Row {
        int earlier;
        // Must be as long as the list of columns. A character too few would make the last column
        // read the string's closing zero, which counts as not tested.
        const char* tested; // one character per column
    };
    // Read across: a bullet that comes first is tested only against OK_MONSTER0, OK_MONSTER2 and
    // OK_BOSS.
    const Row rows[] = {
        {kNone, "1111111111111"},     {OK_BRICK, "1111111111111"},    {OK_BALL, "0001000110010"},
        {OK_BULLET, "0000000110010"}, {OK_PRIZE, "0000000000000"},    {OK_S300, "1100000110010"},
        {OK_BOMB, "1100000110010"},   {OK_MONSTER1, "1001101000000"}, {OK_BOSS, "1001101000000"},
        {OK_ROCKET, "1111111111111"}, {OK_TELEPORT, "1111111111111"},
    };
    for (const Row& row : rows) {
        Party a(row.earlier);
        for (size_t col = 0; col < sizeof later / sizeof later[0]; ++col) {
            Party b(later[col]);
            EXPECT_EQ(cSimulator::MovingPairFilter(&a.body, &b.body), row.tested[col] == '1')
                << "earlier " << row.earlier << ", later " << later[col];
        }
    }
}

TEST(FilterTest, StaticPairsByOwnerKindAndWall) {
    // The id tells walls apart; the other columns leave it 0.
    struct Column {
        int kind, shape, id;
    };
    const Column statics[] = {
        {kNone, SHAPE_WALL, WALL_LEFT},   {kNone, SHAPE_WALL, WALL_TOP},
        {kNone, SHAPE_WALL, WALL_BOTTOM}, {kNone, SHAPE_WALL, WALL_REFLECTOR},
        {OK_BRICK, SHAPE_BOX, 0},         {OK_RACKET, SHAPE_BOX, 0},
        {OK_TELEPORT, SHAPE_CIRCLE, 0},   {OK_GRAVITATOR, SHAPE_CIRCLE, 0},
        {OK_FLAMER, SHAPE_CIRCLE, 0},     {kNone, SHAPE_BOX, 0},
    };
    struct Row {
        int mover;
        const char* tested;
    };
    // A prize, for example, is tested only against the left and top walls of these columns, while
    // OK_MONSTER0 skips the top wall but meets the bottom one.
    const Row rows[] = {
        {kNone, "1111111001"},       {OK_BALL, "1111101001"},     {OK_PRIZE, "1100000000"},
        {OK_MONSTER0, "1011010000"}, {OK_MONSTER1, "1111010000"}, {OK_BOSS, "1111010000"},
        {OK_BULLET, "1111100001"},   {OK_BOMB, "1111100001"},
    };
    for (const Row& row : rows) {
        Party a(row.mover);
        for (size_t col = 0; col < sizeof statics / sizeof statics[0]; ++col) {
            Party s(statics[col].kind, statics[col].shape, statics[col].id);
            EXPECT_EQ(cSimulator::StaticPairFilter(&a.body, &s.body), row.tested[col] == '1')
                << "mover " << row.mover << ", static column " << col;
        }
    }
}

// An ownerless body and the left wall are a tested pair in the table above, so only the dead flag
// can explain the false. Each side is marked dead on its own to show that either is enough.
TEST(FilterTest, DeadBodiesAreNeverTested) {
    Party a(kNone);
    Party s(kNone, SHAPE_WALL, WALL_LEFT);
    s.body.dead = true;
    EXPECT_FALSE(cSimulator::StaticPairFilter(&a.body, &s.body));
    s.body.dead = false;
    a.body.dead = true;
    EXPECT_FALSE(cSimulator::StaticPairFilter(&a.body, &s.body));
}

// In a whole step: a prize falls through the bottom wall but bounces off a
// side wall; a first-kind robot leaves through the top; a bullet passes a
// body that is not a robot.
TEST(FilterTest, StepHonoursTheFilters) {
    cPhysicsField field;
    cStubObject prize(OK_PRIZE);
    cStubObject robot(OK_MONSTER0);
    cStubObject bullet(OK_BULLET);
    cPhisicObject* falling =
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.0f, -42.2f, 0, -5, &prize);
    // The edge reaches 31.2, past the right line at 31, so the wall is touched from the start.
    cPhisicObject* sliding = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 30.7f, 0.0f, 5, 0, &prize);
    cPhisicObject* leaving = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.0f, 25.8f, 0, 5, &robot);
    // Added before the ownerless ball, which makes the bullet the earlier body of the pair. The
    // other order would be tested according to the first table.
    cPhisicObject* shot = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 5.0f, 0.0f, 0, 5, &bullet);
    // Only 0.2 from the bullet and moving at the same velocity, so the two overlap for the whole
    // step.
    cPhisicObject* ball = field.AddBall(5.2f, 0.0f, 0, 5);

    field.sim().Step(0.01f, 0.01f);

    // The signs tell the outcome: an unchanged sign means the body passed, a turned one that it
    // bounced.
    EXPECT_LT(falling->velocity[1], 0.0f);
    EXPECT_LT(sliding->velocity[0], 0.0f);
    EXPECT_GT(leaving->velocity[1], 0.0f);
    EXPECT_TRUE(bullet.collisions.empty());
    EXPECT_GT(shot->velocity[1], 0.0f);
    EXPECT_GT(ball->velocity[1], 0.0f);
    // The stub owners go out of scope before the field does.
    for (cPhisicObject* body : field.sim().movers) {
        body->owner = nullptr;
    }
}

} // namespace
