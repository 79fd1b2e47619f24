/*
 * Builds the lobbed grenade. The constructor draws a random speed, heading and spin. Update adds
 * gravity to a vertical speed kept apart from the heading-driven drift. A grenade that crosses the
 * landing line hits itself in the player's name, and the mLanded flag then lets Die choose the
 * burst over a plain death.
 */
#include "src/bosses/grenade.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Grenade);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr const char* kGrenadeAnim = "images/bosses/whitehouse/grenade.m5k";
constexpr const char* kBurstAnim = "images/explosion/grenade_explosion.m5k";
// The grenade lands this far below the ground line, px.
constexpr float kLandingDepth = 30.0f;
// Falling grenades are drawn at least this deep.
constexpr int kFallingDepth = 36;
constexpr int kBurstLayer = 34;
constexpr float kOffScreenLife = 2.25f;
constexpr int kLandingDamage = 10000;

} // namespace

void SetUpLimbOnlyShot(Enemy& shot)
{
    shot.mHitPoints = 20;
    shot.mMaxHitPoints = 20;
    shot.mDamage = 20;
    shot.mDifficulty = 15;
    shot.mFlags = GameObject::FLAG_ENEMY_SHOT | GameObject::FLAG_NOT_EDIBLE;
    shot.mCollideFlags = GameObject::FLAG_LIMB;
    shot.SetDamageFlags(GameObject::FLAG_LIMB);
    shot.mLootKinds.clear();
}

Grenade::Grenade()
    : mGravity(0.2f * 0.6f)
    , mSpinRate(RandomFloatRange(-250.0f, 250.0f) * kRadiansPerDegree / 60.0f)
    , mVelocityY(0)
    , mDrawAngle(95.0f * kRadiansPerDegree)
{
    SetUpLimbOnlyShot(*this);
    mTargetSpeed = RandomFloatRange(5.0f, 7.0f) * 0.6f;
    mSpeed = mTargetSpeed;
    mAngle = (60.0f + RandomFloatRange(0.0f, 60.0f)) * kRadiansPerDegree;
    // sin(95°) ≈ 0.996, so the upward start is almost the full speed: at speed 4.0 it is about
    // -3.98 px a step.
    mVelocityY = -std::sin(mDrawAngle) * mTargetSpeed;
    MarkTransformDirty();
    UpdateFacing(false);
}

Grenade::~Grenade()
{
    ReleaseExplosionAnim();
}

void Grenade::Load()
{
    GameObject::Load();
    SetAnimByName(kGrenadeAnim);
    // Any anim held from an earlier Load is released before a new one is taken, so no reference is
    // left behind.
    ReleaseExplosionAnim();
    mExplosionAnim = AnimLib::GetAnim(kBurstAnim);
    SetScaleUniform(1.2f);
}

void Grenade::ReleaseExplosionAnim()
{
    if (mExplosionAnim)
        mExplosionAnim->Release();
    mExplosionAnim = nullptr;
}

float Grenade::GetAngle()
{
    return mDrawAngle;
}

void Grenade::Update()
{
    GameObject::Update();
    mVelocityY += mGravity;
    const Vec2 target = { mPos.x, mPos.y + mVelocityY };
    // From the top of the arc on (vertical speed 0 or more) the grenade moves to depth 36, unless
    // it is already deeper.
    if (mVelocityY >= 0 && GetZOrder() < kFallingDepth)
        SetZOrder(kFallingDepth);
    // It lands only while falling and on a board. With the ground at 600 it lands once the next y
    // reaches 630, and on that step its position is not moved.
    if (mVelocityY > 0 && mBoard
        && target.y >= static_cast<float>(mBoard->GetGroundY()) + kLandingDepth) {
        Land(target);
        return;
    }
    SetPos(target);
    if (mOffScreenTime > kOffScreenLife)
        SetDead(true);
    mDrawAngle += mSpinRate;
}

void Grenade::Land(Vec2 target)
{
    if (mLanded)
        return;
    mLanded = true;
    // With only 20 hit points the grenade is destroyed by this hit when the hit is taken; Die then
    // finds mLanded set and bursts.
    TakeHit(mBoard->mPlayer, kLandingDamage, target.x, target.y);
    // Without a player on the board nothing can land the hit: the grenade
    // goes quietly rather than hanging below the ground for ever.
    if (mHitPoints > 0)
        SetDead(true);
}

void Grenade::Die(GameObject* killer)
{
    // Destroyed in flight: no burst will take the anim, so it is released here.
    if (!mLanded) {
        ReleaseExplosionAnim();
        GameObject::Die(killer);
        return;
    }
    Burst();
    Explode(1.0f, 0.0f, 1);
    PlaySound("SOUND_EXPLOSION_SMALL", 0.0f, false, true);
}

void Grenade::Burst()
{
    if (!mExplosionAnim || !mBoard)
        return;
    // The particle takes the grenade's reference to the anim over.
    auto* burst = new Particle(mExplosionAnim);
    mExplosionAnim->GotoFrame(0, false);
    // The particle lives for one full play of the anim from frame 0.
    burst->SetLifetime(mExplosionAnim->GetLabelDuration(""));
    // Nulled so that the destructor does not release the reference the particle now holds.
    mExplosionAnim = nullptr;
    burst->SetPos(mPos);
    burst->SetScaleXY(1.0f, 1.5f);
    mBoard->AddParticle(burst, kBurstLayer);
}

} // namespace AppLib
