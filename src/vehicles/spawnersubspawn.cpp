/*
 * Runs the spawn, which flies straight along its starting heading. Update counts mHomingDelay down
 * by the step length and switches on turning toward the target when the delay runs out, then the
 * vehicle's update moves it.
 */
#include "src/vehicles/spawnersubspawn.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(SpawnerSubSpawn);
REGISTER_OBJECT_CLASS(HardSpawn);

SpawnerSubSpawn::SpawnerSubSpawn()
    : mHomingDelay(GetTuningFloat(0, TUNING_KEY, 1.0f))
{
    mTargetSpeed = GetTuningFloat(0, TUNING_KEY, 1.2f);
    mBaseSpeed = mTargetSpeed;
    SetHitPoints(10);
    mDifficulty = 10;
    mTurnSpeed *= GetTuningFloat(0, TUNING_KEY, 1.0f);
    mSmallDeathSound = true;
    mDeathExplosionLevel = 0;
    mTurnToTarget = false;
}

void SpawnerSubSpawn::Load()
{
    SetAnimByName("images/vehicles/mech_spawn.m5k");
}

float SpawnerSubSpawn::GetRadius()
{
    return EnemyVehicle::GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.6f);
}

void SpawnerSubSpawn::Update()
{
    if (mHomingDelay > 0) {
        mHomingDelay -= StepSeconds();
        // Once the delay is zero or less, the outer check fails, so turning is switched on only
        // once.
        if (mHomingDelay <= 0)
            mTurnToTarget = true;
    }
    EnemyVehicle::Update();
}

void HardSpawn::Load()
{
    SetAnimByName("images/vehicles/mech_swarmspawn.m5k");
}

} // namespace AppLib
