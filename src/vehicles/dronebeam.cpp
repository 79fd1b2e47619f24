/*
 * Provides the drone's beam as a contact-damage object that only its drone shows, places and
 * draws. It hides itself and stops colliding when its anim's run ends.
 */
#include "src/vehicles/dronebeam.h"

#include "appframework/tuning.h"

namespace AppLib {

namespace {

constexpr int kBeamDepth = 34;

} // namespace

DroneBeam::DroneBeam()
{
    mCollideFlags = FLAG_LIMB;
    SetDamageFlags(FLAG_LIMB);
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mZOrder = kBeamDepth;
}

void DroneBeam::Load()
{
    SetAnimByName("images/vehicles/drone_beam.m5k");
    // Hidden and harmless until the drone's "fire" event shows it and turns collision on.
    mVisible = false;
    SetCollidable(false);
    GameObject::Load();
}

void DroneBeam::Draw(IGraphicsDevice* /*device*/) { }

void DroneBeam::Freeze(float /*seconds*/) { }

void DroneBeam::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

void DroneBeam::AnimDone(AnimLib::Anim* /*anim*/)
{
    mVisible = false;
    SetCollidable(false);
}

} // namespace AppLib
