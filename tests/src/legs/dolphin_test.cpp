// The dolphin limb: the speed each dolphin on a head's ring gives its
// rolling, given once on a board and taken back once, and its swimming
// while the ring turns.

#include "src/legs/dolphin.h"

#include "limb_fixture.h"
#include "src/krelhead.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::DolphinLeg;
using AppLib::Krelhead;

class DolphinTest : public LimbKindTest {
protected:
    // The profile's ring: that many dolphins.
    void SetDolphins(int dolphins)
    {
        world.Profile().ClearLegTypes();
        world.Profile().SetLegTypeCount(dolphins);
        for (int slot = 0; slot < dolphins; ++slot)
            world.Profile().SetLegType(slot, "dolphinleg");
    }

    // A head, off the board, that builds its ring from a profile of that
    // many dolphins.
    Krelhead* MakeHead(int dolphins)
    {
        SetDolphins(dolphins);
        auto* made = new Krelhead();
        made->SetProfile(&world.Profile());
        return made;
    }

    // Puts the head on the board as its player.
    void Place(Krelhead* made)
    {
        made->mHitPoints = 20;
        made->SetPosXY(400.0f, 0.0f);
        board.mPlayer = made;
        board.AddObject(made, true);
    }

    int Dolphins(Krelhead& made)
    {
        int count = 0;
        for (AppLib::Krelleg* limb : made.mLimbs)
            count += dynamic_cast<DolphinLeg*>(limb) != nullptr;
        return count;
    }
};

TEST_F(DolphinTest, EachDolphinOnTheRingSpeedsTheRollUpAndTakingThemOffUndoesIt)
{
    Krelhead* made = MakeHead(0);
    Place(made);
    ASSERT_FLOAT_EQ(made->mMoveSpeedFactor, 1.0f);
    made->SetAngle(1.0f);
    made->RollStep(1.0f);
    const float plainTurn = 1.0f - made->GetAngle();

    const float factors[] = { 1.33f, 1.66f, 1.99f };
    for (int dolphins = 1; dolphins <= 3; ++dolphins) {
        SCOPED_TRACE(dolphins);
        SetDolphins(dolphins);
        made->SyncLimbsWithProfile(false, true, false);
        ASSERT_EQ(Dolphins(*made), dolphins);
        EXPECT_NEAR(made->mMoveSpeedFactor, factors[dolphins - 1], 1e-5f);
        // The roll's turn grows by the same factor.
        made->SetAngle(1.0f);
        made->RollStep(1.0f);
        EXPECT_NEAR(1.0f - made->GetAngle(), plainTurn * factors[dolphins - 1], 1e-5f);
    }

    made->ClearLimbs();
    EXPECT_NEAR(made->mMoveSpeedFactor, 1.0f, 1e-5f);
}

TEST_F(DolphinTest, ARingMadeOffTheBoardGivesEachBonusOnceWhenTheHeadJoins)
{
    Krelhead* made = MakeHead(1);
    made->SyncLimbsWithProfile(false, true, false);
    ASSERT_EQ(Dolphins(*made), 1);
    EXPECT_FLOAT_EQ(made->mMoveSpeedFactor, 1.0f) << "no bonus off the board";

    Place(made);
    EXPECT_NEAR(made->mMoveSpeedFactor, 1.33f, 1e-5f) << "given once, though the limb was told twice";

    made->ClearLimbs();
    EXPECT_NEAR(made->mMoveSpeedFactor, 1.0f, 1e-5f);
    // A limb that was never given its bonus takes nothing back.
    Krelhead* loose = MakeHead(1);
    loose->SyncLimbsWithProfile(false, true, false);
    loose->ClearLimbs();
    EXPECT_FLOAT_EQ(loose->mMoveSpeedFactor, 1.0f);
    delete loose;
}

TEST_F(DolphinTest, TheDolphinSwimsWhileTheRingTurnsFasterThanAThousandthOfPiAnUpdate)
{
    DolphinLeg* dolphin = AddLimb<DolphinLeg>("DolphinLeg", { 150, 0 });
    ASSERT_NE(dolphin, nullptr);
    EXPECT_EQ(dolphin->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_EQ(dolphin->Fire(), nullptr);
    world.Update();

    const float threshold = 0.001f * static_cast<float>(M_PI);
    const struct {
        float turn;
        const char* label;
        int swimming;
    } steps[] = { { threshold * 2.0f, "swim", 1 }, { threshold * 2.0f, "swim", 1 },
        { threshold * 0.5f, "idle", 0 }, { 0.0f, "idle", 0 }, { -threshold * 1.5f, "swim", 1 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.turn);
        head->SetAngle(head->GetAngle() + step.turn);
        world.Update();
        EXPECT_EQ(dolphin->mSwimming, step.swimming);
        EXPECT_EQ(dolphin->GetAnim()->GetCurrentLabel(), step.label);
        EXPECT_TRUE(dolphin->GetAnim()->IsLooping());
    }
}

} // namespace
