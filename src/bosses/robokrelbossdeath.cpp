// The robot creature boss's death: it stops and turns harmless, sinks while
// a chain of explosions goes off on it, then its overlay plays over it and
// the overlay's "explode" sets off the death blast that pays the loot and
// releases the level.

#include "src/bosses/robokrelboss.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/heartui.h"
#include "src/legs/krelleg.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr int kExplosionLevel = 1;
constexpr int kDaddyExplosion = 2;
constexpr int kBasicExplosion = 1;

} // namespace

void RoboKrelBoss::Die(GameObject* /*killer*/)
{
    mState = Falling;
    // The lower it dies, the slower it sinks.
    mFallSpeed = DeathSinkSpeed(mPos.y, static_cast<float>(mBoard ? mBoard->mHeight : 0));
    if (mShockTime > 0)
        mShockTime = StepSeconds();
    for (Krelleg* leg : mLimbs) {
        if (!leg)
            continue;
        leg->SetCollideFlags(0, true);
        leg->SetCollidable(false);
    }
    SetCollidable(false);
    SetCollideFlags(0, true);
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 10));
    if (mBoard)
        mBoard->RemoveAllEnemies(false);
    SetDead(false);
}

bool RoboKrelBoss::UpdateFalling()
{
    SetAngle(mAngle + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(M_PI));
    mPushVelocity = {};
    SetSpeed(0);
    SetTargetSpeed(0);
    SetPos({ mPos.x, mPos.y + mFallSpeed });
    if (!mPendingExplosions.empty())
        return true;
    mState = Exploding;
    StartOverlay();
    return false;
}

void RoboKrelBoss::StartOverlay()
{
    // Without an overlay to play, nothing would ever set off the blast.
    if (!mMegasplosion || !mBoard) {
        DeathBlast();
        return;
    }
    mMegasplosion->SetPos(GetPos());
    mMegasplosion->SetZOrder(GetZOrder() + 1);
    if (!mMegasplosion->mBoard)
        mBoard->AddObject(mMegasplosion, false);
    mMegasplosion->PlayAnimIndex(0, false);
}

void RoboKrelBoss::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "explode")
        DeathBlast();
}

void RoboKrelBoss::DeathBlast()
{
    PlaySound("SOUND_EXPLOSION_BIG1", 0.0f, false, true);
    BlastExplosions();
    if (mBoard) {
        const auto height = static_cast<float>(mBoard->mHeight);
        mBoard->ShakeScreen(
            GetTuningFloat(0, TUNING_KEY, 0.005f) * height, GetTuningFloat(0, TUNING_KEY, 1.5f));
        mBoard->mScreenFlash = 1.0f;
        mBoard->mScreenFlashStep = -StepSeconds();
        if (mBoard->mHeartUI && mBoard->mPlayer) {
            const int hitPoints = mBoard->mPlayer->GetHitPoints();
            mBoard->mHeartUI->mDisplayedHitPoints = hitPoints;
            mBoard->mHeartUI->mFillTarget = hitPoints;
        }
        // Unlike the boss base, the level ends whether or not the player
        // lives.
        mBoard->RemoveAllEnemies(false);
        mBoard->mWinPoint = GetWorldPos();
        ClearGameFlags(GAMEFLAG_LEVEL_MEMBER);
        mBoard->DropLoot(this);
    }
    SetVisible(false);
    mState = Dead;
}

void RoboKrelBoss::BlastExplosions()
{
    const auto explode = [this](int level) {
        auto* explosion = dynamic_cast<BasicExplosion*>(Explode(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.25f)), 1.0f,
            level));
        // Those not yet gone off follow a moment later.
        if (explosion && explosion->mStage == BasicExplosion::STAGE_WAITING)
            explosion->mStageTimer
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.2f));
    };
    const int daddies = GetTuningInt(0, TUNING_KEY, 3);
    const int basics = GetTuningInt(0, TUNING_KEY, 5);
    for (int i = 0; i < daddies; ++i)
        explode(kDaddyExplosion);
    for (int i = 0; i < basics; ++i)
        explode(kBasicExplosion);
}

void RoboKrelBoss::EndOverlay()
{
    // Ended before its "explode": the boss goes without a blast.
    ReleaseMegasplosion();
    SetDead(true);
}

void RoboKrelBoss::ReleaseMegasplosion()
{
    GameObject* overlay = mMegasplosion;
    if (!overlay)
        return;
    mMegasplosion = nullptr;
    if (AnimLib::Anim* anim = overlay->GetAnim(); anim && anim->mListener == this)
        anim->mListener = nullptr;
    // Once handed to the board (joined or still joining) it is the
    // board's to delete once dead.
    const bool joining = mBoard
        && std::find(mBoard->mPendingObjects.begin(), mBoard->mPendingObjects.end(), overlay)
            != mBoard->mPendingObjects.end();
    if (overlay->mBoard || joining)
        overlay->SetDead(true);
    else
        delete overlay;
}

} // namespace AppLib
