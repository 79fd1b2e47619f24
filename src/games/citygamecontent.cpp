// The city level's content, built whole at level start from the sublevel:
// the kinds of its images, the invisible ground and walls, the blocks with
// the enemy buildings from left to right, the blocks after the last
// building, the first clouds and the hint's arrow.

#include "src/games/citygame.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/numparse.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/building.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/timedstep.h"
#include "src/objectfactory.h"
#include "src/roadsign.h"

#include <algorithm>

namespace AppLib {

namespace {

// The hint's arrow image, loaded into mArrowSignImage as the last step of CreateLevelContent.
constexpr const char* kArrowSignImage = "images/ui/arrow sign.png";
// The ground reaches this far either side of its position, which lies this
// far right.
constexpr float kGroundReach = 5000000.0f;
// The walls are heavier than the head: its roll stops at heavier objects
// only.
constexpr float kWallMass = 10.0f;

// The indices of the building records by their type flags.
struct BuildingLists {
    // Indices of records flagged short but not DNA.
    std::vector<int> shortOnes;
    // Indices of records flagged tall that are neither DNA nor short.
    std::vector<int> tallOnes;
    // Every DNA record, whether or not it is also short.
    std::vector<int> dna;
    // The DNA records that are also short: a subset of dna.
    std::vector<int> shortDna;
};

// One pass in record order, so each list holds ascending indices. DNA wins over short, and short
// wins over tall. A record with none of the three flags lands in no list and can only be chosen as
// ChooseBuildingRecord's fallback, record 0.
BuildingLists SortBuildingRecords(const std::vector<BuildingInfo>& records)
{
    BuildingLists lists;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        const int flags = records[static_cast<size_t>(i)].mTypeFlags;
        if (flags & BuildingInfo::TYPE_DNA) {
            lists.dna.push_back(i);
            if (flags & BuildingInfo::TYPE_SHORT)
                lists.shortDna.push_back(i);
        } else if (flags & BuildingInfo::TYPE_SHORT) {
            lists.shortOnes.push_back(i);
        } else if (flags & BuildingInfo::TYPE_TALL) {
            lists.tallOnes.push_back(i);
        }
    }
    return lists;
}

// A uniform draw of one index from the list; every caller checks first that the list is not empty.
int DrawFrom(const std::vector<int>& list)
{
    return list[RandomInt(static_cast<uint32_t>(list.size()))];
}

} // namespace

// An invisible plain object of one collision edge, which no anim replaces.
GameObject* MakeEdgeObject(const char* className, Vec2 from, Vec2 to)
{
    auto* object = new GameObject();
    CollisionEdge edge;
    edge.x0 = from.x;
    edge.y0 = from.y;
    edge.x1 = to.x;
    edge.y1 = to.y;
    // The one edge is the whole collision shape; it is given in the object's own coordinates, and
    // the caller positions the object afterwards.
    object->mCollisionEdges = { edge };
    object->mCollisionType = GameObject::COLLISION_POLY;
    object->MarkTransformDirty();
    object->mClassName = className;
    object->SetFlags(GameObject::FLAG_WALL);
    object->LockCollisionShape(true);
    return object;
}

void CityGame::CreateLevelContent()
{
    // Reset before the base content and any block is built, since every road block below takes its
    // tile kind through GetRoadTileKind.
    mRoadTileIndex = 0;
    BaseGame::CreateLevelContent();
    // Made and thrown away: its anim is in the cache before a sign shows.
    if (!mSignAnimName.empty())
        delete new RoadSign(mSignAnimName);
    const LevelsManager::Sublevel* sublevel = GetSublevel();
    // Without a sublevel, only the base content exists: no ground, walls, blocks or clouds, and
    // the arrow image is not loaded.
    if (!sublevel)
        return;
    // Kinds must come first: AddBlocks returns at once while there are no road tile kinds, and
    // back buildings are drawn from mBackBuildingKinds.
    LoadLevelKinds(*sublevel);
    {
        TimedStep step(mApp->GetSystem(), "InitLevel: misc setup");
        // The walls must exist before any block is added, because AddBlocks and AddBuildingBlock
        // move the right wall through MoveRightWall, which does nothing while mRightWall is null.
        CreateGroundAndWalls();
    }
    // The NPC start carried over from before becomes the first NPC range. Zeroing mNpcStartX stops
    // AddBlocks from shifting that range block by block, and the street then starts again at x 0.
    mNpcRangeStart = mNpcStartX;
    mNpcStartX = 0;
    mNextBlockX = 0;
    mNextBackBuildingX = 0;
    {
        TimedStep step(mApp->GetSystem(), "Adding blocks and buildings");
        // Must run before AddBlocksAtEnd, which re-homes back buildings from mLastBuildingBlock +
        // 1, a value that AddBuildingBlock sets for each building.
        AddBuildings(*sublevel);
    }
    {
        TimedStep step(mApp->GetSystem(), "InitLevel: adding more blocks at end");
        AddBlocksAtEnd();
    }
    // One cloud per counted step; a tuned count of 0 or less adds none.
    for (int i = 0; i < GetTuningInt(0, TUNING_KEY, 3); ++i)
        AddCloud(true);
    mApp->GetImage(mArrowSignImage, kArrowSignImage, false, false);
}

void CityGame::LoadLevelKinds(const LevelsManager::Sublevel& sublevel)
{
    SystemManager& system = mApp->GetSystem();
    for (const BackBuildingInfo& entry : sublevel.mBackBuildings) {
        TimedStep step(system, StrFormat("InitLevel: creating back building '%s'", entry.mName.c_str()));
        // A kind that fails to load is skipped, and its entry leaves no gap in the list.
        CityAnimKind* kind = LoadKind(entry);
        if (!kind)
            continue;
        // Narrowest first; equal widths keep the file's order.
        const auto wider = std::find_if(mBackBuildingKinds.begin(), mBackBuildingKinds.end(),
            [&](const CityAnimKind* other) { return other->mBounds.width > kind->mBounds.width; });
        // Inserting before the first strictly wider kind keeps the list sorted. For example,
        // loaded widths 120, 80 and 120 end up as 80, then the first 120, then the second 120.
        mBackBuildingKinds.insert(wider, kind);
    }
    for (const BackBuildingInfo& entry : sublevel.mRoadTiles) {
        TimedStep step(system, StrFormat("InitLevel: loading road anim '%s'", entry.mName.c_str()));
        if (CityAnimKind* kind = LoadKind(entry))
            mRoadTileKinds.push_back(kind);
    }
    for (const BackBuildingInfo& entry : sublevel.mIntersections) {
        TimedStep step(system, StrFormat("InitLevel: loading road intersection '%s'", entry.mName.c_str()));
        if (CityAnimKind* kind = LoadKind(entry))
            mIntersectionKinds.push_back(kind);
    }
    // Unless AddBuildingBlock gets an explicit offset, this offset is added to each building
    // block's origin to place the building.
    mBuildingOffset = { sublevel.mCenterX, sublevel.mCenterY };
    // Added to a building block's left extent to restart the back-building row after it.
    mBuildingStart = sublevel.mBuildingStart;
    if (!sublevel.mCraterAnim.empty()) {
        TimedStep step(system, StrFormat("InitLevel: loading crater anim '%s'", sublevel.mCraterAnim.c_str()));
        mCraterAnim = AnimLib::GetAnim(mLevelFolder + sublevel.mCraterAnim);
        if (mCraterAnim)
            mCraterAnim->SetCenter(0.0f, 0.0f);
        mCraterOffset = { sublevel.mCraterOffsetX, sublevel.mCraterOffsetY };
    }
    LoadCloudKinds(sublevel);
}

void CityGame::LoadCloudKinds(const LevelsManager::Sublevel& sublevel)
{
    TimedStep step(mApp->GetSystem(), "InitLevel: cloud setup");
    // The speeds are copied even when the sublevel lists no cloud images.
    mCloudSpeedMin = sublevel.mCloudSpeedMin;
    mCloudSpeedMax = sublevel.mCloudSpeedMax;
    for (const BackBuildingInfo& entry : sublevel.mCloudImages) {
        if (CityAnimKind* kind = LoadKind(entry))
            mCloudKinds.push_back(kind);
    }
}

void CityGame::CreateGroundAndWalls()
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);

    // The shapes are locked before the objects join: the board would build
    // them again from the anim, which these objects have none of.
    mGround = MakeEdgeObject("ground", { kGroundReach, 0.0f }, { -kGroundReach, 0.0f });
    // The ground sits at GetGroundY, moved by a tuned fraction of the screen height: with 0.01 and
    // a height of 768, that is 7.68.
    mGround->SetPosXY(kGroundReach,
        static_cast<float>(GetGroundY()) + GetTuningFloat(0, TUNING_KEY, 0.01f) * height);
    mGround->SetCollideFlags(GameObject::FLAG_PLAYER_SHOT | GameObject::FLAG_ENEMY_SHOT, true);
    AddObject(mGround, true);
    mGround->UpdateBounds();

    // The left wall's x comes from its edge, a tuned fraction of the width, while the object
    // itself stays at the origin.
    const float leftX = GetTuningFloat(0, TUNING_KEY, 0.0f) * width;
    mLeftWall = MakeEdgeObject("leftwall", { leftX, height }, { leftX, 0.0f });
    mLeftWall->SetPosXY(0.0f, 0.0f);
    mLeftWall->SetCollideFlags(GameObject::FLAG_LIMB, false);
    mLeftWall->SetMass(kWallMass);
    AddObject(mLeftWall, true);
    mLeftWall->UpdateBounds();

    // The edge lies at local x 0, so the object's position alone decides where the wall stands. It
    // is set here to mLevelEndX and later by MoveRightWall and SetLevelEndX.
    mRightWall = MakeEdgeObject("rightwall", { 0.0f, height }, { 0.0f, 0.0f });
    mRightWall->TransformCollisionEdges();
    mRightWall->SetCollideFlags(GameObject::FLAG_LIMB, false);
    mRightWall->SetMass(kWallMass);
    mRightWall->SetPosXY(static_cast<float>(mLevelEndX), 0.0f);
    AddObject(mRightWall, true);
}

// ---------------------------------------------------------------------------
// Blocks and buildings

void CityGame::AddBuildings(const LevelsManager::Sublevel& sublevel)
{
    LevelsManager& levels = *mApp->mLevelsManager;
    const int buildings = levels.GetBuildingCount(mLevelNum, mSublevelNum);
    int shortLeft = levels.GetShortBuildingCount(mLevelNum, mSublevelNum);
    SetBuildingCount(buildings);
    // AddBlocks subtracts each call's count from this value. What AddBlocksAtEnd finds left is the
    // sublevel's minimum minus every road block added before it, and building blocks do not count.
    mMinBlocks = sublevel.mMinBlocks;

    // Truncated toward zero: a factor of 1.0 with a minimum gap of 3 gives 3 leading blocks, and
    // 0.5 with 3 gives 1.
    const int leading
        = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mMinBlocksBetweenBuildings));
    if (leading > 0)
        AddBlocks(leading, true);
    // A value of 0 or less leaves the first building's gap random like the others.
    const int firstX = StringToInt(sublevel.GetParam("firstbuildingx"));
    for (int i = 0; i < buildings; ++i) {
        if (i == 0 && firstX > 0) {
            AddBlocksBeforeFirstBuilding(firstX);
        } else {
            const int count = RandomIntRange(mMinBlocksBetweenBuildings, mMaxBlocksBetweenBuildings);
            if (count > 0)
                AddBlocks(count, true);
        }
        // NPCs are placed over the range up to the street's current end, before this building's
        // block joins it.
        PlaceNpcs(mNpcRangeStart, mNextBlockX);
        bool isDnaBuilding = false;
        // With no records, or a class the factory cannot make, neither building nor block is
        // added. The loop still goes on, and shortLeft still drops.
        if (const BuildingInfo* record = ChooseBuildingRecord(sublevel, i, buildings, shortLeft, isDnaBuilding)) {
            if (GameObject* building = CreateBuilding(*record, isDnaBuilding)) {
                AddObject(building, false);
                AddBuildingBlock(building, nullptr, nullptr);
            }
        }
        // The next NPC range starts past this building's block, moved by a tuned fraction of the
        // screen width.
        mNpcRangeStart = static_cast<int>(
            static_cast<float>(mNextBlockX) + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(mWidth));
        // Drops once per building, whichever kind was chosen. With shortLeft at 2 and four
        // buildings, buildings 0 and 1 are short when short records exist. Building 2 is a coin
        // flip, and building 3 is DNA when the level has any.
        --shortLeft;
    }
}

void CityGame::AddBlocksBeforeFirstBuilding(int firstX)
{
    // Without an intersection the building's own half-width is taken as 0.
    const int halfWidth = mIntersectionKinds.empty() ? 0 : mIntersectionKinds.front()->mBounds.width / 2;
    // Growing the street up to firstX minus the intersection's half-width lets the building block,
    // which uses that intersection tile, begin about half a tile before firstX. For example, with
    // firstX 2000, an intersection of 400 and tiles of 512, the street grows from 0 to 2048 and
    // then stops, since 2048 is at least 1800.
    const int target = firstX - halfWidth;
    while (mNextBlockX < target) {
        const int before = mNextBlockX;
        AddBlocks(1, true);
        // No road tile (or one of no width) adds nothing: the street
        // cannot grow towards the target.
        if (mNextBlockX == before)
            break;
    }
    // Each AddBlocks call laid out its own back-building row, so all blocks so far, including the
    // leading ones, get their back buildings re-homed by position.
    RehomeBackBuildings(0, static_cast<int>(mBlocks.size()) - 1);
}

const BuildingInfo* CityGame::ChooseBuildingRecord(const LevelsManager::Sublevel& sublevel, int index,
    int buildings, int shortLeft, bool& isDnaBuilding)
{
    const std::vector<BuildingInfo>& records = sublevel.mBuildingTypes;
    if (records.empty())
        return nullptr;
    // The lists are rebuilt from the records on every call.
    const BuildingLists lists = SortBuildingRecords(records);
    // A short record is used while one is still owed. After that it comes down to a coin flip, and
    // that random number is drawn only when shortLeft is 0 or less.
    const bool useShort = !lists.shortOnes.empty() && (shortLeft > 0 || RandomInt(2) == 1);
    // Stays 0 when no branch applies, such as a non-short choice with no tall records, so the
    // first record is then used.
    int chosen = 0;
    if (index == buildings - 1 && !lists.dna.empty()) {
        // A short DNA building when one is owed and the level has one;
        // otherwise any DNA building.
        chosen = DrawFrom(shortLeft > 0 && !lists.shortDna.empty() ? lists.shortDna : lists.dna);
        isDnaBuilding = true;
    } else if (useShort) {
        chosen = DrawFrom(lists.shortOnes);
    } else if (!lists.tallOnes.empty()) {
        chosen = DrawFrom(lists.tallOnes);
    }
    // Points into the sublevel's own vector, so it stays valid only as long as that vector does.
    return &records[static_cast<size_t>(chosen)];
}

GameObject* CityGame::CreateBuilding(const BuildingInfo& record, bool isDnaBuilding)
{
    GameObject* building = GetObjectFactory().CreateObjectByName(record.mObject, true, false);
    if (!building) {
        mApp->GetSystem().LogLine(
            "CityGame: no building of the class '%s' could be made; it is left out", record.mObject.c_str());
        return nullptr;
    }
    const bool shellImages = UseShellImages();
    // The shell images are used only when shells are on and the record names them; otherwise the
    // normal images are used.
    const std::string& images = shellImages && !record.mShellImages.empty() ? record.mShellImages : record.mImages;
    building->SetAnimByName(mLevelFolder + images);
    building->SetHitPoints(record.mHitPoints);
    building->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    // Only an EnemyBuilding gets the final-building and shell-loot settings; other classes get
    // just the anim, hit points and level flag.
    if (auto* enemyBuilding = dynamic_cast<EnemyBuilding*>(building)) {
        enemyBuilding->mIsFinalBuilding = isDnaBuilding;
        enemyBuilding->mShellLoot = shellImages;
    }
    return building;
}

void CityGame::AddBlocksAtEnd()
{
    // Whatever remains of the sublevel's minimum is added here; once that is used up, the end gets
    // a random gap like the one between buildings.
    if (mMinBlocks > 0) {
        AddBlocks(mMinBlocks, true);
    } else {
        const int count = RandomIntRange(mMinBlocksBetweenBuildings, mMaxBlocksBetweenBuildings);
        if (count > 0)
            AddBlocks(count, true);
    }
    // A screen's width of road follows.
    const CityAnimKind* road = GetRoadTileKind();
    if (road && road->mBounds.width > 0) {
        // Truncated: with a factor of 1.0 and a width of 1024, tiles of 512 give 2 blocks and
        // tiles of 600 give 1.
        const int count = static_cast<int>(
            GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mWidth) / static_cast<float>(road->mBounds.width));
        if (count > 0)
            AddBlocks(count, true);
    }
    // Only the blocks after the last building block are re-homed, so buildings placed earlier keep
    // their blocks.
    RehomeBackBuildings(mLastBuildingBlock + 1, static_cast<int>(mBlocks.size()) - 1);
}

} // namespace AppLib
