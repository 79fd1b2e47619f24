/*
 * A nuclear tanker held to a ground line. Unless carried, Update either drives it or burns the
 * fuse. Driving probes ahead, stops for a while when blocked, and follows the convoy check. The
 * fuse, set by LightFuse or by a player touch, shakes the tanker harder as it burns and then calls
 * Detonate. TakeHit and OnCollide only set mFuse and the kill delay, and Die is empty, so the
 * blast comes from Detonate: either through the fuse or from a crushing hit.
 */
#include "src/vehicles/nucleartank.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/nuclearsub.h"
#include "src/vehicles/tank.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(NuclearTanker);

namespace {

constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
// A hit this strong crushed the vehicle into the ground.
constexpr int kCrushDamage = 10000;

// The fuse length in seconds. It is also the full scale for how much the shake grows.
float FuseLength()
{
    return GetTuningFloat(0, TUNING_KEY, 2.0f);
}

} // namespace

NuclearTanker::NuclearTanker()
{
    SetHitPoints(120);
    mMaxHitPoints = 120;
    mDifficulty = 65;
    mBaseSpeed = 0;
    mShotClassName.clear();
    SetUpGroundVehicle(*this);
}

void NuclearTanker::Load()
{
    SetAnimByName("images/vehicles/nuclear_tanker.m5k");
    PlayAnim("idle", true);
    GameObject::Load();
    PreloadNuclearExplosion();
    ShowDamageLayer();
}

void NuclearTanker::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // Records the ground height the tanker is held at from then on.
    PlaceOnGround(*this, &mGroundY);
}

bool NuclearTanker::IsNuclear()
{
    return true;
}

bool NuclearTanker::IsGroundVehicle()
{
    // The tanker counts as a ground vehicle only while its probe has it stopped.
    return mStopped;
}

int NuclearTanker::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

void NuclearTanker::FinishAddedToBoard()
{
    if (mAnim)
        mAnim->Update(0.0f, false);
    mFlipNormals = false;
}

void NuclearTanker::Push(float dx, float /*dy*/, bool add)
{
    // The vertical part is dropped; Update pins the tanker to mGroundY anyway.
    EnemyVehicle::Push(dx, 0.0f, add);
}

void NuclearTanker::Die(GameObject* /*killer*/) { }

// ---------------------------------------------------------------------------
// Update

void NuclearTanker::Update()
{
    EnemyVehicle::Update();
    // While carried by an owner, the tanker neither sticks to the ground nor drives nor burns its
    // fuse.
    if (mOwner)
        return;
    SetPos({ mPos.x, mGroundY });
    if (mFuse > 0) {
        BurnFuse();
    } else {
        // On its way out: nothing more to do.
        if (GetKillDelay() > 0)
            return;
        Drive();
    }
    TurnAroundOncePast(*this);
}

void NuclearTanker::Drive()
{
    // While the stop timer runs the tanker only brakes, skipping the probe and the convoy check.
    if (mStopTimer > 0) {
        SetTargetSpeed(0);
        mStopTimer -= StepSeconds();
        return;
    }
    // By default the probe looks 0.2 radii ahead. A block stops the tanker dead and holds it for 1
    // s.
    if (IsWayBlocked(*this, GetTuningFloat(0, TUNING_KEY, 0.2f) * GetRadius())) {
        SetSpeed(0);
        SetTargetSpeed(0);
        mStopTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
        mStopped = true;
    } else {
        mStopped = false;
        // The speed is the base plus a random extra drawn from mSpeedVariation, rerolled on every
        // free step.
        SetTargetSpeed(mBaseSpeed + RandomFloat(mSpeedVariation));
    }
    CheckConvoy(*this, &mConvoyCheckTimer);
}

void NuclearTanker::BurnFuse()
{
    mFuse -= StepSeconds();
    SetTargetSpeed(0);
    SetSpeed(0);
    // At 0 or below the tanker goes off. A fuse set to a single step by the player reaches this on
    // the next update.
    if (mFuse <= 0)
        Detonate();
    else if (mFuse < FuseLength())
        Shake();
}

void NuclearTanker::Shake()
{
    mJitterTimer -= StepSeconds();
    if (mJitterTimer > 0)
        return;
    // burnt rises from 0 to 1 as the fuse burns. Halfway through a 2 s fuse, the reach is at most
    // half of 0.05 radii, the default.
    const float burnt = (FuseLength() - mFuse) / FuseLength();
    const float reach = RandomFloatRange(0.0f, GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.05f)) * burnt;
    const float direction = RandomFloat(kTwoPi);
    SetShakeOffsetXY(reach * std::cos(direction), reach * std::sin(direction), 0.0f);
    // The next jitter comes 2 to 5 steps from now.
    mJitterTimer = static_cast<float>(RandomIntRange(2, 5)) * StepSeconds();
}

// ---------------------------------------------------------------------------
// Contacts and hits

void NuclearTanker::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    if (other->AsPlayerObject()) {
        // A player touch lights an unlit fuse, or cuts a lit one, to at most one step.
        mFuse = mFuse <= 0 ? StepSeconds() : std::min(mFuse, StepSeconds());
        return;
    }
    // Only an object with greater right of way makes the tanker back off to its previous position
    // and stop.
    if (other->GetRightOfWay() <= GetRightOfWay())
        return;
    SetPos(mPrevPos);
    SetSpeed(0);
    if (!mParent)
        mPushVelocity = {};
}

void NuclearTanker::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (GetHitPoints() <= 0)
        return;
    // A hit without an attacker (the console's) is not the player's.
    const bool byPlayer = attacker && attacker->AsPlayerObject();
    // Once the fuse is lit, hits skip the base damage, so hit points stop changing.
    if (mFuse == 0)
        EnemyVehicle::TakeHit(attacker, damage, x, y);
    // A crushing hit, or reaching 0 while carried, detonates at once instead of lighting the fuse.
    if (damage >= kCrushDamage || (mOwner && GetHitPoints() <= 0)) {
        Detonate();
        return;
    }
    if (!byPlayer) {
        if (GetHitPoints() > 0) {
            MarkDamageStage(*this, &mShownDamageLevel);
            return;
        }
        // The fuse is lit only once; a later hit at 0 hit points leaves the running fuse alone.
        if (mFuse <= 0)
            LightFuse();
    }
    // The kill delay outlasts the fuse by 0.1 s so Detonate runs before removal. Example: a 2 s
    // fuse gives 2.1 s.
    SetKillDelay(mFuse + GetTuningFloat(0, TUNING_KEY, 0.1f));
    // A player's strike overrides both values with a single step.
    if (byPlayer) {
        SetKillDelay(StepSeconds());
        mFuse = StepSeconds();
    }
}

void NuclearTanker::LightFuse()
{
    // A lit tanker cannot be eaten and becomes collidable, so player touches still reach
    // OnCollide.
    AddFlags(FLAG_NOT_EDIBLE);
    SetCollidable(true);
    PlayAnim("countdown", false);
    mFuse = FuseLength();
    PlayExplosionSound(false);
    Explode(GetTuningFloat(0, TUNING_KEY, 0.5f), 0.0f, 1);
    EmitSmoke(GetTuningInt(0, TUNING_KEY, 5) + RandomInt(GetTuningInt(0, TUNING_KEY, 10)), nullptr);
}

void NuclearTanker::Detonate()
{
    mSmokeTrails = RandomIntRange(3, 7);
    SpawnNuclearExplosion();
    SetCollidable(false);
    // This very short delay replaces the fuse's longer one, so the tanker is removed just after
    // the blast.
    SetKillDelay(GetTuningFloat(0, TUNING_KEY, 0.01f));
    GameObject::Die(nullptr);
}

} // namespace AppLib
