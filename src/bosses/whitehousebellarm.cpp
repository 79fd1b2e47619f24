/*
 * Runs the bell arm's throw cycle. The constructor makes the bell and the chain as children.
 * Update counts the throw timer down and places the bell, and when the timer crosses the wiggle
 * mark a wiggle starts; the end of that wiggle, in AnimDone, starts the throw. The arm's "detach"
 * and "recoil" events loosen and tighten the chain. PlaceChain, called from the bell's update,
 * strings the chain between the two anims' "chainorigin" markers.
 */
#include "src/bosses/whitehousebellarm.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/bellchain.h"
#include "src/bosses/whitehouse.h"
#include "src/bosses/whitehousebell.h"
#include "src/gameapp.h"
#include "src/vehicles/vehicle.h"

#include <algorithm>

namespace AppLib {

namespace {

// Where the throw timer starts the wiggle, in seconds.
constexpr float kWiggleMark = 4.0f;

} // namespace

// Tuning values are in 60ths of a second, so 200 to 300 become 3.33 to 5 s. A first timer under 4
// s never crosses the wiggle mark, so it runs to 0 and is re-armed without a throw.
WhiteHouseBellArm::WhiteHouseBellArm()
    : mThrowTimer(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 200.0f), GetTuningFloat(0, TUNING_KEY, 300.0f)) / 60.0f)
    , mBell(new WhiteHouseBell())
    , mChain(new BellChain())
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    SetCollideFlags(FLAG_LIMB | FLAG_PLAYER_SHOT, true);
    mHitPoints = GetTuningInt(0, TUNING_KEY, 3000);
    mMaxHitPoints = mHitPoints;
    mAngle = 0;
    MarkTransformDirty();
    UpdateFacing(false);
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    // The bell gets its back-pointer and class name before it joins, and the bell is added before
    // the chain, which sets the child order.
    mBell->mBellArm = this;
    mBell->mClassName = "whitehousebell";
    AddChild(mBell);
    AddChild(mChain);
}

void WhiteHouseBellArm::Load()
{
    SetAnimByName("images/bosses/whitehouse/bellarm.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
    if (mBell)
        mBell->Load();
    if (mChain)
        mChain->Load();
    ShowDamageLayer();
}

void WhiteHouseBellArm::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    if (mChain)
        mChain->Build();
}

void WhiteHouseBellArm::Update()
{
    GameObject::Update();
    // A shocked arm, or a missing or hidden bell, skips both the countdown and the placing.
    if (IsShocked() || !mBell || !mBell->mVisible)
        return;
    if (OwnerFights())
        CountDownToThrow();
    PlaceBell();
}

bool WhiteHouseBellArm::OwnerFights()
{
    const auto* building = dynamic_cast<WhiteHouse*>(GetLiveOwner());
    return building && building->mState == WhiteHouse::STATE_FIGHTING;
}

void WhiteHouseBellArm::CountDownToThrow()
{
    const float before = mThrowTimer;
    mThrowTimer -= StepSeconds();
    // This fires once per cycle, on the step that crosses 4: a timer at 4.01, less a 1/60 s step,
    // drops to 3.993.
    if (before >= kWiggleMark && mThrowTimer < kWiggleMark)
        StartWiggle();
    // The timer is re-armed at 660 to 780 sixtieths, which is 11 to 13 s, so the next crossing of
    // 4 is 7 to 9 seconds away.
    if (mThrowTimer <= 0)
        mThrowTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 660.0f), GetTuningFloat(0, TUNING_KEY, 780.0f)) / 60.0f;
}

void WhiteHouseBellArm::StartWiggle()
{
    if (auto* building = dynamic_cast<WhiteHouse*>(mParent))
        building->Screech();
    mBell->PlayAnim("wiggle", false);
    PlayAnim("wiggle", false);
    mThrowState = THROW_WIGGLING;
}

void WhiteHouseBellArm::PlayAnim(std::string label, bool loop)
{
    const bool busy = mThrowState == THROW_WIGGLING || mThrowState == THROW_THROWING;
    if (busy && mAnim && !mAnim->IsStopped())
        return;
    GameObject::PlayAnim(label, loop);
}

void WhiteHouseBellArm::AnimDone(AnimLib::Anim* anim)
{
    if (anim != mAnim)
        return;
    if (mThrowState == THROW_WIGGLING) {
        // The state changes before the throw is asked for. The arm's own "throw" still goes
        // through the gate in PlayAnim.
        mThrowState = THROW_THROWING;
        if (mBell)
            mBell->PlayAnim("throw", false);
        PlayAnim("throw", false);
        return;
    }
    PlayAnim("idle", true);
    mThrowState = THROW_IDLE;
    if (mChain)
        mChain->SetVisible(false);
}

void WhiteHouseBellArm::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // Events from the bell's anim, such as its "bong", are not handled here.
    if (anim != mAnim || !mChain)
        return;
    if (event == "detach") {
        mChain->mTaut = false;
        mChain->RelinkAll();
        mChain->SetVisible(true);
    } else if (event == "recoil") {
        mChain->mTaut = true;
        mChain->mFrozen = false;
    }
}

void WhiteHouseBellArm::Shock(float seconds, GameObject* source)
{
    mShockTime = seconds;
    SetSpeed(0);
    if (mBell)
        mBell->Shock(seconds, source);
}

void WhiteHouseBellArm::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

void WhiteHouseBellArm::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Enemy::TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    // Because the level is compared with the last one handled, a hit that jumps two levels runs
    // the effects once, and further hits within a level run none.
    if (level <= mLastDamageLevel)
        return;
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    mLastDamageLevel = level;
    ShowDamageLayer();
    if (IsKilled() && mChain)
        mChain->ReleaseLinks();
}

int WhiteHouseBellArm::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouseBellArm::PlaceBell()
{
    Vec2 at;
    if (mBell && PlacementPos(*this, "bell_placement", true, &at))
        mBell->SetPos(at);
}

void WhiteHouseBellArm::PlaceChain()
{
    if (!mBell)
        return;
    // Copied every tick, so the bell recovers from shock and freeze together with the arm.
    mBell->SetShockRecovery(GetShockRecovery());
    mBell->SetFreezeRecovery(GetFreezeRecovery());
    PlaceBell();
    if (!mChain)
        return;
    Vec2 start;
    if (!mAnim || !mAnim->GetObjectPos(&start, "chainorigin")) {
        mChain->SetVisible(false);
        return;
    }
    mChain->SetStartPoint(start);
    Vec2 end;
    AnimLib::Anim* bellAnim = mBell->GetAnim();
    if (bellAnim && bellAnim->GetObjectPos(&end, "chainorigin")) {
        const Vec2 bell = mBell->GetPos();
        // The bell's marker is local to the bell, so the bell's position is added: a marker at
        // (10, -40) on a bell at (400, 300) ends the chain at (410, 260).
        mChain->SetEndPoint({ end.x + bell.x, end.y + bell.y });
    }
}

void WhiteHouseBellArm::ShowDamageLayer()
{
    ShowOnlyDamageLayer(mAnim, std::min(GetDamageLevel(), 2));
}

} // namespace AppLib
