// The snake limbs: the four kinds, their place outside every collision,
// and the hiss and venom shot of each attack.

#include "src/legs/snake.h"

#include "limb_fixture.h"
#include "src/legs/poison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Krelleg;
using AppLib::SnakeLeg;

// Float pi for the angle checks; M_PI comes from cmath.
constexpr float kPi = static_cast<float>(M_PI);
// The four hiss names; every fire event should play exactly one of them.
const std::vector<std::string> kVenomSounds
    = { "SOUND_VENOM", "SOUND_VENOM2", "SOUND_VENOM3", "SOUND_VENOM4" };

using SnakeTest = LimbKindTest;

// Every kind fires the same Poison shot, at speed 6 with 20 damage and a 0.4 lifetime; the kinds
// differ in animation, attack rate, stamp offset and head roll scale.
TEST_F(SnakeTest, EachKindHasItsAnimAttackRateStampAndDamagePerSecond)
{
    const struct {
        const char* className;
        const char* anim;
        float attackRate;
        Vec2 stampOffset;
        float rollScaleHead;
        int damagePerSecond;
    } kinds[] = {
        { "SnakeLeg", "images/krel/legs/snake_shoot.m5k", 0.2f, { 15, 0 }, 1.0f, 100 },
        { "CobraLeg", "images/krel/legs/cobra_shoot.m5k", 0.4f, { 25, 0 }, 0.75f, 50 },
        { "KingCobraLeg", "images/krel/legs/king cobra_shoot.m5k", 0.25f, { 30, 5 }, 1.0f, 80 },
        { "SuperSnake", "images/krel/legs/supersnake.m5k", 0.15f, { 30, 25 }, 1.0f, 134 },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.className);
        // All four class names are created and cast as SnakeLeg, so one type serves each kind.
        auto* limb = AddLimb<SnakeLeg>(kind.className);
        ASSERT_NE(limb, nullptr);
        ASSERT_NE(limb->GetAnim(), nullptr);
        EXPECT_EQ(limb->GetAnim()->mName, kind.anim);
        // The limb listens to its own animation, so "fire" events from it reach the limb's
        // AnimEvent.
        EXPECT_EQ(limb->GetAnim()->mListener, limb);
        EXPECT_FLOAT_EQ(limb->mAttackRate, kind.attackRate);
        EXPECT_EQ(limb->mDisplayValue, 0);
        EXPECT_FLOAT_EQ(limb->GetStampOffset().x, kind.stampOffset.x);
        EXPECT_FLOAT_EQ(limb->GetStampOffset().y, kind.stampOffset.y);
        EXPECT_FLOAT_EQ(limb->mRollScaleFactor, 0.6f);
        EXPECT_FLOAT_EQ(limb->mRollScaleHead, kind.rollScaleHead);
        EXPECT_EQ(limb->mShotClassName, "Poison");
        EXPECT_FLOAT_EQ(limb->mShotSpeed, 6.0f);
        EXPECT_EQ(limb->GetShotDamage(), 20);
        EXPECT_FLOAT_EQ(limb->mShotLife, 0.4f);
        // These values equal the shot damage of 20 divided by the attack rate: 100, 50 and 80. For
        // SuperSnake, 20 / 0.15 is about 133.3 and the expected value is 134.
        EXPECT_EQ(limb->GetDamagePerSecond(), kind.damagePerSecond);
        // One attack cycle lasts the attack rate.
        const int frames = limb->GetAnim()->GetFrameCount("fire");
        // The frame rate makes one "fire" cycle last one attack period; for example, 10 frames at
        // 0.2 s gives 50 frames per second.
        EXPECT_FLOAT_EQ(limb->GetAnim()->mFrameRate, static_cast<float>(frames) / kind.attackRate);
    }
}

TEST_F(SnakeTest, ASnakeLimbTakesNoPartInCollisions)
{
    // Objects that touch everything, before and after the limb in the
    // board's list.
    auto* before = new CollidingObject();
    // Objects that touch, collide, damage and can be hit by everything are placed both before and
    // after the limb in the board's list, so either order of the collision pass is covered.
    before->touches = before->collidesWith = before->damages = before->hittable = true;
    before->SetFlags(GameObject::FLAG_ENEMY);
    before->SetCollideFlags(0xFFFF, true);
    board.AddObject(before, true);
    auto* limb = AddLimb<SnakeLeg>("SnakeLeg", { 50, 0 });
    auto* after = new CollidingObject();
    after->touches = after->collidesWith = after->damages = after->hittable = true;
    after->SetFlags(GameObject::FLAG_ENEMY);
    after->SetCollideFlags(0xFFFF, true);
    board.AddObject(after, true);
    auto* enemy = new TestEnemy();
    enemy->SetHitPoints(50);
    enemy->SetRadius(40);
    enemy->SetPosXY(550, 300);
    board.AddObject(enemy, true);

    // After three updates the limb shows up in neither object's contacts, and the enemy keeps its
    // 50 hit points.
    world.Update(3);

    EXPECT_FALSE(limb->CanCollide(false));
    for (const AppLib::Contact& contact : before->contacts)
        EXPECT_NE(contact.other, limb);
    for (const AppLib::Contact& contact : after->contacts)
        EXPECT_NE(contact.other, limb);
    EXPECT_EQ(enemy->GetHitPoints(), 50);
}

TEST_F(SnakeTest, AFireEventHissesAndSpitsOnePoisonFromTheTipForTheHead)
{
    auto* limb = AddLimb<SnakeLeg>("SnakeLeg");
    head->SetAngle(kPi / 2);
    limb->SetAngle(kPi / 2);
    // Fire places its shot in the board's pending objects, so the count there shows exactly one
    // new poison.
    const size_t pendingBefore = board.mPendingObjects.size();

    limb->AnimEvent(limb->GetAnim(), "fire");

    const std::vector<SoundCall> hisses = SoundsOf(kVenomSounds);
    ASSERT_EQ(hisses.size(), 1u);
    // The hiss pitch falls between -1 and 5.
    EXPECT_GE(hisses[0].pitch, -1.0f);
    EXPECT_LE(hisses[0].pitch, 5.0f);
    ASSERT_EQ(board.mPendingObjects.size(), pendingBefore + 1);
    auto* poison = dynamic_cast<AppLib::Poison*>(board.mPendingObjects.back());
    ASSERT_NE(poison, nullptr);
    EXPECT_FLOAT_EQ(poison->mLifetime, 0.4f);
    EXPECT_FLOAT_EQ(poison->mFullLifetime, 0.4f);
    EXPECT_FLOAT_EQ(poison->GetSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(poison->GetTargetSpeed(), 6.0f);
    EXPECT_EQ(poison->GetDamage(), 20);
    EXPECT_TRUE(poison->mCollideFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(poison->mDamageFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(poison->mFlags & GameObject::FLAG_PLAYER_SHOT);
    Vec2 tip;
    limb->GetTipPos(&tip, false);
    // With head and limb both at pi/2, the tip lies kLimbLength to the left of x = 500, and the
    // poison leaves it at angle pi.
    EXPECT_NEAR(tip.x, 500.0f - kLimbLength, 1e-3f) << "pointing left";
    EXPECT_NEAR(poison->GetPos().x, tip.x, 1e-3f);
    EXPECT_NEAR(poison->GetPos().y, tip.y, 1e-3f);
    EXPECT_FLOAT_EQ(poison->GetAngle(), kPi);
    // The shot is owned by the head rather than the limb, and carries enemy collide and damage
    // masks with the player-shot flag.
    EXPECT_EQ(poison->mOwner, head);
    EXPECT_EQ(poison->GetZOrder(), 33);

    // Each attack picks one of the four hisses.
    std::vector<bool> heard(kVenomSounds.size(), false);
    // Forty more fire events are taken as enough picks for all four hisses to be heard.
    for (int attack = 0; attack < 40; ++attack)
        limb->AnimEvent(limb->GetAnim(), "fire");
    for (const SoundCall& call : SoundsOf(kVenomSounds)) {
        for (size_t i = 0; i < kVenomSounds.size(); ++i)
            heard[i] = heard[i] || call.id == SoundIds().at(kVenomSounds[i]);
    }
    EXPECT_EQ(heard, std::vector<bool>(kVenomSounds.size(), true));
}

TEST_F(SnakeTest, WithoutItsShotClassASnakeStillHissesAndFiresNothing)
{
    auto* limb = AddLimb<SnakeLeg>("CobraLeg");
    // With an unknown shot class Fire returns null and adds nothing to the pending list. It still
    // plays one hiss, so Fire itself plays the hiss.
    limb->mShotClassName = "NoSuchShot";
    const size_t pendingBefore = board.mPendingObjects.size();
    EXPECT_EQ(limb->Fire(), nullptr);
    EXPECT_EQ(board.mPendingObjects.size(), pendingBefore);
    EXPECT_EQ(SoundsOf(kVenomSounds).size(), 1u);
}

} // namespace
