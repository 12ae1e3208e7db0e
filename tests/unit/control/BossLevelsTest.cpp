// Bosses of the shipped data: every boss file loads whole and each boss plays
// its own way; a level whose boss file is missing stays winnable; and a
// scripted fight in every boss level of both sets, at every difficulty, ends
// with the level won in bounded game time.  A saved boss fight continues as
// it was left, no menu opens while the last boss explodes, and a tip holds
// the fight until its box is closed.
#include "support/NoDrawEngine.h"
#include "unit/control/HandBot.h"
#include "unit/control/RulesFixture.h"

#include "app/IniFile.h"
#include "game/control/LevelList.h"
#include "game/objects/Boss.h"
#include "platform/Random.h"
#include "render/DataFile.h"
#include "ui/screens/InfDialog.h"
#include "ui/screens/Panel.h"
#include "ui/widgets/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using rules_test::RulesFixture;
namespace fs = std::filesystem;

const int kBossIds[] = {0, 1, 2, 3, 4, 6, 7, 8};

const char* const kBossKeys[] = {
    "life",
    "deced_life_prize",
    "dec_life_s300",
    "dec_life_bullet",
    "dec_life_ball",
    "money_s300",
    "money_bullet",
    "money_ball",
    "vel_going",
    "vel_parabola_going",
    "delta_time_down",
    "delta_time_parabola_down",
    "parabola_bound",
    "vel_down",
    "y_bound",
    "delta_time_s300",
    "delta_time_bullet",
    "delta_time_bomb",
    "delta_time_prize",
    "time_teleport",
    "time_teleport_duration",
};

class BossLevelsTest : public RulesFixture {
protected:
    void TearDown() override {
        // The HUD and the message box of a test live on its stack.
        g_Game.gui.panel = nullptr;
        g_Game.gui.infoDlg = nullptr;
        g_Game.infoBoxShown = false;
        if (tipsTaken) {
            g_Game.tips.file.Load("missing.dat", INI_MODE_READ);
            g_Game.tips.SwitchOn(false);
            std::swap(savedTips.shownKeys, g_Game.tips.shownKeys);
        }
        RulesFixture::TearDown();
    }

    std::vector<cBoss*> Bosses() { return ObjectsOfKind<cBoss>(OK_BOSS); }

    // Copies a shipped list into the start directory; returns its lines.
    std::vector<std::string> UseShippedList(const char* listName) {
        const fs::path shipped = fs::path(GLIMBAR_GAME_DIR) / "data" / listName;
        std::ifstream in(shipped, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        dir.Write(std::string("data/") + listName, text.str());
        std::vector<std::string> lines;
        ReadTextLines(shipped.string(), lines);
        return lines;
    }

    // The bat keeps under the lowest falling ball, a little to the side so
    // that the ball goes back toward the nearest boss, and serves every held
    // ball.  Returns the game seconds the fight took, or -1 when the level
    // was not won within the limit.
    double Fight(double limit) {
        cNoDrawEngine engine;
        cGameSimulator simulator(g_Game.simulator);
        // The game's clocks only go forward: each fight starts where the last
        // one ended.
        const double start = clock;
        At(clock);
        g_Game.players[0].lives = 50;
        for (int frame = 0; clock < start + limit; ++frame) {
            cRacket* bat = g_Game.bats[0];
            if (bat == nullptr || bat->body == nullptr)
                return -1.0;
            // No game over in a scripted fight: the bat is never out of lives.
            g_Game.players[0].lives = 50;
            cBall* target = nullptr;
            for (cBall* ball : BallList)
                if (!ball->dead && ball->body != nullptr &&
                    (target == nullptr || ball->body->position[1] < target->body->position[1]))
                    target = ball;
            if (target != nullptr) {
                float bossX = 0.0f, best = 1e9f;
                for (cBoss* boss : Bosses()) {
                    const float d = std::fabs(boss->body->position[0] - target->body->position[0]);
                    if (boss->life > 0 && d < best) {
                        best = d;
                        bossX = boss->body->position[0];
                    }
                }
                const float offset =
                    std::clamp((target->body->position[0] - bossX) * 0.15f, -2.5f, 2.5f);
                float x = std::clamp(target->body->position[0] + offset, -27.0f, 27.0f);
                const float at[3] = {x, bat->body->position[1], bat->body->position[2]};
                SetBodyPosition(bat->body, at);
                if (bat->model != nullptr)
                    SetModelPosition(bat->model, at);
            }
            if (!bat->heldBalls.empty() && frame % 25 == 0) {
                g_Game.BatFirePress(1);
                g_Game.BatFireRelease(1);
            }
            clock += 0.02;
            At(clock);
            RunTick(g_Game, engine, simulator);
            if (g_Game.phase == GP_LEVEL_WON)
                return clock - start;
            if (g_Game.phase != GP_PLAY)
                return -1.0;
        }
        return -1.0;
    }

    struct BossLevel {
        const char* list;
        bool mainSet;
        int level;
        std::vector<int> bossIds;
    };
    // The boss levels of both shipped sets, in order.
    std::vector<BossLevel> ShippedBossLevels() {
        std::vector<BossLevel> found;
        for (const auto& [listName, mainSet] :
             {std::pair<const char*, bool>{"vantor.lvs", true},
              std::pair<const char*, bool>{"vantor1.lvs", false}}) {
            const fs::path shipped = fs::path(GLIMBAR_GAME_DIR) / "data" / listName;
            std::vector<std::string> lines;
            ReadTextLines(shipped.string(), lines);
            const LevelListHeader header = ParseLevelListHeader(lines);
            for (int n = 0; n < header.levelCount; ++n) {
                LevelBlock block;
                if (ParseLevelBlock(lines, n, block) && !block.bossIds.empty())
                    found.push_back({listName, mainSet, n, block.bossIds});
            }
        }
        return found;
    }

    struct HandGame {
        double seconds = 0.0; // game seconds until won, lost or the limit
        bool won = false;
        bool servedFirst = true; // every life lost had its ball in play first
        // Lives lost to a missed ball, a rocket or bullet, a bomb, the boss.
        int missed = 0, rockets = 0, bombs = 0, bosses = 0;
    };
    // What was about to reach the bat: 1 rocket, 2 bomb, 3 boss, 0 nothing.
    static int NearTheBat(const cRacket& bat) {
        const float* b = bat.body->position;
        int near = 0;
        for (cGameObject* object : g_Game.objects) {
            if (object->dead || object->body == nullptr)
                continue;
            const float* p = object->body->position;
            const float dx = std::fabs(p[0] - b[0]), dy = std::fabs(p[1] - b[1]);
            if (object->kind == OK_ROCKET && std::hypot(dx, dy) < 7.0f)
                near = 1;
            else if (object->kind == OK_BOMB && std::hypot(dx, dy) < 6.0f)
                near = 2;
            else if (object->kind == OK_BOSS) {
                const auto* boss = static_cast<const cBoss*>(object);
                if (dx < boss->HalfWidth() + bat.HalfWidth() + 1.0f &&
                    dy < boss->HeightSize() + 3.0f)
                    near = 3;
            }
        }
        return near;
    }
    // One game of a boss level from its start, three lives, played by a hand.
    HandGame PlayByHand(const BossLevel& boss, int difficulty, unsigned seed, double limit,
                        rules_test::HandLimits limits = rules_test::HandLimits()) {
        const LevelListHeader header = ParseLevelListHeader(UseShippedList(boss.list));
        g_Game.mainLevelSet = boss.mainSet;
        g_Game.levelCount = header.levelCount;
        g_Game.difficulty = difficulty;
        GameSrand(seed);
        Play(boss.level);
        g_Game.difficulty = difficulty;
        cUser& player = g_Game.players[0];
        player.lives = 3;
        player.score = player.pointsSinceLife = 0;
        cNoDrawEngine engine;
        cGameSimulator simulator(g_Game.simulator);
        rules_test::HandBot hand(seed, limits);
        HandGame game;
        const double start = clock;
        At(clock);
        int lives = player.lives;
        bool inPlay = false;
        while (clock < start + limit) {
            if (const cRacket* bat = g_Game.bats[0])
                for (const cBall* ball : BallList)
                    if (ball->ownerBat == bat &&
                        std::find(bat->heldBalls.begin(), bat->heldBalls.end(), ball) ==
                            bat->heldBalls.end())
                        inPlay = true;
            hand.Frame(static_cast<float>(clock), 0.02f);
            const int near = g_Game.bats[0] != nullptr ? NearTheBat(*g_Game.bats[0]) : 0;
            clock += 0.02;
            At(clock);
            RunTick(g_Game, engine, simulator);
            if (player.lives < lives) {
                if (!inPlay)
                    game.servedFirst = false;
                inPlay = false;
                int* cause[] = {&game.missed, &game.rockets, &game.bombs, &game.bosses};
                ++*cause[near];
            }
            lives = player.lives;
            if (g_Game.phase != GP_PLAY)
                break;
        }
        game.seconds = clock - start;
        game.won = g_Game.phase == GP_LEVEL_WON;
        g_Game.ResetLevel();
        return game;
    }

    // Plays on for that many game seconds without steering the bat.
    void PlayFor(double seconds) {
        cNoDrawEngine engine;
        cGameSimulator simulator(g_Game.simulator);
        for (const double end = clock + seconds; clock < end;) {
            clock += 0.02;
            At(clock);
            RunTick(g_Game, engine, simulator);
        }
    }

    double clock = 2.0;
    cTipManager savedTips;
    bool tipsTaken = false;
};

TEST_F(BossLevelsTest, EveryBossFileLoadsWholeAndEachBossPlaysItsOwnWay) {
    WriteLevels("L=0\nTh=0\nBack=back0\nbr{\n2,1,50.00,50.00,0.00,-1,-1,1\n}br\n");
    Play(0);
    std::set<std::string> styles;
    for (int id : kBossIds) {
        SCOPED_TRACE("boss" + std::to_string(id));
        const fs::path file =
            fs::path(GLIMBAR_GAME_DIR) / "data" / ("boss" + std::to_string(id) + ".set");
        cIniFile ini(file.string(), INI_MODE_READ);
        ASSERT_NE(INI_MODE_NONE, ini.GetMode());
        const IniSection& main = ini["main"];
        for (const char* key : kBossKeys)
            EXPECT_TRUE(main.count(key)) << key;

        const float position[3] = {0.0f, 18.0f, 4.0f};
        g_Game.bossInitLife = 0;
        ASSERT_TRUE(g_Game.LoadBoss(position, -1, id));
        cBoss* boss = static_cast<cBoss*>(g_Game.objects.back());
        EXPECT_EQ(id, boss->number);
        EXPECT_GT(boss->life, 0);
        EXPECT_EQ(boss->life, g_Game.bossInitLife);
        EXPECT_GT(boss->decLifeBall, 0) << "balls hurt every boss";
        EXPECT_GT(boss->parabolaBound, 0.0f);
        EXPECT_LT(boss->parabolaBound, 1.0f);
        std::string style;
        for (int d = 0; d < 3; ++d) {
            EXPECT_GT(boss->velGoing[d], 0.0f) << "every boss roams";
            // Harder means no slower attacks.
            if (d == 0)
                continue;
            for (const float* period :
                 {boss->deltaTimeS300, boss->deltaTimeBullet, boss->deltaTimeBomb,
                  boss->deltaTimePrize, boss->timeTeleport, boss->deltaTimeDown,
                  boss->deltaTimeParabolaDown})
                EXPECT_LE(period[d], period[d - 1]);
        }
        const std::pair<const char*, const float*> attacks[] = {
            {"rockets ", boss->deltaTimeS300},       {"bullets ", boss->deltaTimeBullet},
            {"bombs ", boss->deltaTimeBomb},         {"prizes ", boss->deltaTimePrize},
            {"beam ", boss->timeTeleport},           {"dives ", boss->deltaTimeDown},
            {"swoops ", boss->deltaTimeParabolaDown}};
        for (const auto& [name, period] : attacks)
            if (period[1] > 0.0f)
                style += name;
        if (boss->deltaTimeDown[1] > 0.0f) {
            EXPECT_GT(boss->velDown[1], 0.0f);
        }
        if (boss->deltaTimeParabolaDown[1] > 0.0f) {
            EXPECT_GT(boss->velParabolaGoing[1], 0.0f);
        }
        if (boss->timeTeleport[1] > 0.0f) {
            EXPECT_GT(boss->timeTeleportDuration, 0.0f);
        }
        EXPECT_FALSE(style.empty()) << "every boss attacks somehow";
        EXPECT_TRUE(styles.insert(style).second) << "plays like another boss: " << style;
        boss->Kill();
    }
}

TEST_F(BossLevelsTest, TheBarCountsOnlyTheBossesReallyMade) {
    const std::string bricks =
        "br{\n2,1,10.00,40.00,0.00,-1,-1,1\n2,1,90.00,40.00,0.00,-1,-1,1\n}br\n";
    WriteLevels("L=0\nTh=0\nBack=back0\nBoss=0 5\nBLife=10 20\nBInitLife=30\n" + bricks +
                "L=1\nTh=0\nBack=back0\nBoss=5\nBInitLife=30\n" + bricks +
                "L=2\nTh=0\nBack=back0\nBoss=0 0\nBLife=4 6\nBInitLife=25\n" + bricks);
    // There is no boss5.set: that boss is left out and takes its life along.
    Play(0);
    EXPECT_EQ(1u, Bosses().size());
    EXPECT_EQ(10, g_Game.bossInitLife);
    EXPECT_EQ(10, g_Game.GetBossLifeTotal());

    // With no boss made the level is an ordinary one: its bricks end it.
    Play(1);
    EXPECT_TRUE(Bosses().empty());
    EXPECT_EQ(0, g_Game.bossInitLife);
    for (cBrick* brick : ObjectsOfKind<cBrick>(OK_BRICK))
        brick->Kill();
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);

    // A saved game's bar keeps the length it was given.
    Play(2);
    EXPECT_EQ(2u, Bosses().size());
    EXPECT_EQ(25, g_Game.bossInitLife);
    EXPECT_EQ(10, g_Game.GetBossLifeTotal());
}

TEST_F(BossLevelsTest, SavedLivesFarBeyondAnyBossAreBoundedAndTheirTotalsFit) {
    const std::string bricks = "br{\n2,1,10.00,40.00,0.00,-1,-1,1\n}br\n";
    WriteLevels("L=0\nTh=0\nBack=back0\nBoss=0 0\nBLife=2147483647 2147483647\n" + bricks +
                "L=1\nTh=0\nBack=back0\nBoss=0 5\nBLife=3 2147483647\n"
                "BInitLife=-2147483647\n" +
                bricks);
    Play(0);
    ASSERT_EQ(2u, Bosses().size());
    for (cBoss* boss : Bosses())
        EXPECT_EQ(BOSS_VALUE_MAX, boss->life);
    EXPECT_EQ(2 * BOSS_VALUE_MAX, g_Game.GetBossLifeTotal());
    EXPECT_EQ(2 * BOSS_VALUE_MAX, g_Game.bossInitLife);

    // A negative bar length, less the life of the boss left out (no
    // boss5.set), is the life of the boss that was made.
    Play(1);
    ASSERT_EQ(1u, Bosses().size());
    EXPECT_EQ(3, g_Game.bossInitLife);
}

TEST_F(BossLevelsTest, AScriptedFightWinsEveryBossLevelAtEveryDifficulty) {
    int levels = 0;
    for (const auto& [listName, mainSet] : {std::pair<const char*, bool>{"vantor.lvs", true},
                                            std::pair<const char*, bool>{"vantor1.lvs", false}}) {
        const std::vector<std::string> lines = UseShippedList(listName);
        const LevelListHeader header = ParseLevelListHeader(lines);
        g_Game.mainLevelSet = mainSet;
        g_Game.levelCount = header.levelCount;
        for (int n = 0; n < header.levelCount; ++n) {
            LevelBlock block;
            ASSERT_TRUE(ParseLevelBlock(lines, n, block));
            if (block.bossIds.empty())
                continue;
            ++levels;
            for (int difficulty = 0; difficulty < 3; ++difficulty) {
                SCOPED_TRACE(std::string(listName) + " level " + std::to_string(n) +
                             " difficulty " + std::to_string(difficulty));
                GameSrand(12345);
                g_Game.difficulty = difficulty;
                Play(n);
                g_Game.difficulty = difficulty;
                ASSERT_FALSE(Bosses().empty());
                const double took = Fight(900.0);
                EXPECT_GT(took, 0.0)
                    << "not won in 900 s; boss life left " << g_Game.GetBossLifeTotal();
                EXPECT_TRUE(Bosses().empty() || g_Game.GetBossLifeTotal() == 0);
            }
        }
    }
    EXPECT_GE(levels, 5);
}

TEST_F(BossLevelsTest, ASavedBossFightContinuesWithTheSameBossesAndIsStillWon) {
    const struct {
        const char* list;
        bool mainSet;
        int level;                // -1: the last of the list
        int damaged, dying, gone; // indexes of the loaded bosses, -1 for none
    } cases[] = {
        {"vantor.lvs", true, -1, 0, -1, -1},
        // Two bosses: one hurt, the other killed and gone before the save...
        {"vantor1.lvs", false, 25, 0, -1, 1},
        // ... or still exploding when the game is saved.
        {"vantor1.lvs", false, 25, 1, 0, -1},
    };
    cPanel panel(2001, "", 0, 0, 0, 1024, 768, 0, 0, nullptr, nullptr);
    g_Game.gui.panel = &panel;
    for (const auto& c : cases) {
        const LevelListHeader header = ParseLevelListHeader(UseShippedList(c.list));
        const int level = c.level < 0 ? header.levelCount - 1 : c.level;
        SCOPED_TRACE(std::string(c.list) + " level " + std::to_string(level));
        GameSrand(4242);
        g_Game.mainLevelSet = c.mainSet;
        g_Game.difficulty = 1;
        Play(level);
        const std::vector<cBoss*> bosses = Bosses();
        ASSERT_GT(bosses.size(), static_cast<std::size_t>(std::max({c.damaged, c.dying, c.gone})));
        const int initLife = g_Game.bossInitLife;
        bosses[c.damaged]->TakeDamage(bosses[c.damaged]->life / 2);
        for (int end : {c.dying, c.gone})
            if (end >= 0)
                bosses[end]->TakeDamage(bosses[end]->life);
        if (c.gone >= 0) {
            PlayFor(3.0);
            ASSERT_TRUE(bosses[c.gone]->dead) << "its death sequence is over";
        } else {
            PlayFor(0.5);
        }
        ASSERT_EQ(GP_PLAY, g_Game.phase) << "a boss is left";
        ASSERT_EQ(c.dying >= 0 ? 2u : 1u, Bosses().size());
        const int id = bosses[c.damaged]->number;
        const int life = bosses[c.damaged]->life;
        ASSERT_GT(life, 0);
        const float bar = panel.bossBar->value;
        EXPECT_FLOAT_EQ(static_cast<float>(life) / initLife, bar);
        g_Game.players[0].score = 777;
        ASSERT_TRUE(g_Game.AutoSave());
        EXPECT_NE(std::string::npos,
                  dir.Read("data/save/autosave.dat")
                      .find("Boss=" + std::to_string(id) + "\nBLife=" + std::to_string(life) +
                            "\nBInitLife=" + std::to_string(initLife) + "\n"));

        // As after a restart: another level set, no level, an empty bar.
        g_Game.ResetLevel();
        g_Game.mainLevelSet = !c.mainSet;
        g_Game.difficulty = 0;
        g_Game.bossInitLife = 0;
        g_Game.players[0].score = 0;
        panel.SetBossBarVisible(false);
        panel.bossBar->value = 0.0f;

        g_Game.Continue();
        ASSERT_EQ(GS_PLAYING, g_Game.state);
        EXPECT_EQ(level, g_Game.level);
        EXPECT_EQ(c.mainSet, g_Game.mainLevelSet);
        EXPECT_EQ(1, g_Game.difficulty);
        EXPECT_EQ(777, g_Game.players[0].score);
        const std::vector<cBoss*> back = Bosses();
        ASSERT_EQ(1u, back.size()) << "the dead boss stays gone";
        EXPECT_EQ(id, back[0]->number);
        EXPECT_EQ(life, back[0]->life);
        EXPECT_EQ(initLife, g_Game.bossInitLife);
        EXPECT_EQ(life, g_Game.GetBossLifeTotal());
        EXPECT_TRUE(panel.bossBar->visible);
        EXPECT_FLOAT_EQ(bar, panel.bossBar->value);
        EXPECT_EQ(-1.0f, g_Game.nextWave[0]) << "no robot waves in a boss level";

        // The start wait over, the fight goes on to the level's end.
        g_Game.phase = GP_PLAY;
        EXPECT_GT(Fight(900.0), 0.0) << "boss life left " << g_Game.GetBossLifeTotal();
    }
}

TEST_F(BossLevelsTest, NoMenuOpensWhileTheLastBossExplodes) {
    // The level is won once the explosion is over: a save made during it
    // would hold neither the boss nor the win.
    const LevelListHeader header = ParseLevelListHeader(UseShippedList("vantor.lvs"));
    Play(header.levelCount - 1);
    for (cBrick* brick : ObjectsOfKind<cBrick>(OK_BRICK))
        brick->Kill();
    ASSERT_EQ(GP_PLAY, g_Game.phase) << "bricks do not end a boss level";
    const std::vector<cBoss*> bosses = Bosses();
    ASSERT_EQ(1u, bosses.size());
    bosses[0]->TakeDamage(bosses[0]->life);
    ASSERT_TRUE(bosses[0]->IsDying());
    g_Game.OnRButtonDown(0, 0);
    g_Game.OnKeyDown(27);
    EXPECT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_FALSE(g_Game.paused);
    PlayFor(3.0);
    EXPECT_EQ(GP_LEVEL_WON, g_Game.phase);
}

TEST_F(BossLevelsTest, ATipHoldsTheBossesClocksAndCallsUntilItsBoxIsClosed) {
    const LevelListHeader header = ParseLevelListHeader(UseShippedList("vantor.lvs"));
    Play(header.levelCount - 1);
    const std::vector<cBoss*> bosses = Bosses();
    ASSERT_EQ(1u, bosses.size());
    cBoss* boss = bosses[0];
    // Its dive and swoop stopwatches only count: nothing restarts them.
    for (int d = 0; d < 3; ++d)
        boss->deltaTimeDown[d] = boss->deltaTimeParabolaDown[d] = 0.0f;
    boss->timeTeleportDuration = 1.5f;
    cInfDialog box(3000, "", 0, 0, 0, 1024, 768, 0, -1, nullptr, nullptr);
    g_Game.gui.infoDlg = &box;
    std::swap(savedTips.shownKeys, g_Game.tips.shownKeys);
    tipsTaken = true;
    fs::current_path(dir.Path() / "data");
    g_Game.tips.Load();
    fs::current_path(dir.Path());
    g_Game.tips.SwitchOn(true);
    g_Game.players[0].lives = 50;

    g_Game.BatFirePress(1);
    g_Game.BatFireRelease(1);
    PlayFor(0.3);
    ASSERT_FALSE(BallList.empty());
    boss->Teleport(BallList.front());
    ASSERT_NE(nullptr, boss->heldBall);

    // The tip shows on the next event frame; the box stays up for 5 s.
    g_Game.tips.RequestTip("tip3");
    PlayFor(0.12);
    ASSERT_EQ(GS_MENU, g_Game.state);
    ASSERT_TRUE(g_Game.paused);
    const float dive = g_Game.timing.GetTimer(boss->diveTimer);
    const float rockets = g_Game.timing.GetTimer(boss->s300Timer);
    const float x = boss->body->position[0], y = boss->body->position[1];
    const std::size_t objects = g_Game.objects.size();
    PlayFor(5.0);
    EXPECT_EQ(dive, g_Game.timing.GetTimer(boss->diveTimer));
    EXPECT_EQ(rockets, g_Game.timing.GetTimer(boss->s300Timer));
    EXPECT_EQ(x, boss->body->position[0]);
    EXPECT_EQ(y, boss->body->position[1]);
    EXPECT_EQ(objects, g_Game.objects.size()) << "nothing fired or dropped";
    EXPECT_NE(nullptr, boss->heldBall) << "the beam's end is not due in game time";

    // Any key closes the box; the fight goes on where it stood.
    box.OnKeyDown(0);
    ASSERT_EQ(GS_PLAYING, g_Game.state);
    EXPECT_FALSE(g_Game.paused);
    PlayFor(1.0);
    EXPECT_NEAR(dive + 1.0f, g_Game.timing.GetTimer(boss->diveTimer), 0.05f);
    EXPECT_NE(nullptr, boss->heldBall);
    PlayFor(0.6);
    EXPECT_EQ(nullptr, boss->heldBall) << "the beam ended 1.5 s of play after it began";

    // A box closed before the next frame (a click already on its way) does
    // not make that frame as long as the whole game.
    g_Game.tips.RequestTip("tip0");
    for (int frame = 0; frame < 10 && g_Game.state == GS_PLAYING; ++frame)
        PlayFor(0.02);
    ASSERT_EQ(GS_MENU, g_Game.state);
    const float before = g_Game.timing.GetTimer(boss->diveTimer);
    box.OnKeyDown(0);
    PlayFor(0.02);
    EXPECT_NEAR(before + 0.02f, g_Game.timing.GetTimer(boss->diveTimer), 0.01f);
}

TEST_F(BossLevelsTest, APersonWinsEasyMostlyNormalOftenAndHardSometimes) {
    // Five games per boss level and difficulty, each bounded in game time.
    const int tries = 5;
    const std::vector<BossLevel> levels = ShippedBossLevels();
    ASSERT_EQ(8u, levels.size());
    int won[3] = {0, 0, 0};
    for (const BossLevel& boss : levels) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            SCOPED_TRACE(std::string(boss.list) + " level " + std::to_string(boss.level) +
                         " difficulty " + std::to_string(difficulty));
            int here = 0;
            for (int t = 0; t < tries; ++t) {
                const HandGame game = PlayByHand(boss, difficulty, 1000u + t, 400.0);
                EXPECT_TRUE(game.servedFirst) << "a life lost before its ball was in play";
                EXPECT_TRUE(game.won || game.seconds < 399.0) << "neither won nor lost in time";
                EXPECT_GT(game.seconds, 15.0) << "over before a fight could begin";
                here += game.won;
            }
            if (difficulty == 0) {
                EXPECT_GE(here, 2) << "easy is mostly won, at every boss";
            }
            won[difficulty] += here;
        }
    }
    const int games = tries * static_cast<int>(levels.size());
    EXPECT_GE(won[0], games * 3 / 4) << "easy";
    EXPECT_GE(won[1], games * 2 / 5) << "normal";
    EXPECT_LE(won[1], games * 9 / 10) << "normal";
    EXPECT_GE(won[2], games / 10) << "hard";
    EXPECT_LE(won[2], games * 3 / 5) << "hard";
    EXPECT_LT(won[2], won[1]);
    EXPECT_LE(won[1], won[0]);
}

TEST_F(BossLevelsTest, NoBossAttacksWhileTheBallWaitsOnTheBat) {
    // Every attack long due, as after a long fight: while the new ball waits
    // on the still bat nothing is fired, dropped or dived, and no life goes.
    for (const BossLevel& boss : ShippedBossLevels()) {
        SCOPED_TRACE(std::string(boss.list) + " level " + std::to_string(boss.level));
        const LevelListHeader header = ParseLevelListHeader(UseShippedList(boss.list));
        g_Game.mainLevelSet = boss.mainSet;
        g_Game.levelCount = header.levelCount;
        g_Game.difficulty = 2;
        GameSrand(77);
        At(clock);
        Play(boss.level);
        g_Game.difficulty = 2;
        g_Game.players[0].lives = 3;
        g_Game.timing.Update(60.0f);
        PlayFor(2.5);
        ASSERT_NE(nullptr, g_Game.bats[0]);
        ASSERT_FALSE(g_Game.bats[0]->heldBalls.empty()) << "the ball still waits";
        EXPECT_EQ(GP_PLAY, g_Game.phase);
        EXPECT_EQ(3, g_Game.players[0].lives);
        EXPECT_TRUE(ObjectsOfKind<cGameObject>(OK_ROCKET).empty());
        EXPECT_TRUE(ObjectsOfKind<cGameObject>(OK_BOMB).empty());
        EXPECT_TRUE(ObjectsOfKind<cGameObject>(OK_PRIZE).empty());
        for (cBoss* b : Bosses())
            EXPECT_EQ(BS_GOING, b->machine.state);
        g_Game.ResetLevel();
    }
}

TEST_F(BossLevelsTest, ALostLifeGivesTheNewBatAMomentBeforeTheNextHit) {
    const LevelListHeader header = ParseLevelListHeader(UseShippedList("vantor.lvs"));
    g_Game.levelCount = header.levelCount;
    Play(header.levelCount - 1);
    cRacket* bat = g_Game.bats[0];
    ASSERT_NE(nullptr, bat);
    g_Game.players[0].lives = 5;
    // A hit on the bat with its ball still waiting costs nothing.
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(5, g_Game.players[0].lives);

    g_Game.BatFirePress(1);
    g_Game.BatFireRelease(1);
    PlayFor(0.5);
    ASSERT_TRUE(bat->heldBalls.empty());
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(4, g_Game.players[0].lives);
    // The swoop that hit it, a second rocket of the same moment: no more.
    PlayFor(1.0);
    g_Game.BatFirePress(1);
    g_Game.BatFireRelease(1);
    PlayFor(0.5);
    ASSERT_TRUE(bat->heldBalls.empty()) << "served again";
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(4, g_Game.players[0].lives) << "still in the moment after the lost life";
    PlayFor(BAT_HIT_GRACE);
    g_Game.OnBallLost(bat, true);
    EXPECT_EQ(3, g_Game.players[0].lives) << "the moment is over";
}

// The table of how a hand fares: per boss level and difficulty the mean game
// length, the games won of ten (GLIMBAR_HAND_TRIES sets another count) and
// what took the lives.  Run it by name: glimbar_unit_tests
// --gtest_also_run_disabled_tests --gtest_filter=BossLevelsTest.DISABLED_HandTable
TEST_F(BossLevelsTest, DISABLED_HandTable) {
    const char* names[] = {"easy", "normal", "hard"};
    const char* count = std::getenv("GLIMBAR_HAND_TRIES");
    const int tries = count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 10;
    for (const BossLevel& boss : ShippedBossLevels()) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            double seconds = 0.0;
            int won = 0, unserved = 0;
            HandGame lost;
            for (int t = 0; t < tries; ++t) {
                const HandGame game = PlayByHand(boss, difficulty, 1000u + t, 600.0);
                seconds += game.seconds;
                won += game.won;
                unserved += !game.servedFirst;
                lost.missed += game.missed;
                lost.rockets += game.rockets;
                lost.bombs += game.bombs;
                lost.bosses += game.bosses;
            }
            std::string ids;
            for (int id : boss.bossIds)
                ids += (ids.empty() ? "" : "+") + std::to_string(id);
            std::printf("%-11s level %2d boss %-4s %-6s  mean %6.1f s  won %2d/%d  hit unserved %d"
                        "  lives lost: ball %2d rocket %2d bomb %2d boss %2d\n",
                        boss.list, boss.level + 1, ids.c_str(), names[difficulty], seconds / tries,
                        won, tries, unserved, lost.missed, lost.rockets, lost.bombs, lost.bosses);
            std::fflush(stdout);
        }
    }
}

// The same for a bat that never moves and never serves (its ball goes by
// itself after a while): how long such a game lasts, and whether a life went
// before any ball was in play.
TEST_F(BossLevelsTest, DISABLED_StillBatTable) {
    const char* names[] = {"easy", "normal", "hard"};
    rules_test::HandLimits still;
    still.widthsPerSecond = 0.0f;
    still.serveDelay = 1e9f;
    for (const BossLevel& boss : ShippedBossLevels()) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            double seconds = 0.0;
            int unserved = 0;
            for (int t = 0; t < 10; ++t) {
                const HandGame game = PlayByHand(boss, difficulty, 1000u + t, 600.0, still);
                seconds += game.seconds;
                unserved += !game.servedFirst;
            }
            std::printf("%-11s level %2d %-6s  still bat: mean %6.1f s  a life lost unserved in "
                        "%d of 10\n",
                        boss.list, boss.level + 1, names[difficulty], seconds / 10, unserved);
        }
    }
}

} // namespace
