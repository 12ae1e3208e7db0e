/*
 * Tests particles, explosions, shields, fire and debris without a window, by stepping their time
 * by hand and reading their state. The EffectTextures fixture builds a small global texture table
 * and points the effect globals into it, and DebrisTable does the same with morphs. Effects and
 * debris created through the game's own functions land in g_Game.engine, and delayed stops in
 * g_Game.timedCalls, so the fixtures empty what they used. Texture calls go to a recording driver,
 * which lets a test prove that nothing was drawn.
 */
#include "RenderFixtures.h"

#include "app/Timer.h"
#include "game/control/Game.h"
#include "render/Debris.h"
#include "render/Effect.h"
#include "render/EffectTextures.h"
#include "render/Engine.h"
#include "render/Explosion.h"
#include "render/Fire.h"
#include "render/Model.h"
#include "render/Morph.h"
#include "render/Particle.h"
#include "render/ResourceManager.h"
#include "render/Shield.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>

namespace {

// A texture table with the effect textures as records of `frames` frames
// (GL names 10 * index + frame) and the effect globals pointing at them.
class EffectTextures : public ::testing::Test {
protected:
    void SetUp() override {
        // Record i gets the names 10 * i + 1 onwards, so a name tells which record and frame it
        // came from: 11 is the first frame of record 1, 31 the particle texture, 51 the lightning.
        // Records 0 to 2 are three-frame animations, the others single pictures.
        for (int i = 0; i < 6; ++i) {
            cTexture* t = new cTexture;
            t->frames = i < 3 ? 3 : 1;
            for (int f = 0; f < t->frames; ++f)
                t->names.push_back(10 * i + f + 1);
            t->frameTime = i < 3 ? 33 : 10000;
            t->fileName = "fx" + std::to_string(i);
            cResourceManager::Textures.push_back(t);
        }
        g_ExplosionTexture = 0; // kinds 0, 1, 2 at 0, 1, 2
        g_ParticleTexture = 3;
        g_FireTexture = 4;
        g_LightningTexture = 5;
    }
    void TearDown() override {
        // The effects go first, since their textures share names with the table deleted below.
        // Setting the indices to -1 marks the effect textures as missing again.
        g_Game.engine.Unload();
        g_Game.timedCalls.Clear();
        for (cTexture* t : cResourceManager::Textures)
            delete t;
        cResourceManager::Textures.clear();
        g_ExplosionTexture = g_ParticleTexture = g_FireTexture = g_LightningTexture = -1;
    }

    std::vector<cEffect*> Effects() const {
        return {g_Game.engine.effects.begin(), g_Game.engine.effects.end()};
    }

    RecordingTextureDriver driver;
};

int Launched(const cParticle& p) {
    int n = 0;
    // An age of -1 marks a free slot. A particle counts from the moment it gets its slot, before
    // it is first drawn.
    for (int age : p.ages)
        n += age != -1;
    return n;
}

// A particle system as the game's bursts are made: life 600 ms.
std::unique_ptr<cParticle> Burst(int count) {
    auto p = std::make_unique<cParticle>();
    p->Create(count);
    p->life = 600;
    const float scale[3] = {0.5f, 1.0f, 1.0f};
    p->SetScale(scale);
    return p;
}

// A hundred particles with a life of 600 ms come out at 150 per second, or 2.4 per 16 ms frame.
// Slots are handed out while the budget is above 0, and the debt carries over: 2.4 gives three and
// leaves -0.6, the next frame has 1.8, gives two and leaves -0.2. So the average holds, and ten
// frames give 24.
TEST_F(EffectTextures, ParticlesLaunchAtTheEmissionRateOrAllAtOnce) {
    struct Case {
        unsigned frameMs;
        int frames;
        bool emitAll;
        int expected; // particles given a slot
    } cases[] = {
        {16, 1, false, 3},   // 2.4 per frame: three slots, the budget goes below 0
        {16, 10, false, 24}, // 150 per second
        {40, 5, false, 30},
        {16, 1, true, 100},
    };
    for (const Case& c : cases) {
        auto p = Burst(100);
        p->emitAll = c.emitAll;
        for (int i = 0; i < c.frames; ++i)
            p->Advance(c.frameMs);
        EXPECT_NEAR(c.expected, Launched(*p), 1)
            << c.frameMs << " ms x " << c.frames << (c.emitAll ? " all" : "");
    }
}

TEST_F(EffectTextures, ParticleFractionsOfLifeAreTakenInFloat) {
    // Each Advance builds the quads from the current state and then moves the particles, so the
    // last quad shows age 300 while the particle itself is already further on. At 300 of 600 ms
    // the fraction is 0.5, which integer division would turn into 0. Red is then 1 - 0.5, the half
    // size 0.5 + 0.5, and the drawn x is 1 + 6 * 200 / 600 = 3.
    auto p = Burst(1);
    p->startColor[0] = 1.0f;
    p->colorChange[0] = -1.0f;
    p->sizeGrowth = 1.0f;
    p->velocityMin[0] = 6.0f; // 6 units per life time, no spread
    const float at[3] = {1.0f, 2.0f, 3.0f};
    p->SetPosition(at);
    p->Advance(100); // gets its slot
    p->Advance(100); // launched from the effect's position, age 100
    EXPECT_FLOAT_EQ(1.0f, p->positions[0]);
    EXPECT_EQ(100, p->ages[0]);
    p->Advance(200); // drawn at age 100, moved by 200 ms
    ASSERT_EQ(1u, p->quads.size());
    p->Advance(100); // drawn at age 300: half its life
    ASSERT_EQ(1u, p->quads.size());
    const cParticleQuad& q = p->quads[0];
    EXPECT_FLOAT_EQ(0.5f, q.color[0]);
    EXPECT_FLOAT_EQ(0.5f, q.color[3]);
    EXPECT_FLOAT_EQ(0.5f + 0.5f, q.halfSize);
    EXPECT_FLOAT_EQ(1.0f + 6.0f * 200.0f / 600.0f, q.position[0]);
    EXPECT_FLOAT_EQ(1.0f + 6.0f * 300.0f / 600.0f, p->positions[0]);
    EXPECT_FLOAT_EQ(2.0f, q.position[1]);
}

TEST_F(EffectTextures, ParticleVelocitiesSpanTheSpreadAroundZero) {
    auto p = Burst(100);
    p->spread = 10.0f;
    p->emitAll = true;
    // The first call hands out the slots and the second launches the particles, which is when they
    // have velocities.
    p->Advance(16);
    p->Advance(16);
    for (int axis = 0; axis < 3; ++axis) {
        // A spread of 10 is centred on zero: the minimum is -5 and the range 10, giving values
        // from -5 up to but not including 5.
        EXPECT_FLOAT_EQ(-5.0f, p->velocityMin[axis]);
        EXPECT_FLOAT_EQ(10.0f, p->velocityRange[axis]);
    }
    float low = 0, high = 0;
    for (float v : p->velocities) {
        EXPECT_GE(v, -5.0f);
        EXPECT_LT(v, 5.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // With 300 random values, one beyond 3 on each side is practically certain, so this shows that
    // both halves of the range are used.
    EXPECT_LT(low, -3.0f);
    EXPECT_GT(high, 3.0f);
    EXPECT_FALSE(p->firstEmission);
}

TEST_F(EffectTextures, AParticleSystemFinishesOnlyAfterStopAndItsLastParticle) {
    auto p = Burst(100);
    unsigned elapsed = 0;
    // 2000 ms is more than three lives, so the system has reached its steady state: 150 per second
    // times 0.6 s is about 90 particles in the air.
    for (; elapsed < 2000; elapsed += 16)
        p->Advance(16);
    EXPECT_FALSE(p->IsFinished()) << "it emits until stopped";
    EXPECT_GT(p->quads.size(), 80u);

    p->Stop();
    EXPECT_FALSE(p->IsFinished()) << "Stop only ends the emission";
    unsigned afterStop = 0;
    // The time limit ends the loop if the system never finishes; the checks below then fail
    // instead of the test hanging.
    while (!p->IsFinished() && afterStop < 5000) {
        p->Advance(16);
        afterStop += 16;
    }
    EXPECT_TRUE(p->IsFinished());
    // A particle launched just before Stop still has nearly its whole 600 ms to live, hence the
    // window from 500 to 700.
    EXPECT_GT(afterStop, 500u) << "the youngest particles live on for their life";
    EXPECT_LE(afterStop, 700u);
    EXPECT_TRUE(p->quads.empty());
}

// Life is left at its default here. Such a system must neither show particles nor wait for any, so
// one Advance after Stop is enough to finish it.
TEST_F(EffectTextures, AParticleSystemWithoutLifeDrawsNothingAndStillFinishes) {
    cParticle p;
    p.Create(10);
    for (int i = 0; i < 5; ++i)
        p.Advance(16);
    EXPECT_TRUE(p.quads.empty());
    p.Stop();
    p.Advance(16);
    EXPECT_TRUE(p.IsFinished());
}

// Kinds 5 and -1 fall back to kind 0 and its first name, 1. Kind 3 is not in the table because it
// makes particles instead, as the next test shows.
TEST_F(EffectTextures, ExplosionKindsTakeTheirTextureAndUnknownKindsTheFirst) {
    struct Case {
        int kind;
        unsigned firstName;
    } cases[] = {{0, 1}, {1, 11}, {2, 21}, {5, 1}, {-1, 1}};
    for (const Case& c : cases) {
        const float at[3] = {1, 2, 3};
        CreateExplosion(c.kind, at, 4.0f);
        auto* e = dynamic_cast<cExplosion*>(g_Game.engine.effects.back());
        ASSERT_NE(nullptr, e) << c.kind;
        ASSERT_EQ(3, e->texture.frames);
        EXPECT_EQ(c.firstName, e->texture.names[0]) << c.kind;
        // The copy uses the table's GL names without owning them, so it must not delete them.
        EXPECT_TRUE(e->texture.shared);
        EXPECT_FALSE(e->texture.loop);
        EXPECT_FALSE(e->IsFinished());
        EXPECT_FLOAT_EQ(2.0f, e->position[1]);
        float scale[3];
        e->GetScale(scale);
        EXPECT_FLOAT_EQ(4.0f, scale[0]) << "GetScale gives back the size";
        EXPECT_FLOAT_EQ(2.0f, e->scale[2]) << "stored as the half size";
    }
    // An explosion ends by itself with its animation and needs no delayed stop.
    EXPECT_EQ(0u, g_Game.timedCalls.GetCount());
}

TEST_F(EffectTextures, KindThreeIsASparkBurstStoppedATenthOfASecondLater) {
    const float at[3] = {4, 5, 6};
    CreateExplosion(3, at, 8.0f);
    auto* p = dynamic_cast<cParticle*>(g_Game.engine.effects.back());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(100, p->count);
    EXPECT_EQ(600, p->life);
    EXPECT_FLOAT_EQ(0.3f, p->scale[0]);
    EXPECT_FLOAT_EQ(10.0f, p->spread);
    EXPECT_FLOAT_EQ(1.0f, p->startColor[1]);
    EXPECT_FLOAT_EQ(-1.0f, p->colorChange[1]);
    EXPECT_FLOAT_EQ(5.0f, p->position[1]);
    EXPECT_EQ(31u, p->texture.names[0]) << "the particle texture";
    ASSERT_EQ(1u, g_Game.timedCalls.GetCount());

    // Run takes an absolute time in seconds. The clock is read after the stop was queued for 0.1 s
    // later, so 0.05 is still too early and 0.15 is past it. A call that has run leaves the queue.
    float now = g_Timer.GetTime();
    g_Game.timedCalls.Run(now + 0.05f);
    EXPECT_FALSE(p->stop);
    g_Game.timedCalls.Run(now + 0.15f);
    EXPECT_TRUE(p->stop);
    EXPECT_EQ(0u, g_Game.timedCalls.GetCount());
}

// A timed call refers to its effect, so it has to vanish together with it; otherwise Run would
// later call into a deleted object. The three parts cover deletion by Unload, the purge in
// EndFrame, and an effect that is finished but still alive.
TEST_F(EffectTextures, DeletingAnEffectCancelsTheTimedCallsAimedAtIt) {
    const float at[3] = {0, 0, 0};
    // Deleted with the draw lists (a level reset) while its stop is pending.
    CreateExplosion(3, at, 8.0f);
    ASSERT_EQ(1u, g_Game.timedCalls.GetCount());
    g_Game.engine.Unload();
    EXPECT_EQ(0u, g_Game.timedCalls.GetCount());
    // The time is far past the cancelled stop, so a call left behind would run here.
    g_Game.timedCalls.Run(g_Timer.GetTime() + 1.0f);

    // Finished and purged by the engine before the call came due.
    CreateExplosion(3, at, 8.0f);
    CreateExplosion(3, at, 8.0f);
    ASSERT_EQ(2u, g_Game.timedCalls.GetCount());
    // Only the first of the two is marked as finished. EndFrame deletes it along with its call,
    // and the other effect must keep its own.
    g_Game.engine.effects.front()->finished = true;
    g_Game.engine.EndFrame(10001);
    EXPECT_EQ(1u, g_Game.engine.effects.size());
    EXPECT_EQ(1u, g_Game.timedCalls.GetCount());

    // A finished effect that is still listed is not called any more.
    auto* p = dynamic_cast<cParticle*>(g_Game.engine.effects.front());
    ASSERT_NE(nullptr, p);
    // The effect stays in the list because no EndFrame follows. Its call comes due and leaves the
    // queue, but the effect isn't stopped.
    p->finished = true;
    g_Game.timedCalls.Run(g_Timer.GetTime() + 1.0f);
    EXPECT_FALSE(p->stop);
    EXPECT_EQ(0u, g_Game.timedCalls.GetCount());
}

TEST_F(EffectTextures, AnExplosionPlaysItsAnimationOnceAndFinishes) {
    cExplosion e(0);
    EXPECT_TRUE(e.IsFinished()) << "until Start";
    e.Start();
    int frames = 0;
    while (!e.IsFinished() && frames < 100) {
        e.Animate(16);
        ++frames;
    }
    // Three frames of 33 ms, advanced at every 48 ms of 16 ms frames; the last
    // frame is still shown when the animation stops.
    EXPECT_EQ(9, frames);
    EXPECT_EQ(2, e.texture.frame);
    driver.Calls().clear();
    e.Render(16);
    EXPECT_TRUE(driver.Calls().empty()) << "a finished explosion draws nothing";

    cExplosion missing(1);
    // Cleared after construction but before Start, so the explosion has no frames to play and must
    // end instead of waiting forever.
    g_ExplosionTexture = -1;
    missing.Start();
    missing.Animate(16);
    EXPECT_TRUE(missing.IsFinished()) << "nothing to play";
}

// The animation state (frame, timer, frame time, alpha test) is copied from the table. The control
// flags are set afresh: update comes out true and advanceOnce false although the table has them
// the other way round. Running depends only on there being more than one frame.
TEST_F(EffectTextures, TextureCopiesShareTheNamesAndAnimateOnTheirOwn) {
    cTexture* table = cResourceManager::Textures[1];
    table->frame = 1;
    table->timer = 7;
    table->alphaTest = true;
    table->update = false;
    table->advanceOnce = true;
    cTexture copy;
    CopyEffectTexture(copy, 1);
    EXPECT_EQ(table->names, copy.names);
    EXPECT_EQ(table->fileName, copy.fileName);
    EXPECT_TRUE(copy.shared);
    EXPECT_EQ(1, copy.frame);
    EXPECT_EQ(7, copy.timer);
    EXPECT_EQ(33, copy.frameTime);
    EXPECT_TRUE(copy.alphaTest);
    EXPECT_TRUE(copy.running);
    EXPECT_TRUE(copy.update);
    EXPECT_FALSE(copy.advanceOnce);

    CopyEffectTexture(copy, 3);
    EXPECT_FALSE(copy.running) << "a single frame does not run";
    // Freeing a shared copy lets go of the names without a GL delete, so the table and other
    // copies can go on using them.
    copy.Free();
    for (const TextureCall& call : driver.Calls())
        EXPECT_NE(TextureCall::Delete, call.kind) << "the table keeps its names";
    EXPECT_EQ(3, table->frames);

    // The table holds indices 0 to 5, so 6 is just past its end. A bad index leaves an empty,
    // unshared texture.
    for (int index : {-1, 6, 99}) {
        CopyEffectTexture(copy, index);
        EXPECT_EQ(0, copy.frames) << index;
        EXPECT_FALSE(copy.shared) << index;
    }
}

TEST_F(EffectTextures, HiddenFinishedOrUnlitEffectsDrawNothing) {
    // The three ways are hidden, finished and, for fire alone, unlit. The flags are set after
    // Start, because Start itself clears the finished state of explosions and shields.
    auto setUp = [](cEffect& e, int how) {
        e.Start();
        if (how == 0)
            e.hidden = true;
        else if (how == 1)
            e.finished = true;
        else if (auto* fire = dynamic_cast<cFire*>(&e))
            fire->lit = false;
    };
    // Factories instead of objects, because the flags stay set and each combination needs a fresh
    // effect.
    std::function<std::unique_ptr<cEffect>()> makers[] = {
        [] { return std::make_unique<cExplosion>(0); },
        [] { return std::make_unique<cShield>(true); },
        [] { return std::make_unique<cFire>(); },
        [] {
            auto p = std::make_unique<cParticle>();
            p->Create(10);
            p->life = 600;
            return std::unique_ptr<cEffect>(std::move(p));
        },
    };
    for (int how = 0; how < 3; ++how) {
        for (auto& make : makers) {
            std::unique_ptr<cEffect> e = make();
            bool fire = dynamic_cast<cFire*>(e.get()) != nullptr;
            if (how == 2 && !fire)
                continue;
            setUp(*e, how);
            driver.Calls().clear();
            // Half a second is long enough for the particle system to launch some if rendering
            // still advanced it, so the slot count below shows that its time stands still as well.
            for (int i = 0; i < 10; ++i)
                e->Render(50);
            EXPECT_TRUE(driver.Calls().empty()) << how;
            if (auto* p = dynamic_cast<cParticle*>(e.get())) {
                EXPECT_EQ(0, Launched(*p)) << how;
            }
        }
    }

    // A hidden effect is still purged once finished.
    auto* hidden = new cExplosion(0);
    hidden->Start();
    hidden->hidden = true;
    g_Game.engine.AddEffect(hidden);
    // Stopping an explosion finishes it at once, so the next EndFrame can remove it.
    hidden->Stop();
    g_Game.engine.EndFrame(10001);
    EXPECT_TRUE(g_Game.engine.effects.empty());
}

TEST_F(EffectTextures, ShieldsPlaceScaleAndTurnByTheirMode) {
    cShield beam(true);
    EXPECT_TRUE(beam.IsFinished()) << "until Start";
    beam.Start();
    EXPECT_FALSE(beam.IsFinished());
    EXPECT_EQ(51u, beam.texture.names[0]) << "the lightning texture";
    EXPECT_TRUE(beam.texture.loop);
    const float at[3] = {1, 2, 3};
    beam.SetPosition(at);
    EXPECT_FLOAT_EQ(4.0f, beam.position[1]) << "a billboard floats 2 units higher";
    float x = 7, y = 8, z = 9;
    beam.SetPosition(&x, &y, &z);
    EXPECT_FLOAT_EQ(8.0f, beam.position[1]) << "the three-value form stores as given";
    const float size[3] = {10, 1, 1};
    beam.SetScale(size);
    EXPECT_FLOAT_EQ(5.0f, beam.scale[0]);
    float back[3];
    beam.GetScale(back);
    EXPECT_FLOAT_EQ(10.0f, back[0]);

    cModel resource;
    // An empty model is enough to clone from. It lives on the stack, so g_ShieldModel may only
    // point to it within this test.
    resource.meshCount = 0;
    g_ShieldModel = &resource;
    cShield shield(false);
    shield.Start();
    ASSERT_NE(nullptr, shield.model);
    EXPECT_TRUE(shield.model->rotate);
    // An effect attached to the shield's model has to move along when the shield is placed. Both
    // land at y = 2, because only the billboard form is lifted.
    cFire follower;
    shield.model->attachedEffect = &follower;
    shield.SetPosition(at);
    EXPECT_FLOAT_EQ(2.0f, shield.model->position[1]);
    EXPECT_FLOAT_EQ(2.0f, follower.position[1]);
    // Each frame turns the shield by 50 * 0.016 = 0.8 degrees, which makes 8 after ten frames, and
    // the model has to take over the same angle.
    for (int i = 0; i < 10; ++i)
        shield.Animate(16);
    // 50 degrees per second: 16 ms frames must turn it, not round to 0.
    EXPECT_FLOAT_EQ(8.0f, shield.angle);
    EXPECT_FLOAT_EQ(8.0f, shield.model->angleY);
    // Release gives up the cloned model and leaves the shield finished, as it was before Start.
    shield.Release();
    EXPECT_EQ(nullptr, shield.model);
    EXPECT_TRUE(shield.IsFinished());
    // Cleared while the model still exists, and so that the next shield finds nothing to clone.
    g_ShieldModel = nullptr;

    cShield noModel(false);
    noModel.Start();
    EXPECT_EQ(nullptr, noModel.model) << "without the shield model there is nothing to clone";
}

// A corner is the centre plus or minus the right axis and plus or minus the up axis, each
// component multiplied by the half size of that world axis. In the tilted case up is (0, 0.6, 0.8)
// and the half sizes are 2 and 3, giving 0.6 * 2 = 1.2 in y and 0.8 * 3 = 2.4 in z. The order is
// bottom left, bottom right, top right, top left.
TEST(EffectGeometry, BillboardCornersFollowTheCameraAxes) {
    struct Case {
        float right[3], up[3], half[3], centre[3];
        float corners[4][3];
    } cases[] = {
        // Facing the camera head on: a 4 x 4 square for an explosion of size 4.
        {{1, 0, 0},
         {0, 1, 0},
         {2, 2, 2},
         {10, 0, 0},
         {{8, -2, 0}, {12, -2, 0}, {12, 2, 0}, {8, 2, 0}}},
        // Camera tilted about X: the up axis leans into z; sizes per axis.
        {{1, 0, 0},
         {0, 0.6f, 0.8f},
         {1, 2, 3},
         {0, 0, 0},
         {{-1, -1.2f, -2.4f}, {1, -1.2f, -2.4f}, {1, 1.2f, 2.4f}, {-1, 1.2f, 2.4f}}},
        // Camera turned about Y by 90 degrees: right runs along -z.
        {{0, 0, -1},
         {0, 1, 0},
         {1, 1, 1},
         {0, 0, 5},
         {{0, -1, 6}, {0, -1, 4}, {0, 1, 4}, {0, 1, 6}}},
    };
    for (const Case& c : cases) {
        float corners[4][3];
        BillboardCorners(c.right, c.up, c.half, c.centre, corners);
        for (int i = 0; i < 4; ++i)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_FLOAT_EQ(c.corners[i][axis], corners[i][axis]) << i << "," << axis;
    }
}

// Each class keeps its own static pair of axes, and SetBillboardAxes fills all of them in one
// call.
TEST(EffectGeometry, BillboardAxesReachEveryFacingClassUntilAReleaseClearsItsOwn) {
    const float right[3] = {0.5f, 0, 0.5f};
    const float up[3] = {0, 1, 0};
    SetBillboardAxes(right, up);
    for (const float* axis :
         {cExplosion::billboardRight, cParticle::billboardRight, cShield::billboardRight})
        EXPECT_FLOAT_EQ(0.5f, axis[2]);
    for (const float* axis :
         {cExplosion::billboardUp, cParticle::billboardUp, cShield::billboardUp})
        EXPECT_FLOAT_EQ(1.0f, axis[1]);
    { cExplosion e(0); }
    // Destroying a single explosion zeroes the axes shared by its whole class, so they must be set
    // again before other explosions are drawn. Particles and shields keep theirs.
    EXPECT_FLOAT_EQ(0.0f, cExplosion::billboardRight[2]);
    EXPECT_FLOAT_EQ(0.0f, cExplosion::billboardUp[1]);
    EXPECT_FLOAT_EQ(0.5f, cParticle::billboardRight[2]);
    EXPECT_FLOAT_EQ(0.5f, cShield::billboardRight[2]);
}

// Unlike an explosion or a shield, a fire counts as running and lit from construction, and its
// scale is stored in full instead of halved.
TEST(EffectGeometry, FireKeepsItsOwnAnglesAndScale) {
    cFire fire;
    EXPECT_FALSE(fire.IsFinished());
    EXPECT_TRUE(fire.lit);
    const float angles[3] = {10, 20, 30};
    fire.SetAngles(angles);
    float out[3];
    fire.GetAngles(out);
    EXPECT_FLOAT_EQ(20.0f, out[1]);
    float x = 1, y = 2, z = 3;
    fire.SetAngles(&x, &y, &z);
    EXPECT_FLOAT_EQ(3.0f, fire.angles[2]);
    const float size[3] = {0.5f, 2.0f, 0.5f};
    fire.SetScale(size);
    fire.GetScale(out);
    EXPECT_FLOAT_EQ(2.0f, out[1]) << "fire keeps its full scale";
}

// Debris morph objects in the morph table by name.
class DebrisTable : public ::testing::Test {
protected:
    // The table is filled before LoadDebris runs, because that is where the names are turned into
    // the indices in DebrisMorphs.
    void Fill(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            cMorph* m = new cMorph;
            std::strcpy(m->name, n);
            m->frameCount = 20;
            cResourceManager::Morphs.push_back(m);
        }
        LoadDebris();
    }
    void TearDown() override {
        // The engine's morphs go first, since they share arrays with the resources deleted next.
        // The last LoadDebris sees an empty table and sets the indices to -1, so none points at a
        // deleted morph.
        g_Game.engine.Unload();
        for (cMorph* m : cResourceManager::Morphs)
            delete m;
        cResourceManager::Morphs.clear();
        LoadDebris();
    }
};

TEST_F(DebrisTable, RandomDebrisTakesTheFirstThreeMorphsFourTwoAndFourInTen) {
    // The choice depends on the last decimal digit of r: 0 to 3 give the first morph, 4 and 5 the
    // second, 6 to 9 the third. 32767, the smallest RAND_MAX the C standard allows, ends in 7 and
    // gives the third.
    const int expected[10] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2};
    for (int r = 0; r < 40; ++r)
        EXPECT_EQ(expected[r % 10], RandomDebrisChoice(r)) << r;
    EXPECT_EQ(2, RandomDebrisChoice(32767));

    Fill({"com_00.bmb", "com_01.bmb", "com_02.bmb", "com_03.bmb"});
    const float angles[3] = {10, 20, 30};
    const float at[3] = {1, 2, 3};
    // Cycles through the kinds 1 to 6, each of which must make exactly one morph.
    for (int i = 0; i < 200; ++i)
        SpawnRandomDebris(1 + i % 6, angles, at, 5);
    ASSERT_EQ(200u, g_Game.engine.morphs.size());
    std::set<int> used;
    for (cMorph* m : g_Game.engine.morphs) {
        // Copies share their resource's arrays; the frame count tells them apart.
        used.insert(m->frameCount);
        EXPECT_TRUE(m->shared);
        EXPECT_EQ(5, m->material);
        EXPECT_FLOAT_EQ(2.0f, m->position[1]);
        EXPECT_FLOAT_EQ(10.0f, m->angleX);
        EXPECT_FLOAT_EQ(30.0f, m->angleZ);
    }
    EXPECT_EQ(1u, used.size()) << "all four resources have 20 frames";
}

TEST_F(DebrisTable, TheFourthMorphIsNeverChosenAtRandomAndKindsZeroAndSevenMakeNone) {
    Fill({"com_00.bmb", "com_01.bmb", "com_02.bmb", "com_03.bmb"});
    // The copies carry no other mark of where they came from, so each resource gets its own frame
    // count: 16, 17 and 18 for the three that can be drawn, 33 for the fourth.
    cResourceManager::Morphs[3]->frameCount = 33;
    for (int i = 0; i < 3; ++i)
        cResourceManager::Morphs[i]->frameCount = 16 + i;
    const float angles[3] = {0, 0, 0};
    const float at[3] = {0, 0, 0};
    // 0 and 7 lie just outside the kinds 1 to 6 that make debris.
    SpawnRandomDebris(0, angles, at, 1);
    SpawnRandomDebris(7, angles, at, 1);
    EXPECT_TRUE(g_Game.engine.morphs.empty());
    std::set<int> used;
    // In 300 draws even the morph with two chances in ten is practically certain to turn up.
    for (int i = 0; i < 300; ++i)
        SpawnRandomDebris(2, angles, at, 1);
    for (cMorph* m : g_Game.engine.morphs)
        used.insert(m->frameCount);
    EXPECT_EQ((std::set<int>{16, 17, 18}), used);

    SpawnDebris(at, DebrisMorphs[3], 2, angles);
    EXPECT_EQ(33, g_Game.engine.morphs.back()->frameCount) << "asked for by index";
}

TEST_F(DebrisTable, MissingDebrisFallsBackOnlyToAMorphThatExists) {
    const float angles[3] = {0, 0, 0};
    const float at[3] = {0, 0, 0};
    // With no morph at all there is nothing to fall back on, so the indices stay at -1 and every
    // spawn below, including the one with index 7, has to add nothing.
    LoadDebris(); // empty table
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(-1, DebrisMorphs[i]);
    for (int kind = 1; kind <= 6; ++kind)
        SpawnRandomDebris(kind, angles, at, 0);
    SpawnDebris(at, DebrisMorphs[3], 0, angles);
    SpawnDebris(at, 7, 0, angles);
    EXPECT_TRUE(g_Game.engine.morphs.empty());

    Fill({"other.bmb", "com_02.bmb"});
    // com_02.bmb is found at index 1. The three missing names fall back to index 0, whichever
    // morph that happens to be, here other.bmb.
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0}), std::vector<int>(DebrisMorphs, DebrisMorphs + 4));
}

} // namespace
