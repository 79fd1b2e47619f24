// The enemy building in its least form: made by name with its flags, heavy,
// unmoved by pushes, climbable as the game's parameter says, its animation
// bound and loaded, its tile name from the level data, and destroyed as any
// enemy.

#include "src/building.h"

#include "appframework/animlib/anim.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyBuilding;
using AppLib::GameObject;

// Defaults to the base building. A result that is not an EnemyBuilding is deleted, and null is
// returned.
std::unique_ptr<EnemyBuilding> MakeBuilding(const char* className = "enemybuilding")
{
    GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(className, true, false);
    auto* building = dynamic_cast<EnemyBuilding*>(made);
    if (!building)
        delete made;
    return std::unique_ptr<EnemyBuilding>(building);
}

TEST(EnemyBuildingTest, ABuildingIsAHeavyWallThatSortsByYAndNeitherPairsWithVehiclesNorIsShockable)
{
    // The world comes first, because making a building reads its parameters.
    BoardWorld world;
    std::unique_ptr<EnemyBuilding> building = MakeBuilding();
    ASSERT_NE(building, nullptr);

    const uint32_t set = GameObject::FLAG_ENEMY | GameObject::FLAG_WALL | GameObject::FLAG_SORT_BY_Y
        | GameObject::FLAG_NOT_EDIBLE;
    EXPECT_EQ(building->mFlags & set, set);
    // Neither the FLAG_PAIR_A bit nor the shockable bit may be set.
    EXPECT_EQ(building->mFlags & (GameObject::FLAG_PAIR_A | GameObject::FLAG_SHOCKABLE), 0u);
    EXPECT_TRUE(building->mCollideFlags & GameObject::FLAG_SORT_BY_Y);
    EXPECT_FLOAT_EQ(building->mHitFlashStrength, 0.2f);
    EXPECT_GT(building->GetMass(), 1.0f);
    EXPECT_FALSE(building->mIsFinalBuilding);
    EXPECT_FALSE(building->mShellLoot);

    // It stays at its depth on the board, and nothing moves it.
    building->SetPosXY(300.0f, 200.0f);
    // Handed to the board, which the test never takes it back from.
    EnemyBuilding* onBoard = building.release();
    world.board->AddObject(onBoard, true);
    // Adding the building to the board gives it z-order 30.
    EXPECT_EQ(onBoard->mZOrder, 30);
    // A push and a spin followed by an update are expected to leave the position and angle
    // untouched.
    onBoard->Push(5.0f, 5.0f, false);
    onBoard->SetSpin(1.0f, false);
    onBoard->Update();
    EXPECT_FLOAT_EQ(onBoard->mPos.x, 300.0f);
    EXPECT_FLOAT_EQ(onBoard->mPos.y, 200.0f);
    EXPECT_FLOAT_EQ(onBoard->mAngle, 0.0f);
}

TEST(EnemyBuildingTest, EveryBuildingTakesTheGamesBuildingsClimbableParameterWhichDefaultsToFalse)
{
    for (const char* className : { "enemybuilding", "TokyoBillboardBuilding" }) {
        SCOPED_TRACE(className);
        {
            BoardWorld world;
            std::unique_ptr<EnemyBuilding> building = MakeBuilding(className);
            ASSERT_NE(building, nullptr);
            EXPECT_FALSE(building->mClimbable);
            const ParmEntry* added = world.Parms().FindParm("Game", "Buildings climbable");
            ASSERT_NE(added, nullptr) << "the default is added";
            EXPECT_FALSE(added->mBoolValue);
        }
        BoardWorld world;
        // Set before the building is made, which is when the value is read.
        world.SetParm("Game", "Buildings climbable", "true");
        std::unique_ptr<EnemyBuilding> building = MakeBuilding(className);
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(building->mClimbable);
    }
}

TEST(EnemyBuildingTest, ASetAnimationIsListenedToAndItsParticleSequencesAreLoaded)
{
    BoardWorld world;
    std::unique_ptr<EnemyBuilding> building = MakeBuilding();
    ASSERT_NE(building, nullptr);
    // Labels "idle" (frame 0) and "particle0" (frame 1); only "particle0" is expected in the
    // particle placements.
    world.AddAnim("test/building",
        MakeBakedTemplate({ { EndRecord() }, { EndRecord() } }, { { "idle", { 0, 1 } }, { "particle0", { 1, 1 } } }));

    building->SetAnim(AnimLib::GetAnim("test/building"));

    ASSERT_NE(building->GetAnim(), nullptr);
    EXPECT_EQ(building->GetAnim()->mListener, building.get());
    EXPECT_EQ(building->mParticlePlacements, std::vector<std::string>({ "particle0" }));
}

TEST(EnemyBuildingTest, TheTileNameIsTheLevelDataAttributeAndEmptyWithoutOne)
{
    BoardWorld world;
    std::unique_ptr<EnemyBuilding> building = MakeBuilding();
    ASSERT_NE(building, nullptr);
    // Without the "BgTileName" property, the tile name is empty.
    EXPECT_EQ(building->GetBgTileName(), "");
    building->SetProperty("BgTileName", "images/city/downtown/crossing");
    EXPECT_EQ(building->GetBgTileName(), "images/city/downtown/crossing");
}

TEST(EnemyBuildingTest, ABuildingIsDestroyedAsAnyEnemyOnceItsHitPointsAreGone)
{
    BoardWorld world;
    std::unique_ptr<EnemyBuilding> made = MakeBuilding();
    ASSERT_NE(made, nullptr);
    EnemyBuilding* building = made.release();
    building->SetHitPoints(30);
    world.board->AddObject(building, true);
    auto* attacker = new ProbeObject();
    // Enemy damage flags, so the attacker's hits count against the building.
    attacker->mDamageFlags = GameObject::FLAG_ENEMY;
    world.board->AddObject(attacker, true);

    // 30 - 20 leaves 10 hit points.
    building->TakeHit(attacker, 20, 0.0f, 0.0f);
    EXPECT_EQ(building->GetHitPoints(), 10);
    EXPECT_FALSE(building->IsKilled());
    // Cleared so the second hit from the same attacker is not held back by its cooldown.
    building->mHitCooldowns.clear();
    building->TakeHit(attacker, 20, 0.0f, 0.0f);
    EXPECT_TRUE(building->IsKilled());
}

} // namespace
