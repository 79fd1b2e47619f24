/*
 * Implements a drifting bubble enemy that pops for loot. It starts fast in a random direction and
 * uncollidable. Update slows it while it is in the slowing state, then wanders by turning toward
 * headings chosen at random intervals, and counts down its lifetime and an arm timer that makes it
 * collidable. When its lifetime runs out it vanishes with its loot list cleared. When Die reaches
 * it, or it is given a new owner while it already has one, it pops with a sound, a ring of small
 * bubbles and the board's loot drop.
 */
#include "src/legs/coinbubble.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(CoinBubble);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(2.0 * M_PI);
// The depth of the bubbles a pop releases.
constexpr int kPopBubbleDepth = 30;

} // namespace

CoinBubble::CoinBubble()
{
    mHitPoints = 1;
    // Keeps the maximum hit points at 1 or more.
    mMaxHitPoints = std::max(mMaxHitPoints, 1);
    SetAngle(RandomFloat(kTwoPi));
    // By default a random 4 to 6 divided by 0.6, so the starting speed is about 6.67 to 10.
    SetSpeed(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.0f), GetTuningFloat(0, TUNING_KEY, 6.0f))
        / GetTuningFloat(0, TUNING_KEY, 0.6f));
    SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 0.25f));
    mFlags |= FLAG_NO_FLIP;
    // It becomes collidable only when the arm timer runs out in Update.
    SetCollidable(false);
}

CoinBubble::~CoinBubble() = default;

void CoinBubble::Load()
{
    SetAnimByName("images/krel/legs/goldfish_bubble");
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
}

void CoinBubble::LoadParms() { }

// ---------------------------------------------------------------------------
// Update

void CoinBubble::Update()
{
    if (mState == STATE_SLOWING)
        SlowDown();
    else
        Wander();
    mLifeTime -= StepSeconds();
    if (mLifeTime <= 0) {
        // Gone quietly: the board's removal must find no loot either.
        mLootKinds.clear();
        SetDead(true);
    }
    Enemy::Update();
    if (mArmTimer > 0) {
        mArmTimer -= StepSeconds();
        if (mArmTimer <= 0)
            SetCollidable(true);
    }
}

void CoinBubble::SlowDown()
{
    if (mSpeed > mTargetSpeed) {
        // Each update removes 0.4 x 0.6 = 0.24, clamped at the target; from 10 down to 0.25 this
        // takes 41 updates. The target heading follows the angle so that wandering begins without
        // a turn.
        mSpeed = std::max(mTargetSpeed, mSpeed - GetTuningFloat(0, TUNING_KEY, 0.4f) * 0.6f);
        mTargetHeading = mAngle;
    } else {
        // The state changes one update after the speed reaches the target.
        mState = STATE_WANDERING;
    }
}

void CoinBubble::Wander()
{
    mTurnTimer -= StepSeconds();
    if (mTurnTimer <= 0) {
        ChooseHeading();
        // By default the next new heading comes 0.75 to 2 seconds later.
        mTurnTimer
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 2.0f));
    }
    // A full step toward the target every update, past it if need be.
    const float step = GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi * StepSeconds();
    // Turns at 0.5π rad per second by default, with no dead zone, so the heading swings back and
    // forth around the target.
    SetAngle(mAngle + (AngleDiff(mAngle, mTargetHeading) < 0 ? -step : step));
}

bool CoinBubble::NearGroundOnLand()
{
    if (!mBoard || mBoard->IsUnderwater())
        return false;
    const float ground = static_cast<float>(mBoard->GetGroundY());
    // Near the ground means within 30 x screen scale of the ground line; headings are then limited
    // to 0.15π to 0.85π, that is 27 to 153 degrees.
    return GetPos().y > ground - GetTuningFloat(0, TUNING_KEY, 30.0f) * ScreenScale();
}

void CoinBubble::ChooseHeading()
{
    if (NearGroundOnLand())
        mTargetHeading = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, 0.15f) * kPi, GetTuningFloat(0, TUNING_KEY, 0.85f) * kPi);
    else
        mTargetHeading = RandomFloat(kTwoPi);
}

// ---------------------------------------------------------------------------
// Looks, owner and the pop

void CoinBubble::AnimDone(AnimLib::Anim* /*anim*/)
{
    // When the anim ends, the bubble is set to be removed half a step later.
    SetKillDelay(StepSeconds() * 0.5f);
}

float CoinBubble::GetAngle()
{
    // Always reports 0, while mAngle keeps the direction of travel.
    return 0;
}

void CoinBubble::SetOwner(GameObject* owner)
{
    // Only a second owner makes it pop; the first assignment does not. The new owner is passed as
    // the killer, but Die ignores it.
    if (mOwner)
        Die(owner);
    Enemy::SetOwner(owner);
}

void CoinBubble::Die(GameObject* /*killer*/)
{
    // A bubble pops once, whatever else reaches it before the board takes
    // it off.
    if (IsDead())
        return;
    // The sound plays even without a board; the bubbles and the loot need one.
    PlaySound("SOUND_SPLAT1", 0.0f, false, true);
    if (mBoard) {
        ReleaseBubbles();
        mBoard->DropLoot(this);
    }
    SetDead(true);
}

void CoinBubble::ReleaseBubbles()
{
    const Vec2 centre = GetWorldPos();
    // By default 10 bubbles; the ring stops at the first bubble that cannot be made.
    const int count = GetTuningInt(0, TUNING_KEY, 10);
    for (int i = 0; i < count; ++i) {
        GameObject* bubble = MakeCreatureBubble(false);
        if (!bubble)
            return;
        const float angle = RandomFloat(kTwoPi);
        // Each bubble starts 0.5 to 1 radius from the centre along its own angle, with the sine
        // subtracted from y.
        const float distance = GetRadius() * RandomFloatRange(0.5f, 1.0f);
        bubble->SetPos({ centre.x + std::cos(angle) * distance, centre.y - std::sin(angle) * distance });
        bubble->SetAngle(angle);
        bubble->SetSpeed(RandomFloatRange(0.5f, 2.0f));
        bubble->SetScaleUniform(RandomFloatRange(0.35f, 0.625f));
        bubble->SetZOrder(kPopBubbleDepth);
        mBoard->AddObject(bubble, false);
    }
}

} // namespace AppLib
