// Balls against walls, bricks and the bat: the flat-angle nudge, the lost
// ball, the reflector floor, shields, crazy balls, and the bat's overlap test
// with its bounce rules and magnet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Vector.h"
#include "game/control/GameConstants.h"
#include "platform/Random.h"
#include "support/PhysicsField.h"
#include "support/TempDirectory.h"
#include "unit/sound/FakeAudioBackend.h"

namespace {

float Speed(const cPhisicObject* body) {
    return Vec3Length(body->velocity);
}

// The game's sound manager started on the fake audio backend with the wall
// sound loaded: what the game plays can be counted.
class cHeardSounds {
public:
    cHeardSounds() {
        base.Enter();
        g_Game.baseDir = base.Path().string();
        base.Write("data/sound/sound014.ogg", "");
        base.Write("data/sound/music.dat", "[music]\nmusic000 menu.mod\n[end]\n");
        g_Game.sound.Init("music.dat", &window);
        g_Game.sound.enabled = true;
        audio.TakeLog();
    }
    ~cHeardSounds() { g_Game.sound.Free(); }

    int Plays(const std::string& id) {
        const std::vector<std::string> log = audio.TakeLog();
        return static_cast<int>(
            std::count(log.begin(), log.end(), "SampleGetChannel " + id + ".ogg"));
    }

private:
    TempDirectory base;
    FakeAudioBackend audio;
    int window = 0;
};

// Balls sound at every wall but the reflector floor; nothing else does.
TEST(BallContactTest, WallSoundOfBalls) {
    struct Case {
        std::string name;
        bool ball;
        bool floor;
        float y;
        int wall; // index into g_Game.walls; -1 the reflector floor
        int plays;
    };
    const Case cases[] = {
        {"BallAtLeftWall", true, false, 0.0f, 0, 1},
        {"BallThroughBottom", true, false, -42.2f, 3, 1},
        {"BallAtReflector", true, true, -41.2f, -1, 0},
        {"RobotAtLeftWall", false, false, 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        cHeardSounds sounds;
        cPhysicsField field;
        if (c.floor) {
            field.AddFloorWall();
        }
        cStubObject robot(OK_MONSTER1);
        cPhisicObject* body = c.ball ? field.AddBallObject(-20.0f, c.y, -5.0f, -5.0f)->body
                                     : field.AddBall(-20.0f, c.y, -5.0f, -5.0f, 0.5f, &robot);
        body->partner = c.wall < 0 ? g_Game.floorWall : g_Game.walls[c.wall];
        field.sim().Respond(body);
        EXPECT_EQ(sounds.Plays("sound014"), c.plays) << c.name;
        if (!c.ball) {
            body->owner = nullptr;
        }
    }
}

// A ball never leaves a wall at a flat angle: a unit y below 0.2 is raised
// by 0.2 before the direction is normalised again; the speed is kept.
TEST(BallContactTest, FlatCoursesAreLiftedOffTheWalls) {
    struct Case {
        int wall;
        float vx, vy;
        float outX, outY; // unit direction afterwards
    };
    for (const Case& c :
         {Case{0, -1.0f, -0.1f, 0.9576f, -0.2882f}, Case{1, 8.0f, 0.0f, -0.98058f, 0.19612f},
          Case{1, 3.0f, 4.0f, -0.6f, 0.8f}, Case{2, 0.5f, 4.0f, 0.124f, -0.9923f}}) {
        cPhysicsField field;
        cBall* ball = field.AddBallObject(0.0f, 0.0f, c.vx, c.vy);
        const float speed = Speed(ball->body);
        ball->body->partner = g_Game.walls[c.wall];
        field.sim().Respond(ball->body);
        EXPECT_NEAR(Speed(ball->body), speed, 1e-5f);
        EXPECT_NEAR(ball->body->velocity[0] / speed, c.outX, 1e-3f) << c.wall << " " << c.vx;
        EXPECT_NEAR(ball->body->velocity[1] / speed, c.outY, 1e-3f) << c.wall << " " << c.vx;
        EXPECT_EQ(ball->body->prevPartner, nullptr) << "the wall can be met again";
    }
}

TEST(BallContactTest, BallThroughTheBottomIsLost) {
    cPhysicsField field;
    cBall* ball = field.AddBallObject(0.0f, -42.2f, 0.0f, -20.0f);
    cBall* other = field.AddBallObject(0.0f, 0.0f, 0.0f, 20.0f);
    cPhisicObject* body = ball->body;

    field.sim().Step(0.035f, 0.035f);

    EXPECT_TRUE(ball->dead);
    EXPECT_TRUE(body->dead);
    EXPECT_EQ(std::count(BallList.begin(), BallList.end(), ball), 0);
    EXPECT_EQ(std::count(BallList.begin(), BallList.end(), other), 1);
}

// The reflector floor lies one unit above the bottom line: a ball bounces
// off it and stays in play; so does a ball that reaches the bottom wall
// while the floor exists.
TEST(BallContactTest, ReflectorFloorKeepsTheBallInPlay) {
    for (int wall : {-1, 3}) {
        cPhysicsField field;
        field.AddFloorWall();
        cBall* ball = field.AddBallObject(0.0f, -41.2f, 3.0f, -20.0f);
        if (wall < 0) {
            field.sim().Step(0.035f, 0.035f);
        } else {
            ball->body->partner = g_Game.walls[wall];
            field.sim().Respond(ball->body);
        }
        EXPECT_FALSE(ball->dead) << wall;
        EXPECT_GT(ball->body->velocity[1], 0.0f) << wall;
        EXPECT_NEAR(Speed(ball->body), std::sqrt(409.0f), 1e-4f) << wall;
    }
}

// A ball bounces in the walled field for thousands of steps at its speed;
// the reflector floor keeps it in play.
TEST(BallContactTest, LongBounceKeepsSpeedAndField) {
    cPhysicsField field;
    field.AddFloorWall();
    cBall* ball = field.AddBallObject(3.0f, -10.0f, 17.0f, 11.0f);
    const float speed = Speed(ball->body);
    int bounces = 0;
    float lastVx = ball->body->velocity[0];
    float lastVy = ball->body->velocity[1];
    for (int i = 0; i < 5000; ++i) {
        field.sim().Step(field.sim().time + 0.035f, 0.035f);
        const float* p = ball->body->position;
        ASSERT_FALSE(ball->dead) << i;
        ASSERT_GT(p[0], -31.5f) << i;
        ASSERT_LT(p[0], 31.5f) << i;
        ASSERT_LT(p[1], 26.5f) << i;
        ASSERT_GT(p[1], -42.0f) << i;
        ASSERT_NEAR(Speed(ball->body), speed, 1e-3f) << i;
        ASSERT_GE(std::fabs(ball->body->velocity[1]) / speed, 0.19f) << "never flat, step " << i;
        bounces += ((ball->body->velocity[0] > 0.0f) != (lastVx > 0.0f)) +
                   ((ball->body->velocity[1] > 0.0f) != (lastVy > 0.0f));
        lastVx = ball->body->velocity[0];
        lastVy = ball->body->velocity[1];
    }
    EXPECT_GT(bounces, 60);
}

// A shielded ball passes a brick at its own velocity; the brick still hears
// of the contact through the ball.
TEST(BallContactTest, ShieldedBallPassesBricks) {
    cPhysicsField field(false);
    cStubObject brickOwner(OK_BRICK);
    cPhisicObject* brick = field.AddBody(false, SHAPE_BOX, 2, 1, 0, 0, 0, 0, &brickOwner);
    cBall* ball = field.AddBallObject(0.3f, 1.4f, 1.0f, -5.0f);
    ball->shielded = true;
    ball->body->partner = brick;
    ball->body->hitNormal[1] = 1.0f;
    field.sim().Respond(ball->body);
    EXPECT_EQ(ball->body->velocity[1], -5.0f);
    ASSERT_EQ(brickOwner.collisions.size(), 1u);
    EXPECT_EQ(brickOwner.collisions[0], ball);
    EXPECT_EQ(ball->body->prevPartner, brick);
    brick->owner = nullptr;
}

// A crazy ball leaves a wall or a brick in a random direction within 90
// degrees of the normal, at its speed.
TEST(BallContactTest, CrazyBallsDeflectAroundTheNormal) {
    GameSrand(99);
    for (int i = 0; i < 50; ++i) {
        cPhysicsField field;
        cBall* ball = field.AddBallObject(-30.6f, 0.0f, -6.0f, 8.0f);
        ball->crazy = true;
        field.sim().TestPair(ball->body, g_Game.walls[0], 0.0f);
        field.sim().Respond(ball->body);
        EXPECT_GE(ball->body->velocity[0], -1e-4f) << i;
        EXPECT_NEAR(Speed(ball->body), 10.0f, 1e-4f) << i;
    }
}

// The bat's own test: the point of the ball nearest the bat's centre counts
// when it lies within the bat's width and not above its top face.
TEST(BallContactTest, BatOverlapTest) {
    struct Case {
        std::string name;
        float x, y;
        bool contact;
    };
    const Case cases[] = {
        {"OnTop", 1.0f, -37.8f, true},         {"AboveTop", 1.0f, -37.6f, false},
        {"BeyondTheEnd", 4.5f, -37.8f, false}, {"NearTheEnd", 4.0f, -38.1f, true},
        {"InsideTheBat", 0.0f, -39.5f, true},
    };
    for (const Case& c : cases) {
        cPhysicsField field;
        cRacket* bat = field.AddBat();
        cBall* ball = field.AddBallObject(c.x, c.y, 0.0f, -20.0f);
        field.sim().TestRacketOverlap(bat->body, 1.0f);
        EXPECT_EQ(ball->body->velocity[1] > 0.0f, c.contact) << c.name;
        EXPECT_EQ(ball->body->prevPartner == bat->body, c.contact) << c.name;
        EXPECT_FALSE(bat->topContact) << "cleared after the answer";
        EXPECT_EQ(ball->body->partner, nullptr);
        if (c.contact) {
            EXPECT_EQ(ball->ownerBat, bat) << c.name;
            // Not again while the bat is the ball's previous partner.
            ball->body->velocity[1] = -20.0f;
            field.sim().TestRacketOverlap(bat->body, 1.1f);
            EXPECT_LT(ball->body->velocity[1], 0.0f) << c.name;
        }
    }
}

// The bounce off the bat: by where the ball hits (the bat's rules), by plain
// reflection when bats may turn or the bat is drunk, and not at all for a
// contact far from the bat.
TEST(BallContactTest, BatBounceRules) {
    struct Case {
        std::string name;
        bool turning, drunk;
        float x, y, vx, vy;
        float outX, outY; // unit direction; 0, 0 for a dropped contact
    };
    const float ex = std::cos(ra);
    const float ey = std::sin(ra);
    const Case cases[] = {
        {"Centre", false, false, 0.0f, -37.75f, 3.0f, -4.0f, 0.0f, 1.0f},
        {"RightEnd", false, false, 3.7f, -38.1f, 0.0f, -5.0f, ex, ey},
        {"LeftEnd", false, false, -3.7f, -38.1f, 0.0f, -5.0f, -ex, ey},
        {"TurningReflects", true, false, 2.0f, -38.0f, 3.0f, -4.0f, 0.6f, 0.8f},
        {"DrunkReflects", false, true, 2.0f, -38.0f, -3.0f, -4.0f, -0.6f, 0.8f},
        {"FarBelowIsDropped", false, false, 0.0f, -46.0f, 0.0f, -5.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        cPhysicsField field(false);
        g_Game.batTurning = c.turning;
        cRacket* bat = field.AddBat();
        if (c.drunk) {
            bat->drunkStart = 0.0f;
        }
        cBall* ball = field.AddBallObject(c.x, c.y, c.vx, c.vy);
        const float speed = Speed(ball->body);
        field.sim().TestRacketOverlap(bat->body, 1.0f);
        if (c.outX == 0.0f && c.outY == 0.0f) {
            EXPECT_EQ(ball->body->velocity[0], c.vx) << c.name;
            EXPECT_EQ(ball->body->velocity[1], c.vy) << c.name;
            EXPECT_EQ(ball->body->prevPartner, bat->body) << c.name;
        } else {
            EXPECT_NEAR(ball->body->velocity[0] / speed, c.outX, 1e-4f) << c.name;
            EXPECT_NEAR(ball->body->velocity[1] / speed, c.outY, 1e-4f) << c.name;
            EXPECT_NEAR(Speed(ball->body), speed, 1e-4f) << c.name;
        }
        bat->drunkStart = -1.0f;
    }
    g_Game.batTurning = false;
}

// A turned bat (bat turning on) tests the ball in the bat's own frame and
// sends it off along the turned normal.
TEST(BallContactTest, TurnedBatReflectsAboutItsNormal) {
    cPhysicsField field(false);
    g_Game.batTurning = true;
    cRacket* bat = field.AddBat();
    cStubModel model;
    model.model.angleZ = 30.0f;
    bat->body->model = &model.model;
    // Straight above the middle of the turned top face, falling straight down.
    float above[3] = {0.0f, 1.3f + 0.45f, 0.0f};
    Vec2RotateDeg(above, 30.0f);
    cBall* ball = field.AddBallObject(above[0], above[1] - 39.5f, 0.0f, -10.0f);
    field.sim().TestRacketOverlap(bat->body, 1.0f);
    // Reflected about the normal (-sin 30, cos 30): (-0.866, 0.5) * 10.
    EXPECT_NEAR(ball->body->velocity[0], -8.660254f, 1e-3f);
    EXPECT_NEAR(ball->body->velocity[1], 5.0f, 1e-3f);
    bat->body->model = nullptr;
    g_Game.batTurning = false;
}

// With the magnet on, a ball from the top-face test is caught, unless the
// left button is held.
TEST(BallContactTest, MagnetCatchesBallsFromTheTopTest) {
    for (bool buttonDown : {false, true}) {
        cPhysicsField field;
        g_Game.leftButtonDown = buttonDown;
        cRacket* bat = field.AddBat();
        bat->magnet = true;
        cBall* ball = field.AddBallObject(1.0f, -37.8f, 0.0f, -20.0f);
        field.sim().TestRacketOverlap(bat->body, 1.0f);
        const bool held =
            std::find(bat->heldBalls.begin(), bat->heldBalls.end(), ball) != bat->heldBalls.end();
        EXPECT_EQ(held, !buttonDown);
        EXPECT_EQ((ball->body->flags & BF_IMMOVABLE) != 0, !buttonDown);
        EXPECT_FALSE(bat->topContact);
        bat->heldBalls.clear();
    }
    g_Game.leftButtonDown = false;
}

} // namespace
