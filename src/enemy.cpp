#include "src/enemy.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/projectile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// The type bits an enemy collides with and damages: the player's limbs and
// the player's shots.
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr int kEnemyDepth = 32;
constexpr int kEnemyDepthOnBoard = 34;
constexpr int kShotDepth = 36;
// The coin kind every enemy drops unless its parameters say otherwise.
constexpr int kBasicLoot = 1;

SystemManager& GameSystem()
{
    return gGameApp->GetSystem();
}

} // namespace

Enemy::Enemy()
{
    mHitPoints = 0;
    mDamage = 0;
    mDamageInterval = 0;
    mLootKinds.push_back(kBasicLoot);
    mFlags = FLAG_ENEMY | FLAG_SHOCKABLE;
    mCollideFlags = kPlayerSideTypes;
    SetDamageFlags(kPlayerSideTypes);
    mZOrder = kEnemyDepth;
}

Enemy::~Enemy() = default;

Enemy* Enemy::AsEnemy()
{
    return this;
}

float Enemy::GetRadius()
{
    return mRadius * GetTuningFloat(0, TUNING_KEY, 0.9f);
}

bool Enemy::IsBoardPlayer(const GameObject* attacker) const
{
    return attacker && mBoard && attacker == mBoard->mPlayer;
}

// ---------------------------------------------------------------------------
// Parameters and board membership

void Enemy::LoadParms()
{
    const std::string group = GetParmsGroup();
    if (group.empty())
        return;
    ParmStore& parms = *gGameApp->mParmStore;
    parms.GetIntParm(group, "Melee Damage", &mDamage);
    parms.GetFloatParm(group, "Melee rate", &mDamageInterval);
    parms.GetIntParm(group, "Shot damage", &mShotDamage);
    parms.GetFloatParm(group, "Shot life", &mShotLife);
    parms.GetFloatParm(group, "Shot speed", &mShotSpeed);
    // The parameters file defines it for every enemy; a group without it
    // keeps its loot.
    bool canDropLoot = true;
    parms.GetBoolParm(group, "Can drop loot", &canDropLoot);
    if (!canDropLoot)
        mLootKinds.clear();

    GameObject::LoadParms();

    // Older names of two parameters: their values are taken over and the
    // entries dropped, so the store keeps only the current names.
    if (const ParmEntry* maxSpeed = parms.FindParm(group, "Max Speed")) {
        mBaseSpeed = maxSpeed->mFloatValue;
        parms.RemoveParm(group, "Max Speed");
    }
    if (const ParmEntry* damage = parms.FindParm(group, "Damage")) {
        mDamage = damage->mIntValue;
        parms.RemoveParm(group, "Damage");
    }

    parms.GetFloatParm(group, "Attack cooldown", &mAttackCooldownMin);
    parms.GetFloatParm(group, "Attack cooldown max", &mAttackCooldownMax);
    mAttackCooldownMax = std::max(mAttackCooldownMax, mAttackCooldownMin);

    SetScaleXY(mScale.x, mScale.x);
    mTargetSpeed = mBaseSpeed + RandomFloatRange(-mSpeedVariation, mSpeedVariation);
    mShotTimer = RandomFloatRange(mAttackCooldownMin, mAttackCooldownMax);
}

void Enemy::AddedToBoard(BaseGame* board)
{
    if (!(mFlags & (FLAG_SORT_BY_Y | FLAG_LARGE | FLAG_ENEMY_SHOT)))
        mZOrder = kEnemyDepthOnBoard;
    GameObject::AddedToBoard(board);
    UpdateFacing(true);
}

// ---------------------------------------------------------------------------
// Update

void Enemy::Update()
{
    GameObject::Update();
    // The spin turns the heading itself: what a kind adds to GetAngle for
    // its picture (a vehicle's wobble) must not creep into its course.
    SetAngle(mAngle + GetSpin());
    SetSpin(GetSpin() * GetTuningFloat(0, TUNING_KEY, 0.9f), false);
    UpdateGroundCrush();
    UpdateShotTimer();
}

void Enemy::UpdateGroundCrush()
{
    if (!mBoard || IsGroundCrushProof())
        return;
    const Vec2 push = GetPushVelocity();
    if (push.x == 0 && push.y == 0)
        return;
    const Vec2 position = GetPos();
    const float screenHeight = static_cast<float>(GameSystem().GetScreenHeight());
    const float crushLine = static_cast<float>(mBoard->GetGroundY())
        + static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * screenHeight / 768.0f;
    // Pushed into the ground: crushed, as if the player struck it.
    if (position.y >= crushLine)
        TakeHit(mBoard->mPlayer, 10000, position.x, position.y);
}

void Enemy::UpdateShotTimer()
{
    // Parts and spawns of another object shoot when their owner says so.
    if (mOwner || mShotTimer <= 0 || IsShocked())
        return;
    mShotTimer -= GameSystem().GetUpdateInterval();
    if (mShotTimer <= 0)
        Shoot();
}

// ---------------------------------------------------------------------------
// Shots

void Enemy::Shoot()
{
    mShotTimer = RandomFloatRange(mAttackCooldownMin, mAttackCooldownMax);
    FireProjectile();
}

GameObject* Enemy::FireProjectile()
{
    if (mShotClassName.empty() || !mBoard)
        return nullptr;
    GameObject* shot = GetObjectFactory().CreateObjectByName(mShotClassName, true, false);
    if (!shot)
        return nullptr;
    if (Projectile* projectile = shot->AsProjectile()) {
        projectile->SetLifetime(mShotLife);
        projectile->AddFlags(FLAG_ENEMY_SHOT);
    }
    // Ahead of the enemy by a little over half its size; an enemy without an
    // animation fires from its own position.
    const auto [width, height] = GetAnimSize();
    const float ahead
        = static_cast<float>(std::max(width, height)) * 0.5f * GetTuningFloat(0, TUNING_KEY, 1.2f);
    const float angle = GetAngle();
    const Vec2 world = GetWorldPos();
    shot->SetPos({ world.x + ahead * std::cos(angle), world.y - ahead * std::sin(angle) });
    shot->SetAngle(angle);
    shot->SetOwner(this);
    shot->SetZOrder(kShotDepth);
    shot->SetSpeed(mShotSpeed);
    shot->SetTargetSpeed(mShotSpeed);
    shot->SetDamage(mShotDamage);
    // It collides with and damages the player's limbs only.
    shot->SetCollideFlags(FLAG_LIMB, true);
    mBoard->AddObject(shot, true);
    return shot;
}

// ---------------------------------------------------------------------------
// Hits

void Enemy::PlayHitSound()
{
    PlaySound("SOUND_GET_HIT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 12.0f)), false,
        true);
}

void Enemy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (IsInvulnerable() || mHitPoints <= 0 || !CanBeHitBy(attacker))
        return;
    if (IsBoardPlayer(attacker))
        damage = mPlayerContactDamage;
    if (damage != 0) {
        PlayHitSound();
        mHitFlashTime = GetHitCooldown();
    }
    // The base notes the attacker's cooldown, tells the listeners and the
    // parent and updates the look; the hit points fall regardless.
    GameObject::TakeHit(attacker, damage, x, y);
    mHitPoints -= damage;
    if (mParent)
        mParent->ChildDamaged(this, attacker);
    if (mHitPoints > 0)
        return;
    mKillDelay = GetTuningFloat(0, TUNING_KEY, 0.4f) * mHitFlashTime + GetTuningFloat(0, TUNING_KEY, 0.001f);
    Die(GetKillCredit(attacker));
    mHitPoints = -1;
    SetCollidable(false);
}

bool Enemy::CanBeHitBy(GameObject* attacker)
{
    if (IsBoardPlayer(attacker))
        return true;
    // Most pairs on a board fail the types: they are told before the cloak
    // asks the attacker anything.
    if (!DamageTypesMeet(attacker))
        return false;
    if ((mFlags & FLAG_CLOAKED) && !(attacker->mDamageFlags & FLAG_CLOAKED)
        && !attacker->CanSeeCloaked())
        return false;
    return GameObject::CanBeHitBy(attacker);
}

bool Enemy::CanCollideWith(GameObject* other, int flags)
{
    if (!CollisionTypesMeet(other))
        return false;
    if ((mFlags & FLAG_CLOAKED) && !(other->mCollideFlags & FLAG_CLOAKED) && !other->CanSeeCloaked())
        return false;
    return GameObject::CanCollideWith(other, flags);
}

} // namespace AppLib
