// The mini hopper on a board of the tests (ground line 590, 0.01 s steps):
// let out of the door it slides, falls and grows; then it hops at the
// head, protected near it until its first leap; shocked it stands still.

#include "hopper_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::MiniHopper;
using HopperArt::CurrentLabel;

// A float pi, so headings compare with the float mAngle in EXPECT_FLOAT_EQ without double
// rounding; as a heading it points left, toward lower x.
constexpr float kPi = static_cast<float>(M_PI);
// The test board's ground line: a landed mini hopper must stand exactly at this y.
constexpr float kGround = 590;

class MiniHopperTest : public HopperTest {
protected:
    // Made by its factory name, as the game makes it. Heading and position are set before the
    // board takes it, so its first Update starts from the door point.
    MiniHopper* Release(float x, float y, float heading)
    {
        auto* mini = dynamic_cast<MiniHopper*>(AppLib::GetObjectFactory().CreateObjectByName("minihopper", true, false));
        EXPECT_NE(mini, nullptr);
        mini->SetAngle(heading);
        mini->SetPosXY(x, y);
        board.AddObject(mini, true);
        return mini;
    }
    // Updates until it stands waiting on the ground (at most 10 s).
    void Land(MiniHopper& mini)
    {
        // 1000 updates of 0.01 s is the 10 s cap. Callers assert the state afterwards, so a hopper
        // that never lands fails there rather than looping.
        for (int i = 0; i < 1000 && mini.mState != MiniHopper::STATE_WAITING; ++i)
            mini.Update();
    }
    // Updates until its leap has started (at most 10 s).
    void Crouch(MiniHopper& mini)
    {
        // Stops on the update that starts the leap, so the velocity read next is the leap's first
        // step.
        for (int i = 0; i < 1000 && mini.mState != MiniHopper::STATE_JUMPING; ++i)
            mini.Update();
    }
};

TEST_F(MiniHopperTest, ReleasedItSlidesLevelForTenPixelsThenFallsGrowingAndSnapsToFullSizeOnTheGround)
{
    AddPlayer(0);
    MiniHopper* mini = Release(500, 400, kPi);
    // A fresh mini hopper sits at depth 34 with 60 hit points and starts in the released state at
    // half size.
    EXPECT_EQ(mini->GetZOrder(), 34);
    EXPECT_EQ(mini->mHitPoints, 60);
    ASSERT_EQ(mini->mState, MiniHopper::STATE_RELEASED);
    EXPECT_FLOAT_EQ(mini->GetScale().x, 0.5f);
    // Along its heading, 2 x 0.6 a step, level while within 10 of the door.
    float x = mini->GetPos().x;
    float before = mini->GetScale().x;
    for (int i = 0; i < 100 && 500 - mini->GetPos().x <= 10; ++i) {
        mini->Update();
        EXPECT_NEAR(mini->GetPos().x, x - 1.2f, 1e-3f);
        EXPECT_FLOAT_EQ(mini->GetPos().y, 400);
        // Only its scale changes here; y stays at 400 while it slides.
        EXPECT_NEAR(mini->GetScale().x, before + 0.01f, 1e-4f) << "1.0 a second";
        x = mini->GetPos().x;
        before = mini->GetScale().x;
    }
    // Each step's drop must beat the one before, so the fall speeds up.
    float fallen = 0;
    int steps = 0;
    while (mini->mState == MiniHopper::STATE_RELEASED && steps++ < 1000) {
        const float y = mini->GetPos().y;
        mini->Update();
        // The landing step is left out of the comparison: it snaps y to the ground line and may
        // drop less.
        if (mini->mState == MiniHopper::STATE_RELEASED) {
            EXPECT_GT(mini->GetPos().y - y, fallen) << "ever faster";
            fallen = mini->GetPos().y - y;
        }
    }
    // Landing ends the release: it waits on the ground line and snaps to full size.
    EXPECT_EQ(mini->mState, MiniHopper::STATE_WAITING);
    EXPECT_FLOAT_EQ(mini->GetPos().y, kGround);
    EXPECT_FLOAT_EQ(mini->GetScale().x, 1.0f);
}

TEST_F(MiniHopperTest, ItLeapsTowardTheHeadsSideFallsOnceFromTheTopAndLandsFacingTheHead)
{
    // A head to the right wants a rightward leap, one to the left a leftward one. A head at the
    // release x is expected to get a leftward leap.
    const struct {
        float head;
        float direction;
    } cases[] = { { 900, 1 }, { 100, -1 }, { 500, -1 } };
    TestPlayer* head = AddPlayer(0);
    for (const auto& c : cases) {
        head->SetPosXY(c.head, kGround);
        // Released already on the ground line, heading right.
        MiniHopper* mini = Release(500, kGround, 0);
        Land(*mini);
        Crouch(*mini);
        ASSERT_EQ(mini->mState, MiniHopper::STATE_JUMPING) << c.head;
        EXPECT_EQ(mini->mJumpCount, 1);
        // Multiplying by the expected direction turns both sides into one band, 1.5 to 3.
        EXPECT_GE(mini->mVelocity.x * c.direction, 1.5f) << c.head;
        EXPECT_LE(mini->mVelocity.x * c.direction, 3.0f) << c.head;
        // The leap's first step has already added its gravity.
        EXPECT_GE(mini->mVelocity.y - 0.125f, -5.4f);
        EXPECT_LE(mini->mVelocity.y - 0.125f, -4.4f);
        // Counts entries into "falling": one entry means the arc tops out once.
        int fallings = 0;
        for (int i = 0; i < 1000 && mini->mState == MiniHopper::STATE_JUMPING; ++i) {
            // The label is read before the update so that a change made by that update can be
            // seen.
            const std::string label = CurrentLabel(mini->GetAnim());
            mini->Update();
            if (label != "falling" && CurrentLabel(mini->GetAnim()) == "falling")
                ++fallings;
        }
        EXPECT_EQ(fallings, 1) << c.head;
        EXPECT_EQ(mini->mJumpCount, 1) << "one leap, one jump";
        EXPECT_EQ(CurrentLabel(mini->GetAnim()), "down");
        EXPECT_FLOAT_EQ(mini->GetPos().y, kGround);
        // Facing pi when it lands right of the head, 0 when left of it.
        EXPECT_FLOAT_EQ(mini->mAngle, mini->GetPos().x > c.head ? kPi : 0.0f) << c.head;
        // Marked dead so that it does not linger while the next case releases another.
        mini->SetDead(true);
    }
}

TEST_F(MiniHopperTest, UntilItsFirstLeapItNeitherTakesHitsNorHurtsTheHeadWithin115)
{
    TestPlayer* head = AddPlayer(500);
    MiniHopper* near = Release(600, kGround, 0);
    // Forced to waiting without a release, still with no leap made.
    near->mState = MiniHopper::STATE_WAITING;
    ProbeObject limb;
    // A source with the enemy damage flag, able to hit the hopper.
    limb.SetDamageFlags(GameObject::FLAG_ENEMY);
    near->TakeHit(&limb, 10, 0, 0);
    EXPECT_EQ(near->mHitPoints, 60) << "100 from the head";
    EXPECT_FALSE(near->CanDamage(head, 0));
    AppLib::Contact contact;
    contact.other = head;
    near->DoDamage(contact);
    EXPECT_TRUE(head->hits.empty());
    // The protection covers only the head; toward any other object it answers as the base
    // GameObject does.
    EXPECT_TRUE(near->CanDamage(&limb, 0) == near->GameObject::CanDamage(&limb, 0)) << "others as any object";

    near->SetPosXY(500 + 115, kGround);
    // Cleared so the cooldown left by the first hit cannot refuse this one.
    near->mHitCooldowns.clear();
    near->TakeHit(&limb, 10, 0, 0);
    // At exactly 115 the protection is off, so it holds only strictly inside that distance.
    EXPECT_EQ(near->mHitPoints, 50) << "115 away it is fair game";

    near->SetPosXY(520, kGround);
    // One leap ends the protection even 20 from the head.
    near->mJumpCount = 1;
    EXPECT_TRUE(near->CanDamage(head, 0) == near->GameObject::CanDamage(head, 0));
    near->DoDamage(contact);
    EXPECT_EQ(head->hits.size(), 1u) << "after a leap at any distance";
}

TEST_F(MiniHopperTest, ShockedItStandsStillInEveryState)
{
    AddPlayer(900);
    MiniHopper* mini = Release(500, 400, 0);
    // All three states are tried on the same hopper.
    for (int state : { MiniHopper::STATE_RELEASED, MiniHopper::STATE_WAITING, MiniHopper::STATE_JUMPING }) {
        mini->mState = state;
        // A velocity and a hop timer are set so that any motion or countdown during the shock
        // would show.
        mini->mVelocity = { 2, -3 };
        mini->SetPosXY(500, 400);
        mini->mHopTimer = 0.5f;
        // A 1 s shock outlasts the single 0.01 s update.
        mini->ShockFor(1.0f);
        mini->Update();
        EXPECT_FLOAT_EQ(mini->GetPos().x, 500) << state;
        EXPECT_FLOAT_EQ(mini->GetPos().y, 400) << state;
        EXPECT_FLOAT_EQ(mini->mHopTimer, 0.5f) << state;
        // The shock is cleared so the next state starts unshocked.
        mini->mShockTime = 0;
    }
}

} // namespace
