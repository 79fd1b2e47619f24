/*
 * Runs a biting limb that trades its jaws for a shell when enemy shots come near. Update first
 * lets Krelleg update, then checks InDanger around the tip. In danger it switches to hiding with
 * the shell masks; once clear it moves from hidden to appearing. AnimDone moves each played-once
 * sequence to its next state, and EnterState starts the looping ones. The "clamp" and "unclamp"
 * events open and close the jaws. mBitten, emptied on each clamp and on hiding, lets each enemy be
 * bitten once per closing.
 */
#include "src/legs/snappingturtle.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/hitlist.h"
#include "src/legs/turtleleg.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(SnappingTurtleLeg);

namespace {

constexpr const char* kChompLabel = "chomp";
constexpr const char* kPreChompLabel = "pre chomp";
constexpr const char* kAppearLabel = "appear";
constexpr const char* kHideLabel = "hide";
constexpr const char* kHideIdleLabel = "hide idle";
constexpr const char* kHitLabel = "hit";
constexpr const char* kIdleLabel = "idle";

} // namespace

SnappingTurtleLeg::SnappingTurtleLeg()
{
    mDamage = GetTuningInt(0, TUNING_KEY, 40);
    mDamageInterval = GetTuningFloat(0, TUNING_KEY, 0.67f);
    // With the attack rate at 0, the attack sequence's own length paces the bites.
    mAttackRate = 0;
    mAttackLabel = kChompLabel;
    mFlags |= FLAG_ALL_CONTACTS;
}

SnappingTurtleLeg::~SnappingTurtleLeg() = default;

void SnappingTurtleLeg::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/tentacle_snappingturtle.m5k");
}

void SnappingTurtleLeg::AddedToBoard(BaseGame* board)
{
    Krelleg::AddedToBoard(board);
    // The length is shortened after Krelleg::AddedToBoard sets it; 0.9 of 100 gives 90.
    mLength *= GetTuningFloat(0, TUNING_KEY, 0.9f);
    // No collide bits until the first snap or shell sets them.
    SetCollideFlags(0, true);
}

// ---------------------------------------------------------------------------
// States

void SnappingTurtleLeg::PlayOnce(const std::string& label)
{
    if (mAnim)
        mAnim->PlayLabel(false, label);
}

void SnappingTurtleLeg::SetSnappingMasks()
{
    AddCollideFlags(FLAG_ENEMY, true);
    ClearCollideFlags(FLAG_ENEMY_SHOT, true);
}

void SnappingTurtleLeg::SetShellMasks()
{
    AddCollideFlags(FLAG_ENEMY_SHOT, true);
    ClearCollideFlags(FLAG_ENEMY, true);
}

void SnappingTurtleLeg::EnterState(int state)
{
    mState = state;
    if (state == STATE_SNAPPING) {
        // Snapping starts with the jaws open; the "clamp" event makes the limb collidable.
        SetCollidable(false);
        if (mAnim)
            mAnim->PlayLabel(true, kChompLabel);
        SetSnappingMasks();
    } else if (state == STATE_HIDDEN) {
        // Leaving the jaws for the shell forgets who was bitten.
        mBitten.clear();
        if (mAnim)
            mAnim->PlayLabel(true, kHideIdleLabel);
    }
}

void SnappingTurtleLeg::Update()
{
    Krelleg::Update();
    if (!mBoard)
        return;
    if (mGrounded) {
        // On the ground, the appear and hide sequences are skipped and the states they lead to are
        // entered at once.
        if (mState == STATE_APPEARING)
            EnterState(STATE_SNAPPING);
        else if (mState == STATE_HIDING || mState == STATE_BLOCKING)
            EnterState(STATE_HIDDEN);
    }
    if (InDanger()) {
        // Only the jaw states pull in. Hiding, hidden and blocking already use the shell, and
        // hidden waits for the danger to pass.
        if (mState == STATE_WAITING || mState == STATE_SNAPPING || mState == STATE_APPEARING) {
            mState = STATE_HIDING;
            PlayOnce(kHideLabel);
            SetShellMasks();
            SetCollidable(true);
        }
    } else if (mState == STATE_HIDDEN) {
        mState = STATE_APPEARING;
        PlayOnce(kAppearLabel);
        SetCollidable(true);
    }
}

bool SnappingTurtleLeg::InDanger()
{
    Vec2 tip;
    GetTipPos(&tip, false);
    // The reach scales with the screen; 200 at a scale of 1.5 becomes 300.
    const float reach = GetTuningFloat(0, TUNING_KEY, 200.0f) * ScreenScale();
    // Only objects with the enemy-shot bit count, measured centre to tip.
    for (GameObject* object : mBoard->mObjects) {
        if (!(object->mFlags & FLAG_ENEMY_SHOT))
            continue;
        const Vec2 at = object->GetPos();
        if (std::hypot(at.x - tip.x, at.y - tip.y) < reach)
            return true;
    }
    return false;
}

void SnappingTurtleLeg::AnimDone(AnimLib::Anim* anim)
{
    switch (mState) {
    case STATE_HIDING:
    case STATE_BLOCKING:
        EnterState(STATE_HIDDEN);
        break;
    case STATE_APPEARING:
        EnterState(STATE_SNAPPING);
        break;
    case STATE_WAITING:
        // The waiting sequence ends in one "pre chomp", then the limb snaps.
        PlayOnce(kPreChompLabel);
        mAttackLabel = kChompLabel;
        mState = STATE_SNAPPING;
        break;
    default:
        Krelleg::AnimDone(anim);
        break;
    }
}

void SnappingTurtleLeg::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (mBoard && event == "clamp") {
        PlaySound("SOUND_TURTLE_SNAP",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)),
            false, true);
        SetSnappingMasks();
        // Each closing of the jaws starts a new bite list, so an enemy can be bitten once more.
        mBitten.clear();
        SetCollidable(true);
    } else if (event == "unclamp") {
        SetCollidable(false);
    }
}

void SnappingTurtleLeg::RefreshAnim()
{
    Krelleg::RefreshAnim();
    // The label chosen by Krelleg is replaced by the current state's looping sequence, if it has
    // one.
    if (mBoard)
        EnterState(mState);
}

void SnappingTurtleLeg::OnLeftGround()
{
    mIdleLabel = kIdleLabel;
    mAttackLabel = kChompLabel;
}

void SnappingTurtleLeg::SetAttackEnabled(bool enable)
{
    Krelleg::SetAttackEnabled(enable);
    if (enable) {
        mState = STATE_WAITING;
        // Enabling waits for the running sequence to end, then plays "pre chomp".
        mAttackLabel = kPreChompLabel;
    } else {
        mAttackLabel = mIdleLabel;
    }
    // Either switch opens the jaws; only a later "clamp" closes them.
    SetCollidable(false);
}

// ---------------------------------------------------------------------------
// Contacts: the bite and the block

bool SnappingTurtleLeg::CanCollide(bool ignoreType)
{
    return ShellCanCollide(*this, ignoreType);
}

bool SnappingTurtleLeg::CanCollideWith(GameObject* other, int flags)
{
    if (IsShocked())
        return false;
    // While pulling in, earlier bites don't block contacts, so shots can still meet the shell.
    if (mState != STATE_HIDING && IsInHitList(mBitten, other))
        return false;
    return GameObject::CanCollideWith(other, flags);
}

bool SnappingTurtleLeg::CanDamage(GameObject* other, int flags)
{
    return CanDamageOncePerAttack(*this, mBitten, other, flags);
}

bool SnappingTurtleLeg::CanBeHitBy(GameObject* attacker)
{
    return attacker && (attacker->mFlags & FLAG_ENEMY_SHOT);
}

void SnappingTurtleLeg::DoDamage(Contact& contact)
{
    GameObject::DoDamage(contact);
    // Only survivors are listed, and only while snapping; contacts in other states are not
    // remembered.
    if (contact.other && !contact.other->IsDead() && mState == STATE_SNAPPING)
        mBitten.push_back(contact.other->mId);
}

void SnappingTurtleLeg::TakeHit(GameObject* attacker, int /*damage*/, float /*x*/, float /*y*/)
{
    // Anything but a projectile is ignored, so melee and other hits do nothing to the limb.
    if (!attacker || !attacker->AsProjectile())
        return;
    mState = STATE_BLOCKING;
    PlayOnce(kHitLabel);
    // A grounded limb goes straight back to its hidden sequence.
    Update();
    CountShellBlock(*this);
}

} // namespace AppLib
