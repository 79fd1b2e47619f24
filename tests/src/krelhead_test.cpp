// The head as it stands before its limb ring: flag changes reach the whole
// creature, it binds its animation, and it rolls with the input.

#include "src/krelhead.h"

#include "src/gameobjectmanager.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using AppLib::GameObject;
using AppLib::Krelhead;
using AppLib::Krelleg;

constexpr float kPi = static_cast<float>(M_PI);

// A head with two limbs and a nested head with one limb of its own.
struct Creature {
    Creature()
    {
        head.AddChild(limbA);
        head.AddChild(nested);
        head.AddChild(limbB);
        nested->AddChild(nestedLimb);
        for (Krelleg* limb : Limbs())
            limb->mFlags = GameObject::FLAG_LIMB;
    }
    std::vector<Krelleg*> Limbs() const { return { limbA, limbB, nestedLimb }; }

    Krelhead head;
    Krelleg* limbA = new Krelleg();
    Krelhead* nested = new Krelhead();
    Krelleg* limbB = new Krelleg();
    Krelleg* nestedLimb = new Krelleg();
};

TEST_F(GameWorldTest, FlagChangesOnTheHeadReachEveryLimbAndANestedHead)
{
    Creature creature;
    creature.head.AddFlags(GameObject::FLAG_CLOAKED);
    for (GameObject* part : std::vector<GameObject*> { &creature.head, creature.nested })
        EXPECT_EQ(part->mFlags, GameObject::FLAG_CLOAKED);
    for (Krelleg* limb : creature.Limbs()) {
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_LIMB | GameObject::FLAG_CLOAKED) << "added to its own";
        EXPECT_TRUE(limb->IsCloaked());
    }

    creature.head.ClearFlags(GameObject::FLAG_CLOAKED);
    for (Krelleg* limb : creature.Limbs())
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_LIMB);

    // SetFlags overwrites the whole word, the limbs' type bit with it.
    const uint32_t flags = GameObject::FLAG_SHOCKABLE | 0x2;
    creature.head.SetFlags(GameObject::FLAG_SHOCKABLE);
    for (Krelleg* limb : creature.Limbs())
        EXPECT_EQ(limb->mFlags, GameObject::FLAG_SHOCKABLE) << "the limb bit is gone";
    creature.head.SetFlags(flags);
    EXPECT_EQ(creature.nestedLimb->mFlags, flags);
}

TEST_F(GameWorldTest, TheHeadShowsItsIdleAnimation)
{
    world.AddAnim(
        "images/krel/head/head.m5k", MakeBakedTemplate(NumberedFrames(4), { { "idle", { 1, 3 } } }));
    GameObject* head = AppLib::GetObjectFactory().CreateObjectByName("krelhead", true, false);
    ASSERT_NE(dynamic_cast<Krelhead*>(head), nullptr);
    ASSERT_NE(head->GetAnim(), nullptr);
    EXPECT_EQ(head->GetAnim()->GetFrame(), 1) << "the first frame of \"idle\"";
    EXPECT_NE(head->AsPlayerObject(), nullptr);
    EXPECT_TRUE(world.Messages().empty());
    delete head;
}

class HeadRollTest : public BoardTest {
protected:
    HeadRollTest()
    {
        head->mHitPoints = 20;
        head->SetPosXY(400.0f, 0.0f);
        board.mPlayer = head;
        board.AddObject(head, true);
    }
    float Ground() { return static_cast<float>(board.GetGroundY()); }

    Krelhead* head = new Krelhead();
};

TEST_F(HeadRollTest, ARollStepTurnsTheHeadAndMovesItOnAStreet)
{
    head->SetAngle(0.01f);
    head->RollRight();
    EXPECT_FLOAT_EQ(head->GetAngle(), 6.2701855f) << "clockwise, wrapped into [0, 2 pi)";
    EXPECT_FLOAT_EQ(head->GetPos().x, 402.3f);
    head->RollLeft();
    EXPECT_NEAR(head->GetAngle(), 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(head->GetPos().x, 400.0f);

    // Under water the head only turns.
    board.underwater = true;
    head->RollLeft();
    EXPECT_NEAR(head->GetAngle(), 0.033f, 1e-5f);
    EXPECT_FLOAT_EQ(head->GetPos().x, 400.0f);

    // A killed head does not roll.
    head->mHitPoints = 0;
    head->RollRight();
    EXPECT_NEAR(head->GetAngle(), 0.033f, 1e-5f);
}

TEST_F(HeadRollTest, OnAStreetTheHeadRestsOnTheGroundByItsHeading)
{
    const struct {
        float heading;
        float aboveGround;
    } rests[] = { { 0.0f, 19.25f }, { kPi / 2, 44.0f }, { kPi, 68.75f }, { kPi * 3 / 2, 44.0f } };
    for (const auto& rest : rests) {
        head->SetAngle(rest.heading);
        world.Update();
        EXPECT_NEAR(head->GetPos().y, Ground() - rest.aboveGround, 1e-3f) << rest.heading;
        EXPECT_FLOAT_EQ(head->GetPos().x, 400.0f);
    }
}

TEST_F(HeadRollTest, HeldInputRollsTheHeadAlongTheStreet)
{
    world.fakes.system.heldKeys.insert('D');
    world.Update(10);
    EXPECT_NEAR(head->GetPos().x, 423.0f, 1e-3f);
    world.fakes.system.heldKeys = { 'A' };
    world.Update(20);
    EXPECT_NEAR(head->GetPos().x, 377.0f, 1e-3f);
}

} // namespace
