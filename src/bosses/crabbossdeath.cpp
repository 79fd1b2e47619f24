// The crab boss's death: body and parts play "death" amid explosions and a
// growing shake, its overlay plays, and the overlay's "explode" sets off
// the blast that clears the street ahead, hides the crab and throws its
// armour.

#include "src/bosses/crabboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/bosses/crablaser.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Die puts the boss into STATE_DYING. It sets off one tuned blast at its feet, makes the player
// invulnerable, stops the hum and stops collisions. UpdateDying then runs each step: it grows the
// body shake and keeps explosions queued while the boss's anim plays. Once the anim has stopped
// and nothing is pending, it starts the megasplosion and moves to STATE_EXPLODING. DeathBlast ends
// in STATE_DEAD and hands the camera and progress back to the board; kChunkLayer is the layer its
// thrown chunks use.
constexpr int kChunkLayer = 35;

} // namespace

void CrabBoss::Die(GameObject* /*killer*/)
{
    // The blast sits at the boss's x, lowered by a tuned count of screen-scaled pixels (0 by
    // default); it is only moved when Explode returns one.
    if (GameObject* blast = Explode(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 0.1f),
            GetTuningInt(0, TUNING_KEY, 2)))
        blast->SetPos({ mPos.x, mPos.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * ScreenScale() });
    PlayDeathAndBlowUpMissiles(*this, mParts);
    GameObject* player = Player();
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 10));
    mState = STATE_DYING;
    // The player stays invulnerable until DeathBlast turns it off again.
    if (player)
        player->SetInvulnerable(true);
    if (mHumSound)
        mHumSound->Stop(false);
    StopColliding(*this);
    mKillDelay = 0;
    SetDead(false);
}

void CrabBoss::UpdateDying()
{
    // Any freeze or shock time left is cut to one step, so it runs out on the next update.
    mFreezeTime = std::min(mFreezeTime, StepSeconds());
    mShockTime = std::min(mShockTime, StepSeconds());
    mBoard->StopSpawning();
    // From 0, the factor grows 0.005 a step and reaches its 0.5 cap after 100 steps.
    mDeathShake = std::min(GetTuningFloat(0, TUNING_KEY, 0.5f), mDeathShake + GetTuningFloat(0, TUNING_KEY, 0.005f));
    // With radius 200 and factor 0.5, the offset is up to 0.15 × 200 × 0.5 = 15 px, in a random
    // direction.
    const float magnitude = RandomFloatRange(0, GetTuningFloat(0, TUNING_KEY, 0.15f) * GetRadius()) * mDeathShake;
    const float angle = RandomFloat(2.0f * static_cast<float>(M_PI));
    SetShakeOffsetXY(std::cos(angle) * magnitude, std::sin(angle) * magnitude, 0);
    mKillDelay = 0;
    // While the anim plays, one more explosion is queued whenever fewer than two are pending. Once
    // it stops, or there is no anim, the queue is dropped so the finish below runs on this same
    // step.
    if (!mAnim || mAnim->IsStopped())
        mPendingExplosions.clear();
    else if (mPendingExplosions.size() < 2)
        QueueExplosions(1, 1);
    if (!mPendingExplosions.empty())
        return;
    StartMegasplosion();
    mBoard->ClearBoss();
    mState = STATE_EXPLODING;
    // Without an overlay nothing would ever set off the blast.
    if (!mMegasplosion)
        DeathBlast();
}

void CrabBoss::DeathBlast()
{
    // Clearing the street ahead happens before the state becomes STATE_DEAD.
    if (mBoard)
        ClearArenaAhead(*mBoard);
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
    mState = STATE_DEAD;
    if (mBoard) {
        // The level's win point is where the boss died.
        mBoard->mWinPoint = GetWorldPos();
        if (GameObject* player = Player())
            player->SetInvulnerable(false);
        mBoard->SetProgressFrozen(false);
        // The camera limit saved for the fight is given back, so the player can scroll on.
        mBoard->mCameraMaxX = mSavedCameraMaxX;
    }
    UpdateDamageLayers();
    if (mLaser)
        mLaser->SetVisible(false);
    if (mWall)
        mWall->SetCollidable(false);
    SetVisible(false);
    if (mAnim) {
        // The anim is stopped, then put on the first frame of "explode" before chunks are thrown
        // from it.
        mAnim->Stop();
        mAnim->PlayLabel(false, "explode");
        mAnim->Update(0, true);
    }
    if (mBoard)
        ThrowAnimChunks(*this, kChunkLayer);
    // The base blast runs last, after the crab's own cleanup.
    Boss::DeathBlast();
}

} // namespace AppLib
