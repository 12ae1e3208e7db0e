// The shape tests of the simulator's pair test: which face a circle meets and
// the normal it records, for every shape, level and turned.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/Model.h"
#include "support/PhysicsField.h"

namespace {

// One row of the table below: a shape centred at the origin, a ball beside it, and the answer
// TestPair should give. The sizes are read by shape: half width and half height for a box, half
// the side and an unused 0 for a triangle. Rows come in near pairs that bracket a limit: BoxTop
// has the ball's centre at 1.4 and touches, BoxTooHigh has it at 1.6 and misses, so the reach
// above the half height of 1 lies between 0.4 and 0.6.
struct ShapeCase {
    std::string name;
    int shape;
    float size0, size1;
    float angle; // degrees; 0 = not turned
    float ballX, ballY, ballVX, ballVY;
    bool contact;
    // Compared only when contact is true; the rows without contact fill in 0, 0.
    float nx, ny;
};

// Holds no state of its own: the test body builds a new field for each row, so no row sees the
// bodies of another.
class ShapeContactTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeContactTest, RecordsTheFacingNormal) {
    const ShapeCase& c = GetParam();
    cPhysicsField field(false);
    cModel model;
    // The turn reaches the pair test through the model, not through the body. Level rows get a
    // model too, with angle 0, so both kinds of row take the same route.
    model.angleZ = c.angle;
    cPhisicObject* brick = field.AddBody(false, c.shape, c.size0, c.size1, 0.0f, 0.0f);
    brick->model = &model;
    cPhisicObject* ball = field.AddBall(c.ballX, c.ballY, c.ballVX, c.ballVY);

    // The time 3.5 has no meaning of its own; it is a value that can be recognised in hitTime
    // afterwards.
    const bool hit = field.sim().TestPair(ball, brick, 3.5f);

    // The model is declared after the field and so is destroyed before it. The link is cut here,
    // ahead of ASSERT_EQ, because a failed ASSERT_EQ leaves the function at once and would skip a
    // later reset.
    brick->model = nullptr;
    ASSERT_EQ(hit, c.contact);
    if (!c.contact) {
        // A miss must leave no trace, since a partner is what marks a body as having a contact to
        // answer.
        EXPECT_EQ(ball->partner, nullptr);
        return;
    }
    EXPECT_EQ(ball->partner, brick);
    // Exact comparison is right here: the time is handed through, not calculated, and 3.5 has an
    // exact float value.
    EXPECT_EQ(ball->hitTime, 3.5f);
    EXPECT_NEAR(ball->hitNormal[0], c.nx, 1e-5f);
    EXPECT_NEAR(ball->hitNormal[1], c.ny, 1e-5f);
}

// Sine and cosine of 45 degrees, so (kD, kD) is a normal of length 1 on a diagonal face.
constexpr float kD = 0.70710677f;

// Box: half width 2, half height 1.  Triangle: side 4, centroid at the origin.
// Wedge: square of half side 2, slope through the origin.  Half disc: R 2, H 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeContactTest,
    ::testing::Values(
        ShapeCase{"BoxTop", SHAPE_BOX, 2, 1, 0, 0.3f, 1.4f, 0, -1, true, 0, 1},
        ShapeCase{"BoxBottom", SHAPE_BOX, 2, 1, 0, -0.3f, -1.4f, 0, 1, true, 0, -1},
        ShapeCase{"BoxLeft", SHAPE_BOX, 2, 1, 0, -2.4f, 0.2f, 1, 0, true, -1, 0},
        ShapeCase{"BoxRight", SHAPE_BOX2, 2, 1, 0, 2.4f, -0.2f, -1, 0, true, 1, 0},
        ShapeCase{"BoxTooHigh", SHAPE_BOX, 2, 1, 0, 0.0f, 1.6f, 0, -1, false, 0, 0},
        ShapeCase{"BoxCornerOutsideBands", SHAPE_BOX, 2, 1, 0, 2.4f, 1.4f, -1, -1, false, 0, 0},
        // A centre inside the side band near the middle still meets the top
        // or bottom face: a ball cannot pass through a wide brick.
        ShapeCase{"BoxInsideBandUpperMiddle", SHAPE_BOX, 2, 1, 0, 0.1f, 0.9f, 0, -1, true, 0, 1},
        ShapeCase{"BoxInsideBandLowerMiddle", SHAPE_BOX, 2, 1, 0, -0.1f, -0.9f, 0, 1, true, 0, -1},
        ShapeCase{"BoxTurned90Top", SHAPE_BOX, 2, 1, 90, 0.0f, 2.4f, 0, -1, true, 0, 1},
        ShapeCase{"BoxTurned90Side", SHAPE_BOX, 2, 1, 90, 1.4f, 0.0f, -1, 0, true, 1, 0},
        ShapeCase{"BoxTurned45", SHAPE_BOX, 2, 1, 45, -0.9f, 1.1f, 0, -1, true, -kD, kD},
        ShapeCase{"TriangleBottom", SHAPE_TRIANGLE, 2, 0, 0, 0.0f, -1.6f, 0, 1, true, 0, -1},
        ShapeCase{"TriangleLeftSlope", SHAPE_TRIANGLE, 2, 0, 0, -1.346f, 0.777f, 1, -1, true,
                  -0.866f, 0.5f},
        ShapeCase{"TriangleRightSlope", SHAPE_TRIANGLE, 2, 0, 0, 1.346f, 0.777f, -1, -1, true,
                  0.866f, 0.5f},
        ShapeCase{"TriangleOffSlope", SHAPE_TRIANGLE, 2, 0, 0, -1.52f, 0.877f, 1, -1, false, 0, 0},
        ShapeCase{"TriangleTurned180", SHAPE_TRIANGLE, 2, 0, 180, 0.0f, 1.6f, 0, -1, true, 0, 1},
        ShapeCase{"WedgeSlope", SHAPE_WEDGE, 2, 2, 0, 0.4f, 0.4f, -1, -1, true, kD, kD},
        ShapeCase{"WedgeLeft", SHAPE_WEDGE, 2, 2, 0, -2.4f, -1.0f, 1, 0, true, -1, 0},
        ShapeCase{"WedgeBottom", SHAPE_WEDGE, 2, 2, 0, -1.0f, -2.4f, 0, 1, true, 0, -1},
        ShapeCase{"WedgeOutside", SHAPE_WEDGE, 2, 2, 0, -2.6f, -1.0f, 1, 0, false, 0, 0},
        ShapeCase{"WedgeTurned90", SHAPE_WEDGE, 2, 2, 90, -0.4f, 0.4f, 1, -1, true, -kD, kD},
        ShapeCase{"HalfDiscTop", SHAPE_ROUNDED, 2, 1, 0, 0.0f, 1.9f, 0, -1, true, 0, 1},
        ShapeCase{"HalfDiscTooHigh", SHAPE_ROUNDED, 2, 1, 0, 0.0f, 2.1f, 0, -1, false, 0, 0},
        ShapeCase{"HalfDiscDiagonal", SHAPE_ROUNDED, 2, 1, 0, 1.7f, 1.2f, -1, -1, true, kD, kD},
        ShapeCase{"HalfDiscFlatFromBelow", SHAPE_ROUNDED, 2, 1, 0, 0.0f, -0.9f, 0, 1, true, 0, -1},
        ShapeCase{"HalfDiscBelowOutOfReach", SHAPE_ROUNDED, 2, 1, 0, 0.0f, -1.1f, 0, 1, false, 0,
                  0},
        ShapeCase{"HalfDiscBeyondChord", SHAPE_ROUNDED, 2, 1, 0, 1.9f, -0.9f, 0, 1, false, 0, 0},
        ShapeCase{"HalfDiscTurned180", SHAPE_ROUNDED, 2, 1, 180, 0.0f, -1.9f, 0, 1, true, 0, -1}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Each rejected ball is made large enough to overlap the brick, so the shape test alone would
// report a contact and only the early rejection can explain the false.
TEST(PairTest, QuickRejectSkipsBodiesBehindOrFarAway) {
    cPhysicsField field(false);
    cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 2, 1, 0.0f, 0.0f);
    // Touching, but moving away by more than 4 units' worth of lead.
    cPhisicObject* leaving = field.AddBall(0.3f, 1.4f, 0.0f, 1.0f);
    EXPECT_TRUE(field.sim().TestPair(leaving, brick, 0.0f)) << "4 units of lead still test";
    cPhisicObject* behind = field.AddBall(0.3f, 5.5f, 0.0f, 1.0f);
    // The centre is 5.5 up and the top face at 1, a gap of 4.5, so a radius of 5 overlaps. The
    // ball moves up with the brick 5.5 behind it, beyond the 4 units still allowed; for the ball
    // before, the brick was only 1.4 behind.
    behind->shape.size[0] = 5.0f;
    EXPECT_FALSE(field.sim().TestPair(behind, brick, 0.0f));
    // Same place and radius as the rejected ball, but without velocity: this shows that the
    // direction caused the rejection and not the distance.
    cPhisicObject* resting = field.AddBall(0.3f, 5.5f, 0.0f, 0.0f);
    resting->shape.size[0] = 5.0f;
    EXPECT_TRUE(field.sim().TestPair(resting, brick, 0.0f)) << "no direction at rest";
    // Falling towards the brick, so the direction cannot reject it. The gap to the top face is
    // 11.5 and the radius 12, which leaves the distance of 12.5 between the centres as the reason.
    cPhisicObject* far = field.AddBall(0.0f, 12.5f, 0.0f, -1.0f);
    far->shape.size[0] = 12.0f;
    EXPECT_FALSE(field.sim().TestPair(far, brick, 0.0f)) << "more than 12 apart";
}

TEST(PairTest, NeverRecordsThePreviousPartner) {
    cPhysicsField field(false);
    cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 2, 1, 0.0f, 0.0f);
    cPhisicObject* ball = field.AddBall(0.3f, 1.4f, 0.0f, -1.0f);
    // Position and velocity are those of the BoxTop row, which does touch, so prevPartner alone
    // turns the answer to false.
    ball->prevPartner = brick;
    EXPECT_FALSE(field.sim().TestPair(ball, brick, 0.0f));
    // A body lies at distance 0 from itself and would otherwise count as touching.
    EXPECT_FALSE(field.sim().TestPair(ball, ball, 0.0f));
}

// A circle touching two boxes keeps the one whose centre is nearer, in
// either order; on equal distance the first found stays.
TEST(PairTest, NearestOfTwoBoxesWins) {
    struct Case {
        float secondX, secondY;
        bool box0First;
        // Index into boxes of the partner expected after both tests.
        int kept;
    };
    // Box 0 is 0.9 from the ball. A second box at (0.3, -0.95) is about 0.996 away and loses in
    // either order; one at (0, -0.9) is just as far, so whichever is tested first stays.
    for (const Case& c : {Case{0.3f, -0.95f, true, 0}, Case{0.3f, -0.95f, false, 0},
                          Case{0.0f, -0.9f, true, 0}, Case{0.0f, -0.9f, false, 1}}) {
        cPhysicsField field(false);
        cPhisicObject* boxes[2] = {field.AddBody(false, SHAPE_BOX, 2, 0.5f, 0.0f, 0.9f),
                                   field.AddBody(false, SHAPE_BOX, 2, 0.5f, c.secondX, c.secondY)};
        // A ball at rest has no direction, so neither box can be rejected as lying behind it.
        cPhisicObject* ball = field.AddBall(0.0f, 0.0f, 0.0f, 0.0f);
        const int first = c.box0First ? 0 : 1;
        EXPECT_TRUE(field.sim().TestPair(ball, boxes[first], 0.0f));
        // The result is not checked, because what counts is the partner left after both tests.
        field.sim().TestPair(ball, boxes[1 - first], 0.0f);
        EXPECT_EQ(ball->partner, boxes[c.kept]) << c.secondY << (c.box0First ? " box0 first" : "");
    }
}

// Wall contacts: the line counts strictly, and the reflector floor sits one
// unit above the bottom line and is met only by balls.
TEST(PairTest, WallContactsByIdAndSide) {
    struct Case {
        std::string name;
        int ownerKind; // -1 none
        bool floor;
        float x, y;
        int expectedId; // 0 none
    };
    // The radius is 0.5 and the left line is at -31: a centre at -30.6 reaches -31.1 and touches,
    // one at -30.4 reaches -30.9 and does not. The top line at 26 is bracketed in the same way by
    // 25.6 and 25.4.
    const Case cases[] = {
        {"LeftTouching", -1, false, -30.6f, 0.0f, WALL_LEFT},
        {"LeftClear", -1, false, -30.4f, 0.0f, 0},
        {"RightTouching", -1, false, 30.6f, 0.0f, WALL_RIGHT},
        {"TopTouching", -1, false, 0.0f, 25.6f, WALL_TOP},
        {"TopClear", -1, false, 0.0f, 25.4f, 0},
        {"BottomTouching", -1, false, 0.0f, -42.1f, WALL_BOTTOM},
        {"ReflectorBeforeBottom", OK_BALL, true, 0.0f, -41.1f, WALL_REFLECTOR},
        {"ReflectorOnlyForBalls", OK_BRICK, true, 0.0f, -41.1f, 0},
        {"ReflectorAbsent", OK_BALL, false, 0.0f, -41.1f, 0},
    };
    for (const Case& c : cases) {
        cPhysicsField field;
        if (c.floor) {
            field.AddFloorWall();
        }
        cStubObject owner(c.ownerKind);
        cPhisicObject* ball =
            field.AddBall(c.x, c.y, 0.0f, -1.0f, 0.5f, c.ownerKind >= 0 ? &owner : nullptr);
        // The ball is tested against all static bodies and not just the expected wall, so a
        // contact with a wrong wall shows up too.
        for (cPhisicObject* wall : field.sim().statics) {
            field.sim().TestPair(ball, wall, 0.0f);
        }
        if (c.expectedId == 0) {
            EXPECT_EQ(ball->partner, nullptr) << c.name;
        } else {
            // ASSERT stops the test here because the next lines read through the pointer.
            ASSERT_NE(ball->partner, nullptr) << c.name;
            EXPECT_EQ(ball->partner->id, c.expectedId) << c.name;
            // A wall keeps its normal in the two size fields, and the contact must hold exactly
            // these values.
            EXPECT_EQ(ball->hitNormal[0], ball->partner->shape.size[0]) << c.name;
            EXPECT_EQ(ball->hitNormal[1], ball->partner->shape.size[1]) << c.name;
        }
        // The owner is declared after the field and is destroyed first, so the body must let go of
        // it before the loop body ends.
        ball->owner = nullptr;
    }
}

// Circle pairs record on both sides, without a normal; balls never meet
// balls or bullets this way.
TEST(PairTest, CirclePairsByOwnerKind) {
    struct Case {
        int kindA, kindB;
        bool contact;
    };
    for (const Case& c : {Case{OK_BALL, OK_BALL, false}, Case{OK_BALL, OK_BULLET, false},
                          Case{OK_BULLET, OK_BALL, false}, Case{OK_BALL, OK_MONSTER1, true},
                          Case{OK_BULLET, OK_MONSTER2, true}, Case{-1, OK_BALL, true}}) {
        cPhysicsField field(false);
        cStubObject ownerA(c.kindA);
        cStubObject ownerB(c.kindB);
        cPhisicObject* a =
            field.AddBall(0.0f, 0.0f, 1.0f, 0.0f, 0.5f, c.kindA >= 0 ? &ownerA : nullptr);
        // The centres are 0.9 apart and the radii add up to 1, so the circles overlap in each case
        // and only the owners' kinds decide. The first circle moves towards the second, which
        // rules out a rejection by direction.
        cPhisicObject* b = field.AddBall(0.9f, 0.0f, 0.0f, 0.0f, 0.5f, &ownerB);
        EXPECT_EQ(field.sim().TestPair(a, b, 1.0f), c.contact) << c.kindA << "/" << c.kindB;
        if (c.contact) {
            EXPECT_EQ(a->partner, b);
            // One call fills in both bodies, unlike the shape tests above, where only the circle's
            // record is checked.
            EXPECT_EQ(b->partner, a);
            EXPECT_EQ(b->hitTime, 1.0f);
        }
        a->owner = nullptr;
        b->owner = nullptr;
    }
}

// Robots fly nearer the camera: their contact height is stretched by
// 1 / (1 - |4 / camera z|).
TEST(PairTest, RobotHeightIsCorrectedForTheCamera) {
    cPhysicsField field(false);
    cStubObject robot(OK_MONSTER1);
    cStubObject ball(OK_BALL);
    // 1.4 apart uncorrected; the robot's corrected height is 10.44, which
    // brings the two within their radii.
    cPhisicObject* r = field.AddBall(0.0f, 10.0f, 0.0f, 1.0f, 0.5f, &robot);
    // With the corrected height the distance is 11.4 - 10.44 = 0.96, just under the sum of the
    // radii, 1.
    cPhisicObject* b = field.AddBall(0.0f, 11.4f, 0.0f, 0.0f, 0.5f, &ball);
    EXPECT_TRUE(field.sim().TestPair(r, b, 0.0f));
    r->owner = nullptr;
    b->owner = nullptr;
}

} // namespace
