/*
 * Drives a pulsing swimmer: each "flap" from its anim multiplies the speed by a tuned factor, and
 * the vehicle update eases it back. The first fresh hit flash turns that speed into a single
 * backward jet, after which flaps are ignored.
 */
#include "src/vehicles/cuttlefish.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(CuttleFishHeavy);

CuttleFishHeavy::CuttleFishHeavy()
    : mKickSpeed(RandomFloatRange(1.6f, 2.4f) * 0.6f * ScreenScale())
{
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.0f);
    mBaseSpeed = RandomFloatRange(0.7f, 1.0f) * 0.6f;
    mTargetSpeed = mBaseSpeed;
    mDifficulty = 70;
    SetHitPoints(100);
}

void CuttleFishHeavy::Load()
{
    SetAnimByName("images/vehicles/mech_cuttlefish.m5k");
    if (mAnim)
        mAnim->mListener = this;
}

void CuttleFishHeavy::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    mSpeed = mTargetSpeed;
}

void CuttleFishHeavy::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "flap" || !mCanKick)
        return;
    // The pre-flap speed becomes the target, so the burst decays back to it rather than to the
    // base speed.
    mTargetSpeed = mSpeed;
    mSpeed *= GetTuningFloat(0, TUNING_KEY, 2.5f);
}

void CuttleFishHeavy::Update()
{
    EnemyVehicle::Update();
    if (mHitFlashTime > 0 && mHitFlashTime < 9.0f * StepSeconds() && mCanKick) {
        // Negating and then subtracting the jet reverses direction with extra push: a speed of 0.5
        // and a jet of 1.2 give -1.7.
        mSpeed = -mSpeed - mKickSpeed;
        mCanKick = false;
    }
}

GameObject* CuttleFishHeavy::FireProjectile()
{
    return nullptr;
}

} // namespace AppLib
