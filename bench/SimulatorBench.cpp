// Cost of the simulator's passes: a full step with contact tests, motion
// alone, and the purge of dead bodies, by the number of moving and static
// bodies, plus three mixes seen in play.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/objects/Ball.h"
#include "platform/Random.h"
#include "support/PhysicsField.h"

namespace {

// A brick that takes no damage, so the scene stays the same for every run.
class cBenchBrick : public cGameObject {
public:
    cBenchBrick() { kind = OK_BRICK; }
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

} // namespace

BENCHMARK_MAIN();
