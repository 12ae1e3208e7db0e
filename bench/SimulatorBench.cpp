// Cost of the simulator's passes: a full step with contact tests, motion
// alone, and the purge of dead bodies, by the number of moving and static
// bodies, plus mixes seen in play, the last with the bat's real weapons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Timer.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Flamer.h"
#include "game/objects/Racket.h"
#include "platform/Counter.h"
#include "platform/Random.h"
#include "render/ResourceManager.h"
#include "support/PhysicsField.h"

namespace {

// A brick that takes no damage, so the scene stays the same for every run;
// bullets end on it as on a real brick.
class cBenchBrick : public cGameObject {
public:
    cBenchBrick() { kind = OK_BRICK; }
    void Collide(cGameObject* other) override {
        if (other != nullptr && other->kind == OK_BULLET && !other->dead) {
            other->Kill();
        }
    }
};

// A bullet or robot that comes back at the bottom of the field instead of
// dying, so the number of live bodies stays the same.
class cBenchShot : public cGameObject {
public:
    explicit cBenchShot(int objectKind) { kind = objectKind; }
    void Kill() override {
        body->position[1] = -35.0f;
        body->velocity[1] = 40.0f;
    }
};

float Random(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(GameRand()) / static_cast<float>(GAME_RAND_MAX);
}

// The play field with bricks spread over its upper part and balls flying
// everywhere; the reflector floor keeps every ball in play.
class cScene {
public:
    cScene(int balls, int bricks, unsigned seed = 1) : field() {
        GameSrand(seed);
        field.AddFloorWall();
        // Bricks in rows of twenty from the top of the field down, as a
        // level lays them out.
        static const int shapes[] = {SHAPE_BOX,     SHAPE_BOX,   SHAPE_TRIANGLE,
                                     SHAPE_ROUNDED, SHAPE_WEDGE, SHAPE_BOX2};
        for (int i = 0; i < bricks; ++i) {
            objects.emplace_back(new cBenchBrick);
            const int shape = shapes[i % 6];
            const float x = -28.5f + 3.0f * static_cast<float>(i % 20);
            const float y = 24.0f - 1.6f * static_cast<float>(i / 20);
            field.AddBody(false, shape, 1.4f, 0.7f, x, y, 0.0f, 0.0f, objects.back().get());
        }
        for (int i = 0; i < balls; ++i) {
            AddMover(new cBall(nullptr), 0.5f, Random(-29.0f, 29.0f), Random(-38.0f, 24.0f), 25.0f);
        }
    }
    ~cScene() {
        BallList.clear();
        for (cPhisicObject* body : field.sim().movers) {
            body->owner = nullptr;
        }
        for (cPhisicObject* body : field.sim().statics) {
            body->owner = nullptr;
        }
    }

    cPhisicObject* AddMover(cGameObject* owner, float radius, float x, float y, float speed) {
        objects.emplace_back(owner);
        const float angle = Random(0.0f, 6.2831853f);
        return field.AddBody(true, SHAPE_CIRCLE, radius, 0.0f, x, y, speed * std::cos(angle),
                             speed * std::sin(angle), owner, BF_CONSTANT_SPEED);
    }

    // One full step, as the frame tick makes every 0.035 s or more; the
    // purge is held off so that the scene keeps its dead bodies.
    void Step(float dt) {
        cSimulator& sim = field.sim();
        sim.lastPurge = sim.time;
        sim.Step(sim.time + dt, dt);
    }

    cPhysicsField field;
    std::vector<std::unique_ptr<cGameObject>> objects;
};

void BM_Step(benchmark::State& state) {
    cScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const float dt = static_cast<float>(state.range(2)) / 1000.0f;
    for (auto _ : state) {
        scene.Step(dt);
    }
    state.counters["movers"] = static_cast<double>(state.range(0));
    state.counters["statics"] = static_cast<double>(state.range(1));
}
BENCHMARK(BM_Step)
    ->ArgsProduct({{5, 50, 200, 500}, {50, 200, 400}, {35, 60}})
    ->ArgNames({"M", "S", "dt_ms"})
    ->Unit(benchmark::kMicrosecond);

// The plain pair walk of the design, for comparison.
void BM_StepPlain(benchmark::State& state) {
    cScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.field.sim().plainPairWalk = true;
    for (auto _ : state) {
        scene.Step(0.035f);
    }
}
BENCHMARK(BM_StepPlain)
    ->ArgsProduct({{5, 50, 200, 500}, {50, 400}})
    ->ArgNames({"M", "S"})
    ->Unit(benchmark::kMicrosecond);

void BM_Move(benchmark::State& state) {
    cScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.field.sim().Move(0.01f);
    }
}
BENCHMARK(BM_Move)
    ->ArgsProduct({{5, 50, 200, 500}, {50, 400}})
    ->ArgNames({"M", "S"})
    ->Unit(benchmark::kMicrosecond);

// Half of the bodies of each list are dead; each run deletes them.
void BM_PurgeDead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        cPhysicsField field(false);
        for (int i = 0; i < count; ++i) {
            field.AddBody(true, SHAPE_CIRCLE, 0.5f, 0, 0, 0)->dead = (i % 2) != 0;
            field.AddBody(false, SHAPE_BOX, 1, 1, 0, 0)->dead = (i % 2) != 0;
        }
        for (size_t i = 0; i + 1 < field.sim().movers.size(); ++i) {
            field.sim().movers[i]->prevPartner = field.sim().movers[i + 1];
        }
        state.ResumeTiming();
        field.sim().PurgeDead(field.sim().movers);
        field.sim().PurgeDead(field.sim().statics);
    }
}
BENCHMARK(BM_PurgeDead)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// A typical level: two balls among 150 bricks.
void BM_MixTypicalLevel(benchmark::State& state) {
    cScene scene(2, 150);
    for (auto _ : state) {
        scene.Step(0.035f);
    }
}
BENCHMARK(BM_MixTypicalLevel)->Unit(benchmark::kMicrosecond);

// Multiball: thirty balls among 150 bricks.
void BM_MixMultiball(benchmark::State& state) {
    cScene scene(30, 150);
    for (auto _ : state) {
        scene.Step(0.035f);
    }
}
BENCHMARK(BM_MixMultiball)->Unit(benchmark::kMicrosecond);

// Weapons: 200 live and 300 dead bullets and ten robots, with two balls among
// 150 bricks.
void BM_MixWeapons(benchmark::State& state) {
    cScene scene(2, 150);
    for (int i = 0; i < 200; ++i) {
        scene.AddMover(new cBenchShot(OK_BULLET), 0.3f, Random(-29.0f, 29.0f),
                       Random(-35.0f, 20.0f), 40.0f);
    }
    for (int i = 0; i < 300; ++i) {
        scene.AddMover(new cBenchShot(OK_BULLET), 0.3f, 0.0f, 0.0f, 40.0f)->dead = true;
    }
    for (int i = 0; i < 10; ++i) {
        scene.AddMover(new cBenchShot(OK_MONSTER1), 1.5f, Random(-25.0f, 25.0f),
                       Random(0.0f, 20.0f), 8.0f);
    }
    for (auto _ : state) {
        scene.Step(0.035f);
    }
}
BENCHMARK(BM_MixWeapons)->Unit(benchmark::kMicrosecond);

std::int64_t benchClock = 0;
std::int64_t ReadBenchClock() {
    return benchClock;
}

// The real weapons of a bat among 150 bricks, two balls and ten robots: the
// machine gun firing, the flame thrower burning and the drumfire ring of
// eight missiles, fired again whenever its missiles are gone, each kept
// going for the whole run.  One step is
// what the frame tick does every 0.035 s: the physics step, the per-frame
// updates of missiles and shots, the level events' updates of the active
// objects (every third step) and the timed calls; the game's sweep of dead
// objects runs every ten seconds.
void BM_MixRealWeapons(benchmark::State& state) {
    SetCounterSource(&ReadBenchClock);
    benchClock = 0;
    g_Timer.Start();
    {
        cScene scene(2, 150);
        for (int i = 0; i < 10; ++i) {
            scene.AddMover(new cBenchShot(OK_MONSTER1), 1.5f, Random(-25.0f, 25.0f),
                           Random(0.0f, 20.0f), 8.0f);
        }
        cStubModel missileModel;
        missileModel.AddBoxMesh(1.0f, 1.0f, 1.0f);
        missileModel.model.name = "s300.3ds";
        cResourceManager::Models.push_back(&missileModel.model);
        cStubModel batModel;
        batModel.AddBoxMesh(6.0f, 1.0f, 1.0f);
        cRacket* bat = scene.field.AddBat();
        bat->model = &batModel.model;
        g_Game.players[0].prizes[4] = g_Game.players[0].prizes[16] = true;

        float now = 1.0f;
        const auto advance = [&](float dt) {
            now += dt;
            benchClock = static_cast<std::int64_t>(static_cast<double>(now) * 1e9);
            g_Timer.Update();
        };
        advance(0.0f);
        bat->ArmGun();
        bat->FirePrimary();
        bat->StartFlamer();
        bat->flameThrower->Start();
        int step = 0;
        float lastSweep = now;
        cSimulator& sim = scene.field.sim();
        for (auto _ : state) {
            advance(0.035f);
            bat->bulletsLeft = num_bullets;
            // A long burn uses up even a full flame thrower at once: a new
            // one is caught and lit.
            if (bat->flameThrower == nullptr) {
                g_Game.players[0].prizes[16] = true;
                bat->StartFlamer();
                bat->flameThrower->Start();
            }
            bat->flameThrower->volume = flamer_volume;
            int missiles = 0;
            for (const cGameObject* object : g_Game.objects) {
                missiles += object->kind == OK_S300 && !object->dead;
            }
            if (missiles == 0) {
                bat->Drumfire();
            }
            sim.Step(now, 0.035f);
            for (cGameObject* object : g_Game.objects) {
                if (!object->dead && (object->kind == OK_S300 || object->kind == OK_SHOT)) {
                    object->Update(now);
                }
            }
            if (++step % 3 == 0) {
                for (cGameObject* object : g_Game.objects) {
                    if (!object->dead && object->active) {
                        object->Update(now);
                    }
                }
            }
            g_Game.timedCalls.Run(now);
            if (now - lastSweep > 10.0f) {
                g_Game.RemoveDeadObjects();
                lastSweep = now;
            }
        }
        int bullets = 0;
        for (const cGameObject* object : g_Game.objects) {
            bullets += object->kind == OK_BULLET && !object->dead;
        }
        state.counters["live_bullets"] = static_cast<double>(bullets);
        g_Game.timedCalls.Clear();
        bat->flameThrower = nullptr;
        bat->model = nullptr;
        for (cGameObject* object : g_Game.objects) {
            delete object;
        }
        g_Game.objects.clear();
        g_Game.engine.Unload();
        cResourceManager::Models.clear();
        g_Game.players[0].prizes.clear();
    }
    SetCounterSource(nullptr);
}
BENCHMARK(BM_MixRealWeapons)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
