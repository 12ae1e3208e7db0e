// Bodies, their shapes, shape fitting and placement.
#include <gtest/gtest.h>

#include <string>

#include "game/physics/PhisicObject.h"
#include "render/Effect.h"
#include "support/PhysicsField.h"

namespace {

TEST(BodyTest, NewBodyStartsWithoutContactAndIsCounted) {
    // BodyCount is shared by the whole program, so the test measures the change from a first
    // reading instead of expecting a fixed number. The body is on the heap so that its destruction
    // can be timed before the last check.
    const int before = BodyCount;
    cPhisicObject* body = new cPhisicObject(nullptr, 7);
    EXPECT_EQ(BodyCount, before + 1);
    EXPECT_EQ(body->id, 7);
    // A hit time of -1 means no contact, the same value ClearHit puts back.
    EXPECT_EQ(body->hitTime, -1.0f);
    EXPECT_EQ(body->mass, 10.0f);
    EXPECT_EQ(body->partner, nullptr);
    EXPECT_EQ(body->prevPartner, nullptr);
    EXPECT_EQ(body->shape.type, SHAPE_NONE);
    EXPECT_EQ(body->flags, 0u);
    delete body;
    EXPECT_EQ(BodyCount, before);
}

TEST(BodyTest, ClearHitRemembersThePartnerOnce) {
    cPhisicObject body(nullptr, 0);
    cPhisicObject partner(nullptr, 0);
    body.partner = &partner;
    body.hitTime = 2.0f;
    body.hitNormal[1] = 1.0f;
    // Clearing moves the partner into prevPartner before dropping it, and resets the time and
    // normal, so the last contact can still be recognised afterwards.
    body.ClearHit();
    EXPECT_EQ(body.prevPartner, &partner);
    EXPECT_EQ(body.partner, nullptr);
    EXPECT_EQ(body.hitTime, -1.0f);
    EXPECT_EQ(body.hitNormal[1], 0.0f);
    // With no partner left, a second clear copies null over prevPartner: the memory lasts for one
    // clear only.
    body.ClearHit();
    EXPECT_EQ(body.prevPartner, nullptr);
}

TEST(BodyTest, NotifyOwnersPassesThePartnersOwnerOrNull) {
    cStubObject ball(OK_BRICK);
    cStubObject brick(OK_BRICK);
    cPhisicObject body(nullptr, 0);
    cPhisicObject wall(nullptr, WALL_LEFT);
    cPhisicObject other(nullptr, 0);
    other.owner = &brick;
    body.NotifyOwners(); // no owner, no partner: nothing
    body.owner = &ball;
    body.NotifyOwners(); // no partner: nothing
    // A wall without an owner still counts as a contact. The body's owner is told with a null
    // argument, so collision handlers must accept null.
    body.partner = &wall;
    body.NotifyOwners();
    body.partner = &other;
    body.NotifyOwners();
    // Four calls leave two entries, because the first two lacked an owner or a partner.
    ASSERT_EQ(ball.collisions.size(), 2u);
    EXPECT_EQ(ball.collisions[0], nullptr);
    EXPECT_EQ(ball.collisions[1], &brick);
}

TEST(BodyTest, FirstAndSecondSizeByShape) {
    struct Case {
        int type;
        float radius, second;
    };
    // Circles and triangles answer size[0] to both questions, so their second size is 3 although
    // size[1] holds 4. Types without a usable size answer -1, and so does the bare 7.
    for (const Case& c :
         {Case{SHAPE_NONE, -1, -1}, Case{SHAPE_CIRCLE, 3, 3}, Case{SHAPE_BOX, 3, 4},
          Case{SHAPE_WALL, -1, -1}, Case{SHAPE_TRIANGLE, 3, 3}, Case{SHAPE_ROUNDED, 3, 4},
          Case{SHAPE_BOX2, 3, 4}, Case{SHAPE_WEDGE, 3, 4}, Case{7, -1, -1}}) {
        cShape shape;
        shape.type = c.type;
        shape.size[0] = 3.0f;
        shape.size[1] = 4.0f;
        EXPECT_EQ(shape.GetRadius(), c.radius) << c.type;
        EXPECT_EQ(shape.GetSecondSize(), c.second) << c.type;
    }
}

// One box mesh 4 wide, 2 high and 1 deep, off the origin (only extents count).
TEST(BodyTest, FitShapeToOneMeshModel) {
    struct Case {
        int wanted;
        int type;
        float s0, s1, s2;
    };
    // Box sizes are half extents: 4 x 2 x 1 gives 2, 1 and 0.5. A 9 marks a size that the fit must
    // leave alone.
    for (const Case& c :
         {Case{SHAPE_CIRCLE, SHAPE_CIRCLE, 2, 9, 9}, Case{SHAPE_BOX, SHAPE_BOX, 2, 1, 0.5f},
          Case{SHAPE_TRIANGLE, SHAPE_TRIANGLE, 2, 9, 9},
          Case{SHAPE_ROUNDED, SHAPE_ROUNDED, 2, 2, 9}, Case{SHAPE_BOX2, SHAPE_BOX2, 2, 1, 0.5f},
          Case{SHAPE_WEDGE, SHAPE_WEDGE, 2, 1, 0.5f}, Case{SHAPE_WALL, SHAPE_NONE, 9, 9, 9}}) {
        cStubModel stub;
        stub.AddBoxMesh(4.0f, 2.0f, 1.0f, 5.0f, -3.0f, 1.0f);
        cPhisicObject body(&stub.model, 0);
        // Filling the sizes with 9 first makes an entry that was never written distinguishable
        // from one set to zero.
        for (float& s : body.shape.size) {
            s = 9.0f;
        }
        // True does not promise a shape: asking for a wall also returns true, yet the type stays
        // SHAPE_NONE.
        EXPECT_TRUE(FitShapeToModel(&stub.model, &body, c.wanted));
        EXPECT_EQ(body.shape.type, c.type) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[0], c.s0) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[1], c.s1) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[2], c.s2) << c.wanted;
    }
}

TEST(BodyTest, FitShapeToModelWithoutOrWithSeveralMeshes) {
    cStubModel empty;
    cPhisicObject body(&empty.model, 0);
    // A model without meshes has no extents to measure, so the body gets a small circle of radius
    // 0.1 even though a box was asked for.
    EXPECT_TRUE(FitShapeToModel(&empty.model, &body, SHAPE_BOX));
    EXPECT_EQ(body.shape.type, SHAPE_CIRCLE);
    EXPECT_FLOAT_EQ(body.shape.size[0], 0.1f);

    cStubModel two;
    two.AddBoxMesh(4.0f, 2.0f, 1.0f);
    two.AddBoxMesh(1.0f, 1.0f, 1.0f, 4.0f);
    cPhisicObject untouched(&two.model, 0);
    // Several meshes are not fitted here; the call still succeeds and leaves the body without a
    // shape. FitShapeToModelBox handles such models.
    EXPECT_TRUE(FitShapeToModel(&two.model, &untouched, SHAPE_BOX));
    EXPECT_EQ(untouched.shape.type, SHAPE_NONE);

    // Each call has just one null argument, so either one alone is enough to fail.
    EXPECT_FALSE(FitShapeToModel(nullptr, &body, SHAPE_BOX));
    EXPECT_FALSE(FitShapeToModel(&two.model, nullptr, SHAPE_BOX));
}

// The box of all meshes: 4x2x1 at the origin and 1x1x1 at x = 4 span x from
// -2 to 4.5, y from -1 to 1, z from -0.5 to 0.5.
TEST(BodyTest, FitShapeToModelBoxSpansEveryMesh) {
    struct Case {
        int wanted;
        int type;
        float s0, s1, s2;
    };
    // Half the x span is (4.5 - (-2)) / 2 = 3.25, which also becomes the circle's radius. A
    // triangle, accepted for a single mesh, is not fitted from the joint box: the type stays
    // SHAPE_NONE and the sizes stay zero, but the result is still true.
    for (const Case& c :
         {Case{SHAPE_CIRCLE, SHAPE_CIRCLE, 3.25f, 0, 0}, Case{SHAPE_BOX, SHAPE_BOX, 3.25f, 1, 0.5f},
          Case{SHAPE_TRIANGLE, SHAPE_NONE, 0, 0, 0}}) {
        cStubModel two;
        two.AddBoxMesh(4.0f, 2.0f, 1.0f);
        two.AddBoxMesh(1.0f, 1.0f, 1.0f, 4.0f);
        cPhisicObject body(&two.model, 0);
        EXPECT_TRUE(FitShapeToModelBox(&two.model, &body, c.wanted));
        EXPECT_EQ(body.shape.type, c.type) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[0], c.s0) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[1], c.s1) << c.wanted;
        EXPECT_FLOAT_EQ(body.shape.size[2], c.s2) << c.wanted;
    }
    cPhisicObject body(nullptr, 0);
    EXPECT_FALSE(FitShapeToModelBox(nullptr, &body, SHAPE_BOX));
}

// Render does nothing because the test only reads the position handed on to the effect.
class cRecordingEffect : public cEffect {
public:
    void Render(unsigned) override {}
};

TEST(BodyTest, PlacingABodyMovesOnlyItsAttachedModel) {
    cModel own;
    cModel attached;
    cRecordingEffect effect;
    attached.attachedEffect = &effect;
    // The model given to the constructor is not the attached one; placement follows attachedModel,
    // which is still null here.
    cPhisicObject body(&own, 0);
    const float p[3] = {1.0f, 2.0f, 3.0f};
    SetBodyPosition(&body, p);
    EXPECT_EQ(body.position[1], 2.0f);
    EXPECT_EQ(own.position[1], 0.0f) << "no attached model: only the body moves";

    body.attachedModel = &attached;
    // The position travels from the body to the attached model and on to that model's effect, each
    // checked on a different axis.
    SetBodyPositionXYZ(&body, 4.0f, 5.0f, 6.0f);
    EXPECT_EQ(body.position[0], 4.0f);
    EXPECT_EQ(attached.position[1], 5.0f);
    EXPECT_EQ(effect.position[2], 6.0f);
    EXPECT_EQ(own.position[0], 0.0f);

    SetModelPosition(&own, p);
    EXPECT_EQ(own.position[2], 3.0f);
}

TEST(BodyTest, RayParameterIsPositiveAhead) {
    const float p[3] = {-4.0f, 0.0f, 0.0f};
    const float u[3] = {1.0f, 0.0f, 0.0f};
    const float q[3] = {1.0f, 0.0f, 0.0f};
    const float w[3] = {-2.0f, 0.0f, 0.0f};
    float t = 0.0f;
    EXPECT_TRUE(RayParameter(p, u, q, w, t));
    EXPECT_FLOAT_EQ(t, 3.0f);
    // The output is written on failure too: the 3 from the first call becomes -1.
    EXPECT_FALSE(RayParameter(u, u, q, u, t));
    EXPECT_FLOAT_EQ(t, -1.0f);
}

} // namespace
