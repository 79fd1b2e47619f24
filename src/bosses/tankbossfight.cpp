// The tank boss's entrance and fight: it waits hidden, keeps ahead of the
// player, shows its banner and backs into view; fighting, it slams its
// mallet on a fixed rhythm, drives in short bursts, throws hatchet volleys
// from its knife block onto the street ahead of the player and, once worn
// down, calls planes in.

#include "src/bosses/tankboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/bosses/hatobject.h"
#include "src/bosses/knifeblock.h"
#include "src/bosses/mallet.h"
#include "src/bosses/tankhatchet.h"
#include "src/bosses/treadsobject.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTicksPerSecond = 60.0f;
// Knife-block fire points firepos0 to firepos2, matched by the launch labels launch1 to launch3.
constexpr int kFirePositions = 3;

// Turns a tuned tick count into seconds: 400 gives 6.67, and 150 gives 2.5.
float Sixtieths(float ticks)
{
    return GetTuningFloat(0, TUNING_KEY, ticks) / kTicksPerSecond;
}

bool IsHard()
{
    return gGameApp && gGameApp->IsHardGame();
}

} // namespace

void TankBoss::PlayTreads(const char* label)
{
    for (TreadsObject* tread : mTreads) {
        if (AnimLib::Anim* anim = tread->GetAnim())
            anim->PlayLabel(true, label);
    }
}

// ---------------------------------------------------------------------------
// Entrance

bool TankBoss::UpdateWaiting()
{
    // The entry timer runs only once the level's members no longer
    // outnumber its large objects.
    if (mBoard->mActiveLevelMemberCount > mBoard->mActiveLargeCount)
        return false;
    // Until the timer runs out, the boss waits while it is more than two board widths ahead of the
    // player. Without a player the distance is measured from x 0.
    mEntryTimer -= StepSeconds();
    const GameObject* player = Player();
    const float ahead = player ? mPos.x - player->mPos.x : mPos.x;
    if (mEntryTimer > 0 && ahead > GetTuningFloat(0, TUNING_KEY, 2.0f) * static_cast<float>(mBoard->mWidth))
        return false;
    // Returns true only on the change to approaching. The 4-second default mStateTimer counts down
    // later in UpdateApproaching.
    mState = STATE_APPROACHING;
    mStateTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
    return true;
}

void TankBoss::UpdateApproaching()
{
    // Every tick the street is emptied of enemies and spawning is held off.
    RemoveAllEnemies();
    const auto width = static_cast<float>(mBoard->mWidth);
    // Example: width 1000 and level end 20000 give limit 17000. With the player at 10000 the body
    // sits at 12000, and the player counts as near once past 14000.
    const int limit = static_cast<int>(static_cast<float>(mBoard->mLevelEndX) - GetTuningFloat(0, TUNING_KEY, 3.0f) * width);
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    const bool near = playerX + GetTuningFloat(0, TUNING_KEY, 3.0f) * width > static_cast<float>(limit);
    SetPos({ static_cast<float>(std::min(limit, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 2.0f) * width))),
        mPos.y });
    mBoard->StopSpawning();
    mEntryTimer -= StepSeconds();
    // Any one of these ends the wait: no wave members left, the player near, or the entry timer
    // out. Then the state timer counts down before the banner.
    if (mBoard->mActiveWaveMemberCount != 0 && !near && mEntryTimer > 0)
        return;
    if (mStateTimer > 0) {
        mStateTimer -= StepSeconds();
        return;
    }
    Announce(limit);
}

// The banner shows, then the body moves to 1.25 widths ahead of the player, still no further than
// limit.
void TankBoss::Announce(int limit)
{
    AnnounceCityBoss(*this, *mBoard, "tankbossname");
    mState = STATE_REVEALING;
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    SetPos({ static_cast<float>(std::min(limit,
                 static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 1.25f) * static_cast<float>(mBoard->mWidth)))),
        mPos.y });
}

void TankBoss::UpdateRevealing()
{
    mBoard->StopSpawning();
    mStateTimer -= StepSeconds();
    if (mStateTimer > 0)
        return;
    // From now on the board owns and updates the parts; the body draws them.
    for (const auto& [name, part] : mPlacedParts) {
        mBoard->AddObject(part, false);
        part->SetVisible(false);
        part->SetRightOfWay(GetRightOfWay());
    }
    SetVisible(true);
    // Backing in means a small negative target speed, with the treads playing "reverse drive".
    SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, -0.2f) * ScreenScale());
    PlayTreads("reverse drive");
    const auto width = static_cast<float>(mBoard->mWidth);
    mPos.x = static_cast<float>(ViewLeft()) + GetTuningFloat(0, TUNING_KEY, 1.75f) * width;
    // Marks the transform stale so UpdateParts places the parts from the new x.
    mTransformDirty = true;
    ClearNpcsAheadOfView(*mBoard);
    UpdateParts();
    mState = STATE_REVERSING;
    // The board's far right is set 1.75 widths past the body; UpdateFighting only moves it
    // further.
    mBoard->SetFarRight(mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * width, mPos.y);
}

void TankBoss::UpdateReversing()
{
    mBoard->StopSpawning();
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : mPos.x;
    // The tank backs in until it is within 0.75 board widths of the player. Without a player the
    // gap is zero, so this ends at once.
    if (mPos.x - playerX >= GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mBoard->mWidth))
        return;
    mState = STATE_FIGHTING;
    mBoard->SetBoss(mId);
    SetTargetSpeed(0);
    PlayTreads("IDLE");
}

// ---------------------------------------------------------------------------
// The fight

void TankBoss::UpdateFighting()
{
    mBoard->StopSpawning();
    UpdateMalletCycle();
    const float farRight = mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * static_cast<float>(mBoard->mWidth);
    const Vec2 current = mBoard->GetFarRight();
    // The far right only moves forward, never back toward the body.
    if (current.x <= farRight)
        mBoard->SetFarRight(farRight, current.y);
    // Hatchets queued by the clock below wait until the next tick to launch.
    if (mPendingHatchets > 0)
        LaunchHatchets();
    UpdateDriving();
    UpdateHatchetClock();
    UpdatePhase();
    UpdatePlanes();
}

// By default the mallet stays up for 400 sixtieths and down for 200 (6.67 s and 3.33 s), switching
// each time the timer runs out.
void TankBoss::UpdateMalletCycle()
{
    const float before = mSlamTimer;
    mSlamTimer -= StepSeconds();
    if (mSlamTimer <= 0) {
        if (mMalletDown) {
            mMallet->Rise();
            mSlamTimer = Sixtieths(400);
        } else {
            mMallet->Slam();
            if (mHat && mHat->GetAnim())
                mHat->GetAnim()->PlayLabel(false, "slam exhaust");
            mSlamTimer = Sixtieths(200);
        }
        mMalletDown = !mMalletDown;
    }
    const float warning = Sixtieths(150);
    // Comparing before and after plays "RISE UP" just once, as the raised mallet's timer crosses
    // 2.5 s before the next slam.
    if (before > warning && mSlamTimer <= warning && !mMalletDown && mMallet->GetAnim())
        mMallet->GetAnim()->PlayLabel(false, "RISE UP");
}

void TankBoss::UpdateDriving()
{
    const auto stop = [this] {
        SetTargetSpeed(0);
        PlayTreads("IDLE");
    };
    if (mPos.x >= static_cast<float>(mArenaEndX)) {
        if (GetTargetSpeed() > 0)
            stop();
        return;
    }
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : mPos.x;
    // Neither early stop resets mDriveTimer, which carries on from where it was.
    if (mPos.x - playerX >= static_cast<float>(GetTuningInt(0, TUNING_KEY, 650)) * ScreenScale()) {
        if (GetTargetSpeed() != 0)
            stop();
        return;
    }
    mDriveTimer -= StepSeconds();
    if (mDriveTimer > 0)
        return;
    if (GetTargetSpeed() > 0) {
        stop();
    } else {
        SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 0.2f) * ScreenScale());
        PlayTreads("DRIVE");
        AnimLib::Anim* arm = mMallet->GetAnim();
        if (arm && arm->GetCurrentLabel() == "IDLE DRAG")
            arm->PlayLabel(true, "DRIVE DRAG");
    }
    mDriveTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 100.0f), GetTuningFloat(0, TUNING_KEY, 500.0f))
        / kTicksPerSecond;
}

void TankBoss::UpdateHatchetClock()
{
    const float before = mLaunchTimer;
    mLaunchTimer -= StepSeconds();
    const float queueAt = Sixtieths(50);
    // Hatchets are queued once, as the timer crosses 50 sixtieths (0.83 s) before zero: three per
    // volley from phase 1 on, one before that.
    if (before > queueAt && mLaunchTimer <= queueAt) {
        mPendingHatchets += mPhase > 0 ? 3 : 1;
    } else if (mLaunchTimer <= 0) {
        mLaunchTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 400.0f), GetTuningFloat(0, TUNING_KEY, 800.0f))
            / kTicksPerSecond;
        if (IsHard())
            mLaunchTimer *= 0.5f;
    }
}

void TankBoss::UpdatePhase()
{
    // At most one phase step per tick. With 900 max hit points, phase 1 starts below 600 and phase
    // 2 below 300 (integer division).
    if (mPhase == 0 && mHitPoints < (2 * mMaxHitPoints) / 3)
        mPhase = 1;
    else if (mPhase == 1 && mHitPoints < mMaxHitPoints / 3)
        mPhase = 2;
}

void TankBoss::UpdatePlanes()
{
    if (mPhase >= (IsHard() ? 1 : 2))
        mPlaneCallIn.Update(*mBoard);
}

std::string TankBoss::ChoosePlane()
{
    if (IsHard() && mPhase == 2 && RandomInt(3) == 0)
        return "heavyplane";
    return "plane";
}

// ---------------------------------------------------------------------------
// Hatchets

void TankBoss::LaunchHatchets()
{
    if (mPendingHatchets <= 0)
        return;
    AnimLib::Anim* anim = mKnifeBlock->GetAnim();
    if (!anim)
        return;
    const bool playable = anim->mKind == AnimLib::ANIM_KIND_BAKED || anim->mKind == AnimLib::ANIM_KIND_MOVIE;
    // While a launch is still playing on a baked or movie anim, the next one waits; other anim
    // kinds never wait.
    if (playable && !anim->IsStopped() && anim->GetCurrentLabel().compare(0, 6, "launch") == 0)
        return;
    // Several pending hatchets use "launch4". A single one uses the label of the next fire point,
    // "launch1" to "launch3".
    const std::string label = mPendingHatchets > 1 ? "launch4" : StrFormat("launch%d", mNextFirePos + 1);
    anim->PlayLabel(false, label);
    // The listener sends "fire" to AnimEvent, which throws, and the anim's end to AnimDone, which
    // returns the block to "IDLE".
    anim->mListener = this;
    mKnifeBlock->mReturnToIdle = true;
}

void TankBoss::ThrowHatchets(AnimLib::Anim* anim)
{
    const float scale = ScreenScale();
    // All hatchets of a volley aim around one x, 200 to 500 scaled units right of the view's left
    // edge.
    const float x = RandomFloatRange(200.0f, 500.0f) * scale + static_cast<float>(ViewLeft());
    const float offsets[kFirePositions] = { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 280)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, -280)) * scale };
    while (mPendingHatchets > 0) {
        // Offsets follow the count still pending: three hatchets take -280, +280 and 0 in that
        // order, and a single one lands on x itself.
        ThrowHatchet(anim, x + offsets[(mPendingHatchets - 1) % kFirePositions]);
        --mPendingHatchets;
        // The fire point cycles even if ThrowHatchet made nothing, so the pending count always
        // drops to zero.
        mNextFirePos = (mNextFirePos + 1) % kFirePositions;
    }
}

void TankBoss::ThrowHatchet(AnimLib::Anim* anim, float targetX)
{
    Vec2 firePos;
    if (!anim || !anim->GetObjectPos(&firePos, StrFormat("firepos%d", mNextFirePos)))
        return;
    auto* hatchet = dynamic_cast<TankHatchet*>(GetObjectFactory().CreateObjectByName("tankhatchet", true, false));
    if (!hatchet)
        return;
    const float scale = ScreenScale();
    hatchet->SetDamage(mShotDamage);
    hatchet->SetSpeed(mShotSpeed);
    hatchet->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi);
    hatchet->SetZOrder(mZOrder - 1);
    hatchet->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 0.75f));
    const Vec2 block = mKnifeBlock->GetWorldPos();
    const Vec2* origin = anim->GetOrigin();
    // The fire point goes into world space through the block's world position less the anim
    // origin, then is nudged by tuned offsets (0, -20 scaled).
    hatchet->SetPos({ block.x - origin->x + firePos.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        block.y - origin->y + firePos.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, -20)) * scale });
    // The landing point lies on the ground line plus 5 scaled units by default; TankHatchet falls
    // to this y.
    hatchet->mTargetPos = { targetX,
        static_cast<float>(mBoard->GetGroundY()) + static_cast<float>(GetTuningInt(0, TUNING_KEY, 5)) * scale };
    mBoard->AddObject(hatchet, false);
    PlaySound("SOUND_CLEAVER_LAUNCH", 0.0f, false, true);
}

// ---------------------------------------------------------------------------
// Anim callbacks

void TankBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Mallet events go to the mallet first and are still handled below. Unless named "fire" or
    // "preexplode", they also reach the base.
    if (anim && anim == mMallet->GetAnim())
        mMallet->AnimEvent(anim, event);
    if (event == "fire") {
        if (mBoard)
            ThrowHatchets(anim);
    } else if (event == "preexplode") {
        Preexplode();
    } else {
        Boss::AnimEvent(anim, event);
    }
}

void TankBoss::AnimDone(AnimLib::Anim* anim)
{
    if (!anim)
        return;
    // The label is read before any handler replaces it, because each branch decides by the label
    // that just ended.
    const std::string label = anim->GetCurrentLabel();
    AnimLib::Anim* block = mKnifeBlock ? mKnifeBlock->GetAnim() : nullptr;
    if (anim == mAnim) {
        if (label == "SLAM")
            anim->PlayLabel(true, "IDLE");
    } else if (anim == block) {
        if (label == "SLAM") {
            anim->PlayLabel(true, "IDLE");
        } else if (mKnifeBlock->mReturnToIdle) {
            mKnifeBlock->mReturnToIdle = false;
            anim->PlayLabel(true, "IDLE");
        }
    } else if (anim == mMallet->GetAnim()) {
        mMallet->AnimDone(anim);
        // Body and knife block recoil as the slam ends (the label is read
        // before the mallet replaced it).
        if (label == "SLAM")
            Recoil();
    } else if (mHat && anim == mHat->GetAnim()) {
        anim->PlayLabel(true, "exhaust");
    } else {
        Boss::AnimDone(anim);
    }
}

void TankBoss::Recoil()
{
    if (mAnim)
        mAnim->PlayLabel(false, "SLAM");
    if (AnimLib::Anim* block = mKnifeBlock->GetAnim()) {
        block->PlayLabel(false, "SLAM");
        // Listening lets AnimDone return the block to "IDLE" when its SLAM ends.
        block->mListener = this;
    }
}

} // namespace AppLib
