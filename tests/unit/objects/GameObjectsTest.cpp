// Object creation and the object list of the game.
#include <algorithm>

#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "game/physics/PhisicObject.h"
#include "render/Model.h"

namespace objects_test {
namespace {

class GameObjectsTest : public ObjectsTest {};

bool InList(const std::vector<cPhisicObject*>& list, const cPhisicObject* body) {
    return std::find(list.begin(), list.end(), body) != list.end();
}

TEST_F(GameObjectsTest, AddObjectLinksObjectBodyAndInstance) {
    cPrize* prize = new cPrize(3);
    // The three numbers from 2.0 are the position, the next three the velocity, then comes the
    // mass. The true after it makes the body a mover; with false it joins the statics, as the next
    // test shows.
    ASSERT_TRUE(g_Game.AddObject(prize, 17, 1, SHAPE_CIRCLE, BF_GRAVITATION, 2.0f, 3.0f, 5.0f, 1.0f,
                                 -1.0f, 0.0f, 100.0f, true, nullptr));
    cPhisicObject* body = prize->body;
    ASSERT_NE(body, nullptr);
    ASSERT_NE(prize->model, nullptr);
    EXPECT_EQ(body->owner, prize);
    EXPECT_EQ(body->model, prize->model);
    EXPECT_EQ(body->id, 1);
    EXPECT_EQ(body->shape.type, SHAPE_CIRCLE);
    EXPECT_FLOAT_EQ(body->shape.size[0], 0.5f);
    EXPECT_EQ(body->flags, static_cast<unsigned>(BF_GRAVITATION));
    EXPECT_FLOAT_EQ(body->position[0], 2.0f);
    EXPECT_FLOAT_EQ(body->position[2], 5.0f);
    EXPECT_FLOAT_EQ(body->velocity[1], -1.0f);
    EXPECT_FLOAT_EQ(body->mass, 100.0f);
    EXPECT_FLOAT_EQ(prize->model->position[1], 3.0f);
    EXPECT_TRUE(InList(g_Game.simulator.movers, body));
    EXPECT_FALSE(InList(g_Game.simulator.statics, body));
    EXPECT_EQ(g_Game.objects.back(), prize);
    EXPECT_EQ(g_Game.engine.opaqueModels.back(), prize->model);
    EXPECT_NE(prize->model, g_Game.GetModel(17)); // an instance, not the resource
}

TEST_F(GameObjectsTest, TheShapeDependsOnKindAndModel) {
    const struct {
        int kind;
        int modelIndex;
        int shape;
        int wantType;
        // The second size is compared for boxes only. For a circle the first one is the radius.
        float size0, size1;
        bool hasModel;
    } cases[] = {
        {OK_RACKET, 2, SHAPE_BOX, SHAPE_BOX, 3.9f, 1.3f, true}, // whatever the model
        {OK_RACKET, 1, SHAPE_BOX, SHAPE_BOX, 3.9f, 1.3f, true},
        {OK_BRICK, 1, SHAPE_BOX, SHAPE_BOX, 2.0f, 1.0f, true},
        {OK_BRICK, 13, SHAPE_CIRCLE, SHAPE_CIRCLE, 1.0f, 0.0f, true},
        {OK_BULLET, -1, SHAPE_BOX, SHAPE_CIRCLE, 1.0f, 0.0f, false}, // no model: unit circle
    };
    for (const auto& c : cases) {
        // Made with new because an object that was added belongs to the game's list, and the sweep
        // deletes it once dead.
        cStubObject* object = new cStubObject(c.kind);
        ASSERT_TRUE(g_Game.AddObject(object, c.modelIndex, 0, c.shape, 0, 0.0f, 0.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, 10.0f, false, nullptr));
        EXPECT_EQ(object->body->shape.type, c.wantType) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(object->body->shape.size[0], c.size0) << "kind " << c.kind;
        if (c.wantType == SHAPE_BOX) {
            EXPECT_FLOAT_EQ(object->body->shape.size[1], c.size1) << "kind " << c.kind;
        }
        EXPECT_EQ(object->model != nullptr, c.hasModel);
        EXPECT_TRUE(InList(g_Game.simulator.statics, object->body));
    }
    // The bullet without a model must not leave a null entry in the list of models to draw.
    EXPECT_TRUE(std::find(g_Game.engine.opaqueModels.begin(), g_Game.engine.opaqueModels.end(),
                          nullptr) == g_Game.engine.opaqueModels.end());
}

TEST_F(GameObjectsTest, AMissingModelRegistersNothing) {
    RemoveModel("ball.3ds");
    const std::size_t objects = g_Game.objects.size();
    const std::size_t movers = g_Game.simulator.movers.size();
    // Both counts are taken before any attempt, so they show whether a failed creation leaves an
    // object or a body behind.
    const int count = GameObjectCount;
    const int bodies = BodyCount;

    for (int index : {30, 4, 53, 0}) { // not in the table, or not loaded
        EXPECT_EQ(g_Game.GetModel(index), nullptr);
        // Can live on the stack because a failed AddObject keeps no pointer to it.
        cStubObject object(OK_BRICK);
        EXPECT_FALSE(g_Game.AddObject(&object, index, 0, SHAPE_BOX, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      0.0f, 1.0f, true, nullptr));
        EXPECT_EQ(object.body, nullptr);
        EXPECT_EQ(object.model, nullptr);
    }
    // The creators undo what they did: no ball is left in the ball list.
    EXPECT_EQ(AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr), nullptr);
    EXPECT_TRUE(BallList.empty());
    RemoveModel("clasprize.3ds");
    EXPECT_EQ(cPrize::Spawn(0.0f, 0.0f, 2, 0.0f, 0.0f, 0.0f), nullptr);

    EXPECT_EQ(g_Game.objects.size(), objects);
    EXPECT_EQ(g_Game.simulator.movers.size(), movers);
    // An equal count means that the failed ball and prize were deleted, not just left off the
    // lists.
    EXPECT_EQ(GameObjectCount, count);
    EXPECT_EQ(BodyCount, bodies);
}

TEST_F(GameObjectsTest, ANewBallTakesItsNormalSize) {
    cBall* ball = AddBall(0.0f, 0.0f, 0.0f, 10.0f, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->size, 0);
    cBall unregistered(nullptr);
    // The constructor alone leaves size 2; the ball reaches its normal size 0 on the way through
    // AddBall.
    EXPECT_EQ(unregistered.size, 2);
    unregistered.Kill();
}

TEST_F(GameObjectsTest, DeadObjectsStayListedUntilTheSweep) {
    cBrick* first = AddBrick(1, -10.0f, 10.0f);
    cBrick* second = AddBrick(1, 0.0f, 10.0f);
    cBrick* third = AddBrick(1, 10.0f, 10.0f);
    EXPECT_TRUE(g_Game.IsBrickAlive(second));
    second->Kill();
    // A killed brick stops being alive at once, although it keeps its place in the list until
    // RemoveDeadObjects runs.
    EXPECT_FALSE(g_Game.IsBrickAlive(second));
    EXPECT_EQ(g_Game.objects.size(), 3u);
    // Never added to the game, so it is not alive there even though it is not dead. A null pointer
    // is refused in the same way.
    cBrick stranger;
    EXPECT_FALSE(g_Game.IsBrickAlive(&stranger));
    EXPECT_FALSE(g_Game.IsBrickAlive(nullptr));

    // The lists are filled by hand with one dead and one living brick, so the sweep has to pick
    // out the dead one and keep the other.
    g_Game.damagedBricks.push_back(second);
    g_Game.damagedBricks.push_back(third);
    g_Game.brickChain.push_back(second);
    // Taken after the stranger is built, so the drop of one below is the deleted second brick
    // alone.
    const int count = GameObjectCount;
    g_Game.RemoveDeadObjects();
    // The brick lists forget the deleted brick.
    ASSERT_EQ(g_Game.damagedBricks.size(), 1u);
    EXPECT_EQ(g_Game.damagedBricks.front(), third);
    EXPECT_TRUE(g_Game.brickChain.empty());
    EXPECT_EQ(GameObjectCount, count - 1);
    ASSERT_EQ(g_Game.objects.size(), 2u);
    // The sweep keeps the remaining objects in their old order.
    EXPECT_EQ(g_Game.objects.front(), first);
    EXPECT_EQ(g_Game.objects.back(), third);
}

TEST_F(GameObjectsTest, BulletTrailsRunFromTheFrontThroughTheBullet) {
    cBullet* up = AddBullet(2.0f, 3.0f, nullptr);
    // Together with sine this gives the direction of flight: (1, 0) is straight up, and the
    // constructed (0, 1) points left.
    up->rangeFactor = 1.0f; // fired straight up
    up->sine = 0.0f;
    AddBullet(-5.0f, 0.0f, nullptr); // as constructed: (0, 1)
    cBullet* hidden = AddBullet(0.0f, 0.0f, nullptr);
    // A bullet with this flag and a dead bullet add no lines, so only the first two of the four
    // appear in the result.
    hidden->body->flags |= BF_NO_BULLET_DRAW;
    cBullet* gone = AddBullet(0.0f, 0.0f, nullptr);
    gone->Kill();
    const std::vector<float> lines = g_Game.GetBulletLines();
    // Each bullet gives two segments of two points, 12 numbers in all: from 4 units ahead to the
    // centre, and from the centre to 4 units behind. For the bullet at (2, 3) flying up, that is y
    // from 7 to 3 and from 3 to -1.
    const float want[] = {2.0f, 7.0f, 0.0f,  2.0f, 3.0f,  0.0f,  2.0f, 3.0f,
                          0.0f, 2.0f, -1.0f, 0.0f, -9.0f, 0.0f,  0.0f, -5.0f,
                          0.0f, 0.0f, -5.0f, 0.0f, 0.0f,  -1.0f, 0.0f, 0.0f};
    // Must stop the test on a mismatch, since the loop below indexes want by the length of lines.
    ASSERT_EQ(lines.size(), sizeof want / sizeof want[0]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i], want[i]) << i;
    }
}

} // namespace
} // namespace objects_test
