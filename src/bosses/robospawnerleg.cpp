/*
 * Runs the spawner leg through the shooter's cycle with its own aim values, re-arm flag and
 * counter, and turns the "fire" event into a launched robot instead of a shot.
 */
#include "src/bosses/robospawnerleg.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboSpawnerLeg);

int RoboSpawnerLeg::mShotCounter = 0;

RoboSpawnerLeg::RoboSpawnerLeg()
{
    // By default the first load comes after a random 1 to 2 seconds.
    mAutoFireTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    mShotState = Ready;
}

void RoboSpawnerLeg::Load()
{
    SetAnimByName("images/bosses/krelboss/krelboss_spawner.m5k");
}

void RoboSpawnerLeg::UpdateAutoFire()
{
    const ShotCycle spawner { GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningInt(0, TUNING_KEY, 10),
        GetTuningInt(0, TUNING_KEY, 14) };
    RunShotCycle(spawner, mArmed, mShotCounter);
}

void RoboSpawnerLeg::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "fire")
        Launch();
}

void RoboSpawnerLeg::Launch()
{
    // This sets the pause Ready will count down; RunShotCycle loads the same value when loading
    // starts.
    mAutoFireTimer = 0.8333f;
    GameObject* spawn = GetObjectFactory().CreateObjectByName("robokrelspawn", true, false);
    // The sound plays even when no robot is created.
    PlaySound("SOUND_SPAWNER_SPAWN", 0.0f, false, true);
    if (!spawn)
        return;
    if (!mBoard) {
        delete spawn;
        return;
    }
    spawn->AddFlags(FLAG_CLOAKED);
    mBoard->AddObject(spawn, false);
    // Halves the speed the new robot would otherwise aim for.
    spawn->SetTargetSpeed(spawn->GetTargetSpeed() * 0.5f);
    Vec2 tip;
    GetTipPos(&tip, false);
    spawn->SetPos(tip);
    spawn->SetAngle(spawn->AngleTo(Player()));
}

} // namespace AppLib
