// The chicken limbs and their eggs: the egg each attack lays and its cluck,
// the super chicken's silent second egg, what an egg bursts on and how it
// leaves the field without bursting.

#include "src/legs/chicken.h"

#include "limb_fixture.h"
#include "src/contact.h"
#include "src/legs/eggsplosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ChickenLeg;
using AppLib::Egg;
using AppLib::Eggsplosion;
using AppLib::GameObject;
using AppLib::SuperChickenLeg;

const std::vector<std::string> kClucks = { "SOUND_BAKAW", "SOUND_BOK1", "SOUND_BOK2" };

class ChickenTest : public LimbKindTest {
protected:
    // A new egg or splash may still wait in the pending list, so both lists are searched.
    template <typename Kind> std::vector<Kind*> OnBoard()
    {
        std::vector<Kind*> found;
        for (GameObject* object : board.mObjects) {
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        }
        for (GameObject* object : board.mPendingObjects) {
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        }
        return found;
    }

    // An egg made by name, with a splash damage of 20, flying from the
    // point at the angle on the board.
    Egg* Launch(Vec2 from, float angle)
    {
        auto* egg = dynamic_cast<Egg*>(AppLib::GetObjectFactory().CreateObjectByName("Egg", true, false));
        egg->SetDamage(20);
        egg->SetPos(from);
        egg->SetAngle(angle);
        board.AddObject(egg, true);
        return egg;
    }

    // A plain object at the point that collides with the mask's bits.
    ProbeObject* Other(Vec2 at, uint32_t collideMask)
    {
        auto* other = new ProbeObject();
        other->SetPos(at);
        // The object is flagged as an enemy, but only its collide mask decides whether an egg
        // bursts on it.
        other->mFlags = GameObject::FLAG_ENEMY;
        other->mCollideFlags = collideMask;
        board.AddObject(other, true);
        return other;
    }
};

TEST_F(ChickenTest, TheChickenKindsAreEggLayersWithoutMelee)
{
    const struct {
        const char* name;
        const char* anim;
        float rate;
        int shots;
        int damagePerSecond;
    } kinds[] = {
        { "ChickenLeg", "images/krel/legs/tentacle_chicken.m5k", 0.4f, 1, 50 },
        { "SuperChickenLeg", "images/krel/legs/tentacle_superchicken_shoot.m5k", 0.25f, 2, 160 },
    };
    // The expected damage per second is damage × shots ÷ rate: 20 × 1 ÷ 0.4 = 50 for the chicken,
    // and 20 × 2 ÷ 0.25 = 160 for the super chicken.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto* limb = AddLimb<ChickenLeg>(kind.name);
        ASSERT_NE(limb, nullptr);
        EXPECT_EQ(limb->GetAnim()->mName, kind.anim);
        EXPECT_FALSE(limb->CanCollide(false));
        EXPECT_EQ(limb->mShotClassName, "Egg");
        EXPECT_FLOAT_EQ(limb->mAttackRate, kind.rate);
        EXPECT_FLOAT_EQ(limb->mShotSpeed, 6.0f);
        EXPECT_EQ(limb->GetShotDamage(), 20);
        EXPECT_FLOAT_EQ(limb->mShotLife, 0.4f);
        EXPECT_EQ(limb->GetShotsPerAttack(), kind.shots);
        EXPECT_EQ(limb->GetDamagePerSecond(), kind.damagePerSecond);
    }
}

TEST_F(ChickenTest, AFireLaysOneEggAtTheTipAlongTheWorldAngleWithOneCluck)
{
    auto* limb = AddLimb<ChickenLeg>("ChickenLeg");
    head->SetAngle(0.4f);
    limb->SetAngle(0.1f);
    Vec2 tip;
    limb->GetTipPos(&tip, false);

    auto* egg = dynamic_cast<Egg*>(limb->Fire());

    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(OnBoard<Egg>().size(), 1u);
    EXPECT_NEAR(egg->GetPos().x, tip.x, 1e-3f);
    EXPECT_NEAR(egg->GetPos().y, tip.y, 1e-3f);
    // The egg's heading is the world angle, that is the head's 0.4 plus the limb's 0.1.
    EXPECT_FLOAT_EQ(egg->GetAngle(), 0.5f);
    EXPECT_FLOAT_EQ(egg->GetSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(egg->mLifetime, 0.4f);
    // The egg carries its damage only as splash damage, 20, which goes to the burst that follows.
    EXPECT_EQ(egg->GetDamage(), 0) << "the egg itself does no damage";
    EXPECT_EQ(egg->mSplashDamage, 20);
    EXPECT_EQ(egg->mFlags & 0x4u, 0x4u);
    EXPECT_EQ(egg->mCollideFlags, 0x9u);
    // The egg is drawn at z-order 33, one below the splash's 34.
    EXPECT_EQ(egg->GetZOrder(), 33);
    // The egg's owner is the head, not the limb that laid it.
    EXPECT_EQ(egg->mOwner, head);
    ASSERT_NE(egg->GetAnim(), nullptr);
    EXPECT_EQ(egg->GetAnim()->mName, "images/krel/legs/egg.m5k");
    const std::vector<SoundCall> clucks = SoundsOf(kClucks);
    ASSERT_EQ(clucks.size(), 1u);
    EXPECT_GE(clucks[0].pitch, -3.0f);
    EXPECT_LE(clucks[0].pitch, 3.0f);
}

TEST_F(ChickenTest, ASuperChickenLaysASilentSecondEggTwentyUpdatesLaterUnlessGrounded)
{
    auto* limb = AddLimb<SuperChickenLeg>("SuperChickenLeg");
    // One update runs first, so the limb is settled on the board before it fires.
    world.Update();
    limb->Fire();
    int secondOn = 0;
    // The loop stops at the first update on which two eggs exist, or after 30 updates.
    for (int update = 1; update <= 30 && secondOn == 0; ++update) {
        world.Update();
        if (OnBoard<Egg>().size() == 2)
            secondOn = update;
    }
    EXPECT_EQ(secondOn, 20);
    EXPECT_EQ(SoundsOf(kClucks).size(), 1u) << "the second egg is silent";

    // Grounded when the wait runs out: no second egg, and the next attack
    // clucks again.
    limb->Fire();
    // After 19 updates the wait has one update left, and the limb is grounded just before that
    // update.
    world.Update(19);
    limb->mGrounded = true;
    world.Update();
    EXPECT_LE(limb->mSecondEggTimer, 0.0f);
    EXPECT_EQ(OnBoard<Egg>().size(), 3u) << "the two of the first attack and one";
    // Skipping the second egg leaves no pending silent cluck, so the next Fire clucks.
    EXPECT_FALSE(limb->mPlayCluck);
    limb->mGrounded = false;
    limb->Fire();
    // The count reaches 3: one cluck for each attack, with none from the silent second egg.
    EXPECT_EQ(SoundsOf(kClucks).size(), 3u);
}

// An egg bursts when the other's mask has bit 0x2 or bit 0x4; 0x6 has both, and 0x1, 0x8 and 0
// have neither.
TEST_F(ChickenTest, AnEggBurstsOnlyOnWhatCollidesWithLimbsOrPlayerShots)
{
    const struct {
        const char* name;
        uint32_t collideMask;
        bool bursts;
    } others[] = {
        { "an enemy (0x6)", 0x6, true },
        { "limbs only (0x2)", 0x2, true },
        { "player shots only (0x4)", 0x4, true },
        { "enemies only (0x1)", 0x1, false },
        { "buildings only (0x8)", 0x8, false },
        { "nothing", 0x0, false },
    };
    for (const auto& kind : others) {
        SCOPED_TRACE(kind.name);
        // Splashes and splat sounds from earlier cases stay on record, so only the increase in
        // each count is checked.
        const size_t splashesBefore = OnBoard<Eggsplosion>().size();
        const size_t splatsBefore = SoundsOf({ "SOUND_SPLAT1" }).size();
        Egg* egg = Launch({ 300, 400 }, 0.3f);
        ProbeObject* other = Other({ 310, 400 }, kind.collideMask);
        AppLib::Contact contact;
        contact.x = 305;
        contact.y = 398;
        contact.other = other;

        // OnCollide is called directly with a made-up contact, without a board update.
        egg->OnCollide(contact);

        EXPECT_EQ(egg->IsDead(), kind.bursts);
        const std::vector<Eggsplosion*> splashes = OnBoard<Eggsplosion>();
        ASSERT_EQ(splashes.size(), splashesBefore + (kind.bursts ? 1 : 0));
        EXPECT_EQ(SoundsOf({ "SOUND_SPLAT1" }).size(), splatsBefore + (kind.bursts ? 1 : 0));
        if (!kind.bursts) {
            EXPECT_TRUE(other->hits.empty());
            continue;
        }
        // A burst hits the other once, from the egg, for 0 damage, at the contact point.
        ASSERT_EQ(other->hits.size(), 1u);
        EXPECT_EQ(other->hits[0].attacker, egg);
        EXPECT_EQ(other->hits[0].damage, 0);
        EXPECT_FLOAT_EQ(other->hits[0].x, 305.0f);
        Eggsplosion* splash = splashes.back();
        // The splash is on the board as soon as OnCollide returns, without waiting for an update.
        EXPECT_EQ(splash->mBoard, &board) << "on the board at once";
        EXPECT_EQ(splash->GetDamage(), 20);
        // The splash sits at the egg's own position and heading, (300, 400) at 0.3, not at the
        // contact point (305, 398).
        EXPECT_FLOAT_EQ(splash->GetPos().x, 300.0f);
        EXPECT_FLOAT_EQ(splash->GetPos().y, 400.0f);
        EXPECT_FLOAT_EQ(splash->GetAngle(), 0.3f);
        EXPECT_EQ(splash->GetZOrder(), 34);
    }
}

TEST_F(ChickenTest, AnEggThatTouchesNothingEndsWithItsLifeWithoutASplash)
{
    Egg* egg = Launch({ 300, 300 }, 0.0f);
    // The lifetime is set to 0.4 here, the same value a leg gives its eggs.
    egg->SetLifetime(0.4f);
    int deadOn = 0;
    for (int update = 1; update <= 60 && deadOn == 0; ++update) {
        world.Update();
        // The egg counts as ended once it is either marked dead or gone from the board.
        if (egg->IsDead() || OnBoard<Egg>().empty())
            deadOn = update;
    }
    // It ends on exactly the 41st update, and its lifetime running out leaves no splash.
    EXPECT_EQ(deadOn, 41);
    EXPECT_TRUE(OnBoard<Eggsplosion>().empty());
}

TEST_F(ChickenTest, AnEggDiesMoreThanAHundredPixelsBelowTheGroundUnlessUnderwater)
{
    const float ground = static_cast<float>(board.GetGroundY());
    const struct {
        const char* name;
        float below;
        bool underwater;
        bool dies;
    } cases[] = {
        { "99 below", 99, false, false },
        { "101 below", 101, false, true },
        { "101 below, under water", 101, true, false },
    };
    // The limit lies between 99 and 101 pixels below the ground line; the ground crush proof flag
    // stands for an egg under water.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Egg* egg = Launch({ 300, ground + c.below }, 0.0f);
        if (c.underwater)
            egg->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        // One update of the egg alone decides whether it dies.
        egg->Update();
        EXPECT_EQ(egg->IsDead(), c.dies);
    }
}

} // namespace
