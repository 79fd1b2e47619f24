/*
 * Builds and tracks the centipede's chain: joining the board, the sub makes a random number of
 * parts, links them from lead to tail, queues them and then stays idle. Parts report leaving
 * through RemovePart, which nulls their slot by mIndex, makes the next part a lead and rescales
 * the survivors' speed with SpeedFactor; removing the last part kills the sub. Death, leaving the
 * board, freezes and game flags are passed on to every part still listed.
 */
#include "src/vehicles/centipedesub.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/centipedepart.h"

#include <memory>

namespace AppLib {

REGISTER_OBJECT_CLASS(CentipedeSub);

CentipedeSub::CentipedeSub()
    : mMinParts(GetTuningInt(0, TUNING_KEY, 4))
    , mMaxParts(GetTuningInt(0, TUNING_KEY, 7))
{
    SetHitPoints(100);
    mMaxHitPoints = 100;
    mDifficulty = 0;
}

void CentipedeSub::Load()
{
    SetAnimByName("images/vehicles/centipedesub.m5k");
}

void CentipedeSub::LoadParms()
{
    EnemyVehicle::LoadParms();
    const std::string group = GetParmsGroup();
    if (!group.empty()) {
        gGameApp->mParmStore->GetIntParm(group, "Min Parts", &mMinParts);
        gGameApp->mParmStore->GetIntParm(group, "Max Parts", &mMaxParts);
    }
    // Radius 150 scaled by ScreenScale.
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 150)) * ScreenScale());
}

void CentipedeSub::Update() { }

void CentipedeSub::Draw(IGraphicsDevice* /*device*/) { }

void CentipedeSub::WrapAhead() { }

std::u16string CentipedeSub::GetSpeedText()
{
    return GetLocalizedString("speed_slightlyfast");
}

float CentipedeSub::GetToughness()
{
    // Unloaded: its hit points are its parameters', and the compendium's
    // tables ask every kind for its toughness before any anim is there.
    const std::unique_ptr<GameObject> part(GetObjectFactory().CreateObjectByName("centipedepart", false, false));
    // A factory failure gives toughness 0; with the default of 20 hit points it is 20/20 = 1.0.
    // The unique_ptr deletes the probe part.
    const int hitPoints = part ? part->GetHitPoints() : 0;
    return static_cast<float>(hitPoints) / static_cast<float>(GetTuningInt(0, TUNING_KEY, 20));
}

// ---------------------------------------------------------------------------
// The chain

void CentipedeSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // The upper bound passed is mMaxParts + 1, so with defaults 4 and 7 the bounds are 4 and 8.
    const int count = RandomIntRange(mMinParts, mMaxParts + 1);
    CentipedePart* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        CentipedePart* part = MakePart(i, previous);
        // A failed part ends the chain early, so each built part's mIndex still equals its
        // position in mParts.
        if (!part)
            break;
        // MakePart sets the backward link; the forward link is set here.
        if (previous)
            previous->mFollower = part;
        mParts.push_back(part);
        previous = part;
    }
    if (!mParts.empty())
        mParts.front()->mWeaveTimer = GetTuningFloat(0, TUNING_KEY, 0.5f) * mParts.front()->mWeavePeriod;
    // The tail is queued first and the lead last.
    for (auto part = mParts.rbegin(); part != mParts.rend(); ++part)
        board->AddObject(*part, false);
    mPartCount = static_cast<int>(mParts.size());
    SetCollidable(false);
}

CentipedePart* CentipedeSub::MakePart(int index, CentipedePart* leader)
{
    auto* part = dynamic_cast<CentipedePart*>(GetObjectFactory().CreateObjectByName("centipedepart", true, false));
    if (!part)
        return nullptr;
    // SetLeader runs before SetOwner, while mLeader is still null, so the first part shows "open"
    // and not "opening".
    part->SetLeader(leader);
    part->mIndex = index;
    part->SetOwner(this);
    if (!leader) {
        // Turned from where it was made, before it moves onto the sub.
        part->SetAngle(part->AngleTo(mBoard->mPlayer));
        // Only the lead starts moving at once; followers take their speed from FollowLeader.
        part->SetSpeed(mBaseSpeed);
    }
    part->SetTargetSpeed(mBaseSpeed);
    part->mBaseSpeed = mBaseSpeed;
    part->SetPos(GetPos());
    return part;
}

void CentipedeSub::RemovePart(CentipedePart* part)
{
    const int index = part->mIndex;
    // Rejects a part whose slot is already empty or holds another part, so a second SetDead or
    // SetOwner on a removed part does nothing.
    if (index < 0 || index >= static_cast<int>(mParts.size()) || mParts[index] != part)
        return;
    --mPartCount;
    const Vec2 lastPlace = part->GetPos();
    // The slot becomes null and the list never shrinks, so every other part's mIndex stays valid.
    mParts[index] = nullptr;
    // The next part still has its mLeader set, so SetLeader(nullptr) makes it play "opening"
    // before its link is cleared.
    if (index + 1 < static_cast<int>(mParts.size()) && mParts[index + 1])
        mParts[index + 1]->SetLeader(nullptr);
    if (part->mLeader)
        part->mLeader->mFollower = nullptr;
    // The part is out of the chain: it points at none of it any more.
    part->mLeader = nullptr;
    part->mFollower = nullptr;
    if (mPartCount == 0) {
        SetPos(lastPlace);
        SetDead(true);
        return;
    }
    // Based on the sub's own base speed, not the parts': base 2 with 2 parts left gives 2 * 1.5 =
    // 3.
    const float speed = mBaseSpeed * SpeedFactor();
    for (CentipedePart* survivor : mParts) {
        if (survivor)
            survivor->mBaseSpeed = speed;
    }
}

float CentipedeSub::SpeedFactor() const
{
    switch (mPartCount) {
    case 1:
        return GetTuningFloat(0, TUNING_KEY, 2.0f);
    case 2:
        return GetTuningFloat(0, TUNING_KEY, 1.5f);
    case 3:
        return GetTuningFloat(0, TUNING_KEY, 1.25f);
    default:
        return GetTuningFloat(0, TUNING_KEY, 1.0f);
    }
}

// ---------------------------------------------------------------------------
// What reaches every part

void CentipedeSub::RemovedFromBoard(BaseGame* board)
{
    // Each part's SetDead also reaches RemovePart, which nulls the same slot.
    for (CentipedePart*& part : mParts) {
        if (part)
            part->SetDead(true);
        part = nullptr;
    }
    EnemyVehicle::RemovedFromBoard(board);
}

void CentipedeSub::SetDead(bool dead)
{
    // By index: each part taken off the chain empties its entry.
    for (size_t i = 0; i < mParts.size(); ++i) {
        if (mParts[i])
            mParts[i]->SetDead(true);
    }
    mDead = dead;
    if (mParent)
        mParent->ChildDeadChanged(this, dead);
}

void CentipedeSub::Freeze(float seconds)
{
    for (CentipedePart* part : mParts) {
        if (part)
            part->GameObject::Freeze(seconds);
    }
}

void CentipedeSub::SetGameFlags(uint32_t flags)
{
    mGameFlags = flags;
    for (CentipedePart* part : mParts) {
        if (part)
            part->SetGameFlags(flags);
    }
}

} // namespace AppLib
