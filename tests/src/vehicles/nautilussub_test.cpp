// The nautilus sub: its entry at a side of the view in a lane of the sea or
// high above the head on land, the one shot it fires back at the head once
// past it, and its leaving beyond the far side without loot.

#include "src/vehicles/nautilussub.h"

#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "src/vehicles/shootersub.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::NautilusSub;

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kShotSound = 401;

class NautilusTest : public BoardTest {
protected:
    NautilusTest()
    {
        // Its "tip" 40 ahead and 10 up; without a size, shots are launched
        // from its position.
        world.AddAnim("images/vehicles/mech_nautilus.m5k",
            MakeBakedTemplate({ { MarkerRecord("tip", 40, -10), EndRecord() } }, { { "swim", { 0, 1 } } }));
        world.AddAnim("images/vehicles/shooter_sub_shot.m5k",
            MakeBakedTemplate({ { EndRecord() } }, { { "idle", { 0, 1 } } }));
        world.resources->AddLoadedSound("SOUND_SHOT", kShotSound);
        SeedRandom(85);
    }

    // A nautilus made by name and added to the board, placing itself.
    NautilusSub* AddNautilus()
    {
        auto* sub = dynamic_cast<NautilusSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("NautilusSub", true, false));
        EXPECT_NE(sub, nullptr);
        board.AddObject(sub, true);
        return sub;
    }
    // A nautilus at the point with the heading, its pass distance the one
    // given.
    NautilusSub* AddNautilusAt(float x, float y, float heading, float passDistance = 250)
    {
        NautilusSub* sub = AddNautilus();
        sub->SetPosXY(x, y);
        sub->SetAngle(heading);
        // Facing its heading at once, whichever side it came from.
        sub->UpdateFacing(true);
        sub->mPassDistance = passDistance;
        return sub;
    }
    std::set<int> ShotIds() { return IdsOnBoard<AppLib::ShooterSubShot>(board); }
};

TEST_F(NautilusTest, ItNeverTurnsToThePlayerNorWrapsAheadAndCrossesAtItsSpeed)
{
    NautilusSub sub;
    EXPECT_EQ(sub.mShotClassName, "ShooterSubShot");
    EXPECT_FALSE(sub.mFlags & AppLib::EnemyVehicle::FLAG_WRAP_AHEAD);
    EXPECT_FALSE(sub.mTurnToTarget);
    EXPECT_FLOAT_EQ(sub.mBaseSpeed, 2.4f);
    EXPECT_EQ(sub.mSpeedVariation, 0.0f);
    EXPECT_EQ(sub.GetHitPoints(), 100);
    EXPECT_EQ(sub.mDifficulty, 75);
    EXPECT_FALSE(sub.mFired);
    EXPECT_FALSE(sub.mFireArmed);

    // On land, heading left 300 behind the view's left edge: a wrapping
    // vehicle would be put ahead of the view.
    AddTestPlayer(board, 1500, 100);
    board.mCameraPos.x = 1512;
    NautilusSub* behind = AddNautilusAt(700, 400, kPi);
    world.Update(10);
    EXPECT_FLOAT_EQ(behind->GetAngle(), kPi);
    EXPECT_NEAR(behind->GetPos().x, 700 - 10 * 2.4f, 1e-3f);
    EXPECT_FLOAT_EQ(behind->GetPos().y, 400.0f);
}

TEST_F(NautilusTest, ItEntersJustBeyondASideOfTheViewHeadingAcross)
{
    AddTestPlayer(board, 1500, 400);
    board.underwater = true;
    board.mCameraPos.x = 1512; // the view's left edge at 1000
    std::set<float> headings;
    for (int i = 0; i < 24; ++i) {
        NautilusSub* sub = AddNautilus();
        SCOPED_TRACE(i);
        const float heading = sub->GetAngle();
        headings.insert(heading);
        if (heading == 0)
            EXPECT_FLOAT_EQ(sub->GetPos().x, 950.0f) << "V - 50";
        else
            EXPECT_FLOAT_EQ(heading, kPi);
        if (heading != 0) {
            EXPECT_FLOAT_EQ(sub->GetPos().x, 2074.0f) << "V + 1074";
        }
        EXPECT_GE(sub->mPassDistance, 204.8f);
        EXPECT_LE(sub->mPassDistance, 307.2f);
        EXPECT_GE(sub->mShotTimer, 2.5f);
        EXPECT_LE(sub->mShotTimer, 200.0f / 60.0f);
        EXPECT_FLOAT_EQ(sub->mSpeed, 2.4f);
    }
    EXPECT_EQ(headings.size(), 2u) << "both sides";
}

TEST_F(NautilusTest, UnderWaterItTakesALaneAndOnLandItFliesHighAboveTheHead)
{
    TestPlayer* head = AddTestPlayer(board, 500, 600);
    head->SetRadius(40);
    board.underwater = true;
    int upper = 0;
    int lower = 0;
    for (int i = 0; i < 24; ++i) {
        const float y = AddNautilus()->GetPos().y;
        SCOPED_TRACE(y);
        upper += y >= 150 && y <= 210;
        lower += y >= 550 && y <= 610;
    }
    EXPECT_EQ(upper + lower, 24);
    EXPECT_GT(upper, 0);
    EXPECT_GT(lower, 0);

    board.underwater = false;
    for (int i = 0; i < 12; ++i) {
        const float y = AddNautilus()->GetPos().y;
        EXPECT_GE(y, 600 - 4.0f * 40);
        EXPECT_LE(y, 600 - 3.5f * 40);
    }
}

TEST_F(NautilusTest, WithoutAPlayerItKeepsItsHeightOnLandAndNeverArms)
{
    auto* sub
        = dynamic_cast<NautilusSub*>(AppLib::GetObjectFactory().CreateObjectByName("NautilusSub", true, false));
    ASSERT_NE(sub, nullptr);
    sub->SetPosXY(0, 321);
    board.AddObject(sub, true);
    EXPECT_FLOAT_EQ(sub->GetPos().y, 321.0f);
    world.Update(200);
    EXPECT_FALSE(sub->mFireArmed);
    EXPECT_TRUE(ShotIds().empty());
}

TEST_F(NautilusTest, ItArmsOnlyWhileMovingOnceThePassDistanceBeyondTheHead)
{
    AddTestPlayer(board, 500, 100);
    // Heading right: 2.4 a step, crossing 750 on its second step.
    NautilusSub* right = AddNautilusAt(746, 400, 0);
    right->mShotTimer = 100;
    world.Update();
    EXPECT_FALSE(right->mFireArmed);
    EXPECT_TRUE(ShotIds().empty());
    world.Update();
    EXPECT_TRUE(right->mFired) << "armed and fired on the step it crossed";
    EXPECT_EQ(ShotIds().size(), 1u);

    // Heading left, the mirror line is at 250.
    NautilusSub* left = AddNautilusAt(254, 400, kPi);
    left->mShotTimer = 100;
    world.Update();
    EXPECT_FALSE(left->mFired);
    world.Update();
    EXPECT_TRUE(left->mFired);

    // Far past the head but standing still, or heading toward it: never.
    NautilusSub* still = AddNautilusAt(1000, 400, 0);
    still->mSpeed = still->mTargetSpeed = 0;
    NautilusSub* toward = AddNautilusAt(1000, 500, kPi);
    for (NautilusSub* sub : { still, toward })
        sub->mShotTimer = 100;
    world.Update(20);
    EXPECT_FALSE(still->mFireArmed);
    EXPECT_FALSE(toward->mFireArmed);
    EXPECT_FALSE(still->mFired);
    EXPECT_FALSE(toward->mFired);
}

TEST_F(NautilusTest, ItFiresOneShotFromItsTipAtTheHeadTurnedAsideByLessTheFartherItIs)
{
    TestPlayer* head = AddTestPlayer(board, 500, 400);
    const struct {
        float distance;
        float degrees;
    } cases[] = { { 0, 20 }, { 512, 10 }, { 1024, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        std::set<bool> sides;
        for (int draw = 0; draw < 12; ++draw) {
            // The shot is launched a few pixels ahead of the sub, a few
            // hundredths of a degree less aside.
            NautilusSub* sub = AddNautilusAt(500 + c.distance, 400, 0);
            sub->mFireArmed = true;
            const int soundsBefore = world.PlayedCount(kShotSound);
            GameObject* shot = sub->FireProjectile();
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->mClassName, "shootersubshot");
            EXPECT_EQ(world.PlayedCount(kShotSound), soundsBefore + 1);
            EXPECT_FLOAT_EQ(shot->GetPos().x, 540 + c.distance) << "from the tip";
            EXPECT_FLOAT_EQ(shot->GetPos().y, 390.0f);
            const float aside = shot->mAngle - shot->AngleTo(head);
            EXPECT_NEAR(std::fabs(aside), c.degrees * kPi / 180.0f, 0.1f * kPi / 180.0f);
            sides.insert(aside > 0);
            EXPECT_TRUE(sub->mFired);
            EXPECT_FALSE(sub->mFireArmed);

            sub->mFireArmed = true;
            EXPECT_EQ(sub->FireProjectile(), nullptr) << "never a second shot";
            EXPECT_EQ(world.PlayedCount(kShotSound), soundsBefore + 1);
        }
        if (c.degrees != 0) {
            EXPECT_EQ(sides.size(), 2u) << "either side";
        }
    }
}

TEST_F(NautilusTest, ItIsRemovedWithoutLootOnlyWellBeyondTheFarSide)
{
    AddTestPlayer(board, 1500, 100);
    board.mCameraPos.x = 1512; // the view's left edge at 1000
    const struct {
        float heading;
        float line;
        float step;
    } cases[] = { { 0, 2536, 2.4f }, { kPi, 488, -2.4f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        NautilusSub* sub = AddNautilusAt(c.line - 1.5f * c.step, 400, c.heading);
        sub->mLootKinds = { 1, 2 };
        world.Update();
        EXPECT_FALSE(sub->IsDead()) << "on the line";
        world.Update();
        EXPECT_TRUE(sub->IsDead());
        EXPECT_TRUE(sub->mLootKinds.empty());
    }
}

} // namespace
