// The city street: road blocks with their back buildings and decorations,
// building blocks, removing blocks, re-homing back buildings, clearing
// decorations, the road tile in use.

#include "city_fixture.h"

#include "appframework/animlib/anim.h"
#include "src/games/citygame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CityAnimKind;
using AppLib::CityBlock;
using AppLib::CityGame;
using AppLib::GameObject;

// The back buildings of the street in block order (their order of
// placement), by width.
std::vector<int> BackBuildingWidths(const CityGame& game)
{
    // Collecting widths lets a test compare buildings' kinds through their sizes, since each kind
    // it uses has its own width.
    std::vector<int> widths;
    // Blocks are walked in vector order and each block's list in order, so the widths come out in
    // the order the row was laid, left to right.
    for (const CityBlock* block : game.mBlocks) {
        for (GameObject* building : block->mBackBuildings)
            widths.push_back(building->GetAnimSize().first);
    }
    return widths;
}

int BackBuildingCount(const CityGame& game)
{
    // The count is taken from the width list, so it covers every block's back buildings.
    return static_cast<int>(BackBuildingWidths(game).size());
}

// ---------------------------------------------------------------------------
// Road blocks

TEST(CityStreetTest, ThreeRoadBlocksOfTwoHundredPixelsEndAtSixHundredAndRowTheirBackBuildingsUpToSixHundredThirty)
{
    // endXi is 600 + 0.15 x 200 = 630: a drawn kind is kept while it ends
    // before 630, another kind tried after it while it ends before 660 (it
    // may reach into the overlap of 30).
    const struct {
        // Back building kind names; a name "wN" is a kind N pixels wide, as the 629/630 and
        // 659/660 boundary pairs show.
        std::vector<std::string> kinds;
        // Back buildings expected on the whole street after the call.
        int placed;
    } cases[] = {
        { { "w629" }, 1 },
        { { "w630" }, 0 },
        { { "w659", "w659" }, 1 },
        { { "w660", "w660" }, 0 },
    };
    // Each case builds a fresh world so no street state carries from one case to the next.
    for (const auto& c : cases) {
        CityWorld world;
        CityGame& city = *world.game;
        // The trailing slash matters because animations are looked up as folder plus kind name.
        city.mLevelFolder = std::string(kCityFolder) + "/";
        // road_a tiles are 200 pixels wide, which gives the 200-pixel blocks checked below.
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        for (const std::string& kind : c.kinds)
            city.mBackBuildingKinds.push_back(world.Kind(kind));

        // With w659 twice: the first draw ends at 659, not before 630, so the other kind is tried;
        // 659 is before 660, so it is placed. With w660 both tries fail.
        city.AddBlocks(3, true);

        ASSERT_EQ(city.mBlocks.size(), 3u);
        // 3 blocks × 200 pixels: the next block would start at 600.
        EXPECT_EQ(city.mNextBlockX, 600);
        for (int i = 0; i < 3; ++i) {
            // Blocks butt together: x is 0, 200, 400.
            EXPECT_EQ(city.mBlocks[static_cast<size_t>(i)]->mX, 200 * i);
            EXPECT_EQ(city.mBlocks[static_cast<size_t>(i)]->mWidth, 200);
        }
        // The first kind name is streamed so a failing case can be identified.
        EXPECT_EQ(BackBuildingCount(city), c.placed) << c.kinds.front();
        // The level end tracks the back-building row, even when nothing was placed and both stay
        // 0.
        EXPECT_EQ(city.mLevelEndX, city.mNextBackBuildingX) << c.kinds.front();
        // A placed building is spread over the span: the row ends at 630.
        EXPECT_EQ(city.mNextBackBuildingX, c.placed ? 630 : 0) << c.kinds.front();
        // The counter falls by the number of blocks added, ending at -3 here.
        EXPECT_EQ(city.mMinBlocks, -3);
    }
}

// A static last kind carries across levels. The test sets it to back_b and then checks both rules
// over many calls.
TEST_F(CityTest, NoTwoBackBuildingsInARowAreOfOneKindAcrossCallsAndTheKindPlacedBeforeComesNotFirst)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    for (const char* kind : { "back_a", "back_b", "back_c" })
        game.mBackBuildingKinds.push_back(world.Kind(kind));
    // The last one placed before, in an earlier level: "back_b".
    CityGame::sLastBackBuildingKind = 1;

    // Six calls of three blocks each check that the no-repeat rule also holds where one call's row
    // meets the next call's row.
    for (int call = 0; call < 6; ++call)
        game.AddBlocks(3, true);

    const std::vector<int> widths = BackBuildingWidths(game);
    // More than twelve buildings, so the neighbour check covers many pairs.
    ASSERT_GT(widths.size(), 12u);
    // back_b is the 160-pixel kind: the first building must not repeat the kind placed last in the
    // earlier level.
    EXPECT_NE(widths.front(), 160);
    // Every adjacent pair must differ in width, and so in kind.
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_NE(widths[i], widths[i - 1]) << "at " << i;
    EXPECT_EQ(game.mLevelEndX, game.mNextBackBuildingX);
}

// With one kind there is nothing to alternate with, so after the first placement no further back
// building can follow it.
TEST_F(CityTest, ASingleBackBuildingKindIsPlacedOnceAndThenNeverAgain)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.mBackBuildingKinds.push_back(world.Kind("back_a"));

    game.AddBlocks(10, true);
    EXPECT_EQ(BackBuildingCount(game), 1);
    game.AddBlocks(10, true);
    EXPECT_EQ(BackBuildingCount(game), 1);
    // Blocks keep coming even though back buildings stop: 10 + 10 = 20.
    EXPECT_EQ(game.mBlocks.size(), 20u);
}

TEST_F(CityTest, WithoutRoadTilesOrWithACountBelowOneNothingChanges)
{
    game.mBackBuildingKinds.push_back(world.Kind("back_a"));
    // 12 is a marker value, checked afterwards to show that the counter was left untouched.
    game.mMinBlocks = 12;
    // With no road tile kinds this call must add nothing.
    game.AddBlocks(3, true);
    EXPECT_TRUE(game.mBlocks.empty());
    EXPECT_EQ(game.mNextBlockX, 0);
    EXPECT_EQ(game.mMinBlocks, 12);

    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    // Zero and negative counts are rejected just like an empty road tile list.
    for (int count : { 0, -2 }) {
        game.AddBlocks(count, true);
        EXPECT_TRUE(game.mBlocks.empty()) << count;
        EXPECT_EQ(game.mMinBlocks, 12) << count;
    }
}

TEST_F(CityTest, ABackBuildingKindNoWiderThanTheOverlapEndsTheRowInsteadOfLoopingForEver)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    // 20 pixels: each of them would move the row 10 pixels back.
    game.mBackBuildingKinds.push_back(world.Kind("w20"));
    // Two kinds of 20 pixels: a 20-pixel building laid with the 30-pixel overlap moves the row
    // back 10, so placing would never advance.
    game.mBackBuildingKinds.push_back(world.Kind("w20"));

    game.AddBlocks(3, true);

    // Reaching this line proves AddBlocks returned; no building was placed.
    EXPECT_EQ(BackBuildingCount(game), 0);
    EXPECT_EQ(game.mBlocks.size(), 3u);
}

TEST_F(CityTest, EachRoadBlockGetsOneDecorationInOneOfFiveSlotsAtItsLevelY)
{
    ASSERT_NE(game.GetSublevel(), nullptr);
    game.mRoadTileKinds.push_back(world.Kind("road_a"));

    game.AddBlocks(4, false);

    for (const CityBlock* block : game.mBlocks) {
        ASSERT_EQ(block->mDecorations.size(), 1u);
        const GameObject* decoration = block->mDecorations.front();
        // Slots start 6 pixels into the block and are 40 apart. Example: a block at 200 with its
        // decoration at 286 gives (286 − 206) / 40 = 2.
        const float slot = (decoration->mPos.x - static_cast<float>(block->mX + 6)) / 40.0f;
        // A whole-number slot shows the decoration sits exactly on one of the slot positions.
        EXPECT_FLOAT_EQ(slot, std::round(slot)) << decoration->mPos.x;
        EXPECT_GE(slot, 0.0f);
        EXPECT_LE(slot, 4.0f);
        // Every decoration shares y = 520, whatever its slot.
        EXPECT_FLOAT_EQ(decoration->mPos.y, 520.0f);
        // Decorations are scenery: the head does not collide with them.
        EXPECT_FALSE(decoration->mCollidable);
        EXPECT_TRUE(block->mBackBuildings.empty());
    }
}

// ---------------------------------------------------------------------------
// The road tile in use

TEST_F(CityTest, TheRoadTileIndexPastTheKindsUsesTheLastKind)
{
    // With no road kinds the average block width is 0.
    EXPECT_EQ(game.GetAverageBlockWidth(), 0) << "no road tiles";
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.mRoadTileKinds.push_back(world.Kind("w100"));
    const struct {
        int index;
        int width;
    } cases[] = { { 0, 200 }, { 1, 100 }, { 7, 100 } };
    for (const auto& c : cases) {
        game.mRoadTileIndex = c.index;
        EXPECT_EQ(game.GetAverageBlockWidth(), c.width) << c.index;
    }

    game.mRoadTileIndex = 7;
    // Blocks are laid with the clamped 100-pixel tile: at 0 and 100, and the next one at 200.
    game.AddBlocks(2, false);
    ASSERT_EQ(game.mBlocks.size(), 2u);
    EXPECT_EQ(game.mBlocks[1]->mX, 100);
    EXPECT_EQ(game.mNextBlockX, 200);
}

// ---------------------------------------------------------------------------
// Building blocks

TEST_F(CityTest, ABuildingBlockStartsWhereThePlainBlocksEndAndTheLevelEndRestartsBehindIt)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.mIntersectionKinds.push_back(world.Kind("crossing"));
    game.mBackBuildingKinds.push_back(world.Kind("w629"));
    // The offset places the building relative to the block: x = 600 + 200 = 800, and y is the
    // block's y − 100.
    game.mBuildingOffset = { 200.0f, -100.0f };
    game.mBuildingStart = 10;
    // Three 200-pixel blocks plus one w629 building leave the row at 630, as in the first test.
    game.AddBlocks(3, true);
    ASSERT_EQ(game.mNextBackBuildingX, 630);
    auto* building = new ProbeObject();
    // It starts non-collidable so the test can see AddBuildingBlock make it collidable.
    building->SetCollidable(false);
    game.AddObject(building, true);

    // With no tile and no offset given, the intersection kind and mBuildingOffset are used.
    CityBlock* block = game.AddBuildingBlock(building, nullptr, nullptr);

    ASSERT_EQ(game.mBlocks.size(), 4u);
    EXPECT_EQ(block, game.mBlocks.back());
    EXPECT_EQ(block->mX, 600);
    // The crossing kind is 400 wide, so the block spans 600 to 1000.
    EXPECT_EQ(block->mWidth, 400);
    EXPECT_TRUE(block->mHasBuilding);
    EXPECT_EQ(block->mExtentRight, 1000);
    EXPECT_EQ(game.mNextBlockX, 1000);
    // Behind the building, even though the row reached further.
    EXPECT_EQ(game.mNextBackBuildingX, 610);
    // 610 is the block's x 600 plus the mBuildingStart of 10 set above.
    EXPECT_EQ(game.mLevelEndX, 610);
    // Index of the new block, the fourth in the list.
    EXPECT_EQ(game.mLastBuildingBlock, 3);
    EXPECT_TRUE(building->mCollidable);
    EXPECT_FLOAT_EQ(building->mPos.x, 800.0f);
    EXPECT_FLOAT_EQ(building->mPos.y, static_cast<float>(block->mY) - 100.0f);

    // A tile and an offset of the caller's.
    const Vec2 offset { 10.0f, 20.0f };
    // A caller's tile and offset override the defaults: road_b is 200 wide, and the building goes
    // to 1000 + 10 and to the block's y + 20.
    CityBlock* second = game.AddBuildingBlock(building, AnimLib::GetAnim(game.mLevelFolder + "road_b"), &offset);
    EXPECT_EQ(second->mX, 1000);
    EXPECT_EQ(second->mWidth, 200);
    EXPECT_FLOAT_EQ(building->mPos.x, 1010.0f);
    EXPECT_FLOAT_EQ(building->mPos.y, static_cast<float>(second->mY) + 20.0f);
    // The index moves to this fifth block.
    EXPECT_EQ(game.mLastBuildingBlock, 4);
}

TEST_F(CityTest, ABuildingBlockWithoutIntersectionsStandsOnTheRoadTileAndWithoutAnyTileHasNoWidth)
{
    game.mRoadTileKinds.push_back(world.Kind("w100"));
    // Without intersection kinds the block uses the road tile, w100.
    CityBlock* onRoad = game.AddBuildingBlock(nullptr, nullptr, nullptr);
    EXPECT_EQ(onRoad->mWidth, 100);
    EXPECT_NE(onRoad->mTile, nullptr);

    // After the release no road kind is left to fall back on.
    CityGame::ReleaseKinds(game.mRoadTileKinds);
    CityBlock* bare = game.AddBuildingBlock(nullptr, nullptr, nullptr);
    EXPECT_EQ(bare->mTile, nullptr);
    EXPECT_EQ(bare->mWidth, 0);
    // The bare block still starts where the last one ended, at 100. Having no width, it leaves the
    // next x at 100.
    EXPECT_EQ(bare->mX, 100);
    EXPECT_EQ(game.mNextBlockX, 100);
}

// ---------------------------------------------------------------------------
// Removing blocks

class RemoveBlockTest : public CityTest {
protected:
    RemoveBlockTest()
    {
        // Three 200-pixel blocks, with the level end and far-right point just past them at 600 and
        // 700.
        game.mRoadTileKinds.push_back(world.Kind("road_a"));
        game.AddBlocks(3, false);
        game.mLevelEndX = 600;
        game.mFarRight = { 700.0f, 300.0f };
        // Only the Y-sorted object is expected to shift when a block is removed; the plain one at
        // the same spot must stay.
        sorted->mFlags |= GameObject::FLAG_SORT_BY_Y;
        sorted->SetPosXY(450.0f, 300.0f);
        plain->SetPosXY(450.0f, 300.0f);
        game.AddObject(sorted, true);
        game.AddObject(plain, true);
        auto* onBlock = new ProbeObject();
        // Counted where the count outlives the fixture: the world deletes
        // the blocks left after the test's members are gone.
        onBlock->onDelete = [count = deletions](ProbeObject&) { ++*count; };
        // An object held by block 0, to check that it is deleted along with the block.
        game.mBlocks[0]->mObjects.push_back(onBlock);
        // The last block's decoration x is recorded to check that it moves back by a block width.
        lastDecorationX = game.mBlocks[2]->mDecorations.front()->mPos.x;
    }

    std::shared_ptr<int> deletions = std::make_shared<int>(0);
    float lastDecorationX = 0;
    ProbeObject* sorted = new ProbeObject();
    ProbeObject* plain = new ProbeObject();
};

TEST_F(RemoveBlockTest, RemovingTheFirstOfThreeBlocksMovesTheLaterBlocksAndTheSortedObjectsBack)
{
    // Removing block 0 shifts everything after it left by its 200-pixel width: 200→0, 400→200,
    // 450→250, 600→400, 700→500.
    game.RemoveBlock(0);

    ASSERT_EQ(game.mBlocks.size(), 2u);
    EXPECT_EQ(game.mBlocks[0]->mX, 0);
    EXPECT_EQ(game.mBlocks[1]->mX, 200);
    EXPECT_EQ(game.mBlocks[1]->mExtentLeft, 200);
    EXPECT_FLOAT_EQ(game.mBlocks[1]->mDecorations.front()->mPos.x, lastDecorationX - 200.0f);
    EXPECT_FLOAT_EQ(sorted->mPos.x, 250.0f);
    EXPECT_FLOAT_EQ(plain->mPos.x, 450.0f);
    EXPECT_EQ(game.mLevelEndX, 400);
    EXPECT_FLOAT_EQ(game.mFarRight.x, 500.0f);
    EXPECT_EQ(*deletions, 1) << "the block's objects go with it";
}

TEST_F(RemoveBlockTest, RemovingTheLastBlockOrOneOutOfRangeMovesNothing)
{
    // 3 and −1 are out of range and ignored. 2 is the last block: it is removed, but nothing lies
    // after it to move.
    for (int index : { 3, -1, 2 })
        game.RemoveBlock(index);

    ASSERT_EQ(game.mBlocks.size(), 2u);
    EXPECT_EQ(game.mBlocks[1]->mX, 200);
    EXPECT_FLOAT_EQ(sorted->mPos.x, 450.0f);
    EXPECT_EQ(game.mLevelEndX, 600);
    EXPECT_FLOAT_EQ(game.mFarRight.x, 700.0f);
}

// ---------------------------------------------------------------------------
// Back buildings and decorations over blocks

TEST_F(CityTest, ReHomingGivesEachBackBuildingToTheBlockUnderItAndALoneOneStays)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.mBackBuildingKinds.push_back(world.Kind("back_a"));
    game.AddBlocks(2, false);
    const auto backBuilding = [&](float x) {
        auto* building = new GameObject();
        building->SetAnim(game.mBackBuildingKinds.front()->mAnim->Clone());
        building->SetPosXY(x, 300.0f);
        return building;
    };
    // Alone in the wrong block: it stays there.
    game.mBlocks[0]->mBackBuildings.push_back(backBuilding(300.0f));
    // A single building in the wrong block stays put, and its block's right extent grows to cover
    // it, to 360.
    game.RehomeBackBuildings(0, 1);
    EXPECT_EQ(game.mBlocks[0]->mBackBuildings.size(), 1u);
    EXPECT_EQ(game.mBlocks[0]->mExtentRight, 360);

    // Two of them: each goes to the block under it.
    game.mBlocks[0]->mBackBuildings.push_back(backBuilding(100.0f));
    // A range reaching past both ends still covers both blocks: each building moves to the block
    // under it.
    game.RehomeBackBuildings(-3, 9);
    ASSERT_EQ(game.mBlocks[0]->mBackBuildings.size(), 1u);
    ASSERT_EQ(game.mBlocks[1]->mBackBuildings.size(), 1u);
    EXPECT_FLOAT_EQ(game.mBlocks[1]->mBackBuildings.front()->mPos.x, 300.0f);
    EXPECT_EQ(game.mBlocks[0]->mExtentLeft, 0);
    // Once each building lies inside its block, the extents shrink back to the block bounds, with
    // an inclusive right end of x + 199.
    EXPECT_EQ(game.mBlocks[0]->mExtentRight, 199);
    EXPECT_EQ(game.mBlocks[1]->mExtentLeft, 200);
    EXPECT_EQ(game.mBlocks[1]->mExtentRight, 399);
}

TEST_F(CityTest, ADecorationAtExactlyTheRangeIsHiddenKilledAndLeavesItsListOnTheNextStep)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.AddBlocks(1, false);
    CityBlock& block = *game.mBlocks.front();
    // The generated decoration is removed so that only the two placed here are tested.
    for (GameObject* decoration : block.mDecorations)
        delete decoration;
    block.mDecorations.clear();
    auto* at = new GameObject();
    at->SetPosXY(100.0f, 100.0f);
    auto* beside = new GameObject();
    beside->SetPosXY(101.0f, 100.0f);
    block.mDecorations = { at, beside };

    // A zero-width range at 100 catches the decoration at exactly 100, but not the one at 101.
    game.RemoveDecorationsInRange(100.0f, 100.0f);

    EXPECT_FALSE(at->mVisible);
    EXPECT_TRUE(at->IsDead());
    EXPECT_TRUE(beside->mVisible);
    EXPECT_FALSE(beside->IsDead());
    // The dead decoration leaves the list only on the next step, not in RemoveDecorationsInRange
    // itself.
    game.UpdateParallax(0.0f);
    EXPECT_EQ(block.mDecorations, std::vector<GameObject*>({ beside }));
}

} // namespace
