// The cloaked manta: its cloaked bulbs on the anim objects "ball0" and
// "ball1", the heard decloak when both are gone, the silent one when the
// head touches it, and the bulbs going with it.

#include "src/vehicles/manta.h"

#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CloakedManta;
using AppLib::GameObject;
using AppLib::MantaWeakSpot;

// The id under which the decloak sound is registered; the tests count plays by it.
constexpr int kDecloakSound = 5152;
constexpr float kPi = static_cast<float>(M_PI);

class CloakedMantaTest : public BoardTest {
protected:
    CloakedMantaTest()
    {
        // Frame 0 carries the two ball markers at (20, 10) and (20, -10) in the manta's local
        // space; frame 1 is the bulb's one-frame label.
        std::vector<AnimLib::AnimFrame> frames(2);
        frames[0].push_back(MarkerRecord("ball0", 20, 10));
        frames[0].push_back(MarkerRecord("ball1", 20, -10));
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(EndRecord());
        world.AddAnim("images/vehicles/manta.m5k", MakeBakedTemplate(std::move(frames), { { "bulb", { 1, 1 } } }));
        world.resources->AddLoadedSound("SOUND_DECLOAK", kDecloakSound);
    }

    // A manta made by name at (500, 400) with the heading, standing still;
    // its bulbs have joined the board.
    CloakedManta* AddManta(float heading = 0)
    {
        auto* manta = dynamic_cast<CloakedManta*>(
            AppLib::GetObjectFactory().CreateObjectByName("CloakedManta", true, false));
        EXPECT_NE(manta, nullptr);
        manta->SetPosXY(500, 400);
        manta->SetTurnToTarget(false);
        manta->SetAngle(heading);
        board.AddObject(manta, true);
        // The heading is set again after joining and both speeds are zeroed, so the manta stays at
        // (500, 400) facing the heading for the position checks.
        manta->mSpeed = 0;
        manta->mTargetSpeed = 0;
        manta->SetAngle(heading);
        manta->UpdateFacing(true);
        // One update brings the pending bulbs onto the board.
        world.Update();
        return manta;
    }
    // Destroys the bulb as the head does and runs the board until it left.
    void Destroy(CloakedManta* manta, int slot)
    {
        MantaWeakSpot* bulb = manta->mWeakSpots[slot];
        ASSERT_NE(bulb, nullptr);
        // A 1-point hit from the board's player; the tests in this file show that the head's hit
        // kills a bulb whatever the damage.
        bulb->TakeHit(board.mPlayer, 1, 0, 0);
        // The slot is cleared only once the bulb has left the board, which can take further
        // updates.
        while (manta->mWeakSpots[slot])
            world.Update();
    }
};

TEST_F(CloakedMantaTest, BothBulbsDestroyedDecloakItHeardAfterTheFade)
{
    AddTestPlayer(board, 100, 100);
    CloakedManta* manta = AddManta();
    for (MantaWeakSpot* bulb : manta->mWeakSpots) {
        // Each bulb starts cloaked, with 20 hit points.
        EXPECT_TRUE(bulb->mFlags & GameObject::FLAG_CLOAKED);
        EXPECT_EQ(bulb->GetHitPoints(), 20);
    }
    Destroy(manta, 0);
    // One bulb is left: the count drops from 2 and the manta keeps its cloak.
    EXPECT_EQ(manta->mWeakSpotCount, 1);
    EXPECT_FALSE(manta->IsDecloaking());
    Destroy(manta, 1);
    // The sound plays once, as the decloak starts.
    EXPECT_EQ(world.PlayedCount(kDecloakSound), 1);
    EXPECT_TRUE(manta->IsDecloaking());
    EXPECT_TRUE(manta->mFlags & GameObject::FLAG_CLOAKED) << "the fade has only begun";
    // It can be eaten as soon as the decloak starts.
    EXPECT_FALSE(manta->mFlags & GameObject::FLAG_NOT_EDIBLE);
    // At 0.01 s an update, the cloak still shows after 0.1 s and is gone after 1 s in all; the
    // sound is not played again at the end.
    world.Update(10);
    EXPECT_TRUE(manta->mFlags & GameObject::FLAG_CLOAKED);
    world.Update(90);
    EXPECT_FALSE(manta->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_EQ(world.PlayedCount(kDecloakSound), 1);
}

TEST_F(CloakedMantaTest, TheHeadTouchingItDecloaksItAtOnceAndSilentlyForGood)
{
    TestPlayer* head = AddTestPlayer(board, 100, 100);
    // The manta's anim draws nothing, so it has no size of its own: the
    // head's reach alone makes them touch.
    head->SetRadius(40);
    // The head's body only touches: it hurts nothing here.
    head->SetCollideFlags(0, true);
    CloakedManta* manta = AddManta();
    ASSERT_TRUE(manta->mFlags & GameObject::FLAG_CLOAKED) << "far from the head";
    // Only the touch counts, not the nearness every cloaked object feels.
    manta->SetDecloakDist(0);
    // Now 20 apart along x, well within the head's reach of 40.
    head->SetPosXY(520, 400);
    world.Update();
    EXPECT_FALSE(manta->mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_TRUE(manta->IsDecloaking());
    ASSERT_FALSE(manta->IsKilled());
    // The head moves away and both bulbs are destroyed; since the touch already decloaked the
    // manta, the decloak sound never plays.
    head->SetPosXY(100, 100);
    Destroy(manta, 0);
    Destroy(manta, 1);
    world.Update(100);
    EXPECT_EQ(world.PlayedCount(kDecloakSound), 0);
}

TEST_F(CloakedMantaTest, TheBulbsSitOnTheirBallsMirroredWithTheManta)
{
    for (const float heading : { 0.0f, kPi }) {
        SCOPED_TRACE(heading);
        CloakedManta* manta = AddManta(heading);
        Matrix3 local;
        manta->GetLocalTransform(&local, false);
        const Vec2 balls[] = { { 20, 10 }, { 20, -10 } };
        for (int i = 0; i < 2; ++i) {
            // The marker's offset, transformed by the manta's own local transform, which mirrors
            // it when the heading is π.
            const Vec2 offset = local.TransformPoint(balls[i]);
            EXPECT_NEAR(manta->mWeakSpots[i]->GetPos().x, manta->GetPos().x + offset.x, 1e-3f) << i;
            EXPECT_NEAR(manta->mWeakSpots[i]->GetPos().y, manta->GetPos().y + offset.y, 1e-3f) << i;
            EXPECT_FLOAT_EQ(manta->mWeakSpots[i]->mAngle, heading);
        }
        // The mirroring made explicit: the first ball sits 20 ahead at heading 0 and 20 behind,
        // -20 in x, at heading π.
        EXPECT_NEAR(manta->mWeakSpots[0]->GetPos().x - manta->GetPos().x, heading == 0 ? 20.0f : -20.0f, 1e-3f);
        // Killed and given two updates, so the next heading starts on an empty board.
        manta->SetDead(true);
        world.Update(2);
    }
}

TEST_F(CloakedMantaTest, ALimbThatCannotSeeCloakedObjectsMissesABulbTheHeadDoesNot)
{
    CloakedManta* manta = AddManta();
    MantaWeakSpot* bulb = manta->mWeakSpots[0];
    auto limb = std::make_unique<ProbeObject>();
    limb->mFlags = GameObject::FLAG_LIMB;
    limb->SetDamageFlags(GameObject::FLAG_ENEMY);
    // A limb that cannot see cloaked objects does nothing: 5 damage leaves 20 hit points.
    bulb->TakeHit(limb.get(), 5, 0, 0);
    EXPECT_EQ(bulb->GetHitPoints(), 20);
    TestPlayer* head = AddTestPlayer(board, 100, 100);
    // The head's 5 damage kills the 20-point bulb at once.
    bulb->TakeHit(head, 5, 0, 0);
    EXPECT_TRUE(bulb->IsKilled());
}

TEST_F(CloakedMantaTest, TheBulbsGoWithADestroyedManta)
{
    CloakedManta* manta = AddManta();
    MantaWeakSpot* bulbs[] = { manta->mWeakSpots[0], manta->mWeakSpots[1] };
    manta->SetDead(true);
    BoardListener listener;
    // The listener collects removed objects; it is taken off the board before it goes out of
    // scope.
    board.mListeners.push_back(&listener);
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<MantaWeakSpot>(board).empty());
    for (MantaWeakSpot* bulb : bulbs)
        EXPECT_NE(std::find(listener.removed.begin(), listener.removed.end(), bulb), listener.removed.end());
    board.RemoveListener(&listener);
}

TEST_F(CloakedMantaTest, AMantaThatNeverJoinedABoardDeletesItsBulbs)
{
    auto* manta = dynamic_cast<CloakedManta*>(
        AppLib::GetObjectFactory().CreateObjectByName("CloakedManta", true, false));
    ASSERT_NE(manta, nullptr);
    const int ids[] = { manta->mWeakSpots[0]->mId, manta->mWeakSpots[1]->mId };
    // Deleted without ever joining a board, the manta must delete its bulbs itself, so their ids
    // no longer find live objects.
    delete manta;
    for (const int id : ids)
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr);
}

} // namespace
