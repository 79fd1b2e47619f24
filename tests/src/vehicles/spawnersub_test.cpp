// The spawner sub and its spawns: the pair it launches from its tip each
// time its shot timer fires (never without a cooldown, nor while shocked
// or parented), the headings 30 degrees either side of the player and the
// one sound a pair; a spawn's straight second before it homes; the hard
// spawn's own anim and group.

#include "src/vehicles/spawnersub.h"

#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "src/objectfactory.h"
#include "src/vehicles/spawnersubspawn.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::HardSpawn;
using AppLib::SpawnerSub;
using AppLib::SpawnerSubSpawn;

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = 0.017453292f;
constexpr int kShotSound = 402;

// Each test gets the sub's anim with its "tip" marker, one-frame anims for both spawn kinds, and a
// countable shot sound, all registered before any object is made.
class SpawnerSubTest : public BoardTest {
protected:
    SpawnerSubTest()
    {
        // The sub's "tip" 40 ahead of its middle and 10 up; without a size
        // the anim's origin is its corner.
        world.AddAnim("images/vehicles/mech_spawner.m5k",
            MakeBakedTemplate({ { MarkerRecord("tip", 40, -10), EndRecord() } }, { { "swim", { 0, 1 } } }));
        // Both spawn kinds get a one-frame "swim", so the plain and the hard spawn each find their
        // anim.
        for (const char* file : { "images/vehicles/mech_spawn.m5k", "images/vehicles/mech_swarmspawn.m5k" })
            world.AddAnim(file, MakeBakedTemplate({ { EndRecord() } }, { { "swim", { 0, 1 } } }));
        world.resources->AddLoadedSound("SOUND_SHOT", kShotSound);
        // A fixed seed makes the drawn cooldowns, and so the launch updates checked below, the
        // same on every run.
        SeedRandom(130);
    }

    // Sets the range the sub's shot timer is drawn from; the launch test calls it before AddSub,
    // and without it the defaults give no launches at all.
    void SetCooldowns(float min, float max)
    {
        world.SetParm("spawnersub", "Attack cooldown", std::to_string(min));
        world.SetParm("spawnersub", "Attack cooldown max", std::to_string(max));
    }
    // Makes a sub through the factory, puts it on the board, then moves it; the position is set
    // after AddObject.
    SpawnerSub* AddSub(float x, float y)
    {
        auto* sub = dynamic_cast<SpawnerSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("SpawnerSub", true, false));
        // EXPECT_NE rather than ASSERT_NE, since gtest's ASSERT macros can't be used in a function
        // that returns a pointer.
        EXPECT_NE(sub, nullptr);
        board.AddObject(sub, true);
        sub->SetPosXY(x, y);
        return sub;
    }
    // The updates (counted from 1) after which the board held more spawns
    // than before, over the count of updates.
    std::vector<int> LaunchUpdates(int updates)
    {
        std::vector<int> launches;
        // The baseline is taken before the first update, so spawns already on the board don't
        // count as a launch.
        size_t spawns = IdsOnBoard<SpawnerSubSpawn>(board).size();
        for (int i = 1; i <= updates; ++i) {
            world.Update();
            const size_t now = IdsOnBoard<SpawnerSubSpawn>(board).size();
            // Only a rise against the previous update counts, so a pair launched in one update is
            // recorded once, as one launch.
            if (now > spawns)
                launches.push_back(i);
            spawns = now;
        }
        return launches;
    }
};

// Built directly rather than through the factory, so these are the values the constructors give.
TEST_F(SpawnerSubTest, ItsValuesAreTheDefaultsOfItsParameters)
{
    SpawnerSub sub;
    EXPECT_FLOAT_EQ(sub.mBaseSpeed, 0.45f);
    EXPECT_FLOAT_EQ(sub.mTargetSpeed, 0.45f);
    EXPECT_EQ(sub.GetHitPoints(), 300);
    EXPECT_EQ(sub.mDifficulty, 100);
    SpawnerSubSpawn spawn;
    EXPECT_FLOAT_EQ(spawn.mBaseSpeed, 1.2f);
    EXPECT_EQ(spawn.GetHitPoints(), 10);
    EXPECT_EQ(spawn.mDifficulty, 10);
    EXPECT_FALSE(spawn.mTurnToTarget);
    EXPECT_FLOAT_EQ(spawn.mHomingDelay, 1.0f);
    // NEAR, because kDegree is a rounded one degree in radians.
    EXPECT_NEAR(spawn.mTurnSpeed, kDegree, 1e-6f);
    EXPECT_TRUE(spawn.mSmallDeathSound);
    EXPECT_EQ(spawn.mDeathExplosionLevel, 0);
}

// With no cooldown set, 600 updates (six seconds at the 100 updates a second that the tests below
// assume) bring no spawn.
TEST_F(SpawnerSubTest, WithoutACooldownItNeverLaunches)
{
    AddTestPlayer(board, 900, 300);
    AddSub(300, 300);
    EXPECT_TRUE(LaunchUpdates(600).empty());
}

TEST_F(SpawnerSubTest, ItLaunchesAPairEveryTwoToThreeSecondsButNotWhileShockedOrParented)
{
    SetCooldowns(2, 3);
    AddTestPlayer(board, 900, 300);
    SpawnerSub* sub = AddSub(300, 300);
    const int soundsBefore = world.PlayedCount(kShotSound);
    // 1000 updates are ten seconds; a pair at most every three seconds gives at least three
    // launches.
    const std::vector<int> launches = LaunchUpdates(1000);
    ASSERT_GE(launches.size(), 3u);
    // The first pair comes no later than the longest cooldown, 3 s or 300 updates, plus one update
    // of slack.
    EXPECT_LE(launches.front(), 301);
    for (size_t i = 1; i < launches.size(); ++i) {
        SCOPED_TRACE(i);
        // A gap of 2 to 3 s is 200 to 300 updates; each bound has one update of slack for the
        // timer's rounding.
        EXPECT_GE(launches[i] - launches[i - 1], 199);
        EXPECT_LE(launches[i] - launches[i - 1], 301);
    }
    // Two spawns per launch, and since all are still on the board, none died during the run.
    EXPECT_EQ(IdsOnBoard<SpawnerSubSpawn>(board).size(), 2 * launches.size()) << "a pair each time";
    EXPECT_EQ(world.PlayedCount(kShotSound) - soundsBefore, static_cast<int>(launches.size()))
        << "one sound a pair";

    // A 3.5 s shock covers the next 300 updates (3 s), longer than any cooldown, so a launch would
    // show if shock didn't stop it.
    sub->Shock(3.5f, nullptr);
    EXPECT_TRUE(LaunchUpdates(300).empty());

    // A sub carried by another object launches nothing.
    auto* carried = dynamic_cast<SpawnerSub*>(
        AppLib::GetObjectFactory().CreateObjectByName("SpawnerSub", true, false));
    // The parent is a plain probe on the board; the sub only reaches the board through AddChild.
    auto* parent = new ProbeObject();
    board.AddObject(parent, true);
    parent->AddChild(carried);
    ASSERT_EQ(carried->mBoard, &board);
    // 0.05 s is five updates, well inside the ten run below, so the carried sub's timer would fire
    // if parenting didn't stop it; the board sub's timer is pushed to 100 s so no launch can come
    // from it.
    carried->mShotTimer = 0.05f;
    sub->mShotTimer = 100;
    EXPECT_TRUE(LaunchUpdates(10).empty());
}

TEST_F(SpawnerSubTest, ThePairLeavesTheTipThirtyDegreesEitherSideOfThePlayer)
{
    AddTestPlayer(board, 900, 300);
    SpawnerSub* sub = AddSub(300, 300);
    // Angle 0 with the facing updated leaves the anim unflipped, so the marker's (40, -10) maps
    // straight onto the position; the Update sets mTipPos.
    sub->SetAngle(0);
    sub->UpdateFacing(true);
    sub->Update();
    const Vec2 at = sub->GetPos();
    EXPECT_NEAR(sub->mTipPos.x, at.x + 40, 1e-3f);
    EXPECT_NEAR(sub->mTipPos.y, at.y - 10, 1e-3f);

    // FireProjectile returns nothing: the pair is put on the board directly, so it is found by
    // scanning the board's objects.
    EXPECT_EQ(sub->FireProjectile(), nullptr);
    std::vector<SpawnerSubSpawn*> spawns;
    for (GameObject* object : board.mObjects) {
        if (auto* spawn = dynamic_cast<SpawnerSubSpawn*>(object))
            spawns.push_back(spawn);
    }
    ASSERT_EQ(spawns.size(), 2u);
    const float toPlayer = sub->AngleTo(board.mPlayer);
    // The first spawn is 30 degrees (kPi/6) to one side of the line to the player and the second
    // 30 degrees to the other, in board order.
    EXPECT_NEAR(spawns[0]->mAngle, toPlayer + kPi / 6, 1e-5f);
    EXPECT_NEAR(spawns[1]->mAngle, toPlayer - kPi / 6, 1e-5f);
    for (SpawnerSubSpawn* spawn : spawns) {
        EXPECT_NEAR(spawn->GetPos().x, sub->mTipPos.x, 1e-3f);
        EXPECT_NEAR(spawn->GetPos().y, sub->mTipPos.y, 1e-3f);
    }
}

// The spawn starts 30 degrees off the player's line with homing off; homing is expected to switch
// on after its one-second delay.
TEST_F(SpawnerSubTest, ASpawnFliesStraightForASecondThenHomesFromThatUpdate)
{
    AddTestPlayer(board, 900, 300);
    auto* spawn = dynamic_cast<SpawnerSubSpawn*>(
        AppLib::GetObjectFactory().CreateObjectByName("SpawnerSubSpawn", true, false));
    ASSERT_NE(spawn, nullptr);
    spawn->SetPosXY(300, 300);
    spawn->SetAngle(kPi / 6);
    board.AddObject(spawn, true);
    int updates = 0;
    // The cap of 200 updates ends the loop if homing never starts.
    while (!spawn->mTurnToTarget && updates < 200) {
        const float heading = spawn->mAngle;
        spawn->Update();
        ++updates;
        if (!spawn->mTurnToTarget) {
            // Exact equality: while flying straight the heading isn't touched at all.
            EXPECT_EQ(spawn->mAngle, heading);
        } else {
            // The player at (900, 300) lies at angle 0 from (300, 300), so from kPi/6 the spawn
            // turns down by one turn step, one degree, in the very update homing begins.
            EXPECT_NEAR(heading - spawn->mAngle, kDegree, 1e-5f) << "it turns in the same update";
        }
    }
    // A 1.0 s homing delay at 100 updates a second is about 100 updates, give or take one at the
    // timer's boundary.
    EXPECT_NEAR(updates, 100, 1);
}

TEST_F(SpawnerSubTest, AHardSpawnDiffersOnlyInItsAnimAndGroup)
{
    // Set before the hard spawn is made, to show it reads the "hardspawn" group.
    world.SetParm("hardspawn", "Hit points", "30");
    auto* hard
        = dynamic_cast<HardSpawn*>(AppLib::GetObjectFactory().CreateObjectByName("HardSpawn", true, false));
    ASSERT_NE(hard, nullptr);
    // Never added to a board, so the unique_ptr owns and deletes it.
    std::unique_ptr<GameObject> owner(hard);
    EXPECT_EQ(hard->GetParmsGroup(), "hardspawn");
    // Compared lowercased, so the letter case of the stored name doesn't matter.
    EXPECT_EQ(StringToLower(hard->GetAnim()->mName), "images/vehicles/mech_swarmspawn.m5k");
    EXPECT_EQ(hard->GetHitPoints(), 30);
    // Its homing delay and start with homing off match the plain spawn's.
    EXPECT_FLOAT_EQ(hard->mHomingDelay, 1.0f);
    EXPECT_FALSE(hard->mTurnToTarget);
    // The plain spawn still has 10 hit points, so the "hardspawn" value doesn't reach it.
    std::unique_ptr<GameObject> plain(AppLib::GetObjectFactory().CreateObjectByName("SpawnerSubSpawn", true, false));
    EXPECT_EQ(plain->GetHitPoints(), 10);
    EXPECT_EQ(StringToLower(plain->GetAnim()->mName), "images/vehicles/mech_spawn.m5k");
}

} // namespace
