// A city block's own operations: moving it, emptying it and destroying it,
// null entries and a missing tile included.

#include "src/games/cityblock.h"

#include "appframework/animlib/anim.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CityBlock;

// A block at x 200 of width 200 with one object in each list and a null
// entry among its decorations; the objects note their deletion.
class CityBlockTest : public ::testing::Test {
protected:
    // Builds a block whose x of 200 lies between extents 150 and 420. Its decoration list starts
    // with a null entry, so Shift and DeleteObjects are run over a null pointer. Every ProbeObject
    // notes its deletion in deleted, so each test can count how many were freed.
    CityBlockTest()
    {
        block->mX = 200;
        block->mExtentLeft = 150;
        block->mExtentRight = 420;
        block->mWidth = 200;
        block->mY = 500;
        // Puts one probe in mObjects and one in mBackBuildings; with the decoration that makes
        // three objects, the count a full deletion must reach.
        for (std::vector<AppLib::GameObject*>* list : { &block->mObjects, &block->mBackBuildings }) {
            auto* object = new ProbeObject(&deleted);
            object->SetPosXY(250.0f, 300.0f);
            list->push_back(object);
        }
        auto* decoration = new ProbeObject(&deleted);
        decoration->SetPosXY(260.0f, 520.0f);
        block->mDecorations = { nullptr, decoration };
    }
    // The destruction test sets block to nullptr after its own deletes, so this delete then does
    // nothing.
    ~CityBlockTest() override { delete block; }

    GameWorld world;
    std::vector<int> deleted;
    CityBlock* block = new CityBlock();
};

TEST_F(CityBlockTest, AShiftMovesTheBlockItsExtentsAndEveryObjectAndAShiftOfZeroNothing)
{
    block->Shift(0);
    EXPECT_EQ(block->mX, 200);
    EXPECT_FLOAT_EQ(block->mObjects[0]->mPos.x, 250.0f);

    // A shift of -200 takes x from 200 to 0, the extents from 150 and 420 to -50 and 220, and the
    // probes from 250 and 260 to 50 and 60. The width, the block's y and each object's y stay as
    // they were.
    block->Shift(-200);

    EXPECT_EQ(block->mX, 0);
    EXPECT_EQ(block->mExtentLeft, -50);
    EXPECT_EQ(block->mExtentRight, 220);
    EXPECT_EQ(block->mWidth, 200);
    EXPECT_EQ(block->mY, 500);
    EXPECT_FLOAT_EQ(block->mObjects[0]->mPos.x, 50.0f);
    EXPECT_FLOAT_EQ(block->mBackBuildings[0]->mPos.x, 50.0f);
    EXPECT_FLOAT_EQ(block->mDecorations[1]->mPos.x, 60.0f);
    EXPECT_FLOAT_EQ(block->mDecorations[1]->mPos.y, 520.0f);
}

TEST_F(CityBlockTest, EmptyingDeletesEveryObjectOnceAndKeepsTheBlock)
{
    block->DeleteObjects();
    EXPECT_EQ(deleted.size(), 3u);
    EXPECT_TRUE(block->mObjects.empty());
    EXPECT_TRUE(block->mBackBuildings.empty());
    EXPECT_TRUE(block->mDecorations.empty());
    EXPECT_EQ(block->mX, 200);

    // The lists are empty now, so a second emptying finds nothing to delete and the count stays at
    // 3.
    block->DeleteObjects();
    EXPECT_EQ(deleted.size(), 3u);
}

TEST_F(CityBlockTest, DestroyingABlockWithoutATileDeletesItsObjectsAndOneWithATileReleasesIt)
{
    delete block;
    block = nullptr;
    EXPECT_EQ(deleted.size(), 3u);

    auto image = std::make_unique<AnimLib::Anim>();
    // Cloning leaves the source's count at 1 before the block takes the clone; deleting the block
    // must bring it to 0.
    AnimLib::Anim* tile = image->Clone();
    EXPECT_EQ(image->mRefCount, 1);
    block = new CityBlock();
    block->mTile = tile;
    delete block;
    block = nullptr;
    EXPECT_EQ(image->mRefCount, 0);
}

} // namespace
