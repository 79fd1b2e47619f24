// The mime boss's fight: it drives away from the player in bursts and
// rests, gestures until provoked, then opens its face ("shootclose") and,
// in its last phase, swings its baguette; from its first damage level on
// it launches zap missiles and calls planes in.

#include "src/bosses/mimeboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/mimelauncher.h"
#include "src/bosses/zapmissile.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>

namespace AppLib {

namespace {

// The launch starts this long before the launch clock runs out.
constexpr float kLaunchLead = 50.0f / 60.0f;

} // namespace

// Until the first hit, calm time builds up, and after 10 seconds the attacks are enabled anyway.
// While "faceretract" plays, mBusy stays set; when it ends, AttackEnded finds a label other than
// "shootclose" and frees the boss.
void MimeBoss::UpdateFighting()
{
    if (mHitsTaken == 0) {
        mCalmTime += StepSeconds();
        if (mCalmTime > GetTuningFloat(0, TUNING_KEY, 10.0f)) {
            mAttacksEnabled = true;
            UpdateDamageLayers();
        }
    }
    mBoard->StopSpawning();
    // While the face is out nothing is decided.
    if (mFaceOpenTimer > 0) {
        mFaceOpenTimer -= StepSeconds();
        if (mFaceOpenTimer <= 0)
            PlayAnim("faceretract", false);
        return;
    }
    // The board's far right only ever moves forward, to 1.75 board widths past the boss. For
    // example, with a width of 1000 and the boss at 5000, it is raised to 6750 but never lowered.
    const float farRight = mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * static_cast<float>(mBoard->mWidth);
    const Vec2 current = mBoard->GetFarRight();
    if (current.x <= farRight)
        mBoard->SetFarRight(farRight, current.y);
    UpdateDriving();
    // On the frame the phase changes, the plane call-in is not updated, but the attacks still are.
    if (UpdatePhase()) {
        UpdateAttacks();
        return;
    }
    if (mPhase > 0)
        mPlaneCallIn.Update(*mBoard);
    UpdateAttacks();
}

void MimeBoss::UpdateDriving()
{
    if (mPos.x >= static_cast<float>(mArenaEndX)) {
        // The arena's end.
        if (GetTargetSpeed() > 0) {
            SetTargetSpeed(0);
            PlayTreads("IDLE");
        }
        return;
    }
    // Being more than 550 scaled pixels ahead of the player forces a choice now, whatever the
    // drive timer says. That choice is always to stop, so the boss rests until the player closes
    // in.
    const bool far = mPos.x - PlayerX() > static_cast<float>(GetTuningInt(0, TUNING_KEY, 550)) * ScreenScale();
    mDriveTimer -= StepSeconds();
    if (mDriveTimer > 0 && !far)
        return;
    // It drives right only if it is stopped, not far ahead and not busy, for 100–500 frames (about
    // 1.7 to 8.3 s). Every other case stops it and rests it for 50–250 frames.
    if (GetTargetSpeed() <= 0 && !far && !mBusy) {
        SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 0.6f) * ScreenScale());
        PlayTreads("DRIVE");
        mDriveTimer = RandomFloatRange(100.0f, 500.0f) / 60.0f;
        return;
    }
    if (GetTargetSpeed() != 0) {
        SetTargetSpeed(0);
        PlayTreads("IDLE");
    }
    mDriveTimer = RandomFloatRange(50.0f, 250.0f) / 60.0f;
}

// The boss moves at most one phase per call, so a drop from full health to below a third takes two
// frames. The integer thresholds work like this: with 100 maximum hit points, phase 1 starts below
// 66 and phase 2 below 33.
bool MimeBoss::UpdatePhase()
{
    if (mPhase == 0 && mHitPoints < (2 * mMaxHitPoints) / 3) {
        mPhase = 1;
        return true;
    }
    if (mPhase == 1 && mHitPoints < mMaxHitPoints / 3) {
        mPhase = 2;
        return true;
    }
    return false;
}

void MimeBoss::UpdateAttacks()
{
    if (mState >= STATE_DYING)
        return;
    // Gestures count down only on screen, while idle and before the last phase. They are played
    // only until the attacks are enabled.
    if (mOnScreen && !mBusy && mPhase < 2)
        mGestureTimer -= StepSeconds();
    if (mAttacksEnabled)
        mAttackTimer -= StepSeconds();
    if (!mBusy && mGestureTimer <= 0 && !mAttacksEnabled && mAnim) {
        static const char* const kGestures[] = { "tug", "bow", "wall" };
        mAnim->PlayLabel(false, kGestures[RandomInt(3)]);
        mBusy = true;
        mGestureTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 5.0f));
    }
    if (mPhase > 0)
        UpdateMissiles();
    if (!mBusy && mAttackTimer <= 0)
        StartBigAttack();
}

// The zap missiles are counted fresh each call, by their type, across the whole board.
void MimeBoss::UpdateMissiles()
{
    mZapMissileCount = 0;
    if (mBoard) {
        for (GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<ZapMissile*>(object))
                ++mZapMissileCount;
        }
    }
    const float before = mLaunchTimer;
    // With three on the board the launch clock stands.
    if (mZapMissileCount < 3)
        mLaunchTimer -= StepSeconds();
    // Launch fires once, on the step that carries the clock across the lead. That is 50 frames
    // before it runs out, so the launcher's own animation has time to reach its shot.
    if (before > kLaunchLead && mLaunchTimer <= kLaunchLead)
        mLauncher->Launch();
    // The clock resets to 400–800 frames (about 6.7 to 13.3 s).
    if (mLaunchTimer <= 0)
        mLaunchTimer = RandomFloatRange(400.0f, 800.0f) / 60.0f;
}

void MimeBoss::StartBigAttack()
{
    bool baguette = false;
    if (mPhase == 2) {
        // The first big attack in phase 2 is always the baguette, and after that it is a coin
        // flip.
        baguette = !mBaguetteUsed || RandomBool();
        mBaguetteUsed = true;
    }
    if (GetTuningInt(0, TUNING_KEY, 0) != 0)
        baguette = GetTuningInt(0, TUNING_KEY, 0) != 0;
    if (baguette)
        PlayAnim("baguette", false);
    else if (mAnim)
        mAnim->PlayLabel(false, "shootclose");
    mBusy = true;
    // The next attack comes in 900–1200 frames (15 to 20 s), or half that in hard mode.
    mAttackTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 900.0f), GetTuningFloat(0, TUNING_KEY, 1200.0f)) / 60.0f;
    if (mHard)
        mAttackTimer *= 0.5f;
}

void MimeBoss::AttackEnded()
{
    if (!mBusy)
        return;
    // After "shootclose", mBusy stays set, and the face stays out for 4 seconds.
    if (mAnim && mAnim->GetCurrentLabel() == "shootclose") {
        // The face stays out a while; Fighting then retracts it.
        mFaceOpenTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
        return;
    }
    mBusy = false;
    PlayAnim("idle", true);
}

void MimeBoss::SmashBaguette()
{
    const auto width = static_cast<float>(mBoard->mWidth);
    const auto height = static_cast<float>(mBoard->mHeight);
    mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * height, GetTuningFloat(0, TUNING_KEY, 0.5f));
    PlaySound("SOUND_EXPLOSION2", 0.0f, false, true);
    const float scale = ScreenScale();
    const float bossX = GetWorldPos().x;
    const float groundY = static_cast<float>(mBoard->GetGroundY()) + GetTuningFloat(0, TUNING_KEY, 25.0f) * scale;
    const int craters = GetTuningInt(0, TUNING_KEY, 2);
    // The craters line up toward the player, at the boss's left.
    for (int i = 1; i <= craters; ++i) {
        const float x = bossX - GetTuningFloat(0, TUNING_KEY, 300.0f) * scale * static_cast<float>(i);
        ThrowCraterBurst(*this,
            { x + GetTuningFloat(0, TUNING_KEY, 0.02f) * width, groundY + GetTuningFloat(0, TUNING_KEY, -0.03f) * height });
    }
}

void MimeBoss::AnimDone(AnimLib::Anim* anim)
{
    // The target marker's runs go to MarkerRunEnded and never reach Boss::AnimDone.
    if (anim && anim == mTarget->GetAnim()) {
        MarkerRunEnded();
        return;
    }
    Boss::AnimDone(anim);
    if (anim && anim == mAnim)
        AttackEnded();
}

void MimeBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // "fire" is swallowed here, so it never reaches Boss::AnimEvent.
    if (event == "fire")
        return;
    if (event == "smash" && mBoard) {
        mBoard->ShakeScreen(GetTuningFloat(0, TUNING_KEY, 0.005f) * static_cast<float>(mBoard->mHeight),
            GetTuningFloat(0, TUNING_KEY, 0.5f));
    } else if (event == "baguette_smash" && mBoard) {
        SmashBaguette();
    } else if (event == "preexplode") {
        StartMegasplosion();
        mState = STATE_EXPLODING;
    } else {
        Boss::AnimEvent(anim, event);
    }
}

} // namespace AppLib
