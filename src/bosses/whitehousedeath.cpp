// The walking building's damage and death: its hits and damage stages,
// the damage looks of body, bell arm and eagle, the detaching head, the
// dying shake, the loot and chunks of its last moments and the death blast.

#include "src/bosses/whitehouse.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/whitehousearm.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/bosses/whitehousehead.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/vehicles/vehicle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr int kChunkLayer = 35;
constexpr int kLootGoldShell = 8;
constexpr int kLootBlueShell = 9;
constexpr int kGoldShells = 5;
constexpr int kBlueShellChance = 10;

} // namespace

void SpawnChunkParticles(GameObject* object)
{
    AnimLib::Anim* anim = object ? object->GetAnim() : nullptr;
    if (!anim)
        return;
    anim->PlayLabel(false, "explode");
    anim->Update(0, true);
    BaseGame* board = object->mBoard;
    for (GameObject* parent = object->mParent; !board && parent; parent = parent->mParent)
        board = parent->mBoard;
    ThrowAnimChunks(*object, kChunkLayer, "placement", board);
}

int WhiteHouse::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouse::UpdateDamageLayers()
{
    const int level = GetDamageLevel();
    AppLib::ShowOnlyDamageLayer(mAnim, std::min(level, 2));
    if (mBellArm)
        mBellArm->ShowDamageLayer();
    if (mEagle)
        AppLib::ShowOnlyDamageLayer(mEagle->GetAnim(), std::min(level, 2));
}

void WhiteHouse::DetachHead()
{
    if (!mHead)
        return;
    WhiteHouseHead* head = mHead;
    head->Detach();
    head->SetOwner(this);
}

bool WhiteHouse::HandleCommand(const std::vector<std::string>& words)
{
    if (words.empty() || words.front() != "detach")
        return false;
    DetachHead();
    return true;
}

float WhiteHouse::GetHealthFraction()
{
    if (mHitPoints > 0 || !mHead)
        return Boss::GetHealthFraction();
    return mHead->GetHealthFraction();
}

void WhiteHouse::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (attacker && mBoard && attacker == mBoard->mPlayer)
        return;
    if (mHitCooldowns.count(HitCooldownKey(attacker)) != 0)
        return;
    OrbitingEnemy::TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    if (level <= mDamageLevel)
        return;
    mSmokeTrails = 3;
    mDamageLevel = level;
    if (level == 1) {
        mDamageStage = 1;
    } else if (level == 2) {
        mDamageStage = 2;
        DetachHead();
    }
    QueueExplosions(1, 4);
    if (mHitPoints > 0)
        UpdateDamageLayers();
}

void WhiteHouse::Die(GameObject* /*killer*/)
{
    if (GameObject* blast = Explode(1.0f, 0.1f, 2))
        blast->SetPos(mPos);
    PlayDeathAndBlowUpMissiles(*this, mParts);
    QueueExplosions(1, 5);
    mState = STATE_DYING;
    if (mHead && mBoard && mBoard->FindObject(mHead) && mHead->mHitPoints > 0)
        mHead->mBodyDestroyed = true;
    StopColliding(*this);
    mKillDelay = 0;
    SetDead(false);
}

// State 9: the body trembles harder and harder while its explosions go
// off, then vanishes.
void WhiteHouse::UpdateDying()
{
    const float dt = StepSeconds();
    mFreezeTime = std::min(mFreezeTime, dt);
    mShockTime = std::min(mShockTime, dt);
    mDeathShake = std::min(0.5f, mDeathShake + 0.005f);
    const float magnitude = RandomFloatRange(0, GetRadius() * 0.3f) * mDeathShake;
    const float angle = RandomFloat(2.0f * static_cast<float>(M_PI));
    SetShakeOffsetXY(std::cos(angle) * magnitude, std::sin(angle) * magnitude, 0);
    mKillDelay = 0;
    if (mPendingExplosions.empty())
        Vanish();
}

bool WhiteHouse::HeadLivesOn()
{
    return mHead && mBoard && mBoard->FindObject(mHead) && mHead->mBodyDestroyed;
}

// The end of state 9: chunks when the head fights on, else the loot and
// the overlay of the last piece.
void WhiteHouse::Vanish()
{
    mLootKinds.clear();
    if (HeadLivesOn()) {
        PlaySound("SOUND_EXPLOSION_BIG1", 0, false, true);
        const float radius = GetRadius();
        for (const Vec2 offset : { Vec2 { -0.5f * radius, 0 }, Vec2 { 0.5f * radius, 0 }, Vec2 { 0, -0.75f * radius } }) {
            if (GameObject* blast = Explode(1.0f, 0.1f, 2))
                blast->SetPos({ mPos.x + offset.x, mPos.y + offset.y });
        }
        SpawnChunkParticles(this);
        SpawnChunkParticles(mEagle);
    } else {
        if (RandomInt(100) < kBlueShellChance)
            mLootKinds.assign(1, kLootBlueShell);
        else
            mLootKinds.assign(kGoldShells, kLootGoldShell);
        mBoard->ClearBoss();
        StartMegasplosion();
    }
    SetVisible(false);
    SetCollidable(false);
    SetCollideFlags(0, true);
    if (mArm)
        mArm->SetDead(true);
    if (mBellArm)
        mBellArm->SetDead(true);
    mArm = nullptr;
    mBellArm = nullptr;
    // The chunks' "explode" may have set the blast off already.
    if (mState == STATE_DYING)
        mState = STATE_GONE;
}

void WhiteHouse::DeathBlast()
{
    // The chunks replay the first frame of "explode", whose own "explode"
    // event would set the blast off again from inside it.
    if (mState == STATE_BLASTED)
        return;
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    mState = STATE_BLASTED;
    if (mBoard) {
        mBoard->mWinPoint = GetWorldPos();
        if (GameObject* player = Player())
            player->SetInvulnerable(false);
        mBoard->mCameraMaxX = mSavedCameraMaxX;
    }
    UpdateDamageLayers();
    if (mAnim)
        mAnim->Stop();
    if (mWall)
        mWall->SetCollidable(false);
    SetVisible(false);
    SpawnChunkParticles(this);
    SpawnChunkParticles(mEagle);
    Boss::DeathBlast();
}

} // namespace AppLib
