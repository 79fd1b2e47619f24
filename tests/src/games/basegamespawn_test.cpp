// Spawning on the playing field: where a new enemy enters, the weights of
// the pick, the bonus and nuclear enemies that take a spawn's place,
// formations, and the non-player characters.

#include "appframework/mtrandom.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "wave_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Angles are in radians: 0 faces along positive x and kPi faces the other way, so a ground enemy
// from the right edge faces kPi to head into the view.
constexpr float kPi = 3.14159265358979f;
// The view's size that every entry position is checked against; the camera's x is the view's
// centre, so the view's left edge is camera x minus half of kWidth.
constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;
// 1.5 times a wave enemy's radius.
constexpr float kMargin = 30.0f;

// The sides a flying enemy entered from, with every entry checked against
// the board's edges: left 0, top 1, right 2, bottom 3.
std::set<int> SpawnSides(TestBoard& board, float viewLeft, float sideDepth, int spawns)
{
    std::set<int> sides;
    // Each spawn is an unnamed, added pick from the admitted classes, so over 200 draws every side
    // the placement allows is all but sure to come up.
    for (int i = 0; i < spawns; ++i) {
        GameObject* enemy = board.SpawnEnemy(std::string(), true);
        // A failed pick ends the sampling with the sides seen so far, which the caller's set
        // comparison then shows as missing sides.
        if (!enemy)
            return sides;
        const Vec2 at = enemy->GetPos();
        // Only x is shifted by the view's left edge, so the checks hold wherever the camera
        // stands; y is measured from the top of the board.
        const float x = at.x - viewLeft;
        // The order of tests matters: a position past either side edge counts as left or right
        // whatever its y, and only one within the width is then sorted into top or bottom.
        if (x < 0.0f) {
            EXPECT_FLOAT_EQ(x, -kMargin);
            // Side entries stay in the upper sideDepth share of the height: 0.7 x 768 = 537.6 on
            // land, 0.9 x 768 = 691.2 underwater.
            EXPECT_LE(at.y, sideDepth * kHeight);
            sides.insert(0);
        } else if (x > kWidth) {
            EXPECT_FLOAT_EQ(x, kWidth + kMargin);
            EXPECT_LE(at.y, sideDepth * kHeight);
            sides.insert(2);
        } else if (at.y < 0.0f) {
            EXPECT_FLOAT_EQ(at.y, -kMargin);
            // Top entries stay within the first 90 percent of the width, at most 921.6 from the
            // view's left edge.
            EXPECT_LE(x, 0.9f * kWidth);
            sides.insert(1);
        } else {
            // Whatever is left must sit exactly one margin below the bottom edge, at 798.
            EXPECT_FLOAT_EQ(at.y, kHeight + kMargin);
            sides.insert(3);
        }
        // Enemies made by this direct call carry no wave-member flag.
        EXPECT_FALSE(enemy->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
    }
    return sides;
}

TEST_F(WaveTest, FlyingEnemiesEnterFromFourSidesUnderwaterAndThreeOnLand)
{
    world.AdmitClasses({ "waveair" });
    // On land no enemy enters from below, so the bottom side never shows up.
    EXPECT_EQ(SpawnSides(board, 0.0f, 0.7f, 200), (std::set<int> { 0, 1, 2 }));
    board.underwater = true;
    EXPECT_EQ(SpawnSides(board, 0.0f, 0.9f, 200), (std::set<int> { 0, 1, 2, 3 }));
    // The view's left edge moves the entries along, never below 0.
    board.mCameraPos.x = 2000.0f;
    // Camera x 2000 puts the view's left edge at 2000 - 512 = 1488, and all four sides still come
    // up.
    EXPECT_EQ(SpawnSides(board, 2000.0f - kWidth / 2.0f, 0.9f, 200).size(), 4u);
}

TEST_F(WaveTest, GroundEnemiesEnterAtTheGroundJustPastTheViewFacingIn)
{
    world.AdmitClasses({ "waveground" });
    board.mCameraPos.x = 1000.0f;
    // Camera x 1000 gives a left edge of 1000 - 512 = 488 and a right edge of 1512.
    const float viewLeft = 1000.0f - kWidth / 2.0f;
    std::set<bool> fromLeft;
    for (int i = 0; i < 40; ++i) {
        GameObject* enemy = board.SpawnEnemy(std::string(), true);
        ASSERT_NE(enemy, nullptr);
        // Whichever side it comes from, a ground enemy stands exactly on the board's ground line.
        EXPECT_FLOAT_EQ(enemy->GetPos().y, static_cast<float>(board.GetGroundY()));
        if (enemy->GetPos().x < viewLeft) {
            // From the left it stands one enemy radius before the edge and faces angle 0, into the
            // view.
            EXPECT_FLOAT_EQ(enemy->GetPos().x, viewLeft - WaveEnemy::kRadius);
            EXPECT_FLOAT_EQ(enemy->GetAngle(), 0.0f);
            fromLeft.insert(true);
        } else {
            // From the right it stands one radius past 488 + 1024 = 1512 and faces kPi, again into
            // the view.
            EXPECT_FLOAT_EQ(enemy->GetPos().x, viewLeft + kWidth + WaveEnemy::kRadius);
            EXPECT_FLOAT_EQ(enemy->GetAngle(), kPi);
            fromLeft.insert(false);
        }
    }
    // Over 40 spawns both sides must come up.
    EXPECT_EQ(fromLeft.size(), 2u);
}

TEST_F(WaveTest, GroundEnemyIsPushedOutOfALevelMember)
{
    // A building of radius 100 stands just past the right edge of the view.
    auto* building = new ProbeObject;
    building->SetRadius(100.0f);
    building->SetPosXY(kWidth + 50.0f, 500.0f);
    building->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    board.AddObject(building, true);
    // This enemy is never added to the board, so the test deletes it itself at the end.
    auto* ground = new WaveEnemy(GameObject::FLAG_SORT_BY_Y);
    ground->SetPosXY(kWidth + WaveEnemy::kRadius, 590.0f);
    board.AvoidSpawnOverlap(ground);
    // Pushed right past the building: its x of 1074, plus the enemy's radius, plus 1.1 times the
    // building's radius, 110.
    EXPECT_FLOAT_EQ(ground->GetPos().x, kWidth + 50.0f + WaveEnemy::kRadius + 100.0f * 1.1f);
    // Only x moves; the push keeps the ground enemy on its line.
    EXPECT_FLOAT_EQ(ground->GetPos().y, 590.0f);
    // On the left of the view's centre it is pushed left.
    building->SetPosXY(-50.0f, 500.0f);
    ground->SetPosXY(-WaveEnemy::kRadius, 590.0f);
    board.AvoidSpawnOverlap(ground);
    // Mirrored: the building's x of -50, less the enemy's radius, less the same 110.
    EXPECT_FLOAT_EQ(ground->GetPos().x, -50.0f - WaveEnemy::kRadius - 110.0f);
    // A dead level member pushes nothing.
    building->SetDead(true);
    ground->SetPosXY(-WaveEnemy::kRadius, 590.0f);
    board.AvoidSpawnOverlap(ground);
    // The dead building is passed over, so the position stays where it was set.
    EXPECT_FLOAT_EQ(ground->GetPos().x, -WaveEnemy::kRadius);
    delete ground;
}

TEST_F(WaveTest, ScaledWeightHalvesPerLiveInstance)
{
    // Choice 0 is the air class and choice 1 the ground class, which keeps its weight of 10
    // throughout.
    world.AdmitClasses({ "waveair", "waveground" });
    board.mSpawnChoices[0].mWeight = 5;
    board.mSpawnChoices[0].mUseScaledWeight = true;
    struct Case {
        int live;
        int weight;
    };
    // Integer halving per live instance: 5 with none live, 5 / 2 = 2 with one, 1 with two, 0 with
    // three.
    for (const Case& c : { Case { 0, 5 }, Case { 1, 2 }, Case { 2, 1 }, Case { 3, 0 } }) {
        // Both classes get the same live count, so only the scaled flag can make their results
        // differ.
        board.mClassCounts["waveair"] = c.live;
        board.mClassCounts["waveground"] = c.live;
        board.UpdateSpawnWeights();
        EXPECT_EQ(board.mSpawnChoices[0].mEffectiveWeight, c.weight) << c.live << " live";
        EXPECT_EQ(board.mSpawnChoices[1].mEffectiveWeight, 10) << "unscaled";
        // The total is the sum of the effective weights, for example 2 + 10 = 12 with one live.
        EXPECT_EQ(board.mTotalSpawnWeight, c.weight + 10);
    }
}

TEST_F(WaveTest, NothingIsPickedWithoutWeight)
{
    // With no class admitted the total weight is 0, so the unnamed pick makes nothing and adds
    // nothing.
    EXPECT_EQ(board.SpawnEnemy(std::string(), true), nullptr);
    EXPECT_TRUE(board.mObjects.empty());
    // A named class spawns without the pick, and is placed.
    GameObject* named = board.SpawnEnemy("WaveAir", false);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->mBoard, nullptr) << "not added when not asked";
    delete named;
}

// The bonus takes the spawn's place: it is on the board, but is no wave
// member and costs no allowance, while its spawn event counts.
TEST_F(WaveTest, BonusEnemyTakesTheSpawnsPlaceAndCostsNothing)
{
    world.AdmitClasses({ "waveground" });
    board.mTreasureClass = "WaveAir";
    // Kind 2 in the plan is the treasure kind, here using the treasure class just set.
    PlanBonus(board, 2);
    board.mSubsToSpawn = 5;
    // 75 is what five ordinary spawns cost at 15 each.
    board.mSubAllowanceRemaining = 75;
    world.SpawnEventDue();
    board.UpdateSpawning();

    ASSERT_EQ(board.mObjects.size(), 1u);
    GameObject* bonus = board.mObjects[0];
    EXPECT_EQ(bonus->mClassName, "waveair");
    EXPECT_FALSE(bonus->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
    EXPECT_FLOAT_EQ(bonus->GetAngle(), kPi) << "made at x 0, it heads left";
    // The bonus still takes one of the wave's spawns and counts as a spawn event, though its
    // allowance stays untouched.
    EXPECT_EQ(board.mSubsToSpawn, 4);
    EXPECT_EQ(board.mWaveSpawnCount, 1);
    EXPECT_EQ(board.mSubAllowanceRemaining, 75);
    EXPECT_EQ(profile.GetInt("treasuresseen", 0), 1);
    EXPECT_EQ(board.mWavePlan[board.GetBonusEnemyWaveNum()], 0) << "the plan's entry is used";

    // The next event is an ordinary one.
    world.SpawnEventDue();
    board.UpdateSpawning();
    ASSERT_EQ(board.mObjects.size(), 2u);
    EXPECT_EQ(board.mObjects[1]->mClassName, "waveground");
    // The ordinary spawn that follows costs the usual 15: 75 - 15 = 60.
    EXPECT_EQ(board.mSubAllowanceRemaining, 60);
}

// ---------------------------------------------------------------------------
// Mended faults

TEST_F(WaveTest, NuclearWaveWithoutItsClassesMakesNothing)
{
    // Both nuclear class names are bound to no class for the rest of this test.
    const ScopedObjectClass noSub("NuclearSub", nullptr);
    const ScopedObjectClass noPlane("NuclearPlane", nullptr);
    world.AdmitClasses({ "waveair" });
    board.mNuclearWave = true;
    board.mNuclearSubPending = true;
    // The pending sub fails first, then the plane that is tried next; the pick yields nothing and
    // the board stays empty.
    EXPECT_EQ(board.SpawnEnemy(std::string(), true), nullptr);
    EXPECT_FALSE(board.mNuclearSubPending);
    // The failed plane is still counted against its class, so later picks see it as spawned.
    EXPECT_EQ(board.mSpawnedPerClass["nuclearplane"], 1);
    EXPECT_TRUE(board.mObjects.empty());
}

TEST_F(WaveTest, UnknownBonusClassMakesNothingAndSpendsTheSpawn)
{
    world.AdmitClasses({ "waveair" });
    // A name no class has, and then the empty name.
    for (const char* name : { "AmbulanceOfNoClass", "" }) {
        board.mTreasureClass = name;
        PlanBonus(board, 2);
        const GameObject* made = board.SpawnEnemy(std::string(), true);
        // A named class that cannot be made still spends the spawn, and the call returns nothing.
        if (*name) {
            EXPECT_EQ(made, nullptr) << "a bonus spawn";
            EXPECT_TRUE(board.mObjects.empty());
        } else {
            // With the empty name no bonus is tried and the ordinary pick makes an enemy.
            EXPECT_NE(made, nullptr) << "no bonus of the kind: the pick goes on";
        }
        // Either way the plan's entry for this wave is set to 0, so the bonus is not tried again.
        EXPECT_EQ(board.mWavePlan[board.GetBonusEnemyWaveNum()], 0);
    }
}

TEST(WaveBonusTest, AmbulanceComesOnlyForAHurtHead)
{
    struct Case {
        const char* what;
        int hitPoints;
        bool withHead;
        const char* made;
    };
    const Case cases[] = {
        { "no head: as at full health", 0, false, "waveground" },
        { "full health", 60, true, "waveground" },
        { "hurt", 30, true, "waveair" },
    };
    for (const Case& c : cases) {
        // A fresh world per case, so no plan entry, head or object carries over from the previous
        // case.
        WaveWorld fresh;
        TestBoard& b = *fresh.board;
        fresh.AdmitClasses({ "waveground" });
        b.mAmbulanceClass = "WaveAir";
        if (c.withHead) {
            auto* head = new TestPlayer;
            // Hit points go to 60 before the case's value, so 60 is the full-health case and 30
            // the hurt one.
            head->SetHitPoints(60);
            head->SetHitPoints(c.hitPoints);
            b.AddObject(head, true);
            b.mPlayer = head;
        }
        // Kind 1 in the plan is the ambulance kind, which uses the ambulance class just set.
        PlanBonus(b, 1);
        b.SpawnEnemy(std::string(), true);
        ASSERT_FALSE(b.mObjects.empty()) << c.what;
        // Only the hurt head gets the ambulance's class; otherwise the ordinary pick goes on and
        // makes the ground class.
        EXPECT_EQ(b.mObjects.back()->mClassName, c.made) << c.what;
    }
}

TEST_F(WaveTest, NpcEntryWithoutAClassOrOfAnUnknownClassMakesNothing)
{
    NpcSpawnInfo entry;
    entry.mMaxCount = 5;
    entry.mNextX = 7;
    // With no class names the entry cannot make an NPC.
    EXPECT_EQ(board.CreateNpc(entry, 0, 100), nullptr);
    entry.mClassNames = { "NoSuchNpc" };
    EXPECT_EQ(board.CreateNpc(entry, 0, 100), nullptr);
    // Neither failed call spends the entry: its count and its next x stay as they were.
    EXPECT_EQ(entry.mMaxCount, 5);
    EXPECT_EQ(entry.mNextX, 7);
    EXPECT_TRUE(board.mObjects.empty());

    // A stretch of entries without classes fills nothing, and ends.
    NpcSpawnInfo empty;
    empty.mMaxCount = 3;
    empty.mWeight = 1;
    empty.mMinCluster = 1;
    empty.mMaxCluster = 1;
    board.mNpcEntries = { empty };
    board.mNpcsEnabled = true;
    // The test only ends if placing gives up on the classless entry instead of trying again
    // forever.
    board.PlaceNpcs(0, 2000);
    EXPECT_TRUE(board.mObjects.empty());
}

TEST_F(WaveTest, NpcsAreMadeInClustersAlongTheStretch)
{
    NpcSpawnInfo entry;
    entry.mClassNames = { "WaveAir" };
    entry.mMinSpacing = 0;
    entry.mMaxSpacing = 0;
    entry.mMinY = 400;
    // A y range of 400 to 401 yields only 400, as the checks below expect.
    entry.mMaxY = 401;
    // Equal minimum and maximum make every cluster exactly two NPCs, and zero spacing keeps each
    // cluster tight.
    entry.mMinCluster = 2;
    entry.mMaxCluster = 2;
    entry.mMaxCount = 4;
    entry.mWeight = 1;
    board.mNpcEntries = { entry };
    board.mNpcsEnabled = true;
    board.PlaceNpcs(0, 5000);
    // Well inside the 5000 wide stretch, the count of 4 runs out after two clusters.
    ASSERT_EQ(board.mObjects.size(), 4u) << "two clusters of two, then the entry is used up";
    for (GameObject* npc : board.mObjects) {
        EXPECT_TRUE(npc->HasGameFlags(GameObject::GAMEFLAG_NPC));
        EXPECT_FLOAT_EQ(npc->GetPos().y, 400.0f);
    }
    // Each NPC made takes one off the entry's count.
    EXPECT_EQ(board.mNpcEntries[0].mMaxCount, 0);
}

// ---------------------------------------------------------------------------
// Formations

struct FormationPlace {
    // Expected position in the view's coordinates, right being 1054 and bottom 798.
    float x;
    float y;
};

// Radius 1.25 x 640 = 800 round the view's centre (512, 384); places
// outside the view are pulled in to just past its edge.
TEST_F(WaveTest, ArcFormationSurroundsTheViewUnderwaterAndArchesOverItOnLand)
{
    const float right = kWidth + kMargin;
    const float bottom = kHeight + kMargin;
    struct Case {
        bool underwater;
        float firstAngle;
        std::vector<FormationPlace> places;
    };
    const Case cases[] = {
        { true, 0.1875f * kPi,
            { { right, -kMargin }, { 67.5f, -kMargin }, { -kMargin, bottom }, { 956.5f, bottom } } },
        { false, 0.95f * kPi,
            { { -kMargin, 258.9f }, { -kMargin, -kMargin }, { 512.0f, -kMargin }, { right, -kMargin } } },
    };
    for (const Case& c : cases) {
        board.underwater = c.underwater;
        // The last argument is the formation's size; after four placements its count is 0.
        board.StartFormation("waveair", 1, 4);
        EXPECT_FLOAT_EQ(board.mFormationAngle, c.firstAngle);
        for (const FormationPlace& place : c.places) {
            auto* enemy = new WaveEnemy;
            board.PlaceInFormation(enemy);
            // A tolerance of half a pixel absorbs the float error of the sine and cosine.
            EXPECT_NEAR(enemy->GetPos().x, place.x, 0.5f) << (c.underwater ? "underwater" : "land");
            EXPECT_NEAR(enemy->GetPos().y, place.y, 0.5f) << (c.underwater ? "underwater" : "land");
            // Unlike a directly spawned enemy, each formation member is a wave member.
            EXPECT_TRUE(enemy->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
            delete enemy;
        }
        // Placing the last member ends the formation: its count is 0 and its class cleared.
        EXPECT_EQ(board.mFormationCount, 0);
        EXPECT_TRUE(board.mFormationClass.empty());
    }
}

TEST_F(WaveTest, FormationIsCutToTheWavesSpawnsAndEndsWithTheWave)
{
    world.AdmitClasses({ "waveground", "waveair" });
    // The formation asks for 10, more than the 4 spawns the wave has left.
    board.mFormationSize = 10;
    board.mFormationAllowed = true;
    board.mSubsToSpawn = 4;
    board.mSubAllowanceRemaining = 1000;
    world.SpawnEventDue();
    board.UpdateSpawning();
    // Starting a formation uses up the permission, so only one starts per grant.
    EXPECT_FALSE(board.mFormationAllowed);
    EXPECT_EQ(board.mFormationClass, "waveair") << "no ground class forms up";
    // Cut to 4, one placed at once, leaving 3 to place.
    EXPECT_EQ(board.mFormationCount, 3) << "cut to the wave's 4 spawns, one placed";
    world.SpawnEventDue();
    board.UpdateSpawning();
    // The next spawn event goes on with the formation's class instead of a fresh pick.
    EXPECT_EQ(board.mObjects.back()->mClassName, "waveair");

    // A new wave drops any formation still under way.
    board.StartWave();
    EXPECT_TRUE(board.mFormationClass.empty());
    EXPECT_EQ(board.mFormationCount, 0);
}

TEST_F(WaveTest, FormationTakesAClassesMaxFormationAndNoGigaOnTheLastWave)
{
    // The air class's own cap of 3 limits the formation; one is placed at once, leaving 2.
    world.app->GetEnemyTypeInfo("WaveAir")->mMaxFormation = 3;
    world.AdmitClasses({ "wavegiga", "waveair" });
    board.underwater = true;
    // Wave number 2 is the last wave, which shuts out the giga class.
    board.mLastWaveNum = 2;
    profile.SetWaveNum(2);
    // Ten seeds, so that a random pick which could land on the giga class would show up in at
    // least one.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        // The formation state is reset for each seed so every run starts a fresh formation.
        board.mFormationClass.clear();
        board.mFormationCount = 0;
        board.mFormationAllowed = true;
        board.mSubsToSpawn = 20;
        board.mSubAllowanceRemaining = 1000;
        world.SpawnEventDue();
        board.UpdateSpawning();
        EXPECT_EQ(board.mFormationClass, "waveair");
        EXPECT_EQ(board.mFormationCount, 2);
    }
}

} // namespace
