// The mime boss's hits and death: hits come only through its face, and
// each new damage level shatters the face (the first), arms the launcher
// and lets the attacks loose. Killed, it plays "death" amid explosions
// while the player is held invulnerable; its "preexplode" starts the
// overlay, whose "explode" sets off the blast that clears the street ahead
// of the view, rolls the wave number back and throws its chunks.

#include "src/bosses/mimeboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/megasplosion.h"
#include "src/bosses/mimeface.h"
#include "src/bosses/mimelauncher.h"
#include "src/bosses/mimetreadsobject.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr int kChunkLayer = 35;
// The wave number goes back this far at the boss's death.
constexpr int kWavesRolledBack = 11;

} // namespace

void MimeBoss::TakePartHit(GameObject* attacker, int damage, float x, float y)
{
    if (!CanBeHitBy(attacker) || damage == 0 || mState == STATE_DYING || mState == STATE_DEAD)
        return;
    if (IsInvulnerable()) {
        PlaySound("SOUND_BLOCKED",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false, true);
        return;
    }
    Boss::TakeHit(attacker, damage, x, y);
    mFace->SetHitPoints(GetHitPoints());
    if (mHitPoints <= 0)
        return;
    ++mHitsTaken;
    const int level = GetDamageLevel();
    if (level > mLastDamageLevel) {
        ReachDamageLevel(level);
        return;
    }
    if (damage > 0)
        PlaySound("SOUND_GET_HIT",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false, true);
}

void MimeBoss::ReachDamageLevel(int level)
{
    mLastDamageLevel = level;
    if (level == 1) {
        ShatterFace();
        mLauncher->Arm();
    }
    if (mLastDamageLevel > 0)
        mAttacksEnabled = true;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 5);
    UpdateDamageLayers();
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 4));
}

void MimeBoss::ShatterFace()
{
    // The pieces fly from where the body draws the face.
    const Vec2 kept = mFace->GetPos();
    if (Vec2 face; BodyPointInWorld("faceplacement", &face))
        mFace->SetPosXY(face.x, face.y);
    mFace->Shatter();
    mFace->SetPosXY(kept.x, kept.y);
}

void MimeBoss::Die(GameObject* /*killer*/)
{
    mState = STATE_DYING;
    if (GameObject* player = Player()) {
        player->SetInvulnerable(true);
        mHoldsPlayerInvulnerable = true;
    }
    if (mBoard)
        mBoard->ClearBoss();
    mBusy = false;
    for (MimeTreadsObject* tread : mTreads) {
        if (AnimLib::Anim* anim = tread ? tread->GetAnim() : nullptr)
            anim->Stop();
    }
    SetSpeed(0);
    SetTargetSpeed(0);
    PlayAnim("death", false);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    SetCollidable(false);
    SetDamageFlags(0);
    if (GameObject* blast = Explode(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 0.1f),
            GetTuningInt(0, TUNING_KEY, 2)))
        blast->SetPosXY(mPos.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)),
            mPos.y - static_cast<float>(GetTuningInt(0, TUNING_KEY, 200)) * ScreenScale());
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 10));
    // The boss and its parts stay on the board for the death sequence.
    SetDead(false);
    for (const auto& [name, part] : mPlacedParts)
        part->SetDead(false);
    mKillDelay = 0;
}

bool MimeBoss::UpdateDying()
{
    mFreezeTime = std::min(mFreezeTime, StepSeconds());
    mShockTime = std::min(mShockTime, StepSeconds());
    mBoard->StopSpawning();
    mKillDelay = 0;
    if (!mAnim || mAnim->IsStopped()) {
        // "death" played out without "preexplode": no overlay, no blast.
        ReleasePlayer();
        return false;
    }
    if (mPendingExplosions.size() < 2)
        QueueExplosions(1, 1);
    return true;
}

void MimeBoss::UpdateExploding()
{
    // An overlay that ended without "explode" (or none at all) never sets
    // off the blast.
    if (!mMegasplosion || !mMegasplosion->GetAnim() || mMegasplosion->GetAnim()->IsStopped())
        ReleasePlayer();
}

void MimeBoss::ReleasePlayer()
{
    if (!mHoldsPlayerInvulnerable)
        return;
    mHoldsPlayerInvulnerable = false;
    if (GameObject* player = Player())
        player->SetInvulnerable(false);
}

void MimeBoss::DeathBlast()
{
    // The slow motion comes with the boss's blast (mSlowMotionOnDeath).
    if (mBoard)
        ClearStreetAheadOfView(*mBoard);
    mState = STATE_DEAD;
    ReleasePlayer();
    if (mBoard) {
        mBoard->SetProgressFrozen(false);
        RollWaveBack();
    }
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    if (mBoard) {
        ReachFarRightToLevelMembers(*mBoard);
        mBoard->mWinPoint = GetWorldPos();
    }
    if (mAnim) {
        mAnim->PlayLabel(false, "explode");
        mAnim->Update(0, true);
    }
    if (mBoard)
        ThrowAnimChunks(*this, kChunkLayer);
    Boss::DeathBlast();
    SetVisible(false);
}

void MimeBoss::RollWaveBack()
{
    mBoard->SetWaveNum(std::max(0, mBoard->GetWaveNum() - kWavesRolledBack));
    mBoard->StartWave();
}

} // namespace AppLib
