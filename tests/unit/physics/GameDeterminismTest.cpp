// A scripted game (a bat that follows the balls, balls, bricks of several
// kinds with prizes) run from a fixed seed ends in the same state every time,
// and the ordinary pair walk ends exactly where the plain walk does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/Random.h"
#include "unit/objects/ObjectsFixture.h"

namespace {

// The headless level of the object tests, made once per run.
class cLevel : public objects_test::ObjectsTest {
public:
    // The base class leaves this for a test to define. An empty body lets the fixture be created
    // as an ordinary object, outside a registered test.
    void TestBody() override {}

    // Builds the level, then repeats one fixed order per frame: clock, bat, objects, bat overlap,
    // simulator, timed calls, clean-up. Both runs of a comparison rely on this order, and on the
    // seed being set before the first draw.
    std::uint64_t Play(unsigned seed, bool plainWalk, int frames) {
        GameSrand(seed);
        field.sim().plainPairWalk = plainWalk;
        field.AddGravitySource();
        cRacket* bat = AddBat(0.0f);
        static const int kinds[] = {1, 1, 2, 3, 1, 9, 5, 8, 1, 2};
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 12; ++col) {
                // The kinds run on from row to row. With 12 bricks in a row and 10 kinds, each row
                // starts two places further on.
                const int kind = kinds[(row * 12 + col) % 10];
                // Three bricks in each row, shifted by one column per row, draw a prize number
                // from 0 to 18; the rest get -1 and use no random number.
                const int prize = (col % 4 == row % 4) ? GameRand() % 19 : -1;
                AddBrick(kind, -27.5f + 5.0f * static_cast<float>(col),
                         20.0f - 3.0f * static_cast<float>(row), prize);
            }
        }
        for (int i = 0; i < 3; ++i) {
            // Between 0.5 and 2.5 radians for draws up to 32767, so each ball starts upwards.
            const float angle = 0.5f + 2.0f * static_cast<float>(GameRand()) / 32767.0f;
            AddBall(-10.0f + 10.0f * static_cast<float>(i), -20.0f, 25.0f * std::cos(angle),
                    25.0f * std::sin(angle), bat);
        }
        const int startBricks = BricksLeft;

        float now = 1.0f;
        float lastStep = now;
        float lastEvents = now;
        float lastCalls = now;
        float lastSweep = now;
        // The simulator's clock has to start level with the script's, or the first motion would
        // cover more than a second at once.
        field.sim().time = now;
        field.sim().lastPurge = now;
        for (int frame = 0; frame < frames; ++frame) {
            now += 0.016f;
            SetTime(now);
            FollowBalls(bat);
            // True on about every seventh frame, when all live, active objects are updated. On the
            // frames between, only prizes and active bricks are.
            if (now - lastEvents > 0.1f) {
                for (cGameObject* object : g_Game.objects) {
                    // Dead objects stay in the list until the sweep below, so they have to be
                    // skipped here.
                    if (!object->dead && object->active) {
                        object->Update(now);
                    }
                }
                lastEvents = now;
            } else {
                for (cGameObject* object : g_Game.objects) {
                    if (!object->dead && (object->kind == OK_PRIZE ||
                                          (object->kind == OK_BRICK && object->active))) {
                        object->Update(now);
                    }
                }
            }
            if (bat->body != nullptr) {
                // Done before the simulator moves anything in this frame, with the bat already at
                // its new place.
                field.sim().TestRacketOverlap(bat->body, now);
            }
            if (now - lastStep >= 0.035f) {
                field.sim().Step(now, now - field.sim().time);
                lastStep = now;
            } else {
                field.sim().Move(now - field.sim().time);
            }
            if (now - lastCalls >= 0.05f) {
                g_Game.timedCalls.Run(now);
                lastCalls = now;
            }
            if (now - lastSweep > 10.0f) {
                // Runs outside the loops over the list, so removal cannot disturb them.
                g_Game.RemoveDeadObjects();
                lastSweep = now;
            }
        }
        // Guards against a script in which the balls hit nothing, where equal sums would prove
        // little.
        EXPECT_LT(BricksLeft, startBricks) << "the balls break bricks";
        return Checksum();
    }

private:
    // The player moves the bat under the lowest falling ball, 40 units a
    // second at most, within the walls.
    static void FollowBalls(cRacket* bat) {
        const cBall* lowest = nullptr;
        for (const cBall* ball : BallList) {
            // Balls without a body and rising balls are passed over; if none is falling, the bat
            // stays where it is.
            if (ball->body != nullptr && ball->body->velocity[1] < 0.0f &&
                (lowest == nullptr || ball->body->position[1] < lowest->body->position[1])) {
                lowest = ball;
            }
        }
        if (lowest == nullptr || bat->body == nullptr) {
            return;
        }
        float* x = &bat->body->position[0];
        // The most the bat may move in one frame, 0.64 units. The 0.016 has to match the frame
        // time used in Play.
        const float step = 40.0f * 0.016f;
        const float wanted = lowest->body->position[0];
        *x += std::fmax(-step, std::fmin(step, wanted - *x));
        *x = std::fmax(-27.1f, std::fmin(27.1f, *x));
        // Held balls are placed again after the bat has moved, so that they go along with it.
        bat->PlaceHeldBalls();
    }

    static std::uint64_t Mix(std::uint64_t hash, const void* data, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        return hash;
    }

    // Every bit of the bodies' motion, and what the rules made of the level.
    std::uint64_t Checksum() {
        std::uint64_t hash = 14695981039346656037ull;
        for (const cPhisicObject* body : field.sim().movers) {
            hash = Mix(hash, body->position, sizeof body->position);
            hash = Mix(hash, body->velocity, sizeof body->velocity);
            hash = Mix(hash, &body->dead, sizeof body->dead);
        }
        // The static bodies count here too, because bricks are destroyed and the bat is moved
        // during play.
        for (const cPhisicObject* body : field.sim().statics) {
            hash = Mix(hash, body->position, sizeof body->position);
            hash = Mix(hash, &body->dead, sizeof body->dead);
        }
        const int counts[] = {BricksLeft, static_cast<int>(BallList.size()),
                              static_cast<int>(g_Game.objects.size()), CountLive(OK_PRIZE),
                              CountLive(OK_BRICK)};
        return Mix(hash, counts, sizeof counts);
    }
};

// Each run gets a level of its own. Only the constructor and destructor prepare and clear it, as
// nothing here calls SetUp or TearDown.
std::uint64_t PlayLevel(unsigned seed, bool plainWalk, int frames) {
    cLevel level;
    return level.Play(seed, plainWalk, frames);
}

TEST(GameDeterminismTest, SameSeedSameFinalState) {
    const std::uint64_t first = PlayLevel(2024, false, 4000);
    EXPECT_EQ(PlayLevel(2024, false, 4000), first);
    EXPECT_NE(PlayLevel(2025, false, 4000), first) << "the checksum sees the state";
}

TEST(GameDeterminismTest, OrdinaryWalkMatchesThePlainWalk) {
    for (unsigned seed : {3u, 2024u}) {
        // The seed and the number of frames are equal, so any difference must come from the pair
        // walk.
        EXPECT_EQ(PlayLevel(seed, false, 4000), PlayLevel(seed, true, 4000)) << seed;
    }
}

} // namespace
