// The basic enemy submarine.

#include "src/vehicles/sub.h"

#include "src/krelhead.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AppLib::GameObject;

TEST(SubTest, ASubByNameShowsItsUndamagedLookAndTravelsAlongItsHeading)
{
    BoardWorld world;
    world.AddAnim("images/vehicles/sub.m5k",
        MakeBakedTemplate(NumberedFrames(4),
            { { "damage0", { 0, 1 } }, { "damage1", { 1, 1 } }, { "damage2", { 2, 1 } },
                { "particle0", { 3, 1 } } }));
    GameObject* made = AppLib::GetObjectFactory().CreateObjectByName("sub", true, false);
    ASSERT_NE(made, nullptr);
    auto* sub = dynamic_cast<AppLib::Sub*>(made);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->AsEnemy(), sub);
    EXPECT_EQ(sub->GetHitPoints(), 20);
    EXPECT_EQ(sub->GetDamage(), 1);
    EXPECT_EQ(sub->mDifficulty, 15);
    EXPECT_EQ(sub->mShotTimer, 0.0f) << "it does not shoot";
    EXPECT_GE(sub->GetTargetSpeed(), 0.54f - 0.05f);
    EXPECT_LE(sub->GetTargetSpeed(), 0.66f + 0.05f);
    ASSERT_NE(sub->GetAnim(), nullptr);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage0");
    EXPECT_EQ(sub->mParticlePlacements.size(), 1u);

    sub->SetPosXY(600, 300);
    sub->SetAngle(static_cast<float>(M_PI));
    world.board->AddObject(sub, true);
    world.Update(30);
    EXPECT_LT(sub->GetPos().x, 600.0f) << "heading left";
    EXPECT_NEAR(sub->GetPos().y, 300.0f, 1e-3f);
    EXPECT_TRUE(world.Messages().empty());
}

TEST(SubTest, TheHeadRollingIntoASubKillsItAndLeavesDebris)
{
    BoardWorld world;
    TestBoard& board = *world.board;
    // The player's head as the board makes it, before its limbs strike.
    auto* head = new AppLib::Krelhead();
    head->SetRadius(55);
    head->SetHitPoints(60);
    head->SetPosXY(100, 300);
    board.AddObject(head, true);
    board.mPlayer = head;
    // The head rests on the ground line: the submarine comes at its height.
    world.Update();
    auto* sub = new AppLib::Sub();
    sub->SetRadius(30);
    sub->SetPosXY(300, head->GetPos().y);
    sub->SetAngle(static_cast<float>(M_PI));
    board.AddObject(sub, true);
    const int subId = sub->mId;

    int steps = 0;
    while (sub->GetHitPoints() > 0 && steps < 100) {
        head->RollRight();
        world.Update();
        ++steps;
    }
    ASSERT_EQ(sub->GetHitPoints(), -1) << "struck down by the first touch";
    EXPECT_FALSE(sub->mCollidable);
    const AppLib::ParticleManager& debris = board.mParticleLayers[34];
    EXPECT_GE(debris.mParticles.size() + debris.mPending.size(), 10u);

    world.Update(8);
    EXPECT_EQ(board.GetObjectById(subId), nullptr) << "gone once its kill delay ran out";
}

} // namespace
