/*
 * Update counts mTimer down and acts as it crosses each of two marks. AnimDone moves through the
 * later states as each anim ends, and ResetTimer closes the cycle with a new countdown. The
 * owner's death sends the beam to idle. Shock jumps to shrinking with "idle", so that anim's end
 * resets the timer. Disable makes Update return at once from then on.
 */
#include "src/bosses/crablaser.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr uint32_t kPartFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;
constexpr int kAdditive = 1;
constexpr int kNormal = 0;
// The countdown's two marks: the beam shows and charges, then fires.
constexpr float kChargeMark = 500.0f / 60.0f;
constexpr float kFireMark = 200.0f / 60.0f;

} // namespace

CrabLaser::CrabLaser()
    : mTimer(RandomFloatRange(1200.0f, 1800.0f) / 60.0f)
{
    // Load sets this again after the anim is set.
    SetCollidable(false);
    mCollideFlags = FLAG_LIMB;
    SetDamageFlags(FLAG_LIMB);
    mFlags = kPartFlags;
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
}

void CrabLaser::Load()
{
    SetAnimByName("images/bosses/crabboss/crabbeam.m5k");
    PlayAnim("idle", false);
    SetCollidable(false);
    if (mAnim)
        mAnim->SetCenter(0, 0);
}

void CrabLaser::ResetTimer()
{
    // With mIntervalScale 0.75, the countdown is 15 to 22.5 s instead of 20 to 30 s.
    mTimer = mIntervalScale * RandomFloatRange(1200.0f, 1800.0f) / 60.0f;
    SetCollidable(false);
}

void CrabLaser::StopAnim()
{
    if (!mAnim)
        return;
    mAnim->StopSounds();
    mAnim->Stop();
}

void CrabLaser::Disable(bool /*unused*/)
{
    mDisabled = true;
    StopAnim();
}

void CrabLaser::Update()
{
    if (mDisabled || IsShocked())
        return;
    GameObject* owner = GetLiveOwner();
    // The switch to idle happens once; after that the state is already idle.
    if (owner && owner->GetHitPoints() <= 0 && mState != STATE_IDLE) {
        mState = STATE_IDLE;
        PlayAnim("idle", true);
    }
    // With the owner off screen or the beam hidden, the countdown does not move.
    if (!owner || !owner->mOnScreen || !mVisible)
        return;
    GameObject::Update();
    if (IsShocked())
        return;
    const float before = mTimer;
    mTimer -= StepSeconds();
    // Comparing against the value before the step makes each mark fire once, even on a long step.
    // A step that crosses both marks plays only the charge.
    if (before > kChargeMark && mTimer <= kChargeMark) {
        SetVisible(true);
        SetCollidable(true);
        PlayAnim("charge", true);
        mState = STATE_CHARGING;
    } else if (before > kFireMark && mTimer <= kFireMark) {
        PlayAnim("fire", false);
        mState = STATE_FIRING;
    }
}

void CrabLaser::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_FIRING) {
        PlayAnim("fire idle", false);
        mState = STATE_HOLDING;
    } else if (mState == STATE_HOLDING) {
        PlayAnim("shrink", false);
        mState = STATE_SHRINKING;
    } else if (mState == STATE_SHRINKING) {
        ResetTimer();
    }
}

void CrabLaser::Shock(float seconds, GameObject* /*source*/)
{
    if (seconds <= 0)
        return;
    ResetTimer();
    StopAnim();
    PlayAnim("idle", false);
    mState = STATE_SHRINKING;
}

void CrabLaser::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    // The freeze time is zeroed on every draw, so the beam is never drawn frozen.
    mFreezeTime = 0;
    device->SetDrawMode(kAdditive);
    GameObject::DrawAt(device, parentTransform);
    // The normal mode is restored so later objects do not draw additive.
    device->SetDrawMode(kNormal);
}

void CrabLaser::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
