// A scripted run from a fixed seed ends in the same state every time, and the
// ordinary pair walk ends exactly where the plain walk of the design does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "support/PhysicsField.h"

namespace {

// Takes exactly one number from the seeded generator and scales it to lo..hi. Adding, removing or
// reordering calls therefore changes every value drawn later in a script. That is harmless to the
// tests here, which compare runs with each other and not with a stored sum.
float Random(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(GameRand()) / static_cast<float>(GAME_RAND_MAX);
}

// The 64-bit FNV-1a step: xor a byte in, then multiply, with overflow wrapping as unsigned
// arithmetic does. The hash so far goes in and the new one comes out, so calls can be chained and
// their order matters. Working on raw bytes makes even a difference in the last bit of a float
// count.
std::uint64_t Mix(std::uint64_t hash, const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Every bit of the moving bodies' state, in list order.
std::uint64_t Checksum(const cSimulator& sim) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const cPhisicObject* body : sim.movers) {
        hash = Mix(hash, body->position, sizeof body->position);
        hash = Mix(hash, body->velocity, sizeof body->velocity);
        hash = Mix(hash, &body->dead, sizeof body->dead);
    }
    // The length goes in as well, so the number of bodies is part of the compared state.
    const size_t count = sim.movers.size();
    return Mix(hash, &count, sizeof count);
}

// Turned bricks of every shape, cannon shots (some without owner), robots
// and bullets, some of them pulled by the gravity source, run the way the
// frame tick runs the simulator: a full step once 0.035 s have passed,
// motion alone otherwise.
std::uint64_t RunScript(unsigned seed, bool plainWalk, int frames) {
    cPhysicsField field;
    field.AddGravitySource();
    field.sim().plainPairWalk = plainWalk;
    // Seeded before the first call of Random, so that bricks and movers are the same for the same
    // seed.
    GameSrand(seed);
    // Bodies keep plain pointers to these objects. Holding each by unique_ptr keeps its address
    // fixed while the vectors grow.
    std::vector<std::unique_ptr<cStubModel>> models;
    std::vector<std::unique_ptr<cStubObject>> owners;
    static const int shapes[] = {SHAPE_BOX, SHAPE_TRIANGLE, SHAPE_ROUNDED, SHAPE_WEDGE, SHAPE_BOX2};
    for (int i = 0; i < 60; ++i) {
        const int shape = shapes[i % 5];
        owners.emplace_back(new cStubObject(OK_BRICK));
        cPhisicObject* brick = field.AddBody(false, shape, Random(0.8f, 2.0f), Random(0.4f, 1.0f),
                                             Random(-28.0f, 28.0f), Random(-15.0f, 23.0f), 0.0f,
                                             0.0f, owners.back().get());
        models.emplace_back(new cStubModel);
        // Every third brick is level. As 3 and 5 share no factor, each of the five shapes occurs
        // both level and turned.
        models.back()->model.angleZ = (i % 3 == 0) ? 0.0f : Random(-180.0f, 180.0f);
        brick->model = &models.back()->model;
    }
    // A negative kind makes a body without owner. Direction, speed and mass are drawn at random.
    auto mover = [&](int kind, float radius, unsigned flags) {
        cStubObject* owner = nullptr;
        if (kind >= 0) {
            owners.emplace_back(new cStubObject(kind));
            owner = owners.back().get();
        }
        const float angle = Random(0.0f, 6.2831853f);
        const float speed = Random(8.0f, 30.0f);
        cPhisicObject* body = field.AddBody(true, SHAPE_CIRCLE, radius, 0.0f, Random(-28.0f, 28.0f),
                                            Random(-40.0f, 24.0f), speed * std::cos(angle),
                                            speed * std::sin(angle), owner, flags);
        body->mass = Random(10.0f, 500.0f);
    };
    for (int i = 0; i < 20; ++i) {
        // Of the 20 shots, numbers 0, 5, 10 and 15 have no owner and every fourth is pulled by
        // gravity; number 0 is both.
        mover(i % 5 == 0 ? -1 : OK_SHOT, 0.5f, (i % 4 == 0) ? BF_GRAVITATION : BF_CONSTANT_SPEED);
    }
    for (int i = 0; i < 8; ++i) {
        mover(OK_MONSTER1 + i % 2, 1.2f, BF_CONSTANT_SPEED);
    }
    for (int i = 0; i < 8; ++i) {
        mover(OK_BULLET, 0.3f, 0u);
    }

    float now = 0.0f;
    float lastStep = 0.0f;
    for (int frame = 0; frame < frames; ++frame) {
        now += 0.016f;
        if (now - lastStep >= 0.035f) {
            // The step length is measured from the simulator's own time, not from lastStep. At
            // 0.016 s a frame, the third frame after a step is the first to reach 0.035 s.
            field.sim().Step(now, now - field.sim().time);
            lastStep = now;
        } else {
            field.sim().Move(now - field.sim().time);
        }
    }
    // Two runs in which nothing meets would agree trivially, so the script must prove that it made
    // contacts and lost shots.
    size_t contacts = 0;
    int killed = 0;
    for (const auto& owner : owners) {
        contacts += owner->collisions.size();
        killed += owner->kills;
    }
    EXPECT_GT(contacts, 50u) << "the script makes contacts";
    EXPECT_GT(killed, 0) << "shots die at the walls";
    const std::uint64_t sum = Checksum(field.sim());
    // Owners and models are declared after the field and are destroyed before it, so the bodies
    // must drop their pointers first.
    for (cPhisicObject* body : field.sim().movers) {
        body->owner = nullptr;
    }
    for (cPhisicObject* body : field.sim().statics) {
        body->owner = nullptr;
        body->model = nullptr;
    }
    return sum;
}

TEST(DeterminismTest, SameSeedSameFinalState) {
    const std::uint64_t first = RunScript(1234, false, 3000);
    EXPECT_EQ(RunScript(1234, false, 3000), first);
    EXPECT_NE(RunScript(1235, false, 3000), first) << "the checksum sees the state";
    // A single frame less must already change the sum.
    EXPECT_NE(RunScript(1234, false, 2999), first) << "the checksum sees the state";
}

TEST(DeterminismTest, OrdinaryWalkMatchesThePlainWalk) {
    for (unsigned seed : {1u, 77u, 4242u}) {
        // Both runs start from the same seed, so the way pairs are walked is the only difference
        // between them.
        EXPECT_EQ(RunScript(seed, false, 3000), RunScript(seed, true, 3000)) << seed;
    }
}

} // namespace
