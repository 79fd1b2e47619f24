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

// The ring of limbs the head keeps in its least form, and its two drawing
// passes.
class HeadRingTest : public BoardTest {
protected:
    HeadRingTest()
    {
        world.AddAnim("test/ringlimb", MakeBakedTemplate(NumberedFrames(1)));
        world.AddAnim("images/krel/head/head.m5k",
            MakeBakedTemplate({ { GroupStart("webbing"), GroupEnd() } }, { { "idle", { 0, 1 } } }));
    }
    // A head made by name, its ring from the profile's limb types.
    Krelhead* MakeHead(const std::vector<std::string>& legTypes)
    {
        world.Profile().ClearLegTypes();
        world.Profile().SetLegTypeCount(static_cast<int>(legTypes.size()));
        for (size_t i = 0; i < legTypes.size(); ++i)
            world.Profile().SetLegType(static_cast<int>(i), legTypes[i]);
        auto* head
            = dynamic_cast<Krelhead*>(AppLib::GetObjectFactory().CreateObjectByName("krelhead", true, false));
        head->SetProfile(&world.Profile());
        return head;
    }

    // A limb class of the tests on its own anim, and a class that makes no
    // limb.
    class RingLimb : public Krelleg {
    public:
        void Load() override { SetAnimByName("test/ringlimb"); }
    };
    ScopedObjectClass limbs { "RingLimb", []() -> GameObject* { return new RingLimb(); } };
    ScopedObjectClass tentacles { "Tentacle", []() -> GameObject* { return new RingLimb(); } };
    ScopedObjectClass others { "RingOther", []() -> GameObject* { return new ProbeObject(); } };
};

TEST_F(HeadRingTest, TheRingAnglesHangSlotZeroDownFromThreeLimbsOn)
{
    Krelhead head;
    const struct {
        int slot;
        int count;
        float angle;
    } cases[] = {
        { 0, 1, 0.0f },
        { 1, 2, kPi },
        { 0, 3, -kPi / 2 },
        { 1, 3, kPi / 6 },
        { 2, 3, 5 * kPi / 6 },
        { 3, 4, kPi },
        { 5, 4, -1.0f },
        { 0, 0, -1.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(head.GetLimbAngle(c.slot, c.count), c.angle, 1e-5f) << c.slot << " of " << c.count;
}

TEST_F(HeadRingTest, ALimbIsMadeByNameAndAnythingElseIsDeleted)
{
    static std::vector<int> deleted;
    deleted.clear();
    ScopedObjectClass probes("RingProbe", []() -> GameObject* { return new ProbeObject(&deleted); });
    Krelhead head;
    head.AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head.SetScaleUniform(1.5f);
    head.mLimbs.resize(1);
    EXPECT_EQ(head.CreateLimb(0, false, "RingProbe"), nullptr);
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(head.mLimbs[0], nullptr);

    Krelleg* limb = head.CreateLimb(0, false, "RingLimb");
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(head.mLimbs[0], limb);
    EXPECT_EQ(limb->mSlotIndex, 0);
    EXPECT_EQ(limb->mParent, &head);
    EXPECT_EQ(limb->mOwner, &head);
    EXPECT_FLOAT_EQ(limb->GetScale().x, 1.5f);
    EXPECT_EQ(limb->GetOrigin().x, 0.0f);
    EXPECT_TRUE(limb->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
    EXPECT_FALSE(limb->mAttackEnabled);
    Krelleg* inserted = head.CreateLimb(0, true, "RingLimb");
    EXPECT_EQ(head.mLimbs, (std::vector<Krelleg*> { inserted, limb }));
}

TEST_F(HeadRingTest, TheProfileListsTheLimbsAndUnknownKindsAreSkipped)
{
    Krelhead* head = MakeHead({ "ringlimb", "nosuchlimb", "ringother", "ringlimb" });
    ASSERT_EQ(head->mLimbs.size(), 4u);
    EXPECT_NE(head->mLimbs[0], nullptr);
    EXPECT_EQ(head->mLimbs[1], nullptr);
    EXPECT_EQ(head->mLimbs[2], nullptr) << "a class that makes no limb";
    ASSERT_NE(head->mLimbs[3], nullptr);
    EXPECT_TRUE(world.Messages().empty()) << "no box for a kind the game lacks";
    EXPECT_FLOAT_EQ(head->mLimbs[3]->mCurrentAngle, kPi) << "snapped to its slot";

    // The same list keeps the limbs; a changed entry replaces its own.
    Krelleg* first = head->mLimbs[0];
    Krelleg* last = head->mLimbs[3];
    world.Profile().SetLegType(3, "tentacle");
    head->SyncLimbsWithProfile(false, false, false);
    EXPECT_EQ(head->mLimbs[0], first);
    EXPECT_NE(head->mLimbs[3], last);

    head->ClearLimbs();
    EXPECT_TRUE(head->mLimbs.empty());
    EXPECT_TRUE(head->mChildren.empty());
    delete head;
}

TEST_F(HeadRingTest, ThePlacedLimbsSitOnTheRingBelowTheHeadAndAPairOfTentaclesIsMirrored)
{
    Krelhead* head = MakeHead({ "tentacle", "tentacle" });
    ASSERT_EQ(head->mLimbs.size(), 2u);
    EXPECT_FALSE(head->mLimbs[0]->mLimbFlipY);
    EXPECT_TRUE(head->mLimbs[1]->mLimbFlipY);
    const float radius = head->GetHeadRadius();
    EXPECT_NEAR(head->mLimbs[0]->GetPos().x, 0.3f * radius, 1e-3f);
    EXPECT_NEAR(head->mLimbs[0]->GetPos().y, 0.55f * radius, 1e-3f);
    EXPECT_NEAR(head->mLimbs[1]->GetPos().x, -0.3f * radius, 1e-3f);
    EXPECT_FLOAT_EQ(head->mLimbs[1]->GetAngle(), kPi);
    delete head;
}

TEST_F(HeadRingTest, TheAttackSwitchReachesEveryLimb)
{
    Krelhead* head = MakeHead({ "ringlimb", "ringlimb", "ringlimb" });
    board.AddObject(head, true);
    head->SetAttackEnabled(true, true);
    for (Krelleg* limb : head->mLimbs)
        EXPECT_TRUE(limb->CanAttack());
    head->SetAttackEnabled(false, false);
    EXPECT_FALSE(head->mAttackEnabled);
    for (Krelleg* limb : head->mLimbs)
        EXPECT_FALSE(limb->mAttackEnabled);
}

TEST_F(HeadRingTest, WithDrawArmsTheHeadDrawsItsLimbsAfterItsWebbingAndAfterItself)
{
    std::vector<std::string> passes;
    class PassLimb : public Krelleg {
    public:
        void DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass) override
        {
            mPasses->push_back(std::to_string(mSlotIndex) + (secondPass ? " front" : " back"));
            Krelleg::DrawLimb(device, transform, secondPass);
        }
        std::vector<std::string>* mPasses = nullptr;
    };
    for (const bool drawArms : { true, false }) {
        passes.clear();
        Krelhead head;
        head.Load();
        head.mDrawArms = drawArms;
        for (int slot = 0; slot < 2; ++slot) {
            auto* limb = new PassLimb();
            limb->mPasses = &passes;
            limb->mSlotIndex = slot;
            head.AddChild(limb);
            head.mLimbs.push_back(limb);
        }
        head.Draw(world.device);
        if (drawArms)
            EXPECT_EQ(passes, (std::vector<std::string> { "0 back", "1 back", "0 front", "1 front" }));
        else
            EXPECT_TRUE(passes.empty()) << "drawn as plain children";
        for (Krelleg* limb : head.mLimbs)
            EXPECT_TRUE(limb->mVisible);
    }
}

} // namespace
