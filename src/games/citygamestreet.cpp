// The city street: road blocks with their decorations and back buildings,
// building blocks, removing blocks, re-homing back buildings, decorations
// cleared from a range, and the level end with its right wall.
//
// Back buildings are placed as a row behind the road: each call of AddBlocks
// draws kinds from a bag of every kind, never the kind placed just before
// (for the whole run), and spreads the row evenly over the new blocks plus
// 0.15 of a tile, overlapping neighbours by 0.15 of a tile.

#include "src/games/citygame.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AppLib {

namespace {

// The number of slots across a block a decoration stands in.
constexpr int kDecorationSlots = 5;

// Restarts an object's anim from its first frame, looping.
void RestartLooping(GameObject& object)
{
    AnimLib::Anim* anim = object.GetAnim();
    // An object without an anim is left as it is.
    if (!anim)
        return;
    // The anim jumps to frame 0, and the update of zero time below applies that frame before the
    // centre marker is used.
    anim->GotoFrame(0, true);
    anim->Update(0.0f, true);
    anim->ApplyCenterMarker();
}

// The width of the anim's rectangle as its file gives it; 0 without one.
int AnimWidth(const AnimLib::Anim* anim)
{
    return anim ? anim->mRect.width : 0;
}

// The block of the list (blocks in x order) whose tile spans the x; the
// last block when none does.
CityBlock* BlockUnder(const std::vector<CityBlock*>& blocks, float x)
{
    // The span is half-open, from mX up to mX + width. The first block that matches, in list
    // order, wins.
    for (CityBlock* block : blocks) {
        if (static_cast<float>(block->mX) <= x && x < static_cast<float>(block->mX + AnimWidth(block->mTile)))
            return block;
    }
    // Anything past the last tile, such as the row's overrun into the extra 0.15 of a tile, goes
    // to the last block. The list must not be empty, and AddBlocks calls this only after adding at
    // least one block.
    return blocks.back();
}

} // namespace

// ---------------------------------------------------------------------------
// Road blocks

void CityGame::AddBlocks(int count, bool withBackBuildings)
{
    // Every caller asks for one block at least: fewer change nothing.
    if (mRoadTileKinds.empty() || count < 1)
        return;
    // The first kind's width sets the row's end and the decoration spacing, while each new block
    // takes its width from the kind that GetRoadTileKind returns.
    const int tileWidth = mRoadTileKinds.front()->mBounds.width;
    const int startBlockX = mNextBlockX;
    const int startBackX = mNextBackBuildingX;
    Console::Printf(gConsole, "AddBlocks:");
    Console::Printf(gConsole, "   iCount = %d  mNextBlockX = %d  mNextBackBuildingX = %d", count, mNextBlockX,
        mNextBackBuildingX);
    // With tiles of 512, a count of 3 and mNextBlockX at 1024, this gives 1536 + 1024 + 76.8 =
    // 2636.8, truncated to 2636.
    const float endX = static_cast<float>(tileWidth * count + mNextBlockX)
        + GetTuningFloat(0, TUNING_KEY, 0.15f) * static_cast<float>(tileWidth);
    const int endXi = static_cast<int>(endX);
    // This value may go below zero; AddBlocksAtEnd acts on it only when it is positive.
    mMinBlocks -= count;
    mNpcRangeStart = mNextBlockX;

    std::vector<CityBlock*> blocks;
    std::vector<GameObject*> decorations;
    // Taken once, so every block of one call uses the same kind.
    const CityAnimKind& kind = *GetRoadTileKind();
    for (int i = 0; i < count; ++i) {
        CityBlock* block = MakeRoadBlock(kind);
        if (GameObject* decoration = MakeDecoration(*block, tileWidth))
            decorations.push_back(decoration);
        // While an NPC start is still owed, each block moves the range start on by its width and
        // takes that width off what is owed.
        if (mNpcStartX > 0) {
            mNpcRangeStart += block->mWidth;
            mNpcStartX -= block->mWidth;
        }
        mNextBlockX += block->mWidth;
        blocks.push_back(block);
    }

    std::vector<GameObject*> backBuildings;
    // Truncated toward zero: -0.15 of a 512 tile gives -76, so each building overlaps its
    // neighbour.
    const int overlap = static_cast<int>(GetTuningFloat(0, TUNING_KEY, -0.15f) * static_cast<float>(tileWidth));
    int placed = 0;
    if (withBackBuildings && !mBackBuildingKinds.empty())
        placed = PlaceBackBuildings(endXi, overlap, backBuildings);
    // The slack between the row's target span and how far the row actually grew is shared out
    // evenly among the placed buildings, and never comes out below zero. For example, a span of
    // 1612 with a row of 1500 from 4 buildings gives a gap of 28.
    const int gap = placed == 0
        ? 0
        : std::max(0, ((endXi - startBlockX) - (mNextBackBuildingX - startBackX)) / placed);

    // Blocks are chosen by each object's x, which is its centre.
    for (GameObject* object : backBuildings)
        BlockUnder(blocks, object->GetPos().x)->mBackBuildings.push_back(object);
    for (GameObject* object : decorations)
        BlockUnder(blocks, object->GetPos().x)->mDecorations.push_back(object);
    // Blocks join mBlocks only inside SpreadBackBuildings, so the objects must be handed to the
    // new blocks before that call.
    SpreadBackBuildings(blocks, startBackX, gap, overlap);

    // The level end follows the back-building row, which SpreadBackBuildings has just raised to at
    // least the end of the spread row.
    mLevelEndX = mNextBackBuildingX;
    MoveRightWall(mLevelEndX);
}

CityBlock* CityGame::MakeRoadBlock(const CityAnimKind& kind)
{
    auto* block = new CityBlock();
    // Each block gets its own clone of the kind's anim.
    block->mTile = kind.mAnim->Clone();
    block->mTile->SetCenter(0.0f, 0.0f);
    block->mWidth = kind.mBounds.width;
    block->mX = mNextBlockX;
    // The extents start as the tile's span. RehomeBackBuildings later resets them and widens them
    // to cover the block's back buildings.
    block->mExtentLeft = mNextBlockX;
    block->mY = kind.mBounds.y;
    block->mExtentRight = block->mX + block->mWidth;
    return block;
}

GameObject* CityGame::MakeDecoration(const CityBlock& block, int tileWidth)
{
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    if (!sublevel || sublevel->mDecorations.empty())
        return nullptr;
    const std::vector<BackBuildingInfo>& entries = sublevel->mDecorations;
    // Each road block gets one decoration, drawn uniformly from the sublevel's list, whenever that
    // list is not empty.
    const BackBuildingInfo& entry = entries[RandomInt(static_cast<uint32_t>(entries.size()))];
    auto* decoration = new GameObject();
    decoration->SetCollidable(false);
    decoration->SetAnimByName(mLevelFolder + entry.mName);
    const float width = static_cast<float>(tileWidth);
    const int slot = static_cast<int>(RandomInt(kDecorationSlots));
    // The x is one of 5 slots 0.2 of a tile apart, starting 0.03 of a tile into the block. With a
    // tile of 512 at mX 1024 and slot 2, 1024 + 15.36 truncates to 1039, and adding 204.8 gives
    // 1243.8, which truncates to 1243.
    const float x = std::trunc(static_cast<float>(slot) * GetTuningFloat(0, TUNING_KEY, 0.2f) * width
        + std::trunc(static_cast<float>(block.mX) + GetTuningFloat(0, TUNING_KEY, 0.03f) * width));
    float y = static_cast<float>(entry.mY);
    // An entry without its own y stands 0.31 of the tile's height from the block's y.
    if (!entry.mHasY) {
        const float tileHeight = block.mTile ? static_cast<float>(block.mTile->mRect.height) : 0.0f;
        y = static_cast<float>(block.mY) + GetTuningFloat(0, TUNING_KEY, 0.31f) * tileHeight;
    }
    decoration->SetPos({ x, y });
    RestartLooping(*decoration);
    return decoration;
}

// ---------------------------------------------------------------------------
// Back buildings

int CityGame::PlaceBackBuildings(int endX, int overlap, std::vector<GameObject*>& placed)
{
    const int kinds = static_cast<int>(mBackBuildingKinds.size());
    std::vector<int> bag;
    // The loop ends only through a break: when no kind fits, or when a kind would not move the row
    // forward.
    while (true) {
        if (bag.empty()) {
            for (int i = 0; i < kinds; ++i)
                bag.push_back(i);
        }
        const size_t pick = RandomInt(static_cast<uint32_t>(bag.size()));
        const int drawn = bag[pick];
        // A drawn kind leaves the bag even if a different kind is placed in its stead. Once the
        // bag is empty it is refilled with every kind.
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(pick));
        const int chosen = ChooseBackBuildingKind(drawn, endX, overlap);
        if (chosen < 0)
            break;
        const CityAnimKind& kind = *mBackBuildingKinds[static_cast<size_t>(chosen)];
        const int width = kind.mBounds.width;
        // A kind no wider than the overlap would never move the row on:
        // the row ends rather than grow for ever.
        if (width + overlap <= 0)
            break;
        // This value is kept across calls, so a new row also avoids starting with the kind that
        // ended the previous one.
        sLastBackBuildingKind = chosen;
        auto* building = new GameObject();
        building->SetCollidable(false);
        building->SetAnim(kind.mAnim->Clone());
        if (AnimLib::Anim* anim = building->GetAnim())
            anim->SetCenter(static_cast<float>(width / 2), 0.0f);
        // For example, with the row at 1000, a width of 300 and an overlap of -76, the centre is
        // at 1150 and the row moves on to 1224.
        building->SetPosXY(static_cast<float>(mNextBackBuildingX + width / 2), static_cast<float>(kind.mBounds.y));
        RestartLooping(*building);
        placed.push_back(building);
        mNextBackBuildingX += width + overlap;
    }
    return static_cast<int>(placed.size());
}

int CityGame::ChooseBackBuildingKind(int drawn, int endX, int overlap)
{
    const auto widthOf = [this](int kind) { return mBackBuildingKinds[static_cast<size_t>(kind)]->mBounds.width; };
    // The drawn kind is taken when it differs from the last kind placed and its right edge stays
    // strictly short of endX.
    if (drawn != sLastBackBuildingKind && mNextBackBuildingX + widthOf(drawn) < endX)
        return drawn;
    const int kinds = static_cast<int>(mBackBuildingKinds.size());
    // With one kind, a kind that repeats the last one or does not fit ends the row.
    if (kinds <= 1)
        return -1;
    // The next kinds in index order, wrapping, get their chance; these may
    // reach into the overlap.
    for (int step = 1; step < kinds; ++step) {
        const int kind = (drawn + step) % kinds;
        // The other kinds are tested with the overlap counted in, which is a looser test. For
        // example, with endX 2636, the row at 2300, a width of 350 and an overlap of -76, 2574
        // passes where 2650 would fail.
        if (kind != sLastBackBuildingKind && mNextBackBuildingX + widthOf(kind) + overlap < endX)
            return kind;
    }
    return -1;
}

// The buildings keep their block order and list order, and only their x changes: each one's centre
// sits half its width past the running x. mNextBackBuildingX never decreases here.
void CityGame::SpreadBackBuildings(const std::vector<CityBlock*>& blocks, int startX, int gap, int overlap)
{
    int x = startX;
    for (CityBlock* block : blocks) {
        for (GameObject* building : block->mBackBuildings) {
            const int width = AnimWidth(building->GetAnim());
            building->SetPos({ static_cast<float>(x + width / 2), building->GetPos().y });
            x += width + gap + overlap;
        }
        mBlocks.push_back(block);
        mNextBackBuildingX = std::max(mNextBackBuildingX, x);
    }
}

void CityGame::RehomeBackBuildings(int first, int last)
{
    // A negative last, as for an empty mBlocks, means there is nothing to re-home.
    if (last < 0)
        return;
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(mBlocks.size()) - 1);
    if (last < first)
        return;
    // Each object with the block it came from.
    std::vector<std::pair<GameObject*, CityBlock*>> working;
    int minLeft = 0;
    int maxRight = 0;
    for (int i = first; i <= last; ++i) {
        CityBlock& block = *mBlocks[static_cast<size_t>(i)];
        // Extents are reset to the tile's own span, with an inclusive right edge, so the test
        // below compares each building only against tiles.
        block.mExtentLeft = block.mX;
        block.mExtentRight = block.mX + block.mWidth - 1;
        for (GameObject* building : block.mBackBuildings) {
            const float x = building->GetPos().x;
            const float halfWidth = static_cast<float>(AnimWidth(building->GetAnim()) / 2);
            const int left = static_cast<int>(x - halfWidth);
            const int right = static_cast<int>(halfWidth + x);
            minLeft = working.empty() ? left : std::min(minLeft, left);
            maxRight = working.empty() ? right : std::max(maxRight, right);
            working.emplace_back(building, &block);
        }
        block.mBackBuildings.clear();
    }
    // With fewer than two buildings, or with all their edges at one x, every building returns to
    // the block it came from.
    const bool stay = working.size() < 2 || minLeft == maxRight;
    for (const auto& [building, from] : working) {
        CityBlock* to = from;
        if (!stay) {
            // The first block in the range whose right extent lies past the building's centre
            // takes the building, and the last block takes the rest. For example, with tiles of
            // 512 at 0 and 512, a centre at 600 goes to the second block, and so does one at 1100.
            to = mBlocks[static_cast<size_t>(last)];
            for (int i = first; i <= last; ++i) {
                if (static_cast<float>(mBlocks[static_cast<size_t>(i)]->mExtentRight) > building->GetPos().x) {
                    to = mBlocks[static_cast<size_t>(i)];
                    break;
                }
            }
        }
        to->mBackBuildings.push_back(building);
    }
    // Each block's extents then widen to cover the full spans of its back buildings.
    for (int i = first; i <= last; ++i) {
        CityBlock& block = *mBlocks[static_cast<size_t>(i)];
        for (GameObject* building : block.mBackBuildings) {
            const float x = building->GetPos().x;
            const float halfWidth = static_cast<float>(AnimWidth(building->GetAnim()) / 2);
            block.mExtentLeft = std::min(block.mExtentLeft, static_cast<int>(x - halfWidth));
            block.mExtentRight = std::max(block.mExtentRight, static_cast<int>(halfWidth + x));
        }
    }
}

// ---------------------------------------------------------------------------
// Building blocks

CityBlock* CityGame::AddBuildingBlock(GameObject* building, AnimLib::Anim* tile, const Vec2* offset)
{
    auto* block = new CityBlock();
    // Without a given tile, the block takes a clone of the first intersection kind, or else a road
    // tile; with neither, it has no tile and no width.
    if (!tile && !mIntersectionKinds.empty())
        tile = AnimLib::CloneAnim(mIntersectionKinds.front()->mAnim);
    else if (!tile && !mRoadTileKinds.empty())
        tile = AnimLib::CloneAnim(GetRoadTileKind()->mAnim);
    block->mTile = tile;
    if (tile)
        tile->SetCenter(0.0f, 0.0f);
    block->mX = mNextBlockX;
    block->mExtentLeft = mNextBlockX;
    // The tile's own rectangle places the block: the level's y values do
    // not apply here.
    block->mY = tile ? tile->mRect.y : 0;
    block->mWidth = AnimWidth(tile);
    block->mHasBuilding = true;
    if (building) {
        building->SetCollidable(true);
        const Vec2 at = offset ? *offset : mBuildingOffset;
        // The building stands at the block's origin, moved by the given offset or by the
        // sublevel's centre.
        building->SetPos({ static_cast<float>(block->mX) + at.x, static_cast<float>(block->mY) + at.y });
    }
    mBlocks.push_back(block);
    // The range runs from after the previous building block up to this new one, which has no back
    // buildings yet, so the road blocks before it get their back buildings re-homed.
    RehomeBackBuildings(mLastBuildingBlock + 1, static_cast<int>(mBlocks.size()) - 1);
    mNextBlockX += block->mWidth;
    block->mExtentRight = mNextBlockX;
    // The back-building row and the level end restart at mBuildingStart past this block's left
    // extent, and the right wall follows them.
    mNextBackBuildingX = block->mExtentLeft + mBuildingStart;
    mLevelEndX = mNextBackBuildingX;
    // Becomes the lower bound of the next re-homing, so blocks up to here are not re-homed again.
    mLastBuildingBlock = static_cast<int>(mBlocks.size()) - 1;
    MoveRightWall(mNextBackBuildingX);
    return block;
}

// ---------------------------------------------------------------------------
// Removing

void CityGame::RemoveBlock(int index)
{
    if (index < 0 || index >= static_cast<int>(mBlocks.size()))
        return;
    CityBlock* removed = mBlocks[static_cast<size_t>(index)];
    if (index + 1 < static_cast<int>(mBlocks.size())) {
        // dx is negative whenever blocks are in x order. For example, removing the block at 1024
        // when the next is at 1536 gives -512, and every later block moves left by 512.
        const int dx = removed->mX - mBlocks[static_cast<size_t>(index) + 1]->mX;
        for (size_t i = static_cast<size_t>(index) + 1; i < mBlocks.size(); ++i)
            mBlocks[i]->Shift(dx);
        // Only objects flagged to sort by y that stand right of the removed block's left extent
        // move with the street.
        for (GameObject* object : mObjects) {
            if ((object->mFlags & GameObject::FLAG_SORT_BY_Y)
                && object->GetPos().x > static_cast<float>(removed->mExtentLeft)) {
                object->SetPos({ object->GetPos().x + static_cast<float>(dx), object->GetPos().y });
            }
        }
        // Shrinks by the size of the gap, whatever its sign.
        mLevelEndX = static_cast<int>(static_cast<float>(mLevelEndX) - static_cast<float>(std::abs(dx)));
        MoveRightWall(mLevelEndX);
        mFarRight.x += static_cast<float>(dx);
    }
    delete removed;
    mBlocks.erase(mBlocks.begin() + index);
    // When the last block is removed nothing is shifted, and the last visible index is only
    // clamped to the new size.
    mLastVisibleBlock = std::min(mLastVisibleBlock, static_cast<int>(mBlocks.size()) - 1);
}

void CityGame::RemoveDecorationsInRange(float x1, float x2)
{
    for (CityBlock* block : mBlocks) {
        for (GameObject* decoration : block->mDecorations) {
            if (!decoration)
                continue;
            const float x = decoration->GetPos().x;
            // Both ends count. Decorations stay in their blocks' lists, hidden and marked dead.
            if (x1 <= x && x <= x2) {
                decoration->SetVisible(false);
                decoration->SetDead(true);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The level end

void CityGame::SetLevelEndX(int x)
{
    mLevelEndX = x;
    // Keeps the wall's y, whereas MoveRightWall sets y to 0 and leaves mLevelEndX unchanged.
    if (mRightWall)
        mRightWall->SetPosXY(static_cast<float>(x), mRightWall->GetPos().y);
}

void CityGame::MoveRightWall(int x)
{
    if (mRightWall)
        mRightWall->SetPosXY(static_cast<float>(x), 0.0f);
}

int CityGame::GetAverageBlockWidth()
{
    const CityAnimKind* kind = GetRoadTileKind();
    // The width of the kind that GetRoadTileKind returns, not a mean over mBlocks; 0 when there is
    // no kind.
    return kind ? kind->mBounds.width : 0;
}

} // namespace AppLib
