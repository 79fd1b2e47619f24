// The playing field's object list and view.

#include "src/games/basegame.h"

#include "src/gameobjectmanager.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AppLib::BaseGame;
using AppLib::GameObject;

class BoardObjectsTest : public ::testing::Test {
protected:
    std::vector<int> deleted;
    // Outlives the board.
    RemovalListener listener;
    GameWorld world;
    BaseGame board { world.app.get() };
};

TEST_F(BoardObjectsTest, TheBoardIsAsLargeAsTheScreen)
{
    EXPECT_EQ(board.mWidth, GameWorld::kScreenWidth);
    EXPECT_EQ(board.mHeight, GameWorld::kScreenHeight);
}

TEST_F(BoardObjectsTest, AnObjectAddedNowJoinsAtOnceOtherwiseItWaits)
{
    auto* now = new ProbeObject();
    auto* later = new ProbeObject();
    board.AddObject(now, true);
    board.AddObject(later, false);
    board.AddObject(nullptr, true);
    EXPECT_EQ(board.mObjects, std::vector<GameObject*> { now });
    EXPECT_EQ(now->mBoard, &board);
    EXPECT_EQ(board.mPendingObjects, std::vector<GameObject*> { later });
    EXPECT_EQ(later->mBoard, nullptr) << "not told before it joins";
}

TEST_F(BoardObjectsTest, RemovingTellsTheObjectAndReturnsThePositionAfterIt)
{
    auto* first = new ProbeObject();
    auto* second = new ProbeObject();
    board.AddObject(first, true);
    board.AddObject(second, true);
    listener.ListenTo(*first);

    const auto next = board.RemoveObject(first);
    ASSERT_NE(next, board.mObjects.end());
    EXPECT_EQ(*next, second);
    EXPECT_EQ(listener.CountOf(first), 1);
    EXPECT_EQ(first->mBoard, nullptr);
    EXPECT_EQ(board.mObjects, std::vector<GameObject*> { second });

    // Not on the list: still told, and the end comes back.
    EXPECT_EQ(board.RemoveObject(first), board.mObjects.end());
    EXPECT_EQ(listener.CountOf(first), 2);
    EXPECT_EQ(board.RemoveObject(nullptr), board.mObjects.end());
    AppLib::GameObjectManager::Get()->QueueDelete(first);
}

TEST_F(BoardObjectsTest, TheViewFollowsTheCameraButNeverLeftOfZero)
{
    const struct {
        float cameraX;
        int viewX;
    } cases[] = { { 100, 0 }, { 512, 0 }, { 2000, 1488 }, { 2000.9f, 1488 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cameraX);
        board.mCameraPos = { c.cameraX, 300 };
        const Rect view = board.GetViewRect();
        EXPECT_EQ(view.x, c.viewX);
        EXPECT_EQ(view.y, 0);
        EXPECT_EQ(view.width, 1024);
        EXPECT_EQ(view.height, 768);
        EXPECT_EQ(board.GetViewOrigin().y, 0.0f);
    }
}

TEST(BoardLifeTest, ABoardDeletesTheObjectsItStillHoldsWhenItGoes)
{
    std::vector<int> deleted;
    GameWorld world;
    {
        BaseGame board(world.app.get());
        auto* parent = new ProbeObject(&deleted);
        parent->AddChild(new ProbeObject(&deleted));
        board.AddObject(parent, true);
        board.AddObject(new ProbeObject(&deleted), false);
    }
    EXPECT_EQ(deleted.size(), 3u);
    EXPECT_TRUE(AppLib::GameObjectManager::Get()->GetQueue().empty());
}

} // namespace
