// The elephant limb and its bubbles: when the limb blows them, how a
// bubble flies, and how hard it shoves what it meets.

#include "src/legs/elephant.h"

#include "limb_fixture.h"
#include "src/contact.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ElephantBubble;
using AppLib::ElephantLeg;
using AppLib::GameObject;

// Fixture with the elephant limb's anim and the bubble's one-frame anim, and helpers to list,
// watch and make bubbles and to add vehicles to push.
class ElephantTest : public LimbKindTest {
protected:
    ElephantTest()
    {
        using Labels = std::map<std::string, AnimLib::AnimLabelRange>;
        // Six frames, each with a "tip" marker at kLimbLength. The label ranges split them into
        // four "idle" frames and two "ground" frames.
        std::vector<AnimLib::AnimFrame> frames(6, AnimLib::AnimFrame { MarkerRecord("tip", kLimbLength, 0) });
        world.AddAnim("images/krel/legs/tentacle_elephant_shoot.m5k",
            MakeBakedTemplate(std::move(frames), Labels { { "idle", { 0, 4 } }, { "ground", { 4, 2 } } }));
        // A single frame that ends its run at once.
        world.AddAnim("images/krel/legs/bubbleprojectile.m5k",
            MakeBakedTemplate({ AnimLib::AnimFrame { EndRecord() } }));
    }

    // Both lists are searched, since a bubble blown in this update may still be pending and not
    // yet in mObjects.
    std::vector<ElephantBubble*> Bubbles()
    {
        std::vector<ElephantBubble*> bubbles;
        for (auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (auto* bubble = dynamic_cast<ElephantBubble*>(object))
                    bubbles.push_back(bubble);
            }
        }
        return bubbles;
    }

    // The updates (counted from 1) on which new visible and unseen bubbles
    // came, over the count of updates.
    void Watch(int updates, std::vector<int>& visible, std::vector<int>& unseen)
    {
        // Bubble ids already counted, so each bubble is noted only on the update it first appears,
        // and filed by whether it was visible then.
        std::set<int> seen;
        for (int update = 1; update <= updates; ++update) {
            world.Update();
            for (ElephantBubble* bubble : Bubbles()) {
                if (seen.insert(bubble->mId).second)
                    (bubble->mVisible ? visible : unseen).push_back(update);
            }
        }
    }

    // A bubble of the force, flying right at the speed.
    ElephantBubble* MakeBubble(float force, float speed)
    {
        // Made by name but kept off the board; mForce and speed are set directly, so the push test
        // controls both.
        auto* bubble = dynamic_cast<ElephantBubble*>(
            AppLib::GetObjectFactory().CreateObjectByName("ElephantBubble", true, false));
        bubble->mForce = force;
        bubble->SetSpeed(speed);
        bubble->SetAngle(0);
        // The fixture owns bubbles not on the board; callers that hand one to the board must
        // release it first.
        owned.emplace_back(bubble);
        return bubble;
    }

    // The default flags include FLAG_PAIR_A, without which a bubble will not collide with the
    // vehicle, as the end of the push test shows.
    ProbeObject* Vehicle(Vec2 at, float mass, uint32_t flags = GameObject::FLAG_ENEMY | GameObject::FLAG_PAIR_A)
    {
        auto* vehicle = new ProbeObject();
        vehicle->mFlags = flags;
        vehicle->SetCollideFlags(0x6, true);
        vehicle->SetMass(mass);
        vehicle->SetRadius(20);
        vehicle->SetHitPoints(50);
        vehicle->SetPos(at);
        board.AddObject(vehicle, true);
        return vehicle;
    }

    // Deletes limbs and bubbles that never joined the board when the fixture ends.
    std::vector<std::unique_ptr<GameObject>> owned;
};

// Over 30 updates a free limb blows unseen bubbles on updates 1, 12 and 23, spaced 11 updates
// apart. Its first visible bubble comes on update 3, then at most one visible bubble per update,
// at least 9 in all.
TEST_F(ElephantTest, AFreeLimbBlowsAnUnseenBubbleEveryTenthAndAVisibleOneAtMostEveryUpdate)
{
    ElephantLeg* elephant = AddLimb<ElephantLeg>("ElephantLeg");
    ASSERT_NE(elephant, nullptr);
    EXPECT_EQ(elephant->mDamage, 0);
    EXPECT_FALSE(elephant->CanCollide(true));
    EXPECT_FLOAT_EQ(elephant->mRollScaleHead, 1.25f);

    std::vector<int> visible;
    std::vector<int> unseen;
    Watch(30, visible, unseen);
    EXPECT_EQ(unseen, (std::vector<int> { 1, 12, 23 }));
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), 3);
    // Comparing the set's size with the vector's size shows that no update appears twice among the
    // visible bubbles.
    EXPECT_EQ(std::set<int>(visible.begin(), visible.end()).size(), visible.size()) << "one an update at most";
    EXPECT_GE(visible.size(), 9u);
}

TEST_F(ElephantTest, AGroundedShockedOrBoardlessLimbBlowsNothingAndItsTimersStandStill)
{
    // A grounded limb and a shocked limb both blow nothing over 20 updates. Their timers keep
    // their start values, 0.03 and 0.
    ElephantLeg* grounded = AddLimb<ElephantLeg>("ElephantLeg");
    grounded->mGrounded = true;
    ElephantLeg* shocked = AddLimb<ElephantLeg>("ElephantLeg");
    shocked->mShockTime = 1.0f;
    world.Update(20);
    EXPECT_TRUE(Bubbles().empty());
    for (ElephantLeg* limb : { grounded, shocked }) {
        EXPECT_FLOAT_EQ(limb->mShotBubbleTimer, 0.03f);
        EXPECT_FLOAT_EQ(limb->mPushBubbleTimer, 0.0f);
    }

    // Never added to a board, so its Update must not advance the shot timer either.
    auto* boardless = dynamic_cast<ElephantLeg*>(
        AppLib::GetObjectFactory().CreateObjectByName("ElephantLeg", true, false));
    owned.emplace_back(boardless);
    boardless->Update();
    EXPECT_FLOAT_EQ(boardless->mShotBubbleTimer, 0.03f);
}

TEST_F(ElephantTest, ABubbleLivesAFewTenthsAndFliesAtTwiceItsSpeedWithATremble)
{
    AddLimb<ElephantLeg>("ElephantLeg");
    world.Update(3);
    const std::vector<ElephantBubble*> bubbles = Bubbles();
    ASSERT_FALSE(bubbles.empty());
    for (ElephantBubble* bubble : bubbles) {
        EXPECT_GT(bubble->mLifetime, 0.0f);
        EXPECT_LE(bubble->mLifetime, 0.4f);
        EXPECT_GE(bubble->GetSpeed(), 0.9f);
        EXPECT_LE(bubble->GetSpeed(), 3.0f);
        EXPECT_GE(bubble->GetScale().x, 0.4f);
        EXPECT_LE(bubble->GetScale().x, 0.8f);
        EXPECT_EQ(bubble->GetZOrder(), 33);
        EXPECT_EQ(bubble->mDamageFlags, 0u);
    }

    // A fresh bubble starts at 0.4 s, the upper bound of the blown bubbles' lifetimes.
    ElephantBubble* bubble = MakeBubble(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(bubble->mLifetime, 0.4f);
    bubble->SetPos({ 100, 100 });
    // Speed 2 at heading 0. Flying at twice the speed moves x by 4, and the tremble adds up to ±2
    // on each axis, so x lands in [102, 106] (with 0.1 slack below) and y in [98, 102].
    bubble->Update();
    EXPECT_GE(bubble->GetPos().x, 100 + 2.0f - 0.1f);
    EXPECT_LE(bubble->GetPos().x, 100 + 6.0f);
    EXPECT_GE(bubble->GetPos().y, 98.0f);
    EXPECT_LE(bubble->GetPos().y, 102.0f);
}

TEST_F(ElephantTest, ABubblePushesAlongItsHeadingLessTheHeavierTheObject)
{
    // The expected pushes fit force × speed, scaled by 2/mass once the mass passes 2. Mass 2.5
    // gives 1 × 2 × 2/2.5 = 1.6, mass 4 gives 1, mass 1 or 2 give the full 2, and zero force
    // pushes nothing.
    const struct {
        float mass;
        float force;
        float push;
    } cases[] = { { 1.0f, 1.0f, 2.0f }, { 2.0f, 1.0f, 2.0f }, { 2.5f, 1.0f, 1.6f }, { 4.0f, 1.0f, 1.0f },
        { 1.0f, 0.0f, 0.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << ", force " << c.force);
        ElephantBubble* bubble = MakeBubble(c.force, 2.0f);
        ProbeObject* vehicle = Vehicle({ 300, 300 }, c.mass);
        // A precondition: without contact permission OnCollide would be tested on a pair that
        // never meets.
        ASSERT_TRUE(bubble->CanCollideWith(vehicle, 0));
        AppLib::Contact contact;
        contact.other = vehicle;
        bubble->OnCollide(contact);
        // Heading 0, so the whole push lies along x.
        EXPECT_NEAR(vehicle->GetPushVelocity().x, c.push, 1e-5f);
        EXPECT_NEAR(vehicle->GetPushVelocity().y, 0.0f, 1e-5f);
    }
    // The same mass and force, but without FLAG_PAIR_A the bubble refuses contact.
    ProbeObject* unpaired = Vehicle({ 300, 300 }, 1.0f, GameObject::FLAG_ENEMY);
    EXPECT_FALSE(MakeBubble(1.0f, 2.0f)->CanCollideWith(unpaired, 0)) << "no FLAG_PAIR_A, no contact";
}

TEST_F(ElephantTest, OneBubblePushesEveryVehicleItOverlapsAndHurtsNone)
{
    std::vector<ProbeObject*> vehicles;
    for (float y : { 290.0f, 300.0f, 310.0f })
        vehicles.push_back(Vehicle({ 300, y }, 1.0f));
    ElephantBubble* bubble = MakeBubble(1.0f, 2.0f);
    // Ownership passes to the board, so the fixture's unique_ptr must let go before AddObject.
    owned.back().release();
    bubble->SetPos({ 300, 300 });
    board.AddObject(bubble, true);
    // One update over three overlapping vehicles pushes each one forward, takes no hit points from
    // any, and leaves the bubble alive.
    world.Update();
    for (ProbeObject* vehicle : vehicles) {
        EXPECT_GT(vehicle->GetPushVelocity().x, 0.0f);
        EXPECT_EQ(vehicle->GetHitPoints(), 50);
    }
    EXPECT_FALSE(bubble->IsDead()) << "a push does not use the bubble up";
}

} // namespace
