/*
 * Runs a slow enemy vehicle that, instead of firing projectiles, puts spawns on the board at its
 * anim's tip. Update refreshes mTipPos, FireProjectile launches from it and DrawDebug marks it.
 */
#include "src/vehicles/spawnersub.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

REGISTER_OBJECT_CLASS(SpawnerSub);

SpawnerSub::SpawnerSub()
{
    mTargetSpeed = 0.45f;
    mBaseSpeed = 0.45f;
    SetHitPoints(300);
    mDifficulty = 100;
}

void SpawnerSub::Load()
{
    SetAnimByName("images/vehicles/mech_spawner.m5k");
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

float SpawnerSub::GetRadius()
{
    return EnemyVehicle::GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.8f);
}

void SpawnerSub::Update()
{
    EnemyVehicle::Update();
    Vec2 tip;
    // Adds the tip offset to mPos, not to the world position.
    if (FindTipOffset(&tip, false))
        mTipPos = { mPos.x + tip.x, mPos.y + tip.y };
}

GameObject* SpawnerSub::FireProjectile()
{
    // A sub carried by another object launches nothing.
    if (!mBoard || mParent)
        return nullptr;
    // pi/6 is 30 degrees; the line to the player is turned by +30 and then by −30.
    const float spread = kPi / 6.0f;
    for (const float side : { spread, -spread }) {
        const float heading = AngleTo(mBoard->mPlayer) + side;
        GameObject* spawn = GetObjectFactory().CreateObjectByName("SpawnerSubSpawn", true, false);
        // A spawn the factory cannot make is skipped, while the other spawn and the sound still go
        // out.
        if (!spawn)
            continue;
        spawn->SetPos(mTipPos);
        spawn->SetAngle(heading);
        mBoard->AddObject(spawn, true);
    }
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false, true);
    // Always null, so the caller never receives a projectile.
    return nullptr;
}

void SpawnerSub::DrawDebug(IGraphicsDevice* device)
{
    EnemyVehicle::DrawDebug(device);
    device->SetColorRGB(255, 255, 32);
    // A 7 by 7 square from tip − 3 to tip + 3, centred on the launch point.
    device->FillRect(static_cast<int>(mTipPos.x - 3), static_cast<int>(mTipPos.y - 3), 7, 7);
    device->SetColorRGB(255, 255, 255);
}

} // namespace AppLib
