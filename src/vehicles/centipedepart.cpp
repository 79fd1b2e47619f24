/*
 * Drives one centipede segment: a lead steers at the player with a weaving offset and a turn
 * limit, and a follower chases the part ahead of it through FollowChainLeader. mLeader and
 * mFollower form a chain that the lead walks to pass freeze time, pushes and wrap offsets to every
 * part behind it, while followers borrow its sort depth. A part leaves the chain through its
 * CentipedeSub's RemovePart, which turns the next part into a lead with SetLeader.
 */
#include "src/vehicles/centipedepart.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/centipedesub.h"
#include "src/vehicles/chainsteering.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(CentipedePart);

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

// The tuned limit is in degrees and the factor turns it into radians, so the default 2.5 gives
// about 0.0436 radians per update.
CentipedePart::CentipedePart()
    : mMaxTurn(GetTuningFloat(0, TUNING_KEY, 2.5f) * 0.017453292f)
{
    SetHitPoints(20);
    mMaxHitPoints = 20;
    mDifficulty = 0;
    mFlags = FLAG_ENEMY | FLAG_SHOCKABLE;
}

void CentipedePart::Load()
{
    // Binding the anim by name makes the part its listener.
    SetAnimByName("images/vehicles/centipedesub.m5k");
}

CentipedeSub* CentipedePart::OwnerSub()
{
    return dynamic_cast<CentipedeSub*>(GetLiveOwner());
}

void CentipedePart::SetLeader(CentipedePart* leader)
{
    if (!leader) {
        AddFlags(FLAG_PAIR_A | FLAG_WRAP_AHEAD);
        // mLeader still holds the old value here: set means a follower is being split off, null
        // means a sub's freshly built first part.
        if (mLeader) {
            PlayAnim("opening", false);
            // A random share of the period between 0.25 and 0.5, so with a period of 2.5 the first
            // flip comes after 0.625 to 1.25 seconds instead of 2.5.
            mWeaveTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.5f))
                * mWeavePeriod;
        } else {
            PlayAnim("open", true);
        }
    } else {
        PlayAnim("idle", true);
    }
    mLeader = leader;
}

void CentipedePart::AnimDone(AnimLib::Anim* anim)
{
    if (anim && anim->GetCurrentLabel() == "opening")
        anim->PlayLabel(true, "open");
}

// ---------------------------------------------------------------------------
// Update

void CentipedePart::Update()
{
    GameObject* owner = GetLiveOwner();
    // A limb's hold skips the enemy update too, not only the steering.
    if (owner && (owner->mFlags & FLAG_LIMB))
        return;
    if (!IsShocked()) {
        // The frozen factor of 0.25 slows the lead's turn, its target speed and its weave
        // countdown alike.
        const float f = IsFrozen() ? GetTuningFloat(0, TUNING_KEY, 0.25f) : 1.0f;
        if (mLeader)
            FollowLeader();
        else
            SteerLead(f);
    }
    Enemy::Update();
    if (!mLeader)
        CheckFallenBehind();
}

void CentipedePart::SteerLead(float f)
{
    // The whole chain stays frozen exactly as long as its lead.
    for (CentipedePart* part = mFollower; part; part = part->mFollower)
        part->mFreezeTime = GetFreezeTime();
    SetTargetSpeed(mBaseSpeed * f);

    // With no player toPlayer stays 0, so the lead heads for mWeaveAngle itself.
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    float toPlayer = 0;
    if (player) {
        const Vec2 target = player->GetWorldPos();
        toPlayer = AngleToPoint(target.x, target.y);
    }
    // With toPlayer 0, mWeaveAngle 1.4835298 and mAngle 0, turn is 1.4835298 and is clamped to
    // mMaxTurn (about 0.0436) times f.
    const float turn = HeadingDifference(toPlayer + mWeaveAngle, mAngle);
    if (turn < 0)
        SetAngle(mAngle - std::min(-turn, mMaxTurn) * f);
    else
        SetAngle(mAngle + std::min(turn, mMaxTurn) * f);

    // The weave side flips only after time spent on course.
    if (std::fabs(turn) < GetTuningFloat(0, TUNING_KEY, 0.01f) * kPi) {
        // The countdown runs only while the turn is within 0.01 pi of the wanted course.
        mWeaveTimer -= StepSeconds() * f;
        if (mWeaveTimer <= 0) {
            mWeaveAngle = -mWeaveAngle;
            mWeaveTimer = mWeavePeriod;
        }
    }
    // AvoidGround reads mBoard->mPlayer, so it runs only with a player.
    if (!(mFlags & FLAG_UNDERWATER) && player)
        AvoidGround();
}

void CentipedePart::AvoidGround()
{
    // Ground y plus -0.1 of the board height, truncated: ground 600 on a board 800 high gives 520.
    const float limit = static_cast<float>(static_cast<int>(static_cast<float>(mBoard->GetGroundY(0))
        + GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(mBoard->mHeight)));
    const float heading = GetWorldAngle();
    // Returns unless -sin(heading) is positive (the y direction of a velocity written as
    // -speed*sin) and y is already past the limit.
    if (-std::sin(heading) <= 0 || GetPos().y <= limit)
        return;
    // Heading down near the ground: the course turns up, on the player's
    // side.
    const float magnitude = std::fabs(mWeaveAngle);
    mWeaveAngle = mBoard->mPlayer->GetPos().x > GetPos().x ? magnitude : -magnitude;
}

void CentipedePart::FollowLeader()
{
    const float speed = FollowChainLeader(*this, *mLeader);
    SetTargetSpeed(speed);
    // Set at once instead of eased, so the gap rule takes effect in this update.
    SetSpeed(GetTargetSpeed());
}

// ---------------------------------------------------------------------------
// The chain as one

void CentipedePart::SetDead(bool dead)
{
    mDead = dead;
    // The parent hears of the change before the part leaves its sub.
    if (mParent)
        mParent->ChildDeadChanged(this, dead);
    if (!dead)
        return;
    if (CentipedeSub* sub = OwnerSub())
        sub->RemovePart(this);
}

void CentipedePart::SetOwner(GameObject* owner)
{
    // Leaves the current sub's chain before the owner changes; MakePart sets the owner after
    // SetLeader, so links made there survive.
    if (CentipedeSub* sub = OwnerSub())
        sub->RemovePart(this);
    EnemyVehicle::SetOwner(owner);
    if (!dynamic_cast<CentipedeSub*>(owner)) {
        mLeader = nullptr;
        mFollower = nullptr;
    }
}

void CentipedePart::Freeze(float seconds)
{
    // Routed through the sub so that every part freezes; a part without a sub ignores the freeze.
    if (CentipedeSub* sub = OwnerSub())
        sub->Freeze(seconds);
}

void CentipedePart::Push(float dx, float dy, bool add)
{
    if (mLeader)
        return;
    if (!add) {
        // For example dx 6, dy 8 gives length 10; with a limit of 5 both are halved to 3 and 4.
        const float limit = GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale();
        const float length = std::hypot(dx, dy);
        if (length > limit) {
            dx *= limit / length;
            dy *= limit / length;
        }
    }
    // Starts at this part so the lead moves too, and calls the base Push so that the override's
    // lead check is skipped.
    for (CentipedePart* part = this; part; part = part->mFollower)
        part->EnemyVehicle::Push(dx, dy, add);
}

float CentipedePart::GetSpeedMultiplier()
{
    return 1.0f;
}

float CentipedePart::GetSortDepth()
{
    // Recursion reaches the lead through each leader in turn.
    return mLeader ? mLeader->GetSortDepth() : EnemyVehicle::GetSortDepth();
}

void CentipedePart::WrapAhead()
{
    if (mLeader)
        return;
    const Vec2 before = GetPos();
    EnemyVehicle::WrapAhead();
    const Vec2 after = GetPos();
    const Vec2 offset { after.x - before.x, after.y - before.y };
    // Each follower moves by the lead's wrap offset, then faces its leader, which has already
    // moved.
    for (CentipedePart* part = mFollower; part; part = part->mFollower) {
        const Vec2 at = part->GetPos();
        part->SetPos({ at.x + offset.x, at.y + offset.y });
        const Vec2 leader = part->mLeader->GetWorldPos();
        part->SetAngle(part->AngleToPoint(leader.x, leader.y));
    }
}

} // namespace AppLib
