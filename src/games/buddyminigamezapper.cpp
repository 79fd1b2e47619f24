/*
 * Falling zapper bars that break on any accepted hit and shock the creature behind it. TakeHit is
 * the one path to breaking: Shock turns any shock into a hit of 10000 on the section. TakeHit
 * shocks the root of the attacker's parent chain, runs the base hit, zeroes the hit points, dies
 * and sets a short kill delay. Update only runs the enemy update and hands a section that fell off
 * the board to RemoveFallenHazard, without a death.
 */
#include "src/games/buddyminigamezapper.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/buddyminigamefall.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ZapperSection);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kZapperAnim = "images/minigames/zappersection.m5k";
constexpr const char* kShockClass = "JellyShock";
constexpr const char* kZapSound = "SOUND_ZAP1";
// Seconds a touch shocks for: 200 sixtieths.
constexpr float kShockSeconds = 200.0f / 60.0f;
// The removal after the break, in update intervals.
constexpr float kKillDelaySteps = 0.5f;
// What a shock hits the section with.
constexpr int kShockDamage = 10000;

} // namespace

ZapperSection::ZapperSection()
{
    mHitPoints = 1;
    // The maximum rises to at least 1 so the single hit point fits.
    mMaxHitPoints = std::max(mMaxHitPoints, 1);
    mAngle = 1.5f * kPi;
    mExplosionVolume = 0.8f;
    mFlags |= FLAG_PAIR_A;
}

ZapperSection::~ZapperSection() = default;

void ZapperSection::Load()
{
    SetAnimByName(kZapperAnim);
    RewindAnim(*this);
    // Only the creation matters, for what it loads; nothing keeps the object, and deleting a null
    // result does nothing.
    delete GetObjectFactory().CreateObjectByName(kShockClass, true, false);
    if (mAnim)
        mAnim->SetFrame(static_cast<int32_t>(RandomInt(mAnim->GetFrameCount(""))));
}

void ZapperSection::Update()
{
    Enemy::Update();
    // Removed without Die, unlike a pickup's fall.
    if (HasFallenOffBoard(*this))
        RemoveFallenHazard(*this);
}

void ZapperSection::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // A hit without an attacker (the console's damage, a shock from
    // nowhere) breaks the section and shocks nothing.
    if (attacker && !CanBeHitBy(attacker))
        return;
    if (attacker) {
        GameObject* creature = attacker;
        // Climbs to the root, so a hit by an attachment shocks its owner.
        while (creature->mParent)
            creature = creature->mParent;
        // A dead or unshockable root is not shocked, but the section still breaks.
        if (creature->GetHitPoints() > 0 && creature->IsShockable())
            ShockCreature(*creature);
    }
    GameObject::TakeHit(attacker, damage, x, y);
    // The base hit's damage does not matter: the hit points are forced to 0, so a hit of 1 breaks
    // the section as surely as 10000.
    mHitPoints = 0;
    Die(attacker);
    mKillDelay = kKillDelaySteps * StepSeconds();
}

void ZapperSection::ShockCreature(GameObject& creature)
{
    ShockUnderJellyShock(creature, kShockSeconds, nullptr, false);
    gGameApp->PlaySoundFile(kZapSound, 0.0f, RandomFloatRange(-2.0f, 2.0f), 1.0f, false, true, false);
}

float ZapperSection::GetAngle()
{
    return mDrawAngle;
}

void ZapperSection::SetTargetSpeed(float speed)
{
    SetFallSpeed(*this, speed);
}

void ZapperSection::Shock(float /*seconds*/, GameObject* source)
{
    const Vec2 at = GetPos();
    // The shock's length is ignored, and a null source breaks the section with no one shocked.
    TakeHit(source, kShockDamage, at.x, at.y);
}

void ZapperSection::ShockFor(float seconds)
{
    // The shock time only ever grows; a shorter shock leaves it as it is.
    mShockTime = std::max(mShockTime, seconds);
}

} // namespace AppLib
