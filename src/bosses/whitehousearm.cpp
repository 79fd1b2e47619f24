/*
 * Runs the walking building's gun arm. Each step it runs the object update, then a countdown, but
 * only while the owning building fights and the arm is on screen. The countdown fires "gun shoot"
 * at the end of each cycle and, once the arm is damaged, at earlier marks too. The anim's "fire"
 * event lobs a bouncing mine from the arm's tip. Hits raise a damage level; each rise brings
 * staggered explosions and a new damage layer, and a hit that takes the arm below zero hit points
 * bursts it into pieces.
 */
#include "src/bosses/whitehousearm.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/bosses/whitehouse.h"
#include "src/bosses/whitehousebouncymine.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/vehicles/chunkburst.h"
#include "src/vehicles/vehicle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kArmAnim = "images/bosses/whitehouse/arm.m5k";
constexpr const char* kMineAnim = "images/bosses/whitehouse/mine.m5k";
// The marks before the end of a gun cycle: the mine is aimed and, from
// damage level 2, fired at the first; from level 1 fired at the second.
constexpr float kFirstMark = 100.0f / 60.0f;
constexpr float kSecondMark = 50.0f / 60.0f;
// Five pieces a fifth of a turn apart, fading slowly; their smoke keeps
// its own depth.
const ChunkBurst kArmBurst { 5, 2.0f * kPi / 5.0f, -0.0015f, ChunkBurst::kOwnSmokeDepth };

} // namespace

WhiteHouseArm::WhiteHouseArm()
    : mGunTimer(RandomFloatRange(200.0f, 300.0f) / 60.0f)
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mCollideFlags = FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_PLAYER_SHOT);
    const bool hard = gGameApp && gGameApp->GetGameType() == "hard";
    mHitPoints = hard ? GetTuningInt(0, TUNING_KEY, 10000) : GetTuningInt(0, TUNING_KEY, 7500);
    mMaxHitPoints = mHitPoints;
    mAngle = 0;
    MarkTransformDirty();
    UpdateFacing(false);
}

void WhiteHouseArm::Load()
{
    SetAnimByName(kArmAnim);
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
    ShowDamageLayer();
}

int WhiteHouseArm::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouseArm::ShowDamageLayer()
{
    ShowOnlyDamageLayer(mAnim, std::min(GetDamageLevel(), 2));
}

void WhiteHouseArm::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

// ---------------------------------------------------------------------------
// The gun cycle

void WhiteHouseArm::Update()
{
    GameObject::Update();
    if (IsFiring())
        UpdateGunCycle();
}

bool WhiteHouseArm::IsFiring()
{
    auto* building = dynamic_cast<WhiteHouse*>(mOwner);
    // An owner that is not a walking building, or one outside its fight state, holds the timer
    // still; with no owner, only being on screen counts.
    if (mOwner && (!building || building->mState != WhiteHouse::STATE_FIGHTING))
        return false;
    return mOnScreen;
}

void WhiteHouseArm::UpdateGunCycle()
{
    const float before = mGunTimer;
    mGunTimer -= StepSeconds();
    // Each mark acts once because it tests the crossing from above it to at-or-below it within
    // this step; the branches exclude each other, so a step long enough to cross two marks acts
    // only on the first one tested.
    if (before > kFirstMark && mGunTimer <= kFirstMark) {
        // The speed and angle are drawn only here, so every shot of the cycle uses them; e.g. 15 ×
        // 0.6 = 9 px a step at 100 degrees gives a velocity of about (-1.56, -8.86), up and a
        // little left.
        mMineSpeed = RandomFloatRange(14.0f, 17.0f) * 0.6f;
        mMineAngle = RandomFloatRange(99.0f, 101.0f) * kPi / 180.0f;
        // Gated on the last level whose explosions ran, not on the live level, so extra shots
        // start only after TakeHit records the rise.
        if (mLastDamageLevel >= 2)
            Shoot();
    } else if (before > kSecondMark && mGunTimer <= kSecondMark) {
        if (mLastDamageLevel >= 1)
            Shoot();
    } else if (mGunTimer <= 0) {
        // Later cycles last 360 to 480 steps of 1/60 s, i.e. 6 to 8 s.
        mGunTimer = RandomFloatRange(360.0f, 480.0f) / 60.0f;
        Shoot();
    }
}

void WhiteHouseArm::Shoot()
{
    PlayAnim("gun shoot", false);
}

void WhiteHouseArm::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "fire")
        LaunchMine();
}

void WhiteHouseArm::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
}

void WhiteHouseArm::LaunchMine()
{
    if (!mBoard)
        return;
    auto* mine = new WhiteHouseBouncyMine();
    if (mParent)
        mine->SetScale(mParent->GetScale());
    // The sine is negated so that angles near 90 degrees send the mine upward.
    mine->mVelocity = { std::cos(mMineAngle) * mMineSpeed, -std::sin(mMineAngle) * mMineSpeed };
    mine->GameObject::Load();
    mine->SetAnimByName(kMineAnim);
    Vec2 tip;
    GetTipPos(&tip, false);
    const Vec2 origin = GetOrigin();
    mine->SetPos({ tip.x - origin.x, tip.y - origin.y });
    mine->mSpeed = 0;
    mine->mTargetSpeed = 0;
    mine->mAngle = mMineAngle;
    mine->MarkTransformDirty();
    mine->UpdateFacing(false);
    mBoard->AddObject(mine, false);
}

// ---------------------------------------------------------------------------
// Hits

void WhiteHouseArm::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Enemy::TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    // Explosions run once per rise: a hit that jumps two levels runs them once and records the
    // higher level.
    if (level <= mLastDamageLevel)
        return;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    ExplodeInStages(*this, GetTuningInt(0, TUNING_KEY, 4));
    mLastDamageLevel = level;
    ShowDamageLayer();
    // The pieces burst only when hit points fall below zero on a hit that also raises the level.
    if (mHitPoints < 0)
        BurstIntoChunks(*this, kArmBurst);
}

} // namespace AppLib
