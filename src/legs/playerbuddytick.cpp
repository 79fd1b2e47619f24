// The rules every buddy kind shares: its standard overrides, its tick, its
// attack, the end of its one-shot anims and its hits as a minigame's player.

#include "src/legs/playerbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/parmstore.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AppLib {

// ---------------------------------------------------------------------------
// Standard overrides

void PlayerBuddy::JoinBoardNearOwner(BaseGame* board)
{
    // Placement comes after the player object's own joining.
    PlayerObject::AddedToBoard(board);
    PlaceNearOwner();
}

void PlayerBuddy::LoadKindParms()
{
    // This is a qualified, non-virtual call: the base reading runs even when a kind overrides
    // LoadParms, and a kind calling this from its override does not recurse.
    PlayerBuddy::LoadParms();
    const std::string group = GetParmsGroup();
    // With no parameter group, only the information group's values apply.
    if (group.empty())
        return;
    ParmStore& parms = *gGameApp->mParmStore;
    parms.GetIntParm(group, "Melee damage", &mDamage);
    parms.GetFloatParm(group, "Attack cooldown", &mAttackCooldown);
}

std::string PlayerBuddy::AnswerCommand(const std::string& command)
{
    if (command == "attack") {
        Attack();
        return "ok";
    }
    if (command == "attackready")
        return IsShocked() ? "no" : "ok";
    // This call is qualified for the same reason, so "wakeup" and "recharge" still reach the base
    // answer.
    return PlayerBuddy::DoCommand(command);
}

void PlayerBuddy::ShockOnce(float seconds)
{
    // A shock during a shock neither restarts nor lengthens it.
    if (IsShocked())
        return;
    mShockTime = seconds;
    SetSpeed(0);
}

void PlayerBuddy::DrawSleepMarker(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    // The marker is drawn only while sleeping, with both anims present and the buddy visible.
    if (mState != STATE_RECHARGING || !mAnim || !mSleepMarkerAnim || !mVisible)
        return;
    Vec2 marker;
    if (!mAnim->GetObjectPos(&marker, "zzz"))
        return;
    const Vec2* origin = mAnim->GetOrigin();
    Matrix3 at;
    // The marker sits at the "zzz" object's offset from the anim origin, composed after the parent
    // transform when one is given.
    at.Translate(marker.x - origin->x, marker.y - origin->y);
    const Matrix3 transform = (parentTransform ? *parentTransform : Matrix3()) * at;
    mSleepMarkerAnim->Draw(device, &transform);
}

bool PlayerBuddy::CanDamageOnce(GameObject* other, int flags, const std::vector<int>& hitList)
{
    // A linear search of the ids already hurt; a null other goes straight to the base test.
    if (other && std::find(hitList.begin(), hitList.end(), other->mId) != hitList.end())
        return false;
    return PlayerObject::CanDamage(other, flags);
}

void PlayerBuddy::DamageOnce(Contact& contact, std::vector<int>& hitList)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    const int before = other->GetHitPoints();
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
    // The id is recorded only when hit points actually fell, e.g. 30 to 20; a hit that changed
    // nothing leaves the object open to a later contact.
    if (other->GetHitPoints() < before)
        hitList.push_back(other->mId);
}

void PlayerBuddy::SetTargetSpeedUnlessAttacking(float speed)
{
    if (mState == STATE_ATTACKING)
        return;
    // Asleep but not returning, the speed is scaled: 2 with a sleep factor of 0.1 gives 0.2.
    // Returning to the owner keeps full speed.
    if (mState == STATE_RECHARGING && !mReturning)
        speed *= mSpeedScale;
    PlayerObject::SetTargetSpeed(IsShocked() ? 0.0f : speed);
}

bool PlayerBuddy::IsShockableUnlessAttacking()
{
    return mState != STATE_ATTACKING && !IsShocked();
}

// ---------------------------------------------------------------------------
// The tick

bool PlayerBuddy::IsCountingDown()
{
    // A killed buddy's cooldown never counts.
    return mCooldown > 0 && !IsKilled();
}

void PlayerBuddy::SinkOrRiseWhileDead()
{
    SetSpeed(0);
    // Past a kind's own rule, which may refuse new target speeds while dead.
    GameObject::SetTargetSpeed(0);
    // Starting from the 1.0 set at death, the fall speed loses 0.01 each tick down to −1
    // (defaults). The buddy sinks for 100 ticks, then rises, and reaches full rising speed after
    // 200 ticks.
    mFallSpeed = std::max(mFallSpeed - GetTuningFloat(0, TUNING_KEY, 0.01f), GetTuningFloat(0, TUNING_KEY, -1.0f));
    const Vec2 at = GetPos();
    SetPosXY(at.x, at.y + mFallSpeed);
}

bool PlayerBuddy::RunCooldown()
{
    // For example, 30 s at 1/60 s a step wakes after 1800 steps; a cooldown already at or below 0
    // wakes on this very call.
    mCooldown -= StepSeconds();
    if (mCooldown > 0)
        return false;
    PlayRechargeEffect();
    mState = STATE_AWAKE;
    // This is the swim label of the current direction; a direction of 0 gives "swimright".
    PlayAnim(SwimLabel(mSwimDir), true);
    if (mAnim)
        mAnim->mSpeed = mAnimSpeed;
    mSpeedScale = 1.0f;
    PickTargetSpeed();
    return true;
}

void PlayerBuddy::FollowAndDrift()
{
    // A shock zeroes both speeds before the base update, so the buddy stands still while shocked.
    if (IsShocked()) {
        SetSpeed(0);
        SetTargetSpeed(0);
    }
    PlayerObject::Update();
    if (mSleepMarkerAnim)
        mSleepMarkerAnim->Update(StepSeconds());
    FollowOwner();
    DriftAndTurn();
}

void PlayerBuddy::FollowOwner()
{
    GameObject* owner = GetLiveOwner();
    if (!mAttached || !owner)
        return;
    const Vec2 ownerPos = owner->GetWorldPos();
    // Straying pulls the buddy back only on a dry board, one without FLAG_GROUND_CRUSH_PROOF.
    if (!(mFlags & FLAG_GROUND_CRUSH_PROOF))
        SwimBackWhenStrayed(ownerPos);

    // The turn at either edge of the range.
    const bool wasHeadingRight = mHeadingRight;
    const Vec2 at = GetPos();
    // The buddy turns at an edge only while its target speed still points outward, so a buddy
    // already heading back is not flipped again.
    if (at.x > ownerPos.x + mHomeRange && GetTargetSpeed() > 0)
        mHeadingRight = false;
    else if (at.x < ownerPos.x - mHomeRange && GetTargetSpeed() < 0)
        mHeadingRight = true;
    // While returning, the wander timer pauses and no new speed is picked.
    if (mReturning)
        return;
    // A turn picks a fresh target speed with the new sign at once.
    if (mHeadingRight != wasHeadingRight) {
        PickTargetSpeed();
        return;
    }
    mWanderTimer -= StepSeconds();
    if (mWanderTimer > 0)
        return;
    // The next decision comes in 0.5–2 s, with a new wandering range of 75–125 times ScreenScale.
    mWanderTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    PickTargetSpeed();
    mHomeRange = RandomFloatRange(75, 125) * ScreenScale();
}

void PlayerBuddy::SwimBackWhenStrayed(Vec2 ownerPos)
{
    const Vec2 at = GetWorldPos();
    const float dx = at.x - ownerPos.x;
    const float distance = std::hypot(dx, at.y - ownerPos.y);
    // Beyond 200 (scaled) from the owner, the buddy heads toward the owner at the lesser of 4× the
    // larger of its base and target speeds, and 5× its base speed. For example, base 1 and target
    // 2 give min(8, 5) = 5.
    if (distance > 200.0f * ScreenScale()) {
        mReturning = true;
        const float base = std::max(mBaseSpeed, std::fabs(GetTargetSpeed()));
        const float speed = std::min(
            GetTuningFloat(0, TUNING_KEY, 4.0f) * base, GetTuningFloat(0, TUNING_KEY, 5.0f) * mBaseSpeed);
        SetTargetSpeed(dx > 0 ? -speed : speed);
    } else if (dx > 0) {
        mReturning = false;
        PickTargetSpeed();
    }
}

void PlayerBuddy::DriftAndTurn()
{
    // Only awake or sleeping buddies that are not shocked drift or turn.
    if (IsShocked() || (mState != STATE_AWAKE && mState != STATE_RECHARGING))
        return;
    const Vec2 at = GetPos();
    // The drift of the previous tick moves the buddy.
    const float newY = at.y + mDriftSpeed;
    // Only attached buddies change their drift; others keep the current one.
    if (mAttached)
        DriftTowardTarget(at.y);
    TurnWithSpeed();
    // The position is written last, after any turn.
    SetPosXY(at.x, newY);
}

void PlayerBuddy::DriftTowardTarget(float y)
{
    const float step = StepSeconds();
    // The drift speed moves toward its target by 1 per second of step time, clamped so it never
    // overshoots.
    if (mDriftSpeed < mDriftTarget)
        mDriftSpeed = std::min(mDriftSpeed + GetTuningFloat(0, TUNING_KEY, 1.0f) * step, mDriftTarget);
    else if (mDriftSpeed > mDriftTarget)
        mDriftSpeed = std::max(mDriftSpeed + GetTuningFloat(0, TUNING_KEY, -1.0f) * step, mDriftTarget);
    // A new target is drawn only once the speed has reached the current one.
    if (std::fabs(mDriftSpeed - mDriftTarget) >= GetTuningFloat(0, TUNING_KEY, 0.0001f))
        return;
    // Down by default; below the bobbing line (30 under home) back up.
    mDriftTarget = RandomFloatRange(0.05f, 0.5f) * ScreenScale() * mSpeedScale;
    if (y > mHomeY + static_cast<float>(GetTuningInt(0, TUNING_KEY, 30)) * ScreenScale())
        mDriftTarget = -mDriftTarget;
}

void PlayerBuddy::TurnWithSpeed()
{
    const bool asleep = mState == STATE_RECHARGING;
    const float speed = GetSpeed();
    // Turns follow the sign of the actual speed, not the target; a direction of 0 never turns
    // here.
    if (mSwimDir == SWIM_RIGHT && speed < 0) {
        mSwimDir = SWIM_LEFT;
        PlayAnim(asleep ? "sleep_turnleft" : "turnleft", false);
    } else if (mSwimDir == SWIM_LEFT && speed > 0) {
        mSwimDir = SWIM_RIGHT;
        PlayAnim(asleep ? "sleep_turnright" : "turnright", false);
    } else {
        return;
    }
    // Turn anims play once, at the anim speed times the turn factor.
    if (mAnim)
        mAnim->mSpeed = mAnimSpeed * mTurnAnimSpeedScale;
}

const char* PlayerBuddy::SwimLabel(int direction) const
{
    return direction == SWIM_LEFT ? "swimleft" : "swimright";
}

// ---------------------------------------------------------------------------
// Attack and the end of a one-shot anim

bool PlayerBuddy::StartAttack()
{
    if (IsShocked())
        return false;
    if (mState == STATE_AWAKE) {
        // The cooldown is set as the attack begins.
        mCooldown = mAttackCooldown;
        SetTargetSpeed(0);
        SetSpeed(0);
        mState = STATE_ATTACKING;
        return true;
    }
    // Shaking is set once and cleared only by FallAsleep or ResumeSwimming, so repeated attacks
    // during sleep do not restart it.
    if (mState == STATE_RECHARGING && !mShaking) {
        // A sleeping buddy only shakes its head.
        if (mAnim)
            mAnim->PlayLabel(false, mSwimDir == SWIM_LEFT ? "shakeleft" : "shakeright");
        mShaking = true;
    }
    return false;
}

void PlayerBuddy::FallAsleep()
{
    mSpeedScale = mSleepSpeedScale;
    mState = STATE_RECHARGING;
    mShaking = false;
    mMirrorX = false;
    PickTargetSpeed();
    // Once asleep, the buddy leaves collisions.
    SetCollidable(false);
}

void PlayerBuddy::ResumeSwimming(const std::string& sleepLeft, const std::string& sleepRight)
{
    const bool left = mSwimDir == SWIM_LEFT;
    if (mState == STATE_RECHARGING)
        PlayAnim(left ? sleepLeft : sleepRight, true);
    else
        PlayAnim(SwimLabel(mSwimDir), true);
    if (mAnim)
        mAnim->mSpeed = mAnimSpeed;
    mShaking = false;
}

// ---------------------------------------------------------------------------
// Hits as a minigame's player

bool PlayerBuddy::IsHitByMinigame()
{
    // This is also false while attacking.
    return mBoard && mBoard->mPlayer == this && !gGameApp->IsInvincible() && mState != STATE_DEAD
        && mState != STATE_ATTACKING;
}

void PlayerBuddy::TakeMinigameHit(GameObject* attacker, int damage, float x, float y, const std::string& deathLeft,
    const std::string& deathRight)
{
    // A qualified call: the sleeping buddy's wake rule applies, then the player object's hit rule.
    PlayerBuddy::TakeHit(attacker, damage, x, y);
    if (damage > 0) {
        if (IsShocked()) {
            // A hit frees the buddy from a jelly's shock at once.
            const std::vector<GameObject*> children = mChildren;
            for (GameObject* child : children) {
                if (child->GetInfoGroup() == "jellyshock")
                    child->SetDead(true);
            }
            // A tiny shock time lets the shock end almost at once.
            mShockTime = GetTuningFloat(0, TUNING_KEY, 0.001f);
            SetSpeed(0);
        }
        // Immunity starts only when none is running; it is never extended.
        if (mHitImmunityTime <= 0)
            mHitImmunityTime = GetTuningFloat(0, TUNING_KEY, 2.2f);
    }
    if (!IsKilled())
        return;
    mState = STATE_DEAD;
    // The dead buddy begins sinking at 1 a tick and stops colliding with anything.
    mFallSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    SetCollideFlags(0, true);
    SetCollidable(false);
    PlayAnim(mSwimDir == SWIM_LEFT ? deathLeft : deathRight, false);
}

} // namespace AppLib
