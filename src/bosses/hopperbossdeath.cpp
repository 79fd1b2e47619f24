// The hopper boss's death: wholly in view at 0 hit points it sags amid
// explosions (Dying), its overlay plays (Exploding), and the overlay's
// "explode" sets off the blast that hides it, clears the street ahead,
// opens the arena and throws its armour (Dead).

#include "src/bosses/hopperboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/bosses/boomerang.h"
#include "src/bosses/hopperouterleg.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr int kExplosionDepth = 37;
constexpr int kExplosionLayer = 33;
constexpr int kChunkLayer = 35;

} // namespace

bool HopperBoss::CheckDestroyed()
{
    if (mHitPoints > 0)
        return false;
    if (!WhollyInView()) {
        // It never dies off screen.
        mHitPoints = 1;
        mMaxHitPoints = std::max(mMaxHitPoints, 1);
        return false;
    }
    if (mState != STATE_DYING)
        StartDying();
    return true;
}

bool HopperBoss::WhollyInView()
{
    if (!mBoard)
        return false;
    UpdateScreenRect();
    const Rect view = mBoard->GetViewRect();
    const AnimLib::FRect& r = mScreenRect;
    return static_cast<float>(view.x) <= r.x && r.x + r.w <= static_cast<float>(view.x + view.width)
        && static_cast<float>(view.y) <= r.y && r.y + r.h <= static_cast<float>(view.y + view.height);
}

void HopperBoss::StartDying()
{
    mState = STATE_DYING;
    if (GameObject* player = Player())
        player->SetInvulnerable(true);
    if (mHumSound)
        mHumSound->Stop(false);
    mPendingExplosions.clear();
    QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 4));
    if (mBoard) {
        GameObject* made = GetObjectFactory().CreateObjectByName("DaddyExplosion", true, false);
        if (auto* explosion = dynamic_cast<Particle*>(made)) {
            explosion->SetScaleUniform(mExplosionScale * GetTuningFloat(0, TUNING_KEY, 1.0f));
            explosion->SetAngle(RandomFloat(2.0f * static_cast<float>(M_PI)));
            explosion->SetZOrder(kExplosionDepth);
            mBoard->AddParticle(explosion, kExplosionLayer);
            EmitSmoke(GetTuningInt(0, TUNING_KEY, 1) + static_cast<int>(RandomInt(GetTuningInt(0, TUNING_KEY, 2))),
                nullptr);
            explosion->SetPosXY(mPos.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)),
                mPos.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, -200)) * ScreenScale());
        } else {
            delete made;
        }
    }
    PlayPose("dying", false, "destroyed");
    SetPoseSpeed(GetTuningFloat(0, TUNING_KEY, 1.0f));
    for (GameObject* part : { static_cast<GameObject*>(this), static_cast<GameObject*>(mLeg) }) {
        if (!part)
            continue;
        part->SetDamageFlags(0);
        part->SetCollidable(false);
    }
    SetDead(false);
    mKillDelay = 0;
    // Still a level member: the blast ends that (see DeathBlast).
    if (mBoard)
        mBoard->mWinPoint = GetWorldPos();
}

void HopperBoss::UpdateDying()
{
    // Its labels play at full speed whatever struck it.
    Freeze(0);
    mShockTime = std::min(mShockTime, StepSeconds());
    if (mAnim && !mAnim->IsStopped()) {
        if (static_cast<int>(mPendingExplosions.size()) < GetTuningInt(0, TUNING_KEY, 2))
            QueueExplosions(1, 1);
        return;
    }
    StartMegasplosion();
    mBoard->ClearBoss();
    mState = STATE_EXPLODING;
    // Without an overlay nothing would ever set off the blast.
    if (!mMegasplosion)
        DeathBlast();
}

void HopperBoss::KillBoomerangs()
{
    for (GameObject* object : mBoard->mObjects) {
        if (dynamic_cast<Boomerang*>(object))
            object->SetDead(true);
    }
}

void HopperBoss::DeathBlast()
{
    SetVisible(false);
    if (mBoard) {
        ClearArenaAhead(*mBoard);
        KillBoomerangs();
        mBoard->mCameraMaxX = mSavedCameraMaxX;
    }
    if (mWall) {
        mWall->SetDead(true);
        mWall = nullptr;
    }
    mState = STATE_DEAD;
    if (mBoard) {
        if (GameObject* player = Player())
            player->SetInvulnerable(false);
        mBoard->SetProgressFrozen(false);
    }
    if (mAnim) {
        mAnim->PlayLabel(false, "explode");
        mAnim->Update(0, true);
    }
    if (mBoard)
        ThrowAnimChunks(*this, kChunkLayer);
    Boss::DeathBlast();
    // Kept through the dying so that the level could not end around it.
    ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
}

} // namespace AppLib
