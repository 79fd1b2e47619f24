/*
 * The tank boss's slamming arm. The boss calls Slam and Rise, which set mState and play one-shot
 * labels. AnimDone moves each finished label on to its idle loop, and the "smash" event shakes the
 * screen, plays sounds, throws a crater burst and opens a short damage window. Update spends that
 * window through the striking part's contact checks.
 */
#include "src/bosses/mallet.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/bosses/boss.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

namespace AppLib {

Mallet::Mallet()
{
    mClassName = "mallet";
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_LIMB | FLAG_PLAYER_SHOT);
}

void Mallet::Load()
{
    SetAnimByName("images/bosses/tankboss/Tankboss_arm.m5k");
    PlayAnimIndex(0, true);
    mSmashSound = gGameApp->GetSoundIdByPath("sounds/freshmeat");
}

void Mallet::Slam()
{
    // The arm becomes collidable from the slam on.
    SetCollidable(true);
    PlayAnim("SLAM", false);
    mState = STATE_SLAMMING;
}

void Mallet::Rise()
{
    PlayAnim("RISE FROM SLAM", false);
    PlaySound("SOUND_MECHANICAL_ARM", 0.0f, false, true);
    mState = STATE_LIFTING;
}

void Mallet::AnimDone(AnimLib::Anim* anim)
{
    // A null anim gives an empty label, which matches no case, so nothing changes.
    const std::string label = anim ? anim->GetCurrentLabel() : std::string();
    if (label == "RISE UP") {
        PlayAnim("SLAM IDLE", true);
    } else if (label == "RISE FROM SLAM") {
        PlayAnim("RAISED IDLE", true);
        mState = STATE_RAISED;
    } else if (label == "SLAM") {
        // The drag loop is chosen by the target speed at the moment the slam ends.
        PlayAnim(GetTargetSpeed() > 0 ? "DRIVE DRAG" : "IDLE DRAG", true);
    }
}

void Mallet::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    if (event == "smash")
        Smash(anim);
}

void Mallet::Smash(AnimLib::Anim* anim)
{
    if (mBoard) {
        const auto width = static_cast<float>(mBoard->mWidth);
        const auto height = static_cast<float>(mBoard->mHeight);
        // The shake magnitude is a fraction of the board height; for example, 0.005 times 768
        // gives 3.84.
        mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * height, GetTuningFloat(0, TUNING_KEY, 0.5f));
        if (mSmashSound != -1) {
            gGameApp->PlaySoundIdSimple(mSmashSound, false, true);
            // The id is set to -1 so that this sound plays at one smash only.
            mSmashSound = -1;
        }
        Vec2 smashPos;
        if (anim && anim->GetObjectPos(&smashPos, "smashpos")) {
            PlaySound("SOUND_EXPLOSION2", 0.0f, false, true);
            const Vec2 at = GetWorldPos();
            const Vec2 origin = GetOrigin();
            // The crater lies at the world position minus the origin plus "smashpos", moved by
            // fractions of the board size.
            ThrowCraterBurst(*this,
                { at.x - origin.x + smashPos.x + GetTuningFloat(0, TUNING_KEY, 0.02f) * width,
                    at.y - origin.y + smashPos.y + GetTuningFloat(0, TUNING_KEY, -0.03f) * height });
        }
    }
    mState = STATE_SMASHED;
    // The window is two steps long; at 1/60 s per step it is 2/60 s, and each update subtracts one
    // step, so it lasts two updates.
    mDamageWindow = GetTuningFloat(0, TUNING_KEY, 2.0f) * StepSeconds();
}

void Mallet::Update()
{
    GameObject::Update();
    // When the contact step returns true, the window isn't counted down on that update.
    if (UpdatePlayerContact() || mDamageWindow <= 0)
        return;
    mDamageWindow -= StepSeconds();
    if (OverlapsPlayer()) {
        StrikePlayer();
        // The window is zeroed after a strike, so a smash hits the head at most once.
        mDamageWindow = 0;
    }
}

bool Mallet::CanDamage(GameObject* other, int flags)
{
    // The player is never damaged by ordinary contact; it is hit only through StrikePlayer.
    if (IsPlayer(other))
        return false;
    return GameObject::CanDamage(other, flags);
}

void Mallet::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
