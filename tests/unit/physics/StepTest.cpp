// The simulator's passes: sub-steps, answering and motion, Move, the purge of
// dead bodies, gravitation.
#include <gtest/gtest.h>

#include <vector>

#include "app/Vector.h"
#include "render/Effect.h"
#include "support/PhysicsField.h"

namespace {

// A circle resting between two static circles meets one of them in every
// sub-step (the other is its previous partner), so its owner counts the
// sub-steps and sees the time each one starts at.
TEST(StepTest, SubStepCountFollowsSinglePrecision) {
    // The expected counts fit dt divided by 0.01, rounded down, plus one: 0.0099 gives 0 + 1 = 1,
    // 0.025 gives 2 + 1 = 3 and 0.035 gives 3 + 1 = 4. The cases at 0.01 and 0.06 sit right on a
    // multiple, where the rounding of a float quotient decides between two counts, so a change to
    // the arithmetic shows up there first.
    struct Case {
        float dt;
        int subSteps;
    };
    for (const Case& c :
         {Case{0.0099f, 1}, Case{0.01f, 2}, Case{0.025f, 3}, Case{0.035f, 4}, Case{0.06f, 7}}) {
        cPhysicsField field(false);
        field.sim().time = 10.0f;
        cStubObject counter(OK_BRICK);
        std::vector<float> starts;
        // Records the simulator's clock at the moment of the answer. That works because the clock
        // is still at the start of the sub-step while contacts are being answered.
        counter.onCollide = [&](cGameObject*) { starts.push_back(field.sim().time); };
        field.AddBody(false, SHAPE_CIRCLE, 0.5f, 0, -0.8f, 0.0f);
        field.AddBody(false, SHAPE_CIRCLE, 0.5f, 0, 0.8f, 0.0f);
        // With a radius of 0.5 each, circles touch below a distance of 1.0. The mover is 0.8 from
        // either static circle, so it overlaps both, and with zero velocity it stays that way
        // through all sub-steps.
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.0f, 0.0f, 0, 0, &counter);

        // The first argument is the time to reach and the second the length of the pass, so the
        // clock set to 10 above has to lie exactly dt before the target.
        field.sim().Step(10.0f + c.dt, c.dt);

        ASSERT_EQ(static_cast<int>(starts.size()), c.subSteps) << "dt " << c.dt;
        for (int i = 0; i < c.subSteps; ++i) {
            // Sub-steps share dt evenly: 0.035 in four parts starts at 10, 10.00875, 10.0175 and
            // 10.02625. Floats near 10 are about 1e-6 apart, so the tolerance leaves room for a
            // few rounding errors of the running sum.
            EXPECT_NEAR(starts[i], 10.0f + i * c.dt / c.subSteps, 4e-6f) << "dt " << c.dt;
        }
        // The comparison is exact: the clock has to end on the target itself, not on a sum of
        // sub-steps that may be off in the last digits.
        EXPECT_EQ(field.sim().time, 10.0f + c.dt);
        EXPECT_EQ(field.sim().runState, cSimulator::RS_IDLE);
        // The counter is declared after the field and is therefore destroyed before it. Clearing
        // the link keeps the body from pointing at a dead owner while the field is torn down.
        field.sim().movers.back()->owner = nullptr;
    }
}

// Draws nothing; the test needs an effect object just for the position that the step writes into
// it.
class cPlacedEffect : public cEffect {
public:
    void Render(unsigned) override {}
};

TEST(StepTest, MovesModelsWithTheirBodies) {
    cPhysicsField field(false);
    cStubModel model;
    cStubModel attached;
    cPlacedEffect effect;
    model.model.attachedEffect = &effect;
    cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 1.0f, 2.0f, 10.0f, -5.0f);
    body->model = &model.model;
    body->attachedModel = &attached.model;
    cPhisicObject* held =
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 5.0f, 5.0f, 10.0f, 0.0f, nullptr, BF_IMMOVABLE);

    field.sim().Step(0.02f, 0.02f);

    // The velocity (10, -5) over 0.02 s adds (0.2, -0.1) to the start (1, 2).
    EXPECT_NEAR(body->position[0], 1.2f, 1e-5f);
    EXPECT_NEAR(body->position[1], 1.9f, 1e-5f);
    // Exact equality holds because the model takes over the body's position; a model moved by its
    // own sums could differ by rounding.
    EXPECT_EQ(model.model.position[0], body->position[0]);
    EXPECT_EQ(attached.model.position[1], body->position[1]);
    EXPECT_EQ(effect.position[0], body->position[0]) << "the model's effect follows";
    EXPECT_EQ(held->position[0], 5.0f) << "immovable bodies stay";
    // The stub models are locals that die before the field does, so the body must let go of them
    // first.
    body->model = nullptr;
    body->attachedModel = nullptr;
}

// Bodies that an answer creates (Collide adding an object) take part in the
// same pass: they move in the sub-step that made them.
TEST(StepTest, BodiesAppendedByAnAnswerMoveInTheSamePass) {
    cPhysicsField field(false);
    cStubObject spawner(OK_BRICK);
    cPhisicObject* spawned = nullptr;
    spawner.onCollide = [&](cGameObject*) {
        // Keeps the spawn to a single body, however often the spawner is answered.
        if (spawned == nullptr) {
            // This adds to the movers while Step is still working through them. The pass must
            // therefore cope with a list that grows and may be reallocated under it.
            spawned = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 10.0f, 0.0f, 0.0f, 100.0f);
        }
    };
    field.AddBody(false, SHAPE_CIRCLE, 0.5f, 0, 0.8f, 0.0f);
    field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.0f, 0.0f, 0, 0, &spawner);

    field.sim().Step(0.005f, 0.005f);

    ASSERT_NE(spawned, nullptr);
    // The 0.005 s pass is one sub-step, so a body moving at 100 gets to 0.5 if it takes part at
    // once, and would still be at 0 if it had to wait for the next pass.
    EXPECT_FLOAT_EQ(spawned->position[1], 0.5f);
    field.sim().movers[0]->owner = nullptr;
}

// A body whose partner died before its answer (killed by an earlier answer)
// is not answered and stands still for that sub-step.
TEST(StepTest, PartnerKilledBeforeTheAnswerHoldsTheBody) {
    cPhysicsField field(false);
    cStubObject killer(OK_BRICK);
    cPhisicObject* victim = field.AddBody(false, SHAPE_CIRCLE, 0.5f, 0, 0.0f, 0.0f);
    // Marks the victim dead without deleting it, so the pointers other bodies hold to it stay
    // valid until a purge.
    killer.onCollide = [&](cGameObject*) { victim->dead = true; };
    field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, -0.8f, 0.0f, 0, 0, &killer);
    // Added after the killer, so its answer comes second. Both movers overlap the victim at a
    // distance of 0.8, but are 1.6 apart and do not touch each other.
    cPhisicObject* waiting = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.8f, 0.0f, 1.0f, 0.0f);

    field.sim().Step(0.005f, 0.005f);

    // If the body were moved in spite of the lost partner, it would be at 0.805 here.
    EXPECT_EQ(waiting->position[0], 0.8f);
    EXPECT_EQ(waiting->partner, nullptr);
    // The dead partner is still remembered as the previous one; clearing such references is the
    // job of the purge.
    EXPECT_EQ(waiting->prevPartner, victim);
    field.sim().movers[0]->owner = nullptr;
}

TEST(StepTest, PurgeRunsOnlyMoreThanTenSecondsAfterTheLast) {
    struct Case {
        float target;
        bool purged;
    };
    // With the last purge at 0, a target of exactly 10 is not yet late enough, while 10.5 is.
    for (const Case& c : {Case{10.0f, false}, Case{10.5f, true}}) {
        cPhysicsField field(false);
        field.sim().lastPurge = 0.0f;
        // Starts one pass length before the target, so that Step ends on the time under test.
        field.sim().time = c.target - 0.035f;
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0.0f, 0.0f)->dead = true;
        field.AddBody(false, SHAPE_BOX, 1, 1, 5.0f, 0.0f)->dead = true;
        const int before = BodyCount;

        field.sim().Step(c.target, 0.035f);

        EXPECT_EQ(BodyCount, c.purged ? before - 2 : before) << c.target;
        EXPECT_EQ(field.sim().movers.empty(), c.purged) << c.target;
        // The dead box was the one static body, as a field built with false starts without any; an
        // empty list thus proves that both lists are purged.
        EXPECT_EQ(field.sim().statics.empty(), c.purged) << c.target;
        EXPECT_EQ(field.sim().lastPurge, c.purged ? c.target : 0.0f) << c.target;
        EXPECT_EQ(field.sim().runState, cSimulator::RS_IDLE);
    }
}

// The purge keeps the order of the living and leaves no reference to a
// deleted body behind, so a later body at the same address is never taken
// for an old partner.
TEST(StepTest, PurgeForgetsEveryReferenceToDeletedBodies) {
    cPhysicsField field(false);
    cPhisicObject* a = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0);
    cPhisicObject* gone = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0);
    cPhisicObject* b = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0);
    cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 1, 1, 0, 0);
    cPhisicObject* goneStatic = field.AddBody(false, SHAPE_BOX, 1, 1, 0, 0);
    gone->dead = true;
    goneStatic->dead = true;
    // The references are spread over both roles and both lists: a mover's previous partner, a
    // mover's current partner and a static body's partner.
    a->prevPartner = gone;
    a->partner = goneStatic;
    a->hitTime = 1.0f;
    b->prevPartner = brick;
    brick->partner = gone;

    field.sim().PurgeDead(field.sim().movers);
    // The purge closes the gap but keeps a before b. Answers run in list order, so reordering the
    // living would change the results of later passes.
    EXPECT_EQ(field.sim().movers, (std::vector<cPhisicObject*>{a, b}));
    EXPECT_EQ(a->prevPartner, nullptr);
    // Purging the movers also has to clean the static bodies, since either list can refer to a
    // body in the other.
    EXPECT_EQ(brick->partner, nullptr);
    EXPECT_EQ(a->partner, goneStatic) << "not deleted yet";

    field.sim().PurgeDead(field.sim().statics);
    EXPECT_EQ(field.sim().statics, (std::vector<cPhisicObject*>{brick}));
    EXPECT_EQ(a->partner, nullptr);
    // The hit time is reset together with the partner; left at 1.0 it would announce a contact
    // with nobody.
    EXPECT_EQ(a->hitTime, -1.0f);
    EXPECT_EQ(b->prevPartner, brick);
}

TEST(StepTest, MoveAnswersDueContactsAndMoves) {
    cPhysicsField field;
    cPhisicObject* ball = field.AddBall(-30.0f, 0.0f, -10.0f, 5.0f);
    cPhisicObject* later = field.AddBall(0.0f, 0.0f, 1.0f, 0.0f);
    field.sim().time = 1.0f;
    // The contacts are entered by hand, so the test decides which are due. Move covers the time
    // from 1.0 to 1.1, which includes 1.05 but not 1.2.
    ball->partner = g_Game.walls[0];
    ball->hitTime = 1.05f;
    later->partner = g_Game.walls[1];
    later->hitTime = 1.2f; // not due within this Move

    field.sim().Move(0.1f);

    EXPECT_GT(ball->velocity[0], 0.0f) << "reflected off the left wall";
    EXPECT_EQ(ball->partner, nullptr);
    // The answer comes first and the whole 0.1 s is then moved at the reflected speed: -30 + 10 *
    // 0.1 = -29. Splitting the path at the hit time 1.05 would end at -30 instead.
    EXPECT_NEAR(ball->position[0], -29.0f, 1e-5f);
    EXPECT_EQ(later->partner, g_Game.walls[1]);
    EXPECT_FLOAT_EQ(later->position[0], 0.1f);
    EXPECT_FLOAT_EQ(field.sim().time, 1.1f);
    EXPECT_EQ(field.sim().runState, cSimulator::RS_IDLE);
}

TEST(StepTest, MoveDoesNothingWhilePausedOrPurging) {
    for (int state : {cSimulator::RS_PAUSED, cSimulator::RS_PURGE}) {
        cPhysicsField field(false);
        cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, 1, 1);
        field.sim().time = 5.0f;
        field.sim().runState = state;
        field.sim().Move(0.1f);
        EXPECT_EQ(body->position[0], 0.0f);
        EXPECT_EQ(field.sim().time, 5.0f);
        // The state must survive the call: falling back to idle here would end a pause or a purge
        // that Move did not start.
        EXPECT_EQ(field.sim().runState, state);
    }
}

// The gravity source pulls a prize of mass 100 down at about 10 units/s²;
// the constant-speed flag turns the velocity without changing its length.
TEST(StepTest, GravitationPullsFlaggedBodies) {
    cPhysicsField field(false);
    field.AddGravitySource();
    cPhisicObject* prize =
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, -10, 0, 0, 0, nullptr, BF_GRAVITATION);
    prize->mass = 100.0f;
    prize->position[2] = 5.0f;
    cPhisicObject* steady = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, 3, 4, nullptr,
                                          BF_GRAVITATION | BF_CONSTANT_SPEED);
    steady->position[2] = 5.0f;
    cPhisicObject* free = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 10, 0, 3, 4);

    for (int i = 0; i < 10; ++i) {
        // Each target is built from the simulator's own clock, so ten passes add up to 0.35 s.
        field.sim().Step(field.sim().time + 0.035f, 0.035f);
    }

    // A pull of 10 units/s² over 0.35 s gives a downward speed of 3.5.
    EXPECT_NEAR(prize->velocity[1], -3.5f, 0.01f);
    EXPECT_NEAR(prize->velocity[0], 0.035f, 1e-3f) << "toward the source below the middle";
    EXPECT_NEAR(Vec3Length(steady->velocity), 5.0f, 1e-4f);
    EXPECT_LT(steady->velocity[0], 3.0f);
    // This body lacks the gravitation flag, so its velocity has to stay exactly as it was set.
    EXPECT_EQ(free->velocity[1], 4.0f);
}

TEST(StepTest, FreeDeletesEveryBody) {
    const int before = BodyCount;
    {
        cPhysicsField field;
        field.AddGravitySource();
        field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0);
        field.AddBody(false, SHAPE_BOX, 1, 1, 5, 0);
        // Three bodies are added here; the other four come with the default field.
        EXPECT_EQ(BodyCount, before + 7);
        field.sim().Free();
        EXPECT_EQ(BodyCount, before);
        EXPECT_TRUE(field.sim().movers.empty());
        EXPECT_TRUE(field.sim().statics.empty());
        EXPECT_TRUE(field.sim().gravitators.empty());
    }
    // The field is destroyed after Free has already emptied it, so an unchanged count shows that
    // no body is deleted twice.
    EXPECT_EQ(BodyCount, before);
}

TEST(StepTest, GravitatorsRegisterOnceAndSkipBodiesInsideThem) {
    cPhysicsField field(false);
    cPhisicObject* source = field.AddGravitySource();
    // AddGravitySource has registered the source already. A second entry would double its pull.
    field.sim().AddGravitator(source);
    ASSERT_EQ(field.sim().gravitators.size(), 1u);
    EXPECT_EQ(field.sim().gravitators[0].strength, -1000000.0f);

    source->shape.size[0] = 600.0f; // reaches beyond the field
    cPhisicObject* inside = field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0, 1, 0);
    field.sim().ApplyGravitation(inside, 0.1f);
    EXPECT_EQ(inside->velocity[1], 0.0f);
}

} // namespace
