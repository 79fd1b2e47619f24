// The robot creature boss's hits, its damage phases and its leg changes:
// each rise of the damage level makes it roar, pull its legs in until they
// vanish, grow the next set and widen it back to full size.

#include "src/bosses/robokrelboss.h"

#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/krelleg.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kTwoPi = 2.0f * static_cast<float>(M_PI);
constexpr int kExplosionLevel = 1;
// The spin speed the body eases toward once the phase 2 legs have grown; UpdateSpin steps toward
// it by a fixed amount each tick.
constexpr float kFullSawSpin = 4.8f;

// Level 1 gives two spawner legs alternating with two tentacles; every other level, 2 included,
// gives six chainsaw legs, whose names go to AddLeg in GrowPendingLegs.
std::vector<std::string> LegsOfLevel(int level)
{
    if (level == 1)
        return { "robospawnerleg", "robotentacle", "robospawnerleg", "robotentacle" };
    return std::vector<std::string>(6, "robochainsawleg");
}

} // namespace

// Hits are ignored in every state from TurningAway through Charging and from Falling on, so this
// relies on the order of the state values.
bool RoboKrelBoss::IgnoresAllHits() const
{
    return (mState >= TurningAway && mState <= Charging) || mState >= Falling;
}

// The checks run in order: ignored states drop the hit, an invulnerable boss only plays a blocked
// sound at a random pitch, and attackers it can't be hit by are dropped.
void RoboKrelBoss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (IgnoresAllHits())
        return;
    if (mInvulnerable) {
        PlaySound("SOUND_BLOCKED",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)),
            false, true);
        return;
    }
    if (!CanBeHitBy(attacker))
        return;
    // A ram by the player's head always costs something.
    if (attacker && attacker == Player())
        damage = std::max(damage, GetTuningInt(0, TUNING_KEY, 20));
    // A hit for zero damage still reaches the base TakeHit, but it flashes nothing and costs no
    // points.
    if (damage != 0) {
        PlaySound("SOUND_GET_HIT",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 12.0f)),
            false, true);
        mHitFlashTime = GetHitCooldown();
        mHitPoints -= damage;
    }
    GameObject::TakeHit(attacker, damage, x, y);
    // Death is checked before the damage level, so a killing hit never starts a phase change.
    if (mHitPoints <= 0) {
        Die(nullptr);
        return;
    }
    // Only a rise starts a change; a level equal to or below the stored one does nothing, so
    // further hits within one level don't restart the roar.
    const int level = GetDamageLevel();
    if (level > mDamageLevel)
        StartPhaseChange(level);
}

// Phase and damage level move together, and the new legs are only queued: they are grown once
// Retracting has shrunk the old ones to nothing.
void RoboKrelBoss::StartPhaseChange(int level)
{
    mDamageLevel = level;
    mPhase = level;
    mLegScale = 1.0f;
    mState = Roaring;
    mPendingLegs = LegsOfLevel(level);
    ShowDamageLayers();
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 4));
    PlayAnim("roar", false);
    PlayExplosionSound(false);
}

// Only the layer among damage0 to damage2 that matches the damage level is shown; a negative level
// counts as 0, and a level of 3 or more hides all three.
void RoboKrelBoss::ShowDamageLayers()
{
    if (!mAnim)
        return;
    const int level = std::max(mDamageLevel, 0);
    for (int i = 0; i < 3; ++i) {
        const std::string name = StrFormat("damage%d", i);
        if (i == level)
            mAnim->ShowObject(name);
        else
            mAnim->HideObject(name);
    }
}

// The overlay's anim finishing ends the death. Any other anim end is the boss's own and ends a
// roar by starting the retraction.
void RoboKrelBoss::AnimDone(AnimLib::Anim* anim)
{
    if (mMegasplosion && anim == mMegasplosion->GetAnim()) {
        EndOverlay();
        return;
    }
    if (mState == Roaring)
        mState = Retracting;
    PlayAnim("idle", true);
}

// ---------------------------------------------------------------------------
// The three states of a leg change

void RoboKrelBoss::UpdateRoaring()
{
    SetSpeed(0);
    SetTargetSpeed(0);
    // The body winds up toward a full turn.
    mSpinAngle += GetTuningFloat(0, TUNING_KEY, 0.05f) * (kTwoPi - mSpinAngle);
    if (!mParent)
        mPushVelocity = {};
}

void RoboKrelBoss::UpdateRetracting()
{
    if (!mParent)
        mPushVelocity = {};
    SetTargetSpeed(0);
    // With the default step of 0.01, shrinking from full width takes 100 ticks.
    mLegScale -= GetTuningFloat(0, TUNING_KEY, 0.01f);
    // Clamped to zero before the new legs grow, so they start with no width.
    if (mLegScale <= 0) {
        mLegScale = 0;
        GrowPendingLegs();
        mState = Regrowing;
    } else {
        SetSpeed(0);
        SetTargetSpeed(0);
    }
    ScaleLegs();
}

// The queued legs replace the old ones and the queue is emptied; only in phase 2 is the charge
// timer restarted, the saw idle sound started looping if there is one, and the spin target set.
void RoboKrelBoss::GrowPendingLegs()
{
    ClearLimbs();
    for (const std::string& name : mPendingLegs)
        AddLeg(name);
    mPendingLegs.clear();
    ResetLegAngles();
    if (mPhase != 2)
        return;
    ResetChargeTimer();
    if (mSawIdleSound)
        mSawIdleSound->Play(true, false);
    mTargetSpinSpeed = kFullSawSpin;
}

void RoboKrelBoss::UpdateRegrowing()
{
    if (!mParent)
        mPushVelocity = {};
    SetTargetSpeed(0);
    mLegScale += GetTuningFloat(0, TUNING_KEY, 0.01f);
    // Reaching full width ends the change and resumes the fight.
    if (mLegScale >= 1.0f) {
        mLegScale = 1.0f;
        mState = Fighting;
        // Always circling the positive way again.
        SetTargetSpeed(mBaseSpeed + RandomFloatRange(-1.0f, 1.0f) * mSpeedVariation);
    }
    ScaleLegs();
}

// Only the horizontal scale changes; a robot leg's ResetScale does nothing, so the value stays as
// set here.
void RoboKrelBoss::ScaleLegs()
{
    for (Krelleg* leg : mLimbs) {
        if (leg)
            leg->SetScale({ mLegScale, 1.0f });
    }
}

} // namespace AppLib
