/*
 * The hopper boss's front leg as a game object. The constructor sets its flags and recovery rates.
 * Load gives it its anim and a screen-scaled radius. The overrides keep its hit flash in bounds,
 * place its shock effect and ignore shakes.
 */
#include "src/bosses/hopperouterleg.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

// The leg's flags are combined here so that the constructor sets them all with one SetFlags call.
constexpr uint32_t kLegFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_SHOCKABLE
    | GameObject::FLAG_NO_FLIP_COOLDOWN | GameObject::FLAG_NOT_EDIBLE;

} // namespace

HopperOuterLeg::HopperOuterLeg()
{
    SetFlags(kLegFlags);
    SetCollidable(false);
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
}

void HopperOuterLeg::Load()
{
    SetAnimByName("images/bosses/hopper/hopperboss_leg.m5k");
    // The radius is a tuning integer times the screen scale, so 100 at a scale of 0.5 gives 50.
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
}

void HopperOuterLeg::Update()
{
    GameObject::Update();
    // The boss hands its flash over every tick: the fraction drawn stays
    // within 1 whatever the flash's own peak was.
    if (mShockTime <= 0 && mHitFlashTime > 0)
        mHitFlashPeak = std::max(mHitFlashPeak, mHitFlashTime);
}

Vec2 HopperOuterLeg::GetShockOffset()
{
    const float scale = ScreenScale();
    // Both offsets are scaled by the same screen scale, so the values 0 and -80 at a scale of 2
    // give (0, -160).
    return { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, -80)) * scale };
}

float HopperOuterLeg::GetShockScale()
{
    return GetTuningFloat(0, TUNING_KEY, 1.0f);
}

void HopperOuterLeg::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
