// A circle bouncing in the walled field for thousands of steps meets every
// wall within one sub-step of the moment it crosses the wall's line, and
// keeps its speed.
#include <gtest/gtest.h>

#include "app/Vector.h"
#include "support/PhysicsField.h"

namespace {

struct Wall {
    int axis;     // 0 x, 1 y
    float line;   // where the circle's centre crosses: the wall's line -+ r
    bool fromLow; // the circle comes from lower values
};

TEST(FieldBounceTest, BouncesWithinOneSubStepOfTheCrossing) {
    const float r = 0.5f;
    const Wall walls[] = {{0, -31.0f + r, false},
                          {0, 31.0f - r, true},
                          {1, 26.0f - r, true},
                          {1, cPhysicsField::kBottomLine + r, false}};
    for (float dt : {0.0099f, 0.035f, 0.06f}) {
        cPhysicsField field;
        cPhisicObject* body = field.AddBall(1.0f, -5.0f, 23.0f, 17.0f, r);
        const float speed = Vec3Length(body->velocity);
        const int n = 1 + static_cast<int>(dt / 0.01f);
        const float h = n > 1 ? dt / static_cast<float>(n) : dt;
        int bounces = 0;
        const int steps = static_cast<int>(200.0f / dt);
        for (int i = 0; i < steps; ++i) {
            const float t0 = field.sim().time;
            const float p0[2] = {body->position[0], body->position[1]};
            const float v0[2] = {body->velocity[0], body->velocity[1]};
            field.sim().Step(t0 + dt, dt);
            const float t1 = field.sim().time;
            ASSERT_NEAR(Vec3Length(body->velocity), speed, 1e-6f * speed);
            for (const Wall& w : walls) {
                const float before = v0[w.axis];
                const float after = body->velocity[w.axis];
                if ((before > 0.0f) == (after > 0.0f) || (before > 0.0f) != w.fromLow) {
                    continue;
                }
                ++bounces;
                // The moment of the answer, from the path before and after
                // it, against the moment the centre crossed the line.
                const float answered =
                    t0 +
                    (body->position[w.axis] - p0[w.axis] - after * (t1 - t0)) / (before - after);
                const float crossed = t0 + (w.line - p0[w.axis]) / before;
                EXPECT_GE(answered - crossed, -1e-4f) << "dt " << dt << " step " << i;
                EXPECT_LE(answered - crossed, h + 1e-4f) << "dt " << dt << " step " << i;
            }
        }
        EXPECT_GT(bounces, 100) << dt;
    }
}

} // namespace
