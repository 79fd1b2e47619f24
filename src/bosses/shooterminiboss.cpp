/*
 * Drives a shooting ocean mini-boss that comes in a large form and a small one. AttackStep runs a
 * cycle in which the first ten of every twelve steps play "shoot" and the other two rest; the
 * anim's "fire" event then fires one aimed shot or releases spawns, and always rests. Damage
 * stages shorten the rests, raise speed and acceleration and allow spawns; in the hard game, from
 * stage 1 on, a timed call-in adds submarines. The small form has scaled-down hit points, a single
 * rolled drop and longer rests, and dies in three scattered blasts.
 */
#include "src/bosses/shooterminiboss.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/shootersub.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ShooterMiniBoss);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
constexpr int kShotDepth = 36;
// The loot list entry of one drop rolled by the board's odds.
constexpr int kLootRolled = 1;
constexpr int kExplosionLevel = 1;
// Of every cycle of attack steps, the first ones fire.
constexpr int kFiringSteps = 10;
constexpr int kStepsPerCycle = 12;

constexpr const char* kAnimFile = "images/bosses/ShooterMiniBoss/ShooterMiniBoss.m5k";
constexpr const char* kImageFolder = "images/bosses/ShooterMiniBoss";

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The hard game's submarines: a heavy one time in three.
std::string ChooseSubmarine()
{
    return RandomInt(3) == 0 ? "heavysub" : "sub";
}

// A random 60 to 200 ticks divided by 60 gives a delay of 1 to about 3.33 seconds.
float SubmarineDelay()
{
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

} // namespace

// The call-in picks each submarine's kind and delay with the two helpers above.
ShooterMiniBoss::ShooterMiniBoss()
    : OceanMiniBoss(kImageFolder, kAnimFile)
    , mSubCallIn(ChooseSubmarine, SubmarineDelay)
{
    mShotClassName = "ShooterSubShot";
}

ShooterMiniBoss::~ShooterMiniBoss() = default;

void ShooterMiniBoss::AddedToBoard(BaseGame* board)
{
    OceanMiniBoss::AddedToBoard(board);
    // The large form keeps the base's hit points, loot and visibility.
    if (IsLargeForm())
        return;
    // A single loot entry, rolled by the board's odds.
    mLootKinds.assign(1, kLootRolled);
    mHitPoints = static_cast<int>(static_cast<float>(mHitPoints) * GetTuningFloat(0, TUNING_KEY, 0.5f));
    // The maximum is reset so that the scaled value counts as full health.
    mMaxHitPoints = mHitPoints;
    SetVisible(true);
}

void ShooterMiniBoss::UpdateWaiting()
{
    // A small one shows at once and comes on.
    if (!IsLargeForm()) {
        SetVisible(true);
        mState = STATE_HOLDING;
        mBurstTimer = 0.01f;
    }
    OceanMiniBoss::UpdateWaiting();
}

// ---------------------------------------------------------------------------
// The fight

void ShooterMiniBoss::UpdateAttack()
{
    OceanMiniBoss::UpdateAttack();
    // Submarines are called in only in the hard game, and only once the first damage stage is
    // reached.
    if (mBoard && gGameApp->IsHardGame() && mDamageStage >= 1)
        mSubCallIn.Update(*mBoard);
}

void ShooterMiniBoss::AttackStep()
{
    if (mState != STATE_FIGHTING)
        return;
    // While resting, the delay only counts down and no step is taken.
    if (mAttackDelay > 0) {
        mAttackDelay -= StepSeconds();
        return;
    }
    // A shot in progress blocks further steps until its fire event or RearmCutShortShot clears the
    // flag.
    if (mShooting)
        return;
    // Steps 0 to 9 play "shoot", steps 10 and 11 rest, and then the count starts again at 0.
    if (mVolleyCount < kFiringSteps) {
        PlayAnim("shoot", false);
        mShooting = true;
    } else {
        Rest();
    }
    if (++mVolleyCount == kStepsPerCycle)
        mVolleyCount = 0;
}

// Acts only while a shot is in progress: it rests and clears the flag as the fire event would, so
// AttackStep can go on.
void ShooterMiniBoss::RearmCutShortShot()
{
    if (!mShooting)
        return;
    Rest();
    mShooting = false;
}

void ShooterMiniBoss::Rest()
{
    // 160 to 320 ticks divided by 60 gives 2.67 to 5.33 seconds; for example, 240 ticks is 4 s, 2
    // s at stage 2, and back to 4 s for a small one with the default doubling.
    mAttackDelay = RandomFloatRange(160.0f, 320.0f) / 60.0f;
    if (mDamageStage == 1)
        mAttackDelay *= 0.75f;
    else if (mDamageStage == 2)
        mAttackDelay *= 0.5f;
    if (!IsLargeForm())
        mAttackDelay *= GetTuningFloat(0, TUNING_KEY, 2.0f);
}

void ShooterMiniBoss::PickTargetSpeed()
{
    float factor = 1.0f;
    if (mDamageStage == 1)
        factor = GetTuningFloat(0, TUNING_KEY, 1.5f);
    else if (mDamageStage == 2)
        factor = GetTuningFloat(0, TUNING_KEY, 2.0f);
    // The stage factor scales only the base speed, not the variation added to it.
    SetTargetSpeed(mBaseSpeed * factor + RandomFloat(1.0f) * mSpeedVariation);
}

void ShooterMiniBoss::EnterDamageStage(int stage)
{
    // Stage 1 gives 1.5 times the base acceleration; any other stage gives twice it.
    mAcceleration = mBaseAcceleration * (stage == 1 ? 1.5f : 2.0f);
}

void ShooterMiniBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Events other than "fire" go to Boss's handler.
    if (event != "fire") {
        Boss::AnimEvent(anim, event);
        return;
    }
    int spawns = 0;
    // From stage 1 on, when RandomBool comes out false, the fire releases spawns instead: two in
    // stage 1, three from stage 2.
    if (mDamageStage >= 1 && !RandomBool())
        spawns = mDamageStage == 1 ? 2 : 3;
    if (spawns > 0)
        ReleaseSpawns(spawns);
    else
        FireAimedShot();
    // Every fire event ends the shot and starts a rest, whichever attack it made.
    Rest();
    mShooting = false;
}

void ShooterMiniBoss::FireAimedShot()
{
    // Position, angle and depth are set only when a projectile was made; the sound plays either
    // way.
    if (GameObject* shot = FireProjectile()) {
        Vec2 tip;
        GetTipPos(&tip, false);
        shot->SetPos(tip);
        if (GameObject* player = Player())
            shot->SetAngle(
                shot->AngleTo(player) + ShotSpreadBesideHead(Distance(tip, player->GetWorldPos())));
        shot->SetZOrder(kShotDepth);
    }
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
}

void ShooterMiniBoss::ReleaseSpawns(int count)
{
    Vec2 tip;
    GetTipPos(&tip, false);
    GameObject* player = Player();
    // Headings from the tip: toward the head (0 without one), or fanned
    // out round that line.
    const Vec2 target = player ? player->GetWorldPos() : tip;
    // The y difference is taken as tip minus target, so a target with a smaller y straight above
    // the tip gives π/2.
    const float toHead = player ? std::atan2(tip.y - target.y, target.x - tip.x) : 0.0f;
    if (gGameApp->IsHardGame()) {
        // One swarm of count members in place of the spawns.
        AddSpawn("swarm", tip, toHead, count);
    } else {
        // In the normal game, two spawns go out at -45 and +45 degrees from the line to the head,
        // and three go out at -45, 0 and +45.
        const float first = toHead - 45.0f * kDegree;
        const float step = (count == 3 ? 45.0f : 90.0f) * kDegree;
        for (int i = 0; i < count; ++i)
            AddSpawn("SpawnerSubSpawn", tip, first + static_cast<float>(i) * step);
    }
    PlaySound("SOUND_SPAWNER_SPAWN",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
}

// ---------------------------------------------------------------------------
// Death

void ShooterMiniBoss::Die(GameObject* killer)
{
    // The large form dies the base's way; only the small one blasts apart.
    if (IsLargeForm()) {
        OceanMiniBoss::Die(killer);
        return;
    }
    // The shock ends at the next update.
    if (IsShocked())
        mShockTime = StepSeconds();
    BlastApart(killer);
}

void ShooterMiniBoss::BlastApart(GameObject* killer)
{
    mExplosionLevel = GetTuningInt(0, TUNING_KEY, 1);
    GameObject::Die(killer);
    // A random start angle, then three blasts a third of a turn apart round the body.
    float angle = RandomFloat(2.0f) * kPi;
    const float step = 2.0f * kPi / 3.0f;
    for (int i = 0; i < 3; ++i) {
        GameObject* blast = Explode(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.85f), GetTuningFloat(0, TUNING_KEY, 1.0f)),
            i == 0 ? 0.0f : GetTuningFloat(0, TUNING_KEY, 1.0f), kExplosionLevel);
        if (auto* explosion = dynamic_cast<BasicExplosion*>(blast)) {
            // Waiting blasts go off one after another: by default each one adds 0.1 s per index to
            // its random 0.1 to 0.2 s delay.
            if (explosion->mStage == BasicExplosion::STAGE_WAITING)
                explosion->mStageTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f),
                                             GetTuningFloat(0, TUNING_KEY, 0.2f))
                    + GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(i);
            // By default each blast sits between half and three quarters of the radius from the
            // centre; y is subtracted, as in ReleaseSpawns.
            const float reach = GetRadius()
                * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.75f));
            explosion->SetPos({ mPos.x + std::cos(angle) * reach, mPos.y - std::sin(angle) * reach });
        }
        angle += step;
    }
}

} // namespace AppLib
