/*
 * Builds the spawner on top of the ocean mini-boss, with one countdown, mAttackDelay, driving its
 * attack. While fighting, AttackStep counts it down and, when it runs out, plays "shoot" from its
 * start. The anim's "fire" event then launches the spawns and calls ArmNextShot, which sets the
 * next countdown. Between the run-out and "fire" the delay stays at or below 0, so AttackStep does
 * nothing; RearmCutShortShot restarts it if that shot never fires. In the "hard" game the spawns
 * come as one "swarm", and both the burst interval and the shot delay are scaled down.
 */
#include "src/bosses/spawnerminiboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(SpawnerMiniBoss);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kAnimFile = "images/bosses/spawnerminiboss/SpawnerMiniBoss.m5k";
constexpr const char* kImageFolder = "images/bosses/spawnerminiboss";

} // namespace

SpawnerMiniBoss::SpawnerMiniBoss()
    : OceanMiniBoss(kImageFolder, kAnimFile)
{
    mSinkBlastGapMin = GetTuningFloat(0, TUNING_KEY, 0.2f);
    mSinkBlastGapMax = GetTuningFloat(0, TUNING_KEY, 0.3f);
    mSilentZeroHits = true;
}

SpawnerMiniBoss::~SpawnerMiniBoss() = default;

void SpawnerMiniBoss::AddedToBoard(BaseGame* board)
{
    OceanMiniBoss::AddedToBoard(board);
    if (!gGameApp->IsHardGame())
        return;
    // Applied after the base joining has set mBurstInterval. The timer restarts at the scaled
    // interval, so the first cycle already uses it.
    mBurstInterval *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    mBurstTimer = mBurstInterval;
}

void SpawnerMiniBoss::AttackStep()
{
    // A delay at or below 0 means a "shoot" is waiting for its "fire", so the countdown stays
    // frozen until ArmNextShot sets it again.
    if (mState != STATE_FIGHTING || mAttackDelay <= 0)
        return;
    mAttackDelay -= StepSeconds();
    // Example: a delay of 0.01 less a step of 1/60 gives about -0.0067, so "shoot" starts this
    // step. Without an anim the delay just stays out.
    if (mAttackDelay > 0 || !mAnim)
        return;
    // Rewound so a "shoot" played before starts again from its first frame.
    mAnim->Rewind();
    PlayAnim("shoot", false);
}

void SpawnerMiniBoss::CruiseBetweenBursts()
{
    // Before the first damage stage the target speed is left as it is.
    if (mDamageStage >= 1)
        SetTargetSpeed(mBaseSpeed + RandomFloatRange(-1.0f, 1.0f) * mSpeedVariation);
}

void SpawnerMiniBoss::ResumeOrbit()
{
    SetTargetSpeed(mBaseSpeed);
}

void SpawnerMiniBoss::RearmCutShortShot()
{
    // A countdown still running is kept; only a shot that was waiting for "fire" is re-armed.
    if (mAttackDelay <= 0)
        ArmNextShot();
}

void SpawnerMiniBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Other events go straight to Boss::AnimEvent.
    if (event != "fire") {
        Boss::AnimEvent(anim, event);
        return;
    }
    LaunchSpawns();
    PlaySound("SOUND_SPAWNER_SPAWN",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
    ArmNextShot();
}

void SpawnerMiniBoss::LaunchSpawns()
{
    const bool hard = gGameApp->IsHardGame();
    // Outside the "hard" game there is always exactly one spawn.
    const int count = hard ? static_cast<int>(RandomIntRange(1, 4)) : 1;
    GameObject* player = Player();
    // With no player the fan is centred on angle 0.
    const float toHead = player ? AngleTo(player) : 0.0f;
    // Example: count 3 gives spread π/2, first = toHead - π/4 and step π/4, so the headings are
    // toHead - π/4, toHead and toHead + π/4. Count 1 gives spread 0 and heading toHead.
    const float spread = static_cast<float>(count - 1) * kPi * 0.25f;
    const float first = toHead - spread / 2.0f;
    const float step = count > 1 ? spread / static_cast<float>(count - 1) : 0.0f;
    Vec2 tip;
    GetTipPos(&tip, false);
    if (hard) {
        // The "hard" game adds a single "swarm" object carrying the count and the lowest heading;
        // step is not used.
        AddSpawn("swarm", tip, first, count);
        return;
    }
    gGameApp->mProfile->UnlockEnemy("spawnersubspawn");
    for (int i = 0; i < count; ++i)
        AddSpawn("SpawnerSubSpawn", tip, first + static_cast<float>(i) * step);
}

void SpawnerMiniBoss::ArmNextShot()
{
    // 160 to 320 sixtieths is about 2.67 to 5.33 s; the "hard" factor of 0.5 gives about 1.33 to
    // 2.67 s.
    mAttackDelay = RandomFloatRange(160.0f, 320.0f) / 60.0f;
    if (gGameApp->IsHardGame())
        mAttackDelay *= GetTuningFloat(0, TUNING_KEY, 0.5f);
}

} // namespace AppLib
