// The two shipped level sets, built by the game's own level loader from the
// generated data: every line of every level is understood, every object it
// lists is built, turning bricks have room to turn, and a ball can clear it.
#include "unit/control/RulesFixture.h"

#include "game/control/LevelList.h"
#include "game/objects/Teleport.h"
#include "render/DataFile.h"
#include "render/Model.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using rules_test::RulesFixture;
namespace fs = std::filesystem;

constexpr float kCell = 0.25f;    // grid step of the reach map, world units
constexpr float kTouch = 0.35f;   // a ball this close to a brick hits it
constexpr float kLowest = -37.0f; // balls are served from here and lost below

float Distance(float dx, float dy) {
    return std::sqrt(dx * dx + dy * dy);
}

// Half the height of a body's bounding box: a half disc's size[1] is its whole
// height, triangles and wedges have one size.
float HalfHeight(const cShape& shape) {
    if (shape.type == SHAPE_TRIANGLE || shape.type == SHAPE_WEDGE)
        return shape.size[0];
    if (shape.type == SHAPE_ROUNDED)
        return shape.size[1] / 2.0f;
    return shape.size[1];
}

// Distance from a point to a brick's body (0 inside).  Shapes other than
// circles and boxes count as their bounding box, which can only make a level
// look harder to clear than it is.
float DistanceToBrick(const cBrick* brick, float x, float y) {
    const cShape& shape = brick->body->shape;
    float dx = x - brick->body->position[0];
    float dy = y - brick->body->position[1];
    if (shape.type == SHAPE_CIRCLE)
        return std::max(0.0f, Distance(dx, dy) - shape.size[0]);
    const float a = -(brick->model != nullptr ? brick->model->angleZ : 0.0f) * 0.017453292f;
    const float lx = std::fabs(dx * std::cos(a) - dy * std::sin(a));
    const float ly = std::fabs(dx * std::sin(a) + dy * std::cos(a));
    const float hw = shape.size[0], hh = HalfHeight(shape);
    return Distance(std::max(0.0f, lx - hw), std::max(0.0f, ly - hh));
}

bool Counts(const cBrick* brick) {
    return brick->brickKind != 4 && brick->brickKind != 11 && brick->brickKind != 12;
}

// Where a ball can travel in the built level.  Bricks that only sound when
// hit (kinds 4 and 11) stop it for good; a locked brick until the key brick
// has been hit; a top-only brick (kind 7) until a ball has come down on it.
// Everything else breaks in the end and so is no obstacle; rotors turn and
// let the ball by.  A ball that reaches a teleport goes on from its partner.
class BallReach {
public:
    explicit BallReach(float ballRadius) : m_Radius(ballRadius) {
        for (cGameObject* object : g_Game.objects) {
            if (object->dead || object->body == nullptr)
                continue;
            if (object->kind == OK_BRICK)
                m_Bricks.push_back(static_cast<cBrick*>(object));
            else if (object->kind == OK_TELEPORT)
                m_Teleports.push_back(static_cast<cTeleport*>(object));
        }
        m_Columns = static_cast<int>(62.0f / kCell) + 1;
        m_Rows = static_cast<int>((26.0f - kLowest) / kCell) + 1;
    }

    // Runs balls from the serve point until nothing new opens up.
    void Explore(float startX) {
        bool opened = true;
        while (opened) {
            Flood(startX);
            opened = false;
            for (cBrick* brick : m_Bricks) {
                if (brick->prize == 300 && !m_KeyTaken && Breaks(brick) && Touched(brick, false)) {
                    m_KeyTaken = true;
                    m_KeyBrick = brick;
                    opened = true;
                }
                if (brick->brickKind == 7 && !m_Broken.count(brick) && Touched(brick, true)) {
                    m_Broken.insert(brick);
                    opened = true;
                }
            }
        }
    }

    // The brick whose destruction gives the key, once a ball can reach it.
    cBrick* KeyBrick() const { return m_KeyBrick; }

    // A brick a ball can destroy (top-only bricks from above, locked ones
    // once the key is out).
    bool CanClear(const cBrick* brick) const {
        if (brick->lockModel != nullptr && !m_KeyTaken)
            return false;
        if (brick->brickKind == 7)
            return m_Broken.count(brick) > 0;
        return Touched(brick, false);
    }

private:
    float X(int column) const { return -31.0f + column * kCell; }
    float Y(int row) const { return kLowest + row * kCell; }
    int Index(int column, int row) const { return row * m_Columns + column; }

    // Hits by balls destroy it in the end: bricks that only sound (kinds 4
    // and 12) or make balls (11) never break.
    static bool Breaks(const cBrick* brick) {
        return brick->lockModel == nullptr && brick->brickKind != 4 && brick->brickKind != 11 &&
               brick->brickKind != 12;
    }

    bool Solid(const cBrick* brick) const {
        if (brick->brickKind == 4 || brick->brickKind == 11)
            return true;
        if (brick->lockModel != nullptr && !m_KeyTaken)
            return true;
        return brick->brickKind == 7 && !m_Broken.count(brick);
    }

    // Cells of the box around a brick, grown by the ball and the touch margin.
    template <class F> void ForCellsNear(const cBrick* brick, F f) const {
        const float reach = 6.0f + m_Radius + kTouch;
        const float bx = brick->body->position[0], by = brick->body->position[1];
        const int c0 = std::max(0, static_cast<int>((bx - reach + 31.0f) / kCell));
        const int c1 = std::min(m_Columns - 1, static_cast<int>((bx + reach + 31.0f) / kCell));
        const int r0 = std::max(0, static_cast<int>((by - reach - kLowest) / kCell));
        const int r1 = std::min(m_Rows - 1, static_cast<int>((by + reach - kLowest) / kCell));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                f(c, r);
    }

    void Flood(float startX) {
        std::vector<char> free(static_cast<std::size_t>(m_Columns * m_Rows), 1);
        for (int r = 0; r < m_Rows; ++r)
            for (int c = 0; c < m_Columns; ++c)
                if (X(c) - m_Radius < -31.0f || X(c) + m_Radius > 31.0f || Y(r) + m_Radius > 26.0f)
                    free[Index(c, r)] = 0;
        for (const cBrick* brick : m_Bricks)
            if (Solid(brick))
                ForCellsNear(brick, [&](int c, int r) {
                    if (DistanceToBrick(brick, X(c), Y(r)) < m_Radius)
                        free[Index(c, r)] = 0;
                });
        m_Reached.assign(free.size(), 0);
        std::deque<std::pair<int, int>> queue;
        auto visit = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= m_Columns || r >= m_Rows)
                return;
            const int i = Index(c, r);
            if (free[i] && !m_Reached[i]) {
                m_Reached[i] = 1;
                queue.emplace_back(c, r);
            }
        };
        visit(static_cast<int>((startX + 31.0f) / kCell), 0);
        std::set<const cTeleport*> used;
        while (!queue.empty()) {
            const auto [c, r] = queue.front();
            queue.pop_front();
            for (const cTeleport* teleport : m_Teleports) {
                const float* p = teleport->body->position;
                if (used.count(teleport) || teleport->partner == nullptr ||
                    Distance(X(c) - p[0], Y(r) - p[1]) >= teleport->body->shape.size[0] + m_Radius)
                    continue;
                used.insert(teleport);
                const float* q = teleport->partner->body->position;
                visit(static_cast<int>(std::lround((q[0] + 31.0f) / kCell)),
                      static_cast<int>(std::lround((q[1] - kLowest) / kCell)));
            }
            visit(c + 1, r);
            visit(c - 1, r);
            visit(c, r + 1);
            visit(c, r - 1);
        }
    }

    bool Touched(const cBrick* brick, bool fromAbove) const {
        bool touched = false;
        const float top = brick->body->position[1] + HalfHeight(brick->body->shape);
        ForCellsNear(brick, [&](int c, int r) {
            if (touched || !m_Reached[Index(c, r)])
                return;
            if (fromAbove && (Y(r) <= top || std::fabs(X(c) - brick->body->position[0]) >
                                                 brick->body->shape.size[0]))
                return;
            touched = DistanceToBrick(brick, X(c), Y(r)) < m_Radius + kTouch;
        });
        return touched;
    }

    float m_Radius;
    int m_Columns = 0, m_Rows = 0;
    std::vector<cBrick*> m_Bricks;
    std::vector<cTeleport*> m_Teleports;
    std::vector<char> m_Reached;
    bool m_KeyTaken = false;
    cBrick* m_KeyBrick = nullptr;
    std::set<const cBrick*> m_Broken;
};

// Bricks whose body turns in the field: explosive bricks, spinning bricks and
// rotors.  Returns the reach of the turning body from its centre, 0 for bricks
// that do not turn or look the same at every angle.
float TurningReach(const cBrick* brick) {
    const cShape& shape = brick->body->shape;
    if (!(brick->brickKind == 6 || brick->brickKind == 12 || brick->spinning) ||
        shape.type == SHAPE_CIRCLE)
        return 0.0f;
    return Distance(shape.size[0], HalfHeight(shape));
}

// Turning bricks that cut into a neighbour as they turn.  Bevelled corners
// give a little slack; two bricks that turn alike, in step, only need to
// stand apart by their length.
std::vector<std::string> TurningOverlaps(const std::vector<cBrick*>& bricks) {
    constexpr float kBevel = 0.2f;
    std::vector<std::string> found;
    for (const cBrick* a : bricks) {
        const float reach = TurningReach(a);
        if (reach == 0.0f)
            continue;
        const float* p = a->body->position;
        for (const cBrick* b : bricks) {
            if (b == a)
                continue;
            const float* q = b->body->position;
            bool clear;
            if (TurningReach(b) == 0.0f)
                clear = DistanceToBrick(b, p[0], p[1]) >= reach - kBevel;
            else if (b->brickKind == a->brickKind && b->spinning == a->spinning &&
                     b->body->shape.type == a->body->shape.type)
                clear = Distance(p[0] - q[0], p[1] - q[1]) >= 2.0f * a->body->shape.size[0];
            else
                clear = Distance(p[0] - q[0], p[1] - q[1]) >= reach + TurningReach(b) - kBevel;
            if (!clear) {
                std::ostringstream text;
                text << "kind " << a->brickKind << " at " << p[0] << ", " << p[1] << " cuts kind "
                     << b->brickKind << " at " << q[0] << ", " << q[1];
                found.push_back(text.str());
            }
        }
    }
    return found;
}

std::set<std::string> MusicIds() {
    std::vector<std::string> lines;
    std::set<std::string> ids;
    ReadTextLines((fs::path(GLIMBAR_GAME_DIR) / "data" / "sound" / "music.dat").string(), lines);
    for (const std::string& line : lines)
        if (line.compare(0, 5, "music") == 0)
            ids.insert(line.substr(0, line.find(' ')));
    return ids;
}

// Lines of a block that the reader would drop without a word: anything in
// object mode that is not a record, and anything else that is no key the
// shipped levels use.
std::vector<std::string> IgnoredLines(const std::vector<std::string>& lines) {
    std::vector<std::string> ignored;
    bool inBlock = false, objects = false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == 'L') {
            inBlock = true;
            objects = false;
            continue;
        }
        if (!inBlock)
            continue;
        LevelObjectRecord record;
        if (line == "br{")
            objects = true;
        else if (line[0] == '}')
            objects = false;
        else if (objects ? !ParseSaveRecord(line, record)
                         : line.compare(0, 3, "Th=") != 0 && line.compare(0, 4, "Mus=") != 0 &&
                               line.compare(0, 5, "Back=") != 0 && line.compare(0, 5, "Boss=") != 0)
            ignored.push_back(line);
    }
    return ignored;
}

struct SetUse {
    std::set<int> kinds, shapes, locks, prizes, themes, bosses;
    std::set<std::string> music;
    int bossLevels = 0;
    int multiBossLevels = 0;
};

class DefaultLevelsTest : public RulesFixture {
protected:
    // Puts the shipped list into the start directory and checks every level.
    void CheckSet(const char* listName, bool mainSet, SetUse& use) {
        const fs::path shipped = fs::path(GLIMBAR_GAME_DIR) / "data" / listName;
        std::ifstream in(shipped, std::ios::binary);
        ASSERT_TRUE(in) << shipped;
        std::stringstream text;
        text << in.rdbuf();
        dir.Write(std::string("data/") + listName, text.str());
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadTextLines(shipped.string(), lines));
        EXPECT_EQ(std::vector<std::string>(), IgnoredLines(lines)) << listName;

        const LevelListHeader header = ParseLevelListHeader(lines);
        int blocks = 0;
        for (const std::string& line : lines)
            blocks += !line.empty() && line[0] == 'L';
        EXPECT_EQ(blocks, header.levelCount) << listName;
        // The level grid shows eight groups a page; a group starts at every
        // levelsPerGroup-th level after the first.
        const int groups = (header.levelCount - 2) / header.levelsPerGroup + 1;
        EXPECT_GE((groups + 7) / 8, 2) << listName << ": the level grid needs several pages";

        const std::set<std::string> music = MusicIds();
        g_Game.mainLevelSet = mainSet;
        for (int n = 0; n < header.levelCount; ++n) {
            SCOPED_TRACE(std::string(listName) + " level " + std::to_string(n));
            LevelBlock block;
            ASSERT_TRUE(ParseLevelBlock(lines, n, block));
            ASSERT_TRUE(g_Game.LoadLevel(n, "", false));
            EXPECT_EQ(n, g_Game.level);
            EXPECT_EQ(block.theme, g_Game.theme);
            EXPECT_TRUE(fs::exists(fs::path(GLIMBAR_GAME_DIR) / "data" /
                                   g_Game.GetThemeDir(g_Game.theme) / "theme.dat"));
            EXPECT_EQ(block.background, g_Game.background) << "background not in the theme";
            EXPECT_TRUE(music.count(g_Game.levelMusic)) << g_Game.levelMusic;

            std::map<int, int> listed, built;
            int counting = 0;
            for (const LevelObjectRecord& record : block.objects) {
                const int kind = record.kind == OK_TELEPORT || record.kind == OK_GRAVITATOR
                                     ? record.kind
                                     : OK_BRICK;
                ++listed[kind];
                if (kind == OK_BRICK) {
                    counting += record.kind != 4 && record.kind != 11 && record.kind != 12;
                    use.kinds.insert(record.kind);
                    use.shapes.insert(record.shape);
                    use.locks.insert(record.lock);
                    use.prizes.insert(record.prize);
                } else {
                    use.kinds.insert(record.kind);
                }
            }
            for (int id : block.bossIds) {
                ++listed[OK_BOSS];
                use.bosses.insert(id);
            }
            for (cGameObject* object : g_Game.objects)
                if (!object->dead && object->kind != OK_BALL && object->kind != OK_RACKET)
                    ++built[object->kind];
            if (!block.bossIds.empty()) {
                ++use.bossLevels;
                use.multiBossLevels += block.bossIds.size() > 1;
                // The bar starts full and the bricks do not end the level.
                EXPECT_GT(g_Game.bossInitLife, 0);
                EXPECT_EQ(g_Game.bossInitLife, g_Game.GetBossLifeTotal());
            }
            EXPECT_EQ(listed, built) << "an object of the level was not built";
            EXPECT_EQ(counting, BricksLeft);
            EXPECT_GT(BricksLeft, 0);
            use.themes.insert(block.theme);
            use.music.insert(block.music);

            std::vector<cBrick*> bricks;
            for (cGameObject* object : g_Game.objects)
                if (object->kind == OK_BRICK)
                    bricks.push_back(static_cast<cBrick*>(object));
            EXPECT_EQ(std::vector<std::string>(), TurningOverlaps(bricks));

            ASSERT_EQ(1u, BallList.size());
            BallReach reach(BallList[0]->body->shape.size[0]);
            reach.Explore(BallList[0]->body->position[0]);
            // Locks open only through the key: the ball breaks the key brick
            // and the key prize takes every lock off.
            const bool locked = std::any_of(bricks.begin(), bricks.end(), [](const cBrick* b) {
                return b->lockModel != nullptr;
            });
            if (locked) {
                ASSERT_NE(nullptr, reach.KeyBrick()) << "locked bricks but no key within reach";
                reach.KeyBrick()->TakeHit(BallList[0]);
                EXPECT_TRUE(reach.KeyBrick()->dead);
                for (const cBrick* brick : bricks)
                    EXPECT_TRUE(brick->dead || brick->lockModel == nullptr)
                        << "the key left a lock at " << brick->body->position[0] << ", "
                        << brick->body->position[1];
            }
            for (cGameObject* object : g_Game.objects) {
                // The key brick is broken already.
                if (object->kind != OK_BRICK || object->dead ||
                    !Counts(static_cast<cBrick*>(object)))
                    continue;
                const cBrick* brick = static_cast<cBrick*>(object);
                EXPECT_TRUE(reach.CanClear(brick))
                    << "kind " << brick->brickKind << " brick at " << brick->body->position[0]
                    << ", " << brick->body->position[1] << " cannot be cleared";
            }
        }
    }
};

TEST_F(DefaultLevelsTest, EveryLevelLoadsWholeHasRoomToTurnAndCanBeCleared) {
    SetUse use;
    CheckSet("vantor.lvs", true, use);
    EXPECT_GE(use.bossLevels, 3) << "boss levels of the main set";
    const int mainBossLevels = use.bossLevels;
    CheckSet("vantor1.lvs", false, use);
    EXPECT_GE(use.bossLevels - mainBossLevels, 2) << "boss levels of the second set";
    EXPECT_GE(use.multiBossLevels, 1) << "a level with two bosses";
    // Every boss that has a model of its own meets the player somewhere.
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 6, 7, 8}), use.bosses);

    // Together the sets show every brick kind, shape, lock and prize, the
    // field objects, every theme and every level track.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, int(OK_TELEPORT), int(OK_GRAVITATOR)})
        EXPECT_TRUE(use.kinds.count(kind)) << "brick kind " << kind;
    for (int shape : {1, 2, 4, 5, 20, 21})
        EXPECT_TRUE(use.shapes.count(shape)) << "shape " << shape;
    for (int lock : {1, 2})
        EXPECT_TRUE(use.locks.count(lock)) << "lock " << lock;
    std::vector<int> prizes = {100, 200, 300};
    for (int prize = 0; prize <= 18; ++prize)
        prizes.push_back(prize);
    for (int prize = 50; prize <= 59; ++prize)
        prizes.push_back(prize);
    for (int prize : prizes)
        EXPECT_TRUE(use.prizes.count(prize)) << "prize " << prize;
    EXPECT_EQ((std::set<int>{0, 1, 2}), use.themes);
    EXPECT_EQ((std::set<std::string>{"music001", "music002", "music003", "music004", "music005"}),
              use.music);
}

} // namespace
