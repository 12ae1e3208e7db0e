#pragma once
// A player with a hand's limits, for measuring how fair a fight is: it sees
// the field as it was a reaction time ago, moves the bat no faster than a
// hand moves a mouse, follows the falling ball with some error, steps aside
// from rockets, bullets, bombs and a boss coming down, and serves a held ball
// after a short moment.  It drives the bat through the mouse's own path and
// fires through the fire button's.
#include "game/control/Game.h"
#include "game/objects/Ball.h"
#include "game/objects/Boss.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/physics/PhisicObject.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <utility>
#include <vector>

namespace rules_test {

struct HandLimits {
    float reaction = 0.2f;        // seconds from seeing to acting
    float widthsPerSecond = 1.5f; // the fastest sweep, in field widths per second
    float aimError = 1.2f;        // how far off the bat's middle a ball may land
    float serveDelay = 0.6f;      // the least wait before serving a held ball
};

class HandBot {
public:
    HandBot(unsigned seed, HandLimits hand = HandLimits()) : limits(hand), random(seed) {}

    // One frame: look, decide on what was seen a reaction time ago, move, serve.
    void Frame(float now, float dt) {
        cRacket* bat = g_Game.bats[0];
        if (bat == nullptr || bat->body == nullptr)
            return;
        Look(now);
        const Sight* seen = Seen(now);
        if (seen == nullptr || g_Game.IsEndSequenceRunning(1)) {
            holdingSince = -1.0f;
            return;
        }
        const float x = bat->body->position[0];
        const float target = Decide(*seen, *bat);
        const float reach = limits.widthsPerSecond * g_Game.fieldWidth * dt;
        const float step = std::clamp(target - x, -reach, reach);
        if (std::fabs(step) > 0.01f)
            g_Game.MoveBatByMouse(1, step / (g_Game.sensitivity[0] * kUnitsPerMouseStep));
        Serve(now, *bat);
    }

    // The seconds from the first frame to the first serve; -1 before it.
    float FirstServe() const { return firstServe; }

private:
    // The bat moves this many field units per mouse step and unit of
    // sensitivity.
    static constexpr float kUnitsPerMouseStep = 0.0075f;
    // Rockets and bullets hit within 5 of the bat's middle, bombs within 4.
    static constexpr float kRocketReach = 5.0f;
    static constexpr float kBombReach = 4.0f;
    // A person leaves some room more than the hit needs.
    static constexpr float kRoom = 1.5f;
    // Threats further off than this in time are not yet dodged.
    static constexpr float kLookAhead = 1.6f;

    struct Thing {
        float x, y, vx, vy, size, height;
    };
    struct Sight {
        float time;
        std::vector<Thing> balls, rockets, bombs, bosses, lifeCapsules;
    };

    static Thing Of(const cPhisicObject* body, float size = 0.0f, float height = 0.0f) {
        return {body->position[0],
                body->position[1],
                body->velocity[0],
                body->velocity[1],
                size,
                height};
    }

    void Look(float now) {
        Sight sight;
        sight.time = now;
        const cRacket* bat = g_Game.bats[0];
        for (cBall* ball : BallList)
            if (!ball->dead && ball->body != nullptr &&
                std::find(bat->heldBalls.begin(), bat->heldBalls.end(), ball) ==
                    bat->heldBalls.end())
                sight.balls.push_back(Of(ball->body));
        for (cGameObject* object : g_Game.objects) {
            if (object->dead || object->body == nullptr)
                continue;
            if (object->kind == OK_ROCKET)
                sight.rockets.push_back(Of(object->body));
            else if (object->kind == OK_BOMB)
                sight.bombs.push_back(Of(object->body));
            else if (object->kind == OK_BOSS) {
                auto* boss = static_cast<cBoss*>(object);
                if (!boss->IsDying())
                    sight.bosses.push_back(Of(object->body, boss->HalfWidth(), boss->HeightSize()));
            } else if (object->kind == OK_PRIZE && static_cast<cPrize*>(object)->prizeKind == 10)
                sight.lifeCapsules.push_back(Of(object->body));
        }
        // What moves without a velocity of its own (a swooping boss, a
        // falling bomb) is seen moving by comparing with an earlier look.
        if (!sights.empty()) {
            const Sight& before = sights.back();
            const float span = now - before.time;
            auto motion = [span](std::vector<Thing>& current, const std::vector<Thing>& then) {
                if (span <= 0.0f || current.size() != then.size())
                    return;
                for (std::size_t i = 0; i < current.size(); ++i) {
                    current[i].vx = (current[i].x - then[i].x) / span;
                    current[i].vy = (current[i].y - then[i].y) / span;
                }
            };
            motion(sight.bosses, before.bosses);
            motion(sight.bombs, before.bombs);
        }
        sights.push_back(std::move(sight));
        while (sights.size() > 2 && sights[1].time <= now - limits.reaction)
            sights.pop_front();
    }

    const Sight* Seen(float now) const {
        if (sights.empty() || sights.front().time > now - limits.reaction)
            return nullptr;
        return &sights.front();
    }

    // Where a ball falling from (x, y) at (vx, vy) crosses the height, with
    // its bounces off the side walls.
    float Landing(const Thing& ball, float height) const {
        const float wall = g_Game.fieldWidth / 2.0f - 1.0f;
        float x = ball.x + ball.vx * (height - ball.y) / ball.vy;
        const float span = 4.0f * wall;
        x = std::fmod(x + wall, span);
        if (x < 0.0f)
            x += span;
        return x < 2.0f * wall ? x - wall : 3.0f * wall - x;
    }

    float Decide(const Sight& seen, const cRacket& bat) {
        const float batY = bat.body->position[1];
        const float batX = bat.body->position[0];
        const float batHalf = bat.HalfWidth();
        // The ball to play: the falling ball that arrives first, else the
        // lowest one.
        const Thing* ball = nullptr;
        float arrival = 1e9f;
        for (const Thing& b : seen.balls) {
            if (b.vy < -0.1f) {
                const float t = (b.y - batY) / -b.vy;
                if (t < arrival) {
                    arrival = t;
                    ball = &b;
                }
            }
        }
        float want = batX;
        if (ball != nullptr) {
            // A new fall: a new error.
            if (lastArrival > 1e8f || arrival > lastArrival + 0.3f)
                aim = std::uniform_real_distribution<float>(-limits.aimError,
                                                            limits.aimError)(random);
            lastArrival = arrival;
            want = Landing(*ball, batY + 1.0f) + aim;
        } else {
            lastArrival = 1e9f;
            // A rising ball: wait under it; a life capsule is worth a detour
            // while there is time.
            for (const Thing& b : seen.balls)
                want = b.x;
            for (const Thing& c : seen.lifeCapsules)
                if (c.y < batY + 25.0f)
                    want = c.x;
        }

        // The stretches of the bat's row that something reaches soon.
        std::vector<std::pair<float, float>> danger;
        auto threat = [&](const Thing& t, float reach) {
            if (t.vy >= -0.1f)
                return;
            const float when = (t.y - batY) / -t.vy;
            if (when < -0.2f || when > kLookAhead)
                return;
            const float x = t.x + t.vx * std::max(0.0f, when);
            danger.push_back({x - reach - kRoom, x + reach + kRoom});
        };
        for (const Thing& r : seen.rockets)
            threat(r, kRocketReach);
        for (const Thing& b : seen.bombs)
            threat(b, kBombReach);
        for (const Thing& boss : seen.bosses) {
            const float bottom = boss.y - boss.height;
            const float gap = bottom - (batY + 1.0f);
            // Low or coming down fast: keep out from under it and from where
            // it is going.
            if (gap < 6.0f || (boss.vy < -2.0f && gap / -boss.vy < kLookAhead)) {
                const float ahead = boss.x + boss.vx * 0.6f;
                const float reach = boss.size + batHalf + kRoom;
                danger.push_back(
                    {std::min(boss.x, ahead) - reach, std::max(boss.x, ahead) + reach});
            }
        }
        const float limit = g_Game.fieldWidth / 2.0f - batHalf - 0.8f;
        want = std::clamp(want, -limit, limit);
        auto safe = [&](float x) {
            for (const auto& [lo, hi] : danger)
                if (x > lo && x < hi)
                    return false;
            return true;
        };
        if (safe(want))
            return want;
        // The nearest safe place, counted from where the ball wants the bat.
        float best = want;
        float bestCost = 1e9f;
        std::vector<float> edges = {-limit, limit};
        for (const auto& [lo, hi] : danger) {
            edges.push_back(lo);
            edges.push_back(hi);
        }
        for (float e : edges) {
            const float x = std::clamp(e, -limit, limit);
            if (!safe(x) && std::fabs(x) < limit)
                continue;
            const float cost = std::fabs(x - want) + 0.5f * std::fabs(x - batX);
            if (cost < bestCost) {
                bestCost = cost;
                best = x;
            }
        }
        return best;
    }

    void Serve(float now, cRacket& bat) {
        if (bat.heldBalls.empty()) {
            holdingSince = -1.0f;
            return;
        }
        if (holdingSince < 0.0f) {
            holdingSince = now;
            wait = limits.serveDelay + std::uniform_real_distribution<float>(0.0f, 0.6f)(random);
        }
        if (now - holdingSince >= wait) {
            g_Game.BatFirePress(1);
            g_Game.BatFireRelease(1);
            if (firstServe < 0.0f)
                firstServe = now;
            holdingSince = -1.0f;
        }
    }

    HandLimits limits;
    std::mt19937 random;
    std::deque<Sight> sights;
    float lastArrival = 1e9f;
    float aim = 0.0f;
    float holdingSince = -1.0f;
    float wait = 0.0f;
    float firstServe = -1.0f;
};

} // namespace rules_test
