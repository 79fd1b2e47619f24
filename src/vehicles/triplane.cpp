/*
 * Steers the city's plane along a set course instead of toward the player. Each Update runs the
 * vehicle's update, then ChooseCourse (only once mAngle is within 0.1 of mTargetAngle), then
 * TurnTowardTarget. ChooseCourse sets a target half a turn away at a turning line, and
 * TurnTowardTarget swings mAngle onto it, so those two fields are the state the steps share.
 */
#include "src/vehicles/triplane.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Triplane);

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

Triplane::Triplane()
{
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 2.4f);
    mTargetSpeed = mBaseSpeed;
    SetHitPoints(100);
    mDifficulty = 100;
}

void Triplane::Load()
{
    SetAnimByName("images/vehicles/city_triplebiplane.m5k");
}

void Triplane::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    if (board) {
        SetPos({ GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(board->mWidth),
            GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(board->mHeight) });
    }
    SetAngle(0);
    mTargetAngle = 0;
    // Cleared after the base joining, which has already faced the player. From here on the base's
    // steering, speed-up and wrap facing leave the heading to this class.
    mTurnToTarget = false;
    Update();
}

void Triplane::Update()
{
    EnemyVehicle::Update();
    // Mid-turn the plane keeps its half loop, whatever line it passes.
    if (std::fabs(mAngle - mTargetAngle) <= GetTuningFloat(0, TUNING_KEY, 0.1f))
        ChooseCourse();
    TurnTowardTarget();
}

void Triplane::ChooseCourse()
{
    if (!mBoard)
        return;
    const float width = static_cast<float>(mBoard->mWidth);
    // Both half loops turn through -pi / 2, straight down.
    if (std::fabs(mTargetAngle) >= GetTuningFloat(0, TUNING_KEY, 0.1f)) {
        // Flying left (target near -pi), it turns once it is within 0.15 board widths of the
        // view's left edge. The new target, mAngle + pi, is 0.
        if (mPos.x < ViewLeft() + GetTuningFloat(0, TUNING_KEY, 0.15f) * width)
            mTargetAngle = mAngle + kPi;
    } else if (mPos.x > ViewLeft() + GetTuningFloat(0, TUNING_KEY, 0.85f) * width) {
        mTargetAngle = mAngle - kPi;
    }
}

void Triplane::TurnTowardTarget()
{
    // With 1/60 s steps, step is pi/60, so a half loop takes 60 updates. min and max stop mAngle
    // exactly on the target, so the 0.1 test in Update then passes.
    const float step = GetTuningFloat(0, TUNING_KEY, 1.0f) * StepSeconds() * kPi;
    if (mAngle < mTargetAngle)
        SetAngle(std::min(mAngle + step, mTargetAngle));
    else if (mAngle > mTargetAngle)
        SetAngle(std::max(mAngle - step, mTargetAngle));
}

} // namespace AppLib
