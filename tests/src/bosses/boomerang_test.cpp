// The hopper's boomerang and its outer leg on a board of the tests (0.01 s
// steps): the blade's spin, its explosion on a limb or the head, the push
// that turns it on the enemies, its end; the leg that never collides.

#include "hopper_fixture.h"

#include "src/contact.h"
#include "src/legs/elephant.h"
#include "src/legs/krelleg.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::Boomerang;
using AppLib::GameObject;
using HopperArt::CurrentLabel;

constexpr float kPi = static_cast<float>(M_PI);

class BoomerangTest : public HopperTest {
protected:
    // Builds a Boomerang through the object factory by name and puts it on the board with the
    // given heading, 30 damage, and a speed and target speed of 4, so it neither speeds up nor
    // slows.
    Boomerang* Throw(float x, float y, float heading)
    {
        auto* boomerang = dynamic_cast<Boomerang*>(AppLib::GetObjectFactory().CreateObjectByName("Boomerang", true, false));
        EXPECT_NE(boomerang, nullptr);
        boomerang->SetPosXY(x, y);
        boomerang->SetAngle(heading);
        boomerang->SetSpeed(4);
        boomerang->SetTargetSpeed(4);
        boomerang->SetDamage(30);
        board.AddObject(boomerang, true);
        return boomerang;
    }
    // Hands OnCollide a contact that names only the other object, skipping the board's own
    // collision checks.
    static void Touch(Boomerang& boomerang, GameObject& other)
    {
        AppLib::Contact contact;
        contact.other = &other;
        boomerang.OnCollide(contact);
    }
};

TEST_F(BoomerangTest, ItFliesAlongItsHeadingSpinningFiveTurnsASecondAndHurtsOnlyTheLimbsAndHead)
{
    Boomerang* boomerang = Throw(300, 300, 0);
    EXPECT_EQ(boomerang->mCollideFlags, 0x4000006u);
    EXPECT_EQ(boomerang->mDamageFlags, 0x4000002u);
    EXPECT_TRUE(boomerang->mFlags & GameObject::FLAG_ENEMY_SHOT);
    EXPECT_TRUE(boomerang->mFlags & GameObject::FLAG_PAIR_A);
    // mAngle holds the heading and GetAngle() returns the spin: a throw with heading 0 starts its
    // spin at π/4.
    const float spin = boomerang->GetAngle();
    EXPECT_FLOAT_EQ(spin, 0.25f * kPi);
    boomerang->Update();
    // Five turns a second is 10π rad/s, so one 0.01 s step adds 0.1π.
    EXPECT_NEAR(boomerang->GetAngle() - spin, 10.0f * kPi * 0.01f, 1e-4f);
    // At 4 per step along heading 0 it moves from x 300 to 304.
    EXPECT_NEAR(boomerang->GetPos().x, 304, 1e-3f) << "the heading, not the spin, steers";
}

TEST_F(BoomerangTest, OnALimbItExplodesFlungAlongTheLimbOnTheHeadItJustExplodesAndASecondDeathDoesNothing)
{
    AppLib::Krelleg limb;
    limb.SetAngle(0.5f * kPi);
    Boomerang* flung = Throw(300, 300, 0);
    Touch(*flung, limb);
    EXPECT_EQ(flung->mExploding, 1);
    EXPECT_EQ(CurrentLabel(flung->GetAnim()), "explode");
    EXPECT_FALSE(flung->mCollidable);
    EXPECT_FALSE(flung->IsDead());
    // Against a limb turned to 0.5π, the explosion takes the limb's angle as its heading and slows
    // to 3.
    EXPECT_FLOAT_EQ(flung->mAngle, 0.5f * kPi);
    EXPECT_FLOAT_EQ(flung->GetSpeed(), 3.0f);

    TestPlayer* head = AddPlayer(300, 300);
    Boomerang* struck = Throw(300, 300, 0);
    Touch(*struck, *head);
    EXPECT_EQ(struck->mExploding, 1);
    // Against the player's object it stops instead.
    EXPECT_FLOAT_EQ(struck->GetSpeed(), 0);
    const float spin = struck->GetAngle();
    // Calling Die on a boomerang that is already exploding, then updating it, leaves the spin
    // where it was.
    struck->Die(nullptr);
    struck->Update();
    EXPECT_FLOAT_EQ(struck->GetAngle(), spin) << "no spin while exploding";

    // A projectile (the bubble pushes it by its own collision) changes
    // nothing.
    Boomerang* pushed = Throw(300, 300, 0);
    AppLib::ElephantBubble bubble;
    // The bubble may collide with it, yet touching the bubble starts no explosion.
    EXPECT_TRUE(pushed->CanCollideWith(&bubble, 0));
    Touch(*pushed, bubble);
    EXPECT_EQ(pushed->mExploding, 0);
}

TEST_F(BoomerangTest, ThePushTurnsItOnTheEnemiesForAHundredOwnedByTheHead)
{
    TestPlayer* head = AddPlayer(0, 300);
    Boomerang* boomerang = Throw(300, 300, 0);
    boomerang->Push(-3, -4, true);
    // The push (−3, −4) gives the heading atan2(4, −3), with y negated.
    EXPECT_FLOAT_EQ(boomerang->mAngle, std::atan2(4.0f, -3.0f));
    // The push's length is 5 (a 3-4-5 triangle), and five times that is added to the speed of 4,
    // giving 29; the target speed follows so the speed holds.
    EXPECT_FLOAT_EQ(boomerang->GetSpeed(), 4 + 5 * 5.0f);
    EXPECT_FLOAT_EQ(boomerang->GetTargetSpeed(), boomerang->GetSpeed());
    EXPECT_EQ(boomerang->GetDamage(), 100);
    EXPECT_EQ(boomerang->mOwner, head);
    EXPECT_TRUE(boomerang->mCollideFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(boomerang->mDamageFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(boomerang->mFlags & GameObject::FLAG_PLAYER_SHOT);
    EXPECT_TRUE(boomerang->mDamageFlags & GameObject::FLAG_LIMB) << "still hurts a limb";
}

TEST_F(BoomerangTest, ItGoesAtTheEndOfItsExplosionOrAfterFiveSecondsOffScreen)
{
    Boomerang* exploding = Throw(300, 300, 0);
    exploding->Die(nullptr);
    // Up to 20 updates are allowed for the explosion anim to end; no timer is set on this one.
    for (int i = 0; i < 20 && !exploding->IsDead(); ++i)
        exploding->Update();
    EXPECT_TRUE(exploding->IsDead()) << "the explosion's end, not a timer";

    // Far off screen at x −5000 and standing still, it only counts its time away.
    Boomerang* away = Throw(-5000, 300, 0);
    away->SetSpeed(0);
    away->SetTargetSpeed(0);
    away->Update();
    // With 0.01 s steps, one update from 4.98 stays below 5 and the two after it pass 5.
    away->mOffScreenTime = 4.98f;
    away->Update();
    EXPECT_FALSE(away->IsDead()) << "back on screen within 5 s it would live on";
    away->Update();
    away->Update();
    EXPECT_TRUE(away->IsDead());
}

TEST_F(BoomerangTest, TheOuterLegNeverCollidesNorShakesAndItsHitFlashNeverPassesFull)
{
    AppLib::HopperOuterLeg leg;
    leg.Load();
    EXPECT_FALSE(leg.CanCollide(true));
    EXPECT_EQ(leg.mFlags, 0x5410001u);
    // Shaking leaves the leg with no shake duration.
    leg.Shake(5, 10, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(leg.mShakeDuration, 0);
    leg.mHitFlashPeak = 0.1f;
    leg.mHitFlashTime = 0.3f;
    // After the update the flash peak is at least the flash time, so a peak of 0.1 rises to meet
    // the time of 0.3.
    leg.Update();
    EXPECT_GE(leg.mHitFlashPeak, leg.mHitFlashTime);
    EXPECT_FLOAT_EQ(leg.GetShockOffset().y, -80);
    EXPECT_FLOAT_EQ(leg.GetShockScale(), 1.0f);
}

} // namespace
