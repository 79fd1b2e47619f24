// The robot creature boss's charge in its last phase: it turns away from
// the player and drives off the board, waits a moment out of sight,
// reappears on another side at the same distance and rushes back, slowing
// as it arrives. The chainsaw idle sound fades out as it leaves and back in
// as it comes.

#include "src/bosses/robokrelboss.h"

#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;

} // namespace

void RoboKrelBoss::ResetChargeTimer()
{
    mChargeTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 10.0f), GetTuningFloat(0, TUNING_KEY, 20.0f));
}

void RoboKrelBoss::UpdateCharge()
{
    UpdateSpin();
    if (mState == TurningAway)
        UpdateTurningAway();
    else if (mState == Lurking)
        UpdateLurking();
    else
        UpdateCharging();
}

void RoboKrelBoss::UpdateTurningAway()
{
    GameObject* player = Player();
    const float away = (player ? AngleTo(player) : 0.0f) + kPi;
    float diff = std::fmod(away, kTwoPi) - std::fmod(mAngle, kTwoPi);
    if (diff >= kPi)
        diff -= kTwoPi;
    else if (diff <= -kPi)
        diff += kTwoPi;
    const float turn = StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 0.2f);
    SetAngle(mAngle + (diff < 0 ? -turn : turn));
    SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 10.0f) * mBaseSpeed);
    SetSpeed(GetSpeed() + GetTuningFloat(0, TUNING_KEY, 0.1f));
    FadeSawIdleSound(-StepSeconds() * GetTuningFloat(0, TUNING_KEY, 0.8f));
    if (!mBoard
        || DistanceToPlayer() <= GetTuningFloat(0, TUNING_KEY, 1.5f) * static_cast<float>(mBoard->mWidth))
        return;
    mState = Lurking;
    if (mSawIdleSound)
        mSawIdleSound->Stop(true);
    mChargeDelay = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.1f));
}

void RoboKrelBoss::UpdateLurking()
{
    SetSpeed(0);
    SetTargetSpeed(0);
    mChargeDelay -= StepSeconds();
    if (mChargeDelay > 0)
        return;
    ReappearAcross();
    mState = Charging;
    if (mPhase == 2 && mSawIdleSound) {
        mSawIdleSound->SetVolume(0.0f);
        mSawIdleSound->Play(true, false);
    }
}

void RoboKrelBoss::ReappearAcross()
{
    GameObject* player = Player();
    if (!player)
        return;
    const Vec2 centre = player->GetPos();
    const float distance = DistanceToPlayer();
    const Vec2 world = GetWorldPos();
    // At least 72 degrees away from the bearing it left on.
    const float bearing = player->AngleToPoint(world.x, world.y)
        + kPi * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.4f), GetTuningFloat(0, TUNING_KEY, 1.6f));
    SetPos({ centre.x + distance * std::cos(bearing), centre.y - distance * std::sin(bearing) });
}

void RoboKrelBoss::UpdateCharging()
{
    if (mPhase == 2)
        FadeSawIdleSound(StepSeconds() * GetTuningFloat(0, TUNING_KEY, 0.5f));
    // Its title stays on the heads-up display while it comes in from
    // outside the view.
    mOnScreen = true;
    GameObject* player = Player();
    SetAngle(player ? AngleTo(player) : 0.0f);
    const float distance = DistanceToPlayer();
    const float fast = GetTuningFloat(0, TUNING_KEY, 4.0f) * mBaseSpeed;
    const float ramp = GetTuningFloat(0, TUNING_KEY, 100.0f) * ScreenScale();
    if (distance >= mEngageDistance + ramp) {
        SetSpeed(fast);
        SetTargetSpeed(fast);
    } else if (distance > mEngageDistance) {
        SetTargetSpeed(mBaseSpeed);
        SetSpeed(mBaseSpeed + (distance - mEngageDistance) / ramp * (fast - mBaseSpeed));
    } else {
        mState = Fighting;
        ResetChargeTimer();
        SetSpeed(mBaseSpeed);
        SetTargetSpeed(mBaseSpeed);
    }
}

void RoboKrelBoss::FadeSawIdleSound(float change)
{
    if (mSawIdleSound)
        mSawIdleSound->SetVolume(std::clamp(mSawIdleSound->GetVolume() + change, 0.0f, 1.0f));
}

} // namespace AppLib
