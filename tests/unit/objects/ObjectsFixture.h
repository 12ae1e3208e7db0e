#pragma once

// A headless level for the play-field objects: the walled field of the
// physics harness, box-mesh stand-ins for every model the objects ask for
// (registered in the resource table under their file names), a clock the
// test sets, and a clean game state before and after each test.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Timer.h"
#include "game/control/Game.h"
#include "game/control/GameConstants.h"
#include "game/objects/Ball.h"
#include "game/objects/Bomb.h"
#include "game/objects/Brick.h"
#include "game/objects/Bullet.h"
#include "game/objects/Prize.h"
#include "game/objects/Racket.h"
#include "game/objects/S300.h"
#include "platform/Counter.h"
#include "render/ResourceManager.h"
#include "support/FakeClock.h"
#include "support/PhysicsField.h"
#include "support/TempDirectory.h"
#include "ui/screens/Panel.h"
#include "unit/sound/FakeAudioBackend.h"

namespace objects_test {

// The game's sound manager on the fake audio backend with the samples the
// objects play: what the game plays can be counted.
class cHeardSounds {
public:
    explicit cHeardSounds(std::initializer_list<const char*> more = {}) {
        base.Enter();
        g_Game.baseDir = base.Path().string();
        for (const char* id : {"sound010", "sound011", "sound013", "sound014", "sound023",
                               "sound029", "sound030", "sound302"}) {
            base.Write(std::string("data/sound/") + id + ".ogg", "");
        }
        for (const char* id : more) {
            base.Write(std::string("data/sound/") + id + ".ogg", "");
        }
        base.Write("data/sound/music.dat", "[music]\nmusic000 menu.mod\n[end]\n");
        g_Game.sound.Init("music.dat", &window);
        g_Game.sound.enabled = true;
        audio.TakeLog();
    }
    ~cHeardSounds() { g_Game.sound.Free(); }

    cHeardSounds(const cHeardSounds&) = delete;
    cHeardSounds& operator=(const cHeardSounds&) = delete;

    // How often each sample was played since the last call.
    int Plays(const std::string& id) {
        const std::vector<std::string> fresh = audio.TakeLog();
        log.insert(log.end(), fresh.begin(), fresh.end());
        const int n =
            static_cast<int>(std::count(log.begin(), log.end(), "SampleGetChannel " + id + ".ogg"));
        return n;
    }
    void Forget() {
        audio.TakeLog();
        log.clear();
    }

private:
    TempDirectory base;
    FakeAudioBackend audio;
    int window = 0;
    std::vector<std::string> log;
};

// The HUD panel of the game's GUI, with every prize slot empty, as the bats
// write their icons and counters into it; taken out of the GUI again at the
// end.
class cHudPanel {
public:
    cHudPanel() : panel(new cPanel(0, "", 0, 0, 0, 1024, 768, 0, 0, nullptr, &g_Game.gui)) {
        panel->ResetPrizeIcons(true);
        g_Game.gui.panel = panel;
    }
    ~cHudPanel() {
        g_Game.gui.panel = nullptr;
        auto& dialogs = g_Game.gui.dialogs;
        dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), panel), dialogs.end());
        delete panel;
    }

    cHudPanel(const cHudPanel&) = delete;
    cHudPanel& operator=(const cHudPanel&) = delete;

    cPanel* panel;
};

class ObjectsTest : public ::testing::Test {
protected:
    static constexpr float kFrontRow = -39.5f;

    ObjectsTest() {
        UseFakeClock(0);
        g_Timer.Start();
        SetTime(1.0f);
        g_Game.difficulty = 1;
        ResetPlay();
        g_Game.bossInitLife = 0;
        g_Game.nextLevelPrizeOn = false;
        BricksLeft = 0;
        // The sizes of the shapes the objects get from their models.
        AddModel("ball.3ds", 1.0f, 1.0f, 1.0f);
        AddModel("box.3ds", 4.0f, 2.0f, 2.0f);
        AddModel("racket.3ds", 6.0f, 1.0f, 1.0f);
        AddModel("clasprize.3ds", 1.0f, 1.0f, 1.0f);
        AddModel("cylinder.3ds", 2.0f, 2.0f, 2.0f);
        AddModel("question.3ds", 1.0f, 1.0f, 1.0f);
        AddModel("key.3ds", 1.0f, 1.0f, 1.0f);
        AddModel("bomb.3ds", 1.0f, 1.0f, 1.0f);
        AddModel("box_lock.3ds", 4.0f, 2.0f, 2.0f);
        AddModel("s300.3ds", 1.0f, 1.0f, 1.0f);
    }

    ~ObjectsTest() override {
        for (cGameObject* object : g_Game.objects) {
            delete object;
        }
        g_Game.objects.clear();
        BallList.clear();
        g_Game.bats[0] = nullptr;
        g_Game.bats[1] = nullptr;
        g_Game.timedCalls.Clear();
        g_Game.engine.Unload();
        g_Game.damagedBricks.clear();
        g_Game.brickChain.clear();
        g_Game.destroyedBrickSpots.clear();
        cResourceManager::Models.clear();
    }

    // A level in play with fresh players: a level won, a game lost or the
    // points and lives of an earlier test change what the rules do.
    static void ResetPlay() {
        g_Game.phase = GP_PLAY;
        g_Game.players[0] = cUser(1);
        g_Game.players[1] = cUser(2);
        g_Game.lastBrickHit = -1.0f;
        g_Game.lastHitPlayer = -1;
    }

    static void SetTime(float seconds) {
        FakeClock() = static_cast<std::int64_t>(static_cast<double>(seconds) * 1e9);
        g_Timer.Update();
    }

    void AddModel(const std::string& name, float width, float height, float depth) {
        stubs.emplace_back(new cStubModel);
        stubs.back()->AddBoxMesh(width, height, depth);
        stubs.back()->model.name = name;
        cResourceManager::Models.push_back(&stubs.back()->model);
    }

    void RemoveModel(const std::string& name) {
        for (auto it = cResourceManager::Models.begin(); it != cResourceManager::Models.end();
             ++it) {
            if ((*it)->name == name) {
                cResourceManager::Models.erase(it);
                return;
            }
        }
    }

    // Player 1's bat on the front row, as the level loader adds it.
    cRacket* AddBat(float x = 0.0f) {
        cRacket* bat = new cRacket(&g_Game.players[0]);
        EXPECT_TRUE(g_Game.AddObject(bat, 2, 0, SHAPE_BOX, 0, x, kFrontRow, 0.0f, 0.0f, 0.0f, 0.0f,
                                     10.0f, false, nullptr));
        g_Game.bats[0] = bat;
        return bat;
    }

    static cBall* AddBall(float x, float y, float vx, float vy, cRacket* bat) {
        const float position[3] = {x, y, 0.0f};
        const float velocity[3] = {vx, vy, 0.0f};
        return CreateBall(bat, position, velocity);
    }

    // A brick as the level loader makes it: type = kind, one point, texture 5,
    // counted unless its kind never counts.
    static cBrick* AddBrick(int brickKind, float x, float y, int prize = -1) {
        cBrick* brick = new cBrick;
        brick->brickKind = brickKind;
        brick->type = brickKind == 10 ? 1 : brickKind;
        brick->scoreValue = 1;
        brick->prize = prize;
        EXPECT_TRUE(g_Game.AddObject(brick, 1, 0, SHAPE_BOX, 0, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 10.0f,
                                     false, nullptr));
        brick->SetTexture(5);
        if (brickKind != 4 && brickKind != 11 && brickKind != 12) {
            ++BricksLeft;
        }
        brick->counts = false;
        brick->CreateBody();
        return brick;
    }

    static cBullet* AddBullet(float x, float y, cRacket* bat) {
        cBullet* bullet = new cBullet;
        bullet->kind = OK_BULLET;
        bullet->ownerBat = bat;
        EXPECT_TRUE(g_Game.AddObject(bullet, -1, 0, SHAPE_CIRCLE, BF_CONSTANT_SPEED, x, y, 0.0f,
                                     0.0f, 30.0f, 0.0f, 10.0f, true, nullptr));
        return bullet;
    }

    static cBomb* AddBomb(float x, float y, cGameObject* owner) {
        cBomb* bomb = new cBomb;
        bomb->kind = OK_BOMB;
        bomb->owner = owner;
        EXPECT_TRUE(g_Game.AddObject(bomb, 16, 0, SHAPE_CIRCLE, BF_GRAVITATION, x, y, 0.0f, 0.0f,
                                     -5.0f, 0.0f, 60.0f, true, nullptr));
        return bomb;
    }

    static cS300* AddMissile(float x, float y, cRacket* bat, cGameObject* target = nullptr) {
        cS300* missile = new cS300;
        missile->kind = OK_S300;
        missile->ownerBat = bat;
        missile->target = target;
        EXPECT_TRUE(g_Game.AddObject(missile, 3, 0, SHAPE_CIRCLE, 0, x, y, 0.0f, 0.0f, 20.0f, 0.0f,
                                     10.0f, true, nullptr));
        return missile;
    }

    static int CountLive(int objectKind) {
        int n = 0;
        for (const cGameObject* object : g_Game.objects) {
            if (object->kind == objectKind && !object->dead) {
                ++n;
            }
        }
        return n;
    }

    static cPrize* FirstPrize() {
        for (cGameObject* object : g_Game.objects) {
            if (object->kind == OK_PRIZE && !object->dead) {
                return static_cast<cPrize*>(object);
            }
        }
        return nullptr;
    }

    // The reflector floor, so that a ball never leaves the field.
    void AddFloorWallOnce() {
        if (g_Game.floorWall == nullptr) {
            field.AddFloorWall();
        }
    }

    cPhysicsField field;
    std::list<std::unique_ptr<cStubModel>> stubs;
};

} // namespace objects_test
