// The walking building's head leaving the building (steam, a row of
// explosions, debris, the rise, growth and settling), the hits on its eye
// and its damage stages, its death with its two endings and its break-up
// into chunks.

#include "src/bosses/whitehousehead.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/grenade.h"
#include "src/bosses/lasereye.h"
#include "src/bosses/whitehouse.h"
#include "src/bosses/whitehouselaser.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kSteamAnim = "images/bosses/whitehouse/detach_steam.m5k";
constexpr int kEffectLayer = 35;
constexpr int kDetachedDepth = 35;
constexpr float kRiseSpeed = 100.0f;
constexpr int kRowExplosions = 9;
constexpr int kDebrisPieces = 50;
constexpr int kBurstExplosions = 4;
constexpr int kDeathExplosions = 10;
constexpr int kLootGoldShell = 8;
constexpr int kLootBlueShell = 9;
constexpr int kGoldShells = 5;
constexpr int kBlueShellChance = 10;

} // namespace

// ---------------------------------------------------------------------------
// Detaching

void WhiteHouseHead::Detach()
{
    if (mHeadState >= HEAD_FIGHTING)
        return;
    const Vec2 world = GetWorldPos();
    const Vec2 at { world.x, world.y + GetTuningFloat(0, TUNING_KEY, 70.0f) * ScreenScale() };
    mHeadState = HEAD_DETACHING;
    ReleaseSteam(at);
    ExplodeInARow(at);
    ThrowDetachDebris(at);
    SetCollidable(true);
    AddFlags(FLAG_LARGE);
}

// The steam plays "go" once where the head leaves the building. Each
// detach shows its own: the anim loaded with the head serves the first,
// a fresh one any later.
void WhiteHouseHead::ReleaseSteam(Vec2 at)
{
    AnimLib::Anim* steam = mSteamAnim ? mSteamAnim : AnimLib::GetAnim(kSteamAnim);
    mSteamAnim = nullptr;
    if (!steam)
        return;
    if (!mBoard) {
        steam->Release();
        return;
    }
    auto* particle = new Particle(steam);
    particle->PlayAnim("go", false);
    particle->SetLifetime(0);
    particle->mAlphaRate = 0;
    particle->mAlpha = 1.0f;
    particle->SetAngle(0);
    particle->mAngularVelocity = 0;
    particle->SetPos(at);
    particle->SetScaleUniform(1.0f);
    particle->mScaleRate = 0;
    particle->mGravity = 0;
    mBoard->AddParticle(particle, kEffectLayer);
}

// Nine explosions 50 (screen-scaled) apart along the building's top, from
// 4.5 spacings left of the point, each a moment late.
void WhiteHouseHead::ExplodeInARow(Vec2 at)
{
    const float spacing = GetTuningFloat(0, TUNING_KEY, 50.0f) * ScreenScale();
    for (int k = 0; k < kRowExplosions; ++k) {
        GameObject* explosion = ExplodeAfter(*this, [] { return RandomFloatRange(0.2f, 0.75f); });
        if (explosion)
            explosion->SetPos({ at.x + (static_cast<float>(k) - 4.5f) * spacing, at.y });
    }
}

// Fifty small pieces of the head's particle sequences along the top, half
// of them rising (all of them for a wreck), the others flying any way.
void WhiteHouseHead::ThrowDetachDebris(Vec2 at)
{
    if (!mBoard || mParticlePlacements.empty())
        return;
    const bool allRise = SmokeRisesAll();
    const float spread = GetTuningFloat(0, TUNING_KEY, 150.0f) * ScreenScale();
    for (int i = 0; i < kDebrisPieces; ++i) {
        const Vec2 from { at.x + RandomFloatRange(-1.0f, 1.0f) * spread, at.y };
        float direction = 0;
        Particle* piece = MakeSmokePuff(allRise || i < kDebrisPieces / 2, from, &direction);
        piece->SetAngle(direction);
        piece->SetScaleUniform(RandomFloatRange(0.25f, 0.4f));
        mBoard->AddParticle(piece, kEffectLayer);
    }
}

// States 3 to 5: up 100 (screen-scaled) at 100 pixels a second, 15 % larger
// over 30 steps, then down to 20 below where it started.
void WhiteHouseHead::Rise()
{
    SetPos({ mPos.x, mPos.y - kRiseSpeed * StepSeconds() });
    if (mPos.y > mDetachStartY - GetTuningFloat(0, TUNING_KEY, 100.0f) * ScreenScale())
        return;
    mHeadState = HEAD_GROWING;
    mDetachScale = GetScale().x + GetTuningFloat(0, TUNING_KEY, 0.15f);
    PlayAnim("detach", false);
}

void WhiteHouseHead::Grow()
{
    float scale = GetScale().x + GetTuningFloat(0, TUNING_KEY, 0.005f);
    if (scale > mDetachScale) {
        scale = mDetachScale;
        SetZOrder(kDetachedDepth);
        mHeadState = HEAD_SETTLING;
    }
    SetScaleXY(scale, scale);
}

void WhiteHouseHead::Settle()
{
    SetPos({ mPos.x, mPos.y + kRiseSpeed * StepSeconds() });
    if (mPos.y < mDetachStartY + GetTuningFloat(0, TUNING_KEY, 20.0f) * ScreenScale())
        return;
    mSettleY = mPos.y;
    mSinkTimer = 0;
    mHeadState = HEAD_FIGHTING;
    mTargetSpeed = mPatrolSpeed;
}

// ---------------------------------------------------------------------------
// Hits on the eye

void WhiteHouseHead::EyeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mHitPoints <= 0)
        return;
    OrbitingEnemy::TakeHit(attacker, damage, x, y);
    mSinkDone = true;
    const int level = GetDamageLevel();
    if (level <= mDamageLevel)
        return;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    mDamageLevel = level;
    mAttackStage = level;
    ExplodeInStages(*this, kBurstExplosions);
    if (mHitPoints > 0)
        ApplyDamageLayers();
}

// ---------------------------------------------------------------------------
// Death

void WhiteHouseHead::Die(GameObject* killer)
{
    Boss::Die(killer);
    if (GameObject* blast = Explode(1.0f, 0.1f, 2))
        blast->SetPos(mPos);
    PlayAnim("death", false);
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    if (mBoard)
        BlowUpOnBoard(*mBoard, [](GameObject& object) { return dynamic_cast<Grenade*>(&object) != nullptr; });
    QueueExplosions(1, kDeathExplosions);
    mHeadState = HEAD_DYING;
    if (GameObject* player = Player())
        player->SetInvulnerable(true);
    if (mLaser)
        mLaser->StopBeam();
    StopColliding(*this);
    mKillDelay = 0;
    SetDead(false);
}

// State 7: the head stands still and trembles harder and harder while its
// ten explosions go off.
void WhiteHouseHead::UpdateDying()
{
    mFreezeTime = 0;
    mShockTime = std::min(mShockTime, StepSeconds());
    SetSpeed(0);
    SetTargetSpeed(0);
    mDeathShake = std::min(0.5f, mDeathShake + 0.005f);
    const float magnitude = RandomFloatRange(0, GetRadius() * 0.15f) * mDeathShake;
    const float angle = RandomFloat(2.0f * static_cast<float>(M_PI));
    SetShakeOffsetXY(std::cos(angle) * magnitude, std::sin(angle) * magnitude, 0);
    SetDead(false);
    mKillDelay = 0;
    if (mPendingExplosions.empty())
        EndDying();
}

// The last piece of the boss ends the fight with its overlay and shells;
// while the building still fights, the head breaks up and goes alone.
void WhiteHouseHead::EndDying()
{
    mLootKinds.clear();
    if (mBodyDestroyed) {
        mHeadState = HEAD_GONE_LAST;
        if (RandomInt(100) < kBlueShellChance)
            mLootKinds.assign(1, kLootBlueShell);
        else
            mLootKinds.assign(kGoldShells, kLootGoldShell);
        if (mBoard)
            mBoard->ClearBoss();
        StartMegasplosion();
    } else {
        ReleaseMegasplosion();
        if (GameObject* blast = Explode(1.0f, 0.1f, 2))
            blast->SetPos(mPos);
        PlaySound("SOUND_EXPLOSION_BIG1", 0, false, true);
        BreakIntoChunks();
        mHeadState = HEAD_FINISHED;
    }
    SetVisible(false);
    SetCollidable(false);
    SetCollideFlags(0, true);
}

void WhiteHouseHead::DeathBlast()
{
    // The break-up replays the first frame of "explode", whose own
    // "explode" event would set the blast off again from inside it.
    if (mBreakingUp)
        return;
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    if (mBoard)
        mBoard->mWinPoint = GetWorldPos();
    mHeadState = HEAD_FINISHED;
    if (mAnim)
        mAnim->Stop();
    SetVisible(false);
    BreakIntoChunks();
    if (mLaser)
        mLaser->SetDead(true);
    Boss::DeathBlast();
}

void WhiteHouseHead::BreakIntoChunks()
{
    mBreakingUp = true;
    SpawnChunkParticles(this);
    mBreakingUp = false;
}

void WhiteHouseHead::ChildRemoved(GameObject* child)
{
    Boss::ChildRemoved(child);
    if (child == mLaser)
        mLaser = nullptr;
}

} // namespace AppLib
