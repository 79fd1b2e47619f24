/*
 * A missile that lands and stays put instead of exploding. Land is the only way into STATE_LANDED;
 * it is reached from a wall contact and from Explode. Update then removes a landed missile once it
 * is off screen. TakeHit shocks a live, shockable attacker before applying the enemy damage, and
 * kills the missile outright when the attacker is the board's player. Shock turns any sourced
 * shock into a hit that exceeds its hit points.
 */
#include "src/bosses/zapmissile.h"

#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>

namespace AppLib {

REGISTER_OBJECT_CLASS(ZapMissile);

namespace {

// A hit that always destroys it.
constexpr int kDestroyingHit = 10000;

} // namespace

ZapMissile::ZapMissile()
{
    mCreateTarget = false;
    mHitPoints = GetTuningInt(0, TUNING_KEY, 200);
    // With the tuning's 10, the speed is 10 × 0.6 = 6.
    const float speed = GetTuningFloat(0, TUNING_KEY, 10.0f) * 0.6f;
    SetSpeed(speed);
    SetTargetSpeed(speed);
    mCollideFlags |= FLAG_PLAYER_SHOT;
    AddDamageFlags(FLAG_PLAYER_SHOT);
    // The enemy-shot bit is cleared, so the missile is treated as an enemy body and not as a shot.
    mFlags = (mFlags & ~FLAG_ENEMY_SHOT) | FLAG_ENEMY | FLAG_SHOCKABLE;
}

void ZapMissile::Load()
{
    SetAnimByName("images/bosses/mimeboss/zappersection_missile.m5k");
}

void ZapMissile::AnimDone(AnimLib::Anim* /*anim*/)
{
    PlayAnimIndex(0, true);
}

void ZapMissile::Update()
{
    Missile::Update();
    // Only a landed missile is removed off screen; one still flying is left to the missile update.
    if (mState != STATE_LANDED || mOnScreen)
        return;
    // Clearing the loot first means this death drops nothing.
    mLootKinds.clear();
    SetDead(true);
}

void ZapMissile::Land()
{
    SpawnImpactDebris();
    // The target speed is zeroed as well, so the speed cannot ramp back up after landing.
    SetTargetSpeed(0);
    SetSpeed(0);
    mState = STATE_LANDED;
    PlayAnim("landing", false);
}

void ZapMissile::Explode()
{
    Land();
}

void ZapMissile::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // A finished missile and non-wall contacts are ignored here.
    if (mState == STATE_FINISHED || !other || !(other->mFlags & FLAG_WALL))
        return;
    // Snapping to the target's y sets it down on its target line rather than at the point of
    // contact.
    SetPosXY(mPos.x, mTargetPos.y);
    Land();
}

void ZapMissile::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (!CanBeHitBy(attacker))
        return;
    if (attacker->GetHitPoints() > 0 && attacker->IsShockable())
        ShockUnderJellyShock(*attacker, GetTuningFloat(0, TUNING_KEY, 200.0f) / 60.0f, nullptr, false);
    Enemy::TakeHit(attacker, damage, x, y);
    if (mBoard && attacker == mBoard->mPlayer) {
        mHitPoints = 0;
        Die(attacker);
        // Half a step of kill delay before it is removed.
        mKillDelay = StepSeconds() * 0.5f;
    }
}

float ZapMissile::GetAngle()
{
    return 0;
}

void ZapMissile::Shock(float /*seconds*/, GameObject* source)
{
    TakeHit(source, kDestroyingHit, mPos.x, mPos.y);
}

void ZapMissile::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

} // namespace AppLib
