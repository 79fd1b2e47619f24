/*
 * Defines four venom-spitting limbs that share one loading path and one shot routine. SnakeLeg
 * sets the shot, speed, damage, life and attack rate, and makes the limb non-collidable. Each kind
 * then overrides the rate and, in Load, passes its anim file and stamp placement to LoadKind.
 * LoadKind binds the anim before Krelleg::Load runs. Fire adds a random hiss before the limb's own
 * shot.
 */
#include "src/legs/snake.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(SnakeLeg);
REGISTER_OBJECT_CLASS(CobraLeg);
REGISTER_OBJECT_CLASS(KingCobraLeg);
REGISTER_OBJECT_CLASS(SuperSnake);

namespace {

constexpr const char* kVenomSounds[] = { "SOUND_VENOM", "SOUND_VENOM2", "SOUND_VENOM3", "SOUND_VENOM4" };

} // namespace

SnakeLeg::SnakeLeg()
{
    mShotClassName = "Poison";
    mShotSpeed = 6.0f;
    mShotDamage = 20;
    mShotLife = GetTuningFloat(0, TUNING_KEY, 0.4f);
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.2f);
    // Not collidable, so the limb deals no melee hits; its attacks are the shots alone.
    SetCollidable(false);
    mRollScaleFactor = GetTuningFloat(0, TUNING_KEY, 0.6f);
}

void SnakeLeg::LoadKind(const char* animFile, int stampFrame, Vec2 stampOffset)
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName(animFile);
    // Stamp frame and offset are stored before Krelleg::Load, which runs with them already set.
    mDisplayValue = stampFrame;
    mStampOffset = stampOffset;
    Krelleg::Load();
}

void SnakeLeg::Load()
{
    LoadKind("images/krel/legs/snake_shoot.m5k", GetTuningInt(0, TUNING_KEY, 0),
        { GetTuningFloat(0, TUNING_KEY, 15.0f), GetTuningFloat(0, TUNING_KEY, 0.0f) });
}

GameObject* SnakeLeg::Fire()
{
    // One of the four venom sounds, picked at random each shot.
    const char* sound = kVenomSounds[RandomInt(4)];
    PlaySound(sound,
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 5.0f)), false,
        true);
    // The shot itself comes from the limb's shared firing, using the shot fields set in the
    // constructor.
    return Krelleg::Fire();
}

CobraLeg::CobraLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.4f);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    // Set here rather than in Load, so a later change to these fields before loading is kept.
    mStampOffset = { GetTuningFloat(0, TUNING_KEY, 25.0f), GetTuningFloat(0, TUNING_KEY, 0.0f) };
    mRollScaleHead = GetTuningFloat(0, TUNING_KEY, 0.75f);
}

void CobraLeg::Load()
{
    // Its stamp placement is set in the constructor.
    LoadKind("images/krel/legs/cobra_shoot.m5k", mDisplayValue, mStampOffset);
}

KingCobraLeg::KingCobraLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.25f);
}

void KingCobraLeg::Load()
{
    LoadKind("images/krel/legs/king cobra_shoot.m5k", GetTuningInt(0, TUNING_KEY, 0),
        { GetTuningFloat(0, TUNING_KEY, 30.0f), GetTuningFloat(0, TUNING_KEY, 5.0f) });
}

SuperSnake::SuperSnake()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.15f);
}

void SuperSnake::Load()
{
    LoadKind("images/krel/legs/supersnake.m5k", GetTuningInt(0, TUNING_KEY, 0),
        { GetTuningFloat(0, TUNING_KEY, 30.0f), GetTuningFloat(0, TUNING_KEY, 25.0f) });
}

} // namespace AppLib
