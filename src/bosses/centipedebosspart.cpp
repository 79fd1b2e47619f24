/*
 * One segment of the centipede chain: a head that steers itself toward the player, or a follower
 * that trails the segment ahead. Segments link to their neighbours through mLeader and mFollower
 * and to the CentipedeBoss through the owner, which they notify when destroyed or handed to
 * another owner. SetLeader and BecomeTail pick the anim and state and AnimDone completes the
 * opening ones; Update sends heads through UpdateWeave, AvoidFloor and a turn-limited heading and
 * followers through FollowChainLeader, both ending in MoveOn. Freezes spread along the whole
 * chain, while armoured segments block hits and freezes.
 */
#include "src/bosses/centipedebosspart.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/centipedeboss.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/chainsteering.h"
#include "src/vehicles/shieldsub.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(CentipedeBossPart);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
// ±85 degrees off the line to the player while weaving.
constexpr float kWeaveOffset = 1.4835299f;
// Segments start inedible; SetInvulnerable(false) clears FLAG_NOT_EDIBLE.
constexpr uint32_t kPartFlags
    = GameObject::FLAG_ENEMY | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;
// Segments collide with the player's limbs and shots.
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr const char* kAnimFile = "images/bosses/centipedeboss/centipedeboss.m5k";

float BaseChainSpeed()
{
    // The product of two tunings, 1.8 with the defaults of 3 and 0.6.
    return GetTuningFloat(0, TUNING_KEY, 3.0f) * GetTuningFloat(0, TUNING_KEY, 0.6f);
}

// A large centipede's heads speed up as it loses segments.
float LargeChainFactor(int alive)
{
    // Heads move at the base speed with 11 or more alive, 1.25 times it with 6 to 10, 1.7 with 4
    // or 5, and 3 times it (5.4 with defaults) with one left.
    if (alive <= 1)
        return GetTuningFloat(0, TUNING_KEY, 3.0f);
    if (alive == 2)
        return GetTuningFloat(0, TUNING_KEY, 2.7f);
    if (alive == 3)
        return GetTuningFloat(0, TUNING_KEY, 2.5f);
    if (alive <= 5)
        return GetTuningFloat(0, TUNING_KEY, 1.7f);
    if (alive <= 10)
        return GetTuningFloat(0, TUNING_KEY, 1.25f);
    return 1.0f;
}

} // namespace

CentipedeBossPart::CentipedeBossPart()
    : mWeavePeriod(GetTuningFloat(0, TUNING_KEY, 2.5f))
{
    // With the default period of 2.5 s the first weave flip comes after 1.875 s.
    mWeaveTimer = 0.75f * mWeavePeriod;
    // MakePart replaces these 20 hit points with the leader's maximum.
    SetHitPoints(20);
    mMaxHitPoints = 20;
    mDifficulty = 0;
    // Assigned outright, replacing any flags set by the base classes.
    mFlags = kPartFlags;
    SetCollideFlags(kPlayerSideTypes, true);
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    // The freeze factor also scales a frozen head's turn rate in UpdateHead.
    SetFreezeFactor(GetTuningFloat(0, TUNING_KEY, 0.5f));
}

CentipedeBossPart::~CentipedeBossPart()
{
    // The owner first cuts the segment out of mParts and relinks its neighbours; after the
    // leader's destructor has cleared the owner this is skipped.
    if (CentipedeBoss* owner = OwnerCentipede())
        owner->OnPartDestroyed(this);
    // Without an owner to cut it out (its leader already gone), no
    // neighbour keeps a pointer to it.
    if (mLeader)
        mLeader->mFollower = nullptr;
    if (mFollower)
        mFollower->mLeader = nullptr;
}

void CentipedeBossPart::Load()
{
    // Binding the anim by name makes the segment its listener.
    SetAnimByName(kAnimFile);
}

CentipedeBoss* CentipedeBossPart::OwnerCentipede()
{
    // Null when the owner is gone or is not a centipede.
    return dynamic_cast<CentipedeBoss*>(GetLiveOwner());
}

float CentipedeBossPart::AngleToPlayer()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    // Without a player the angle is 0.
    if (!player)
        return 0;
    const Vec2 target = player->GetWorldPos();
    return AngleToPoint(target.x, target.y);
}

void CentipedeBossPart::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    if (mTurnToTarget)
        UpdateFacing(true);
    // Each segment joins facing the player, on a random weave side, at rest but with its target
    // speed set.
    SetAngle(AngleToPlayer());
    mWeavePositive = RandomBool();
    SetTargetSpeed(BaseChainSpeed());
    SetSpeed(0);
}

// ---------------------------------------------------------------------------
// The chain's links

void CentipedeBossPart::SetLeader(CentipedeBossPart* leader)
{
    // A follower plays "armored" and loses FLAG_PAIR_A, which only heads carry.
    if (leader) {
        PlayAnim("armored", true);
        mState = STATE_ARMORED;
        ClearFlags(FLAG_PAIR_A);
    } else if (mLeader) {
        // A new head after a break opens, flees for a moment, then hunts.
        PlayAnim("opening", false);
        mState = STATE_OPENING;
        mRetreatOrigin = GetPos();
        // The flight lasts a random 0.5 to 0.8 s by default, and the next weave flip waits a full
        // period after it.
        mRetreatTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.8f));
        mWeaveTimer = mWeavePeriod;
        AddFlags(FLAG_PAIR_A);
    } else {
        // No leader before or after: the head as first built.
        PlayAnim("open", true);
        mState = STATE_SETTLED;
        AddFlags(FLAG_PAIR_A);
    }
    // Assigned last because the branches above test the old leader.
    mLeader = leader;
}

void CentipedeBossPart::BecomeTail()
{
    // A second call does nothing.
    if (mIsTail)
        return;
    mIsTail = true;
    // Only an armoured tail plays the opening anim; a hittable one keeps its anim. AnimDone then
    // idles it without changing its armour.
    if (IsInvulnerable()) {
        PlayAnim("tail opening", false);
        mState = STATE_TAIL_OPENING;
    }
}

void CentipedeBossPart::AnimDone(AnimLib::Anim* /*anim*/)
{
    // A new head becomes hittable only once its opening anim ends.
    if (mState == STATE_OPENING) {
        SetInvulnerable(false);
        PlayAnim("open", true);
        mState = STATE_SETTLED;
    } else if (mState == STATE_TAIL_OPENING) {
        PlayAnim("tail idle", true);
        mState = STATE_SETTLED;
    }
}

void CentipedeBossPart::SetInvulnerable(bool invulnerable)
{
    mInvulnerable = invulnerable;
    // Only followers switch anim here; a head's anim comes from SetLeader and AnimDone.
    if (mLeader)
        PlayAnim(invulnerable ? "armored" : "hittable", true);
    if (invulnerable) {
        AddFlags(FLAG_NOT_EDIBLE);
        return;
    }
    ClearFlags(FLAG_NOT_EDIBLE);
    // Hittable segments cloak while the centipede is cloaked.
    if (mCloaked)
        Cloak();
}

void CentipedeBossPart::SetOwner(GameObject* owner)
{
    // The old owner is read before the base call replaces it.
    CentipedeBoss* old = OwnerCentipede();
    EnemyVehicle::SetOwner(owner);
    // Only a move to a different owner reports the segment lost; clearing the owner to null does
    // not.
    if (owner && old && owner != old)
        old->OnPartDestroyed(this);
}

// ---------------------------------------------------------------------------
// Update

void CentipedeBossPart::Update()
{
    if (mLeader)
        UpdateFollower();
    else
        UpdateHead();
}

void CentipedeBossPart::UpdateHead()
{
    // The whole chain is frozen or free together.
    for (CentipedeBossPart* part = mFollower; part; part = part->mFollower)
        part->mFreezeTime = GetFreezeTime();
    // Tuning turn limit per update, default 5 degrees.
    mTurnRate = GetTuningFloat(0, TUNING_KEY, 5.0f) * kDegree;
    UpdateWeave();
    const float speed = GetChainSpeed();
    if (!IsGroundCrushProof() && mBoard)
        AvoidFloor();
    // The weave offset puts the wanted heading 85 degrees either side of the player, or straight
    // away from it while fleeing.
    const float wanted = AngleToPlayer() + mHeadingOffset;
    if (mRetreatTimer > 0) {
        // While fleeing the head snaps to the heading with no turn limit.
        SetAngle(wanted);
    } else {
        // For example, a 5 degree limit with the default freeze factor of 0.5 turns a frozen head
        // at most 2.5 degrees per update.
        const float limit = IsFrozen() ? mTurnRate * GetFreezeFactor() : mTurnRate;
        SetAngle(mAngle + std::clamp(HeadingDifference(wanted, mAngle), -limit, limit));
    }
    MoveOn(speed);
}

void CentipedeBossPart::UpdateWeave()
{
    if (mRetreatTimer > 0) {
        // Fleeing heads directly away from the player and pauses weaving.
        mHeadingOffset = kPi;
        mRetreatTimer -= StepSeconds();
        const float scale = ScreenScale();
        const Vec2 at = GetPos();
        const float fled = std::hypot(at.x - mRetreatOrigin.x, at.y - mRetreatOrigin.y);
        GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
        float playerDistance = 0;
        if (player) {
            const Vec2 head = player->GetWorldPos();
            playerDistance = std::hypot(head.x - at.x, head.y - at.y);
        }
        // Flight ends early past a tuned distance fled (default 100, screen-scaled) or from the
        // player (default 300); without a player only the distance fled can end it.
        if (fled > GetTuningFloat(0, TUNING_KEY, 100.0f) * scale
            || playerDistance > static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * scale)
            mRetreatTimer = 0;
        return;
    }
    // Weave flips pause while shocked.
    if (!IsShocked()) {
        mWeaveTimer -= StepSeconds();
        if (mWeaveTimer <= 0) {
            mWeaveTimer = mWeavePeriod;
            mWeavePositive = !mWeavePositive;
        }
    }
    mHeadingOffset = mWeavePositive ? kWeaveOffset : -kWeaveOffset;
}

void CentipedeBossPart::AvoidFloor()
{
    // The line lies a tuned share of the board height (default -0.1) from the ground y: ground 700
    // and height 800 give 620.
    const int floor = static_cast<int>(static_cast<float>(mBoard->GetGroundY())
        + GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(mBoard->mHeight));
    if (std::sin(GetWorldAngle()) >= 0 || GetPos().y <= static_cast<float>(floor))
        return;
    // Heading down below the line: up again, toward the player's side.
    mWeaveTimer = mWeavePeriod;
    GameObject* player = mBoard->mPlayer;
    // The new side is positive only when the player is to the right; with no player it is
    // negative.
    mWeavePositive = player && player->GetPos().x > GetPos().x;
    // The offset's size is kept and only its sign follows the new side.
    const float offset = std::fabs(mHeadingOffset);
    mHeadingOffset = mWeavePositive ? offset : -offset;
}

void CentipedeBossPart::UpdateFollower()
{
    // Followers never flee.
    mRetreatTimer = 0;
    MoveOn(FollowChainLeader(*this, *mLeader));
}

void CentipedeBossPart::MoveOn(float speed)
{
    SetTargetSpeed(speed);
    // The speed jumps straight to the target, with no easing.
    SetSpeed(GetTargetSpeed());
    EnemyVehicle::Update();
    CentipedeBoss* owner = OwnerCentipede();
    // Segments of a small or ownerless centipede may wrap ahead when left behind; a large one's
    // never do.
    if (!owner || !owner->IsLarge())
        CheckFallenBehind();
    CheckDecloakDist();
}

float CentipedeBossPart::GetChainSpeed()
{
    const float base = BaseChainSpeed();
    CentipedeBoss* owner = OwnerCentipede();
    if (!owner)
        return base;
    // A small centipede's heads use the base speed times a tuning factor (default 1), never faster
    // with losses.
    if (!owner->IsLarge())
        return base * GetTuningFloat(0, TUNING_KEY, 1.0f);
    return base * LargeChainFactor(owner->mPartsAlive);
}

// ---------------------------------------------------------------------------
// Hits and freezes

void CentipedeBossPart::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (!IsInvulnerable()) {
        EnemyVehicle::TakeHit(attacker, damage, x, y);
        return;
    }
    // Blocked hits sound only when the attacker is not the board's player.
    if (!IsBoardPlayer(attacker))
        PlayBlockedSound(*this);
    // An armoured segment cannot be killed, not even by a blow already on
    // its way.
    mKillDelay = 0;
    mDead = false;
}

void CentipedeBossPart::Freeze(float seconds)
{
    // An armoured segment blocks the freeze outright, so none of the chain is frozen.
    if (IsInvulnerable()) {
        PlayBlockedSound(*this);
        return;
    }
    const auto freeze = [seconds](CentipedeBossPart* part) {
        // The freeze sound plays only for a segment not frozen already.
        if (part->GetFreezeTime() <= 0 && seconds > 0) {
            part->PlaySound("SOUND_FREEZE",
                RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -5.0f), GetTuningFloat(0, TUNING_KEY, 5.0f)), false,
                true);
        }
        part->mFreezeTime = seconds;
    };
    // Both directions from this segment get the same freeze time, then the segment itself.
    for (CentipedeBossPart* part = mFollower; part; part = part->mFollower)
        freeze(part);
    for (CentipedeBossPart* part = mLeader; part; part = part->mLeader)
        freeze(part);
    GameObject::Freeze(seconds);
}

// ---------------------------------------------------------------------------
// Placement and drawing

void CentipedeBossPart::SetPos(Vec2 pos)
{
    const Vec2 before = mPos;
    EnemyVehicle::SetPos(pos);
    // Only a head on a board carries its followers along.
    if (!mBoard || mLeader)
        return;
    const Vec2 offset { pos.x - before.x, pos.y - before.y };
    // Only a jump longer than a tuned share of the board width (default 1.0, so over 1024 pixels
    // on a board 1024 wide) shifts the followers; smaller moves leave them to follow.
    if (std::hypot(offset.x, offset.y) <= GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mBoard->mWidth))
        return;
    for (CentipedeBossPart* part = mFollower; part; part = part->mFollower) {
        const Vec2 at = part->GetPos();
        part->SetPos({ at.x + offset.x, at.y + offset.y });
    }
}

void CentipedeBossPart::WrapAhead()
{
    // Only heads wrap; followers are moved with them.
    if (mLeader)
        return;
    const Vec2 before = GetPos();
    EnemyVehicle::WrapAhead();
    const Vec2 wrapped = GetPos();
    // After the base wrap the head goes a further tuned distance ahead, default 400,
    // screen-scaled.
    const float further = static_cast<float>(GetTuningInt(0, TUNING_KEY, 400)) * ScreenScale();
    EnemyVehicle::SetPos({ wrapped.x + further, wrapped.y });
    const Vec2 after = GetPos();
    for (CentipedeBossPart* part = mFollower; part; part = part->mFollower) {
        // Followers are stacked on the head, facing its way and stopped.
        part->EnemyVehicle::SetPos(after);
        part->SetAngle(mAngle);
        part->SetSpeed(0);
    }
    SetSpeed(0);
    // The flight origin moves by the same jump so the distance fled is not inflated by the wrap.
    mRetreatOrigin = { mRetreatOrigin.x + after.x - before.x, mRetreatOrigin.y + after.y - before.y };
}

float CentipedeBossPart::GetAngle()
{
    if (!mLeader)
        return mAngle;
    const Vec2 leader = mLeader->GetPos();
    // A follower faces its leader, the y difference scaled by a tuning factor (default -1).
    return std::atan2(GetTuningFloat(0, TUNING_KEY, -1.0f) * (leader.y - mPos.y), leader.x - mPos.x);
}

float CentipedeBossPart::GetSortDepth()
{
    // Through the recursion every follower sorts at its head's depth.
    return mLeader ? mLeader->GetSortDepth() : EnemyVehicle::GetSortDepth();
}

void CentipedeBossPart::Draw(IGraphicsDevice* device)
{
    EnemyVehicle::Draw(device);
    // The drawing colour is reset to white afterwards.
    device->SetColorRGBA(255, 255, 255, 255);
}

void CentipedeBossPart::UpdateFacing(bool /*force*/) { }

// Segments ignore pushes.
void CentipedeBossPart::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

} // namespace AppLib
