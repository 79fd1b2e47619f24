// The city game mode: made by name, its level set-up from the levels data
// (kinds, ground and walls, blocks and buildings, the blocks at the end,
// building waves, the player's start), the siren and the level's progress.

#include "src/games/citygame.h"

#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "city_fixture.h"
#include "src/building.h"
#include "src/playerobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::CityBlock;
using AppLib::CityGame;
using AppLib::EnemyBuilding;
using AppLib::GameObject;

// The enemy buildings on the board, left to right.
std::vector<EnemyBuilding*> Buildings(CityGame& game)
{
    // Keeps only the objects whose dynamic type is EnemyBuilding, so ground, walls, the head and
    // plain objects are skipped.
    std::vector<EnemyBuilding*> buildings;
    for (GameObject* object : game.mObjects) {
        if (auto* building = dynamic_cast<EnemyBuilding*>(object))
            buildings.push_back(building);
    }
    // Sorting by x makes index 0 the leftmost building and back() the rightmost, which is how the
    // tests below name the first and the last.
    std::sort(buildings.begin(), buildings.end(),
        [](EnemyBuilding* a, EnemyBuilding* b) { return a->mPos.x < b->mPos.x; });
    return buildings;
}

// The number of plain blocks before each building block, and after the
// last one, in street order.
std::vector<int> PlainRuns(const CityGame& game)
{
    // The leading 0 counts the plain blocks before the first building, and each building block
    // opens a new run. Blocks P P B P B P P P give {2, 1, 3}, so a street with n buildings gives n
    // + 1 runs.
    std::vector<int> runs { 0 };
    for (const CityBlock* block : game.mBlocks) {
        if (block->mHasBuilding)
            runs.push_back(0);
        else
            ++runs.back();
    }
    return runs;
}

// The counts AddBlocks said on the console, in order.
std::vector<int> AddedBlockCounts(const CityWorld& world)
{
    std::vector<int> counts;
    // Matches the console lines that begin with this prefix and reads the number after it; the
    // order of the lines gives the order of the calls.
    const std::string prefix = "   iCount = ";
    for (const std::string& line : world.ConsoleLines()) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            counts.push_back(std::stoi(line.substr(prefix.size())));
    }
    return counts;
}

bool Logged(const CityWorld& world, const std::string& text)
{
    // Any logged line that contains the text counts, so a test can look for a picture's path or a
    // class name.
    for (const std::string& line : world.fakes.system.logged) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Made by name

TEST(CityRegistryTest, TheCityModeIsMadeByNameInAnyCaseAndReportsTheCityType)
{
    GameWorld world;
    // The same mode must come from each spelling; unique_ptr frees every game made here.
    for (const char* name : { "CityGame", "CITYGAME", "citygame" }) {
        const std::unique_ptr<BaseGame> game(AppLib::CreateGameByName(name, world.app.get()));
        ASSERT_NE(game, nullptr) << name;
        const BaseGame& madeGame = *game;
        // typeid of a reference gives the object's dynamic type, so this checks that the made
        // object is exactly a CityGame.
        EXPECT_EQ(typeid(madeGame), typeid(CityGame)) << name;
        EXPECT_EQ(game->GetGameType(), "citygame") << name;
        EXPECT_FALSE(game->IsUnderwater()) << name;
        EXPECT_EQ(game->mLastBuildingBlock, -1) << name;
    }
    for (const std::string& message : world.Messages())
        EXPECT_EQ(message.find("unable to create"), std::string::npos) << message;
}

TEST(CityRegistryTest, TheBlocksBetweenBuildingsComeFromTheGameParameters)
{
    CityWorld world;
    // A fresh world has read the default parameters, 2 and 5; changing them alone does nothing
    // until LoadParms reads them again.
    EXPECT_EQ(world.game->mMinBlocksBetweenBuildings, 2);
    EXPECT_EQ(world.game->mMaxBlocksBetweenBuildings, 5);
    world.Parms().FindParm("Game", "Min blocks between buildings")->mIntValue = 3;
    world.Parms().FindParm("Game", "Max blocks between buildings")->mIntValue = 4;
    world.game->LoadParms();
    EXPECT_EQ(world.game->mMinBlocksBetweenBuildings, 3);
    EXPECT_EQ(world.game->mMaxBlocksBetweenBuildings, 4);
}

// ---------------------------------------------------------------------------
// Kinds, ground and walls

TEST(CityLevelTest, BackBuildingsAreSortedByWidthAndAPictureThatDoesNotLoadIsLeftOutAndLogged)
{
    // The pictures nothere and missing are not in the folder, and no buildings are asked for, so
    // only kinds and logging are tested.
    CityWorld world(CityContent("buildings=\"0\"",
        "    <roadtile images=\"road_a,nothere\" />\n"
        "    <backbuildings images=\"back_c,back_a,missing,back_b\" y=\"300\" />\n"));
    ASSERT_TRUE(world.game->InitLevel(0, 0));

    std::vector<int> widths;
    for (const AppLib::CityAnimKind* kind : world.game->mBackBuildingKinds)
        widths.push_back(kind->mBounds.width);
    // The back buildings are given as back_c, back_a, missing, back_b; the three that load come
    // back ordered by width, 120, 160, 250, and the missing one is dropped.
    EXPECT_EQ(widths, std::vector<int>({ 120, 160, 250 }));
    // The row's y attribute of 300 is stored in each kind's bounds.
    EXPECT_EQ(world.game->mBackBuildingKinds.front()->mBounds.y, 300);
    EXPECT_EQ(world.game->mRoadTileKinds.size(), 1u);
    EXPECT_TRUE(Logged(world, "images/test/city/missing"));
    EXPECT_TRUE(Logged(world, "images/test/city/nothere"));
}

TEST(CityLevelTest, TheGroundAndTheWallsAreInvisibleBoardObjectsAtTheGroundLineAndTheStreetsEnds)
{
    CityWorld world;
    CityGame& game = *world.game;
    ASSERT_TRUE(game.InitLevel(0, 0));

    ASSERT_NE(game.mGround, nullptr);
    EXPECT_EQ(game.mGround->mClassName, "ground");
    // The ground lies at 590 + 7.68. Its single world edge runs from x0 10000000 to x1 0, so it
    // stretches along the whole street.
    EXPECT_FLOAT_EQ(game.mGround->mPos.y, 590.0f + 7.68f);
    EXPECT_EQ(game.mGround->mCollideFlags, 0x44u);
    EXPECT_EQ(game.mGround->mDamageFlags, 0x44u);
    ASSERT_EQ(game.mGround->mWorldEdges.size(), 1u);
    EXPECT_FLOAT_EQ(game.mGround->mWorldEdges[0].x0, 10000000.0f);
    EXPECT_FLOAT_EQ(game.mGround->mWorldEdges[0].x1, 0.0f);

    ASSERT_NE(game.mLeftWall, nullptr);
    ASSERT_NE(game.mRightWall, nullptr);
    for (GameObject* wall : { game.mLeftWall, game.mRightWall }) {
        EXPECT_EQ(wall->mFlags, 0x8u);
        EXPECT_EQ(wall->mCollideFlags, 0x2u);
        EXPECT_EQ(wall->mDamageFlags, 0u);
        EXPECT_GT(wall->GetMass(), 1.0f) << "the head stops at it";
        EXPECT_EQ(wall->mCollisionEdges.size(), 1u);
        EXPECT_NE(game.FindObject(wall), nullptr);
    }
    // The right wall stands at the level's end, which is where the next back building would go.
    // The camera stops 512 short of that end.
    EXPECT_FLOAT_EQ(game.mRightWall->mPos.x, static_cast<float>(game.mLevelEndX));
    EXPECT_EQ(game.mLevelEndX, game.mNextBackBuildingX);
    EXPECT_EQ(game.mCameraMaxX, game.mLevelEndX - 512);
    EXPECT_NE(game.mCraterAnim, nullptr);
    EXPECT_FLOAT_EQ(game.mCraterOffset.y, 40.0f);
    EXPECT_NE(game.mArrowSignImage.Get(), nullptr);
}

// ---------------------------------------------------------------------------
// Blocks and buildings

TEST(CityLevelTest, TwoToFourPlainBlocksStandBetweenBuildingsAndTwoMoreBeforeTheFirst)
{
    // Asks for three buildings; the same world is rebuilt under six seeds.
    CityWorld world(CityContent("buildings=\"3\" shortbuildings=\"1\"", CityElements()));
    std::set<int> between;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // A street of its own each time.
        world.game->ClearBoard();
        SeedRandom(seed);
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        const std::vector<int> runs = PlainRuns(*world.game);
        // Three buildings give four runs: the one before each building and the one after the last.
        ASSERT_EQ(runs.size(), 4u);
        // The run before the first building is the usual 2 to 4 plus two more, hence 4 to 6.
        EXPECT_GE(runs[0], 4) << seed;
        EXPECT_LE(runs[0], 6) << seed;
        for (size_t i = 1; i < 3; ++i) {
            EXPECT_GE(runs[i], 2) << seed;
            EXPECT_LE(runs[i], 4) << seed;
            between.insert(runs[i]);
        }
        // After the last: 2 to 4, then a screen's width of road (5 tiles).
        EXPECT_GE(runs[3], 7) << seed;
        EXPECT_LE(runs[3], 9) << seed;
        // mLastBuildingBlock is the index of the last building block. For example, with 20 blocks
        // and 8 plain ones after the last building, it is 20 - 8 - 1 = 11.
        EXPECT_EQ(world.game->mLastBuildingBlock, static_cast<int>(world.game->mBlocks.size()) - runs[3] - 1);
    }
    // Over six seeds, each gap size from 2 to 4 must turn up at least once.
    EXPECT_EQ(between, std::set<int>({ 2, 3, 4 }));
}

TEST(CityLevelTest, TheFirstBuildingStandsWhereTheLevelSaysLessHalfAnIntersection)
{
    const struct {
        std::string elements;
        int plainBlocks;
        int buildingX;
    } cases[] = {
        // Two blocks, then single ones until 1500 - 200 is reached.
        { CityElements(), 7, 1400 },
        // Without an intersection the half width is 0.
        { "    <roadtile images=\"road_a\" y=\"500\" />\n" + CityBuildingRecords(), 8, 1600 },
        // Without road tiles nothing can be added: the building comes at
        // once.
        { "    <intersection images=\"crossing\" />\n" + CityBuildingRecords(), 0, 0 },
    };
    // In each case the level asks for its first building at x 1500. The plain blocks are all
    // road_a, 200 wide, so the first building's x is their count times 200: 7 × 200 = 1400, 8 ×
    // 200 = 1600, and 0 × 200 = 0.
    for (const auto& c : cases) {
        CityWorld world(CityContent("buildings=\"2\" firstbuildingx=\"1500\"", c.elements));
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        EXPECT_EQ(PlainRuns(*world.game).front(), c.plainBlocks) << c.buildingX;
        const std::vector<EnemyBuilding*> buildings = Buildings(*world.game);
        ASSERT_EQ(buildings.size(), 2u) << c.buildingX;
        int firstBuildingBlock = 0;
        // Finds the index of the first block that carries a building.
        while (!world.game->mBlocks[static_cast<size_t>(firstBuildingBlock)]->mHasBuilding)
            ++firstBuildingBlock;
        EXPECT_EQ(world.game->mBlocks[static_cast<size_t>(firstBuildingBlock)]->mX, c.buildingX);
    }
}

TEST(CityLevelTest, ShortBuildingsComeFirstWhileOwedAndTheLastIsTheDnaBuilding)
{
    // Three short ones owed: short, short, then a short DNA building.
    CityWorld world(CityContent("buildings=\"3\" shortbuildings=\"3\"", CityElements()));
    // Heights tell the picture apart: 200 is short and 210 is shortdna. So the first two use the
    // short record and the third uses the short DNA one.
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    const std::vector<EnemyBuilding*> buildings = Buildings(*world.game);
    ASSERT_EQ(buildings.size(), 3u);
    const int heights[] = { 200, 200, 210 };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buildings[i]->GetAnimSize().second, heights[i]) << i;
        // Only the last building is marked final, and the records give each 50 hit points. No
        // award is set, so none carries shell loot.
        EXPECT_EQ(buildings[i]->mIsFinalBuilding, i == 2) << i;
        EXPECT_FALSE(buildings[i]->mShellLoot);
        EXPECT_EQ(buildings[i]->GetHitPoints(), 50);
        EXPECT_TRUE(buildings[i]->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
        EXPECT_TRUE(buildings[i]->mCollidable);
    }
    EXPECT_EQ(world.game->mBuildingCount, 3);
}

TEST(CityLevelTest, WhenTheShortCountIsUsedUpTheLastBuildingComesFromEveryDnaRecord)
{
    // Two short buildings are owed out of three, so the third and final one is the only building
    // left to choose.
    CityWorld world(CityContent("buildings=\"3\" shortbuildings=\"2\"", CityElements()));
    std::set<int> lastHeights;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        world.game->ClearBoard();
        SeedRandom(seed);
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        const std::vector<EnemyBuilding*> buildings = Buildings(*world.game);
        ASSERT_EQ(buildings.size(), 3u);
        EXPECT_EQ(buildings[0]->GetAnimSize().second, 200);
        EXPECT_EQ(buildings[1]->GetAnimSize().second, 200);
        EXPECT_TRUE(buildings[2]->mIsFinalBuilding);
        lastHeights.insert(buildings[2]->GetAnimSize().second);
    }
    // Over eight seeds the final building takes both DNA heights, 210 and 310, so its pick ranges
    // over every DNA record.
    EXPECT_EQ(lastHeights, std::set<int>({ 210, 310 }));
}

TEST(CityLevelTest, AShortDnaBuildingOwedWithNoShortDnaRecordComesFromEveryDnaRecord)
{
    // The only DNA record here is the tall one, and neither record has a shell look or hit points.
    const std::string records = "    <building images=\"short\" type=\"short\" />\n"
                                "    <building images=\"talldna\" type=\"tall,dna\" />\n";
    CityWorld world(CityContent("buildings=\"2\" shortbuildings=\"2\"", CityElements(false) + records));
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    const std::vector<EnemyBuilding*> buildings = Buildings(*world.game);
    ASSERT_EQ(buildings.size(), 2u);
    // The owed short DNA building falls back to the tall DNA record, whose picture is 310 high.
    EXPECT_EQ(buildings[1]->GetAnimSize().second, 310);
}

TEST(CityLevelTest, BuildingsShowTheirShellLooksWhenTheAwardIsShellsOrOwnedAlready)
{
    const struct {
        const char* award;
        bool owned;
        bool shells;
    } cases[] = {
        { "shells", false, true },
        { "turtleleg", true, true },
        { "turtleleg", false, false },
    };
    for (const auto& c : cases) {
        CityWorld world(CityContent(
            "buildings=\"2\" shortbuildings=\"2\"", CityElements() + "    <award name=\"" + c.award + "\" />\n"));
        // The owned case unlocks the award in the profile before the level is set up, so it counts
        // as owned already.
        if (c.owned)
            world.Profile().UnlockItem(c.award);
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        EXPECT_EQ(world.game->UseShellImages(), c.shells) << c.award;
        for (EnemyBuilding* building : Buildings(*world.game)) {
            // Every shell picture has an odd height (201, 211, 301, 311) and every plain one an
            // even height, so the parity shows which look was chosen.
            EXPECT_EQ(building->GetAnimSize().second % 2 == 1, c.shells) << c.award;
            EXPECT_EQ(building->mShellLoot, c.shells) << c.award;
        }
    }
}

TEST(CityLevelTest, ABuildingRecordOfAClassTheFactoryLacksIsLeftOutAndLogged)
{
    // The record names an object class the factory cannot make.
    CityWorld world(CityContent("buildings=\"2\"",
        CityElements(false) + "    <building images=\"short\" type=\"short\" object=\"NoSuchBuilding\" />\n"));
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    EXPECT_TRUE(Buildings(*world.game).empty());
    // A record that fails to make a building also leaves no block marked as having one.
    for (const CityBlock* block : world.game->mBlocks)
        EXPECT_FALSE(block->mHasBuilding);
    EXPECT_TRUE(Logged(world, "NoSuchBuilding"));
}

TEST(CityLevelTest, TheMinimumBlocksOwedComeAfterTheLastBuildingThenAScreenOfRoad)
{
    const struct {
        const char* minBlocks;
        std::vector<int> counts;
    } cases[] = {
        // Twelve plain blocks before the end: eight more are owed.
        { "20", { 3, 3, 3, 3, 8, 5 } },
        // Reached already: the usual gap.
        { "5", { 3, 3, 3, 3, 3, 5 } },
    };
    for (const auto& c : cases) {
        CityWorld world(CityContent(
            std::string("buildings=\"3\" minblocks=\"") + c.minBlocks + "\"", CityElements()));
        // Pinning both limits to 3 after construction but before InitLevel makes every gap exactly
        // 3, whatever the random draw.
        world.game->mMinBlocksBetweenBuildings = 3;
        world.game->mMaxBlocksBetweenBuildings = 3;
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        // Each number is one AddBlocks call. Four calls of 3 give the twelve plain blocks, and the
        // final 5 is the screen of road. With minblocks 20 an extra 8 are added to reach 20; with
        // minblocks 5 the twelve already suffice, so only the usual 3 come.
        EXPECT_EQ(AddedBlockCounts(world), c.counts) << c.minBlocks;
    }
}

TEST(CityLevelTest, EachEnemyBuildingBringsOnePointThreeFourBuildingWavesRoundedUpFromAHundredth)
{
    const struct {
        const char* buildings;
        int waves;
    } cases[] = { { "0", 0 }, { "1", 2 }, { "3", 5 }, { "4", 6 } };
    for (const auto& c : cases) {
        CityWorld world(CityContent(std::string("buildings=\"") + c.buildings + "\"", CityElements()));
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        // The waves are buildings × 1.34 rounded up: 1 gives 1.34, so 2; 3 gives 4.02, so 5; 4
        // gives 5.36, so 6; and 0 gives 0.
        EXPECT_EQ(world.game->mBuildingWavesLeft, c.waves) << c.buildings;
    }
}

// ---------------------------------------------------------------------------
// The player's start

TEST(CityLevelTest, AFreshAttemptWalksOnFromTheLeftEdgeWithAttacksOff)
{
    CityWorld world(CityContent("buildings=\"1\" walkondestx=\"400\"", CityElements()));
    world.game->CreatePlayer();
    ASSERT_NE(world.game->mPlayer, nullptr);
    EXPECT_TRUE(world.game->mWalkingOn);
    EXPECT_FLOAT_EQ(world.game->mWalkOnDestX, 400.0f);
    // A fresh attempt places the head at -204.8, left of the screen, with attacks off while it
    // walks on toward x 400.
    EXPECT_FLOAT_EQ(world.game->mPlayer->mPos.x, -204.8f);
    EXPECT_FALSE(world.game->mPlayer->AsPlayerObject()->mAttackEnabled);
}

TEST(CityLevelTest, AfterTheHeadWasKilledItStartsMidScreenAndTheClearableObjectsNearItAreKilled)
{
    CityWorld world(CityContent("buildings=\"1\" walkondestx=\"400\"", CityElements()));
    CityGame& game = *world.game;
    // Marking the head as killed picks the restart path instead of the walk-on.
    world.Profile().SetPlayerKilled(true);
    // Two clearable probes stand at x 200 and 300, and an unflagged one at 100. The checks below
    // expect only the one at 200 to die.
    auto* near = new ProbeObject();
    near->mFlags |= GameObject::FLAG_CLEARABLE;
    near->SetPosXY(200.0f, 500.0f);
    auto* far = new ProbeObject();
    far->mFlags |= GameObject::FLAG_CLEARABLE;
    far->SetPosXY(300.0f, 500.0f);
    auto* plain = new ProbeObject();
    plain->SetPosXY(100.0f, 500.0f);
    for (GameObject* object : { near, far, plain })
        game.AddObject(object, true);

    game.CreatePlayer();

    ASSERT_NE(game.mPlayer, nullptr);
    EXPECT_FALSE(game.mWalkingOn);
    // The head starts at x 512 with its bottom, y plus radius, on the ground line at 590, and its
    // attacks are on.
    EXPECT_FLOAT_EQ(game.mPlayer->mPos.x, 512.0f);
    EXPECT_FLOAT_EQ(game.mPlayer->mPos.y + game.mPlayer->GetRadius(), 590.0f);
    EXPECT_TRUE(game.mPlayer->AsPlayerObject()->mAttackEnabled);
    EXPECT_TRUE(near->IsDead());
    EXPECT_FALSE(far->IsDead());
    EXPECT_FALSE(plain->IsDead());
}

// ---------------------------------------------------------------------------
// The siren and the progress

TEST(CityLevelTest, TheSirenSoundsOnlyWhenAnotherLevelWasPlayedLast)
{
    CityWorld world;
    // The profile names level 3, sublevel 1 as last played, which is not this level 0, 0.
    world.Profile().SetLastPlayed(3, 1);
    world.game->StartPlaying();
    EXPECT_EQ(world.PlayedCount(CityWorld::kSirenSoundId), 1);
    EXPECT_EQ(world.Profile().GetLastLevelPlayed(), 0);
    EXPECT_EQ(world.Profile().GetLastSublevelPlayed(), 0);
    EXPECT_TRUE(world.game->IsPlaying());

    // The first start recorded 0, 0 as last played, so a second start sounds no siren.
    world.game->StartPlaying();
    EXPECT_EQ(world.PlayedCount(CityWorld::kSirenSoundId), 1);
}

TEST(CityLevelTest, TheProgressIsTheHeadsShareOfTheWayToTheRightmostBuilding)
{
    CityWorld world;
    CityGame& game = *world.game;
    // With no head yet the progress is 0.
    EXPECT_FLOAT_EQ(game.GetLevelProgress(), 0.0f) << "no head";
    ASSERT_TRUE(game.InitLevel(0, 0));
    ASSERT_GT(game.mFarRight.x, 0.0f);
    // mFarRight is set to the rightmost building's position.
    EXPECT_FLOAT_EQ(game.mFarRight.x, Buildings(game).back()->mPos.x);
    // A head at a quarter of the far-right x gives 0.25. One at twice that x gives 1, not 2, so
    // the share is capped.
    game.mPlayer->SetPosXY(game.mFarRight.x / 4.0f, 400.0f);
    EXPECT_FLOAT_EQ(game.GetLevelProgress(), 0.25f);
    game.mPlayer->SetPosXY(game.mFarRight.x * 2.0f, 400.0f);
    EXPECT_FLOAT_EQ(game.GetLevelProgress(), 1.0f);
    // A zeroed mFarRight makes the progress 0.
    game.mFarRight = {};
    EXPECT_FLOAT_EQ(game.GetLevelProgress(), 0.0f);
}

} // namespace
