/*
 * A sub that weaves and may lunge. Weaving steers toward the player plus or minus a large offset
 * that flips each half period, so it zigzags in. A sub picked to lunge switches to aiming once
 * within range: it stops, turns to face the player, then charges at twice base speed. It never
 * leaves the charge. The city plane reuses all of this and keeps itself above a floor line.
 */
#include "src/vehicles/piranhasub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(PiranhaSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// 85 degrees, and 5 degrees.
constexpr float kWeaveOffset = 1.4835300f;
constexpr float kWeaveTurn = 0.0872665f;

} // namespace

PiranhaSub::PiranhaSub()
{
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 2.4f);
    mTargetSpeed = mBaseSpeed;
    SetHitPoints(100);
    mDifficulty = 100;
}

void PiranhaSub::Load()
{
    SetAnimByName("images/vehicles/mech_piranha.m5k");
}

void PiranhaSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    mWeavePeriod = 2.5f;
    mWeaveTurnSpeed = kWeaveTurn;
    // The first weave goes to the player's side: up toward it on its right.
    const GameObject* player = board->mPlayer;
    // A zero timer makes the next Weave reset it to the full period, which picks the positive
    // offset. Starting at half the period drops just below half, which picks the negative one.
    mWeaveTimer
        = player && player->mPos.x > mPos.x ? 0.0f : GetTuningFloat(0, TUNING_KEY, 0.5f) * mWeavePeriod;
    mLungeState = LUNGE_APPROACHING;
    // Any non-zero tuning value makes every sub lunge; otherwise half do, at random.
    mLunges = RandomBool() || GetTuningInt(0, TUNING_KEY, 0) != 0;
    if (mLunges) {
        mLungeRange
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 250.0f), GetTuningFloat(0, TUNING_KEY, 400.0f))
            * ScreenScale();
    }
    mLungeTimer = 0;
}

void PiranhaSub::Update()
{
    // Weaving stops once aiming starts, and the lunge logic pauses while the sub is shocked.
    if (!mLunges || mLungeState == LUNGE_APPROACHING)
        Weave();
    if (mLunges && !IsShocked())
        Lunge();
    EnemyVehicle::Update();
}

void PiranhaSub::Weave()
{
    float rate = 1.0f;
    // A shock halts the weave clock, and freezing slows it to a quarter by default.
    if (IsShocked())
        rate = 0;
    else if (IsFrozen())
        rate = GetTuningFloat(0, TUNING_KEY, 0.25f);
    mWeaveTimer -= StepSeconds() * rate;
    if (mWeaveTimer <= 0)
        mWeaveTimer = mWeavePeriod;
    // While the timer is in the upper half of the period the offset is positive, then it flips.
    // With a 2.5 s period it switches every 1.25 s.
    mWeaveOffset = mWeaveTimer >= 0.5f * mWeavePeriod ? kWeaveOffset : -kWeaveOffset;
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    const float target = AngleTo(player) + mWeaveOffset;
    const float turn = AngleDiff(mAngle, target);
    // The sub turns at most 5 degrees per step and never past the target.
    const float step = std::min(std::fabs(turn), mWeaveTurnSpeed);
    SetAngle(turn < 0 ? mAngle - step : mAngle + step);
}

void PiranhaSub::Lunge()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    switch (mLungeState) {
    case LUNGE_APPROACHING:
        // Example: with a range drawn as 300 at screen scale 1, aiming starts once the player is
        // within 300 pixels.
        if (player && std::hypot(player->mPos.x - mPos.x, player->mPos.y - mPos.y) <= mLungeRange) {
            mLungeState = LUNGE_AIMING;
            // The anim runs at half speed while aiming and at double speed while charging.
            if (mAnim)
                mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 0.5f);
            mLungeTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
        }
        break;
    case LUNGE_AIMING:
        if (player)
            TakeAim(player);
        break;
    case LUNGE_CHARGING:
        // The charge re-aims every step with no turn limit, so it homes in on the player.
        SetAngle(AngleTo(player));
        UpdateFacing(false);
        mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f) * mBaseSpeed;
        mTargetSpeed = mSpeed;
        break;
    default:
        break;
    }
}

void PiranhaSub::TakeAim(GameObject* player)
{
    mTargetSpeed = 0;
    // The sub turns, and the timer counts down, only once it has nearly stopped.
    if (mSpeed < GetTuningFloat(0, TUNING_KEY, 0.01f)) {
        mLungeTimer -= StepSeconds();
        const float aim = AngleTo(player);
        const float turn = AngleDiff(mAngle, aim);
        // By default the turn rate is 2 pi per second. When the remaining turn is smaller than one
        // step, the sub snaps to the aim and is marked aimed.
        const float step = StepSeconds() * kPi * GetTuningFloat(0, TUNING_KEY, 2.0f);
        if (step > std::fabs(turn)) {
            SetAngle(aim);
            mLungeAimed = true;
        } else {
            SetAngle(turn < 0 ? mAngle - step : mAngle + step);
        }
    }
    // Charging needs both the timer spent and the aim reached.
    if (mLungeTimer <= 0 && mLungeAimed) {
        mLungeState = LUNGE_CHARGING;
        if (mAnim)
            mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
    }
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(PiranhaPlane);

void PiranhaPlane::Load()
{
    SetAnimByName("images/vehicles/city_piranhaplane.m5k");
}

std::string PiranhaPlane::GetParmsGroup()
{
    return "PiranhaSub";
}

void PiranhaPlane::AddedToBoard(AppLib::BaseGame* board)
{
    PiranhaSub::AddedToBoard(board);
    // The floor is applied on joining and again after each wrap, since both set a new position.
    KeepAboveFloor();
}

void PiranhaPlane::WrapAhead()
{
    PiranhaSub::WrapAhead();
    KeepAboveFloor();
}

void PiranhaPlane::KeepAboveFloor()
{
    if (!mBoard)
        return;
    // The floor line is the ground offset by -0.2 board heights by default. It is computed even
    // under water because Update reads it.
    mFloorY = static_cast<float>(mBoard->GetGroundY())
        + GetTuningFloat(0, TUNING_KEY, -0.2f) * static_cast<float>(mBoard->mHeight);
    // Underwater forms are never clamped to the floor.
    if (mFlags & FLAG_UNDERWATER)
        return;
    const float limit = mFloorY - static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * AppLib::ScreenScale();
    if (mPos.y > limit)
        SetPos({ mPos.x, limit });
}

void PiranhaPlane::Update()
{
    PiranhaSub::Update();
    // Past the floor line, the weave phase is forced every step by which side of the player the
    // plane is on, rather than alternating.
    if (mPos.y <= mFloorY || !mBoard || !mBoard->mPlayer)
        return;
    mWeaveTimer = mPos.x > mBoard->mPlayer->mPos.x ? 0.5f * mWeavePeriod : mWeavePeriod;
}
