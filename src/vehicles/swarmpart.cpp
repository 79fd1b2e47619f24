/*
 * Runs one swarm member as an enemy vehicle that also answers to its swarm. While it is in
 * formation the swarm sets its place and heading. Its own Update decides when it starts homing,
 * advances a wobble that only GetAngle adds, and ends a land run at the ground line. SetDead and
 * SetOwner report its leaving through LiveSwarm, and Push and Freeze mark it detached, which both
 * it and the swarm read.
 */
#include "src/vehicles/swarmpart.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/swarm.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

REGISTER_OBJECT_CLASS(SwarmPart);

// The phase starts between 0 and pi. The step is a tuned 3.9 to 5.1 half-turns per second, scaled
// by the tick length, so the wobble cycles about two to two and a half times a second.
SwarmPart::SwarmPart()
    : mWobblePhase(RandomFloat(kPi))
    , mWobbleStep(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.9f), GetTuningFloat(0, TUNING_KEY, 5.1f))
          * StepSeconds() * kPi)
{
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 1.2f);
    mTargetSpeed = mBaseSpeed;
    SetHitPoints(10);
    mMaxHitPoints = 10;
    mDifficulty = 10;
    mTurnSpeed *= GetTuningFloat(0, TUNING_KEY, 3.0f);
    // Dies in baby explosions with the small sound.
    mSmallDeathSound = true;
    mDeathExplosionLevel = 0;
    mCollideFlags = 6;
    mDamageFlags = 6;
}

void SwarmPart::SetSwarm(Swarm* swarm)
{
    mSwarm = swarm;
    mSwarmId = swarm ? swarm->mId : 0;
}

Swarm* SwarmPart::LiveSwarm()
{
    // The stored pointer alone could outlive the swarm; it counts only while its id still finds
    // that very object.
    return mSwarm && FindLiveObject(mSwarmId) == mSwarm ? mSwarm : nullptr;
}

float SwarmPart::AngleToPlayer()
{
    if (!mBoard || !mBoard->mPlayer)
        return 0;
    const Vec2 player = mBoard->mPlayer->GetWorldPos();
    return AngleToPoint(player.x, player.y);
}

float SwarmPart::GetAngle()
{
    // The default amplitude of 0.1 pi is 18 degrees either way; mAngle, which the course follows,
    // is left unchanged.
    return mAngle + std::sin(mWobblePhase) * GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi;
}

// ---------------------------------------------------------------------------
// Every tick

void SwarmPart::Update()
{
    GameObject* owner = GetLiveOwner();
    if (owner && (owner->mFlags & FLAG_LIMB))
        return;
    if (mDetached)
        SetTurnToTarget(true);
    if (mTargetSpeed <= 0) {
        mTargetSpeed = mBaseSpeed;
        mSpeed = mTargetSpeed;
    }
    if (mBoard && mBoard->mPlayer) {
        const Vec2 player = mBoard->mPlayer->GetPos();
        const Vec2 at = GetWorldPos();
        // Distance runs from the member's world position to the player's position; within the
        // tuned 200 units it starts homing.
        if (std::hypot(player.x - at.x, player.y - at.y) < GetTuningFloat(0, TUNING_KEY, 200.0f))
            SetTurnToTarget(true);
    }
    mWobblePhase += mWobbleStep;
    // Taking off one full turn keeps the phase in range without changing its sine.
    if (mWobblePhase > 2 * kPi)
        mWobblePhase -= 2 * kPi;
    EnemyVehicle::Update();
    // On land a run ends at the ground line, facing the player.
    if (mBoard && !(mFlags & FLAG_UNDERWATER) && mPos.y >= static_cast<float>(mBoard->GetGroundY(0))) {
        mScatterTime = 0;
        SetAngle(AngleToPlayer());
    }
}

void SwarmPart::UpdateHeading()
{
    EnemyVehicle::UpdateHeading();
    // The base step runs first so this override wins; it applies only while homing and while
    // scatter time is left.
    if (!mTurnToTarget || mScatterTime <= 0)
        return;
    mScatterTime -= StepSeconds();
    SetAngle(AngleToPlayer() + mScatterAngle);
}

// ---------------------------------------------------------------------------
// Leaving the formation and the swarm

void SwarmPart::SetDead(bool dead)
{
    EnemyVehicle::SetDead(dead);
    Swarm* swarm = dead ? LiveSwarm() : nullptr;
    if (swarm)
        swarm->RemovePart(this);
}

void SwarmPart::SetOwner(GameObject* owner)
{
    if (Swarm* swarm = LiveSwarm())
        swarm->RemovePart(this);
    EnemyVehicle::SetOwner(owner);
}

void SwarmPart::Freeze(float seconds)
{
    EnemyVehicle::Freeze(seconds);
    mDetached = true;
}

void SwarmPart::Push(float dx, float dy, bool add)
{
    if (!add) {
        // Example: with a limit of 5 at scale 1, a push of (6, 8), which has length 10, becomes
        // (3, 4); added pushes are not limited.
        const float limit = GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale();
        const float length = std::hypot(dx, dy);
        if (length > limit) {
            dx *= limit / length;
            dy *= limit / length;
        }
    }
    mDetached = true;
    EnemyVehicle::Push(dx, dy, add);
}

void SwarmPart::WrapAhead()
{
    // The wrap clears the push through Push, which is no push that
    // detaches.
    const bool detached = mDetached;
    EnemyVehicle::WrapAhead();
    mDetached = detached;
    mSnapToFormation = true;
    SetAngle(AngleToPlayer());
}

} // namespace AppLib
