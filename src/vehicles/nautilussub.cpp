/*
 * An enemy sub that crosses the view once. AddedToBoard picks a pass distance, a height and a
 * side, then starts it at full speed. Each Update lets the vehicle move it, then removes it past
 * the far edge, arms it once it has passed the player horizontally, and fires while armed.
 * mFireArmed and mFired gate the single shot: arming only sets the flag, and FireProjectile clears
 * it and sets mFired, so every later call returns null.
 */
#include "src/vehicles/nautilussub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(NautilusSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

NautilusSub::NautilusSub()
{
    mShotClassName = "ShooterSubShot";
    // With this bit cleared the sub is never moved ahead of the view; it leaves through
    // LeaveWhenBeyondTheView instead.
    mFlags &= ~FLAG_WRAP_AHEAD;
    mTurnToTarget = false;
    mTargetSpeed = 2.4f;
    mBaseSpeed = 2.4f;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.0f);
    SetHitPoints(100);
    mDifficulty = 75;
}

void NautilusSub::Load()
{
    SetAnimByName("images/vehicles/mech_nautilus.m5k");
}

GameObject* NautilusSub::Head()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

// ---------------------------------------------------------------------------
// The entry

void NautilusSub::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    if (!board)
        return;
    // Example: on a 1024-wide board with the default range, the pass distance falls between about
    // 205 and 307 pixels.
    mPassDistance = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.3f))
        * static_cast<float>(board->mWidth);
    EnterFromASide(*board, EntryHeight(*board));
    // The range is given in 60ths of a second and is turned into seconds here.
    mShotTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 150.0f), GetTuningFloat(0, TUNING_KEY, 200.0f)) / 60.0f;
    mSpeed = mTargetSpeed;
}

float NautilusSub::EntryHeight(BaseGame& board)
{
    const float height = static_cast<float>(board.mHeight);
    // Lane heights are tuned for a 768-pixel-tall board and scaled to the real one. On a 1536-tall
    // board, an upper-lane pick of 150 becomes 300.
    if (mFlags & FLAG_UNDERWATER) {
        // An upper or a lower lane of the sea.
        if (RandomInt(2) == 0)
            return height
                * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 150.0f), GetTuningFloat(0, TUNING_KEY, 210.0f))
                / 768.0f;
        return height
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 550.0f), GetTuningFloat(0, TUNING_KEY, 610.0f))
            / 768.0f;
    }
    // On land, high above the player's head.
    GameObject* head = board.mPlayer;
    // Without a player there is no head to measure from, so the current height is kept.
    if (!head)
        return mPos.y;
    // Subtracting 3.5 to 4 head radii (by default) from the head's y places the sub that far above
    // the head.
    return head->GetPos().y
        - RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.5f), GetTuningFloat(0, TUNING_KEY, 4.0f))
        * head->GetRadius();
}

void NautilusSub::EnterFromASide(BaseGame& board, float y)
{
    const float width = static_cast<float>(board.mWidth);
    // The sub starts just outside the view by this fraction of the width, which is 50 pixels on a
    // 1024-wide board.
    const float margin = width * 0.048828125f;
    float x = 0;
    // Angle 0 heads right from the left edge, and pi heads left from the right edge. These are the
    // only headings this class sets, and they drive the direction test in LeaveWhenBeyondTheView.
    if (RandomInt(2) == 0) {
        SetAngle(0);
        x = ViewLeft() - margin;
    } else {
        SetAngle(kPi);
        x = ViewLeft() + width + margin;
    }
    SetPos({ x, y });
}

// ---------------------------------------------------------------------------
// Crossing and the shot

void NautilusSub::Update()
{
    // This is taken before the vehicle update moves the sub, so ArmWhenPastThePlayer can tell
    // which way it travelled this step.
    const float previousX = mPos.x;
    EnemyVehicle::Update();
    LeaveWhenBeyondTheView();
    ArmWhenPastThePlayer(previousX);
    if (mFireArmed)
        FireProjectile();
}

void NautilusSub::LeaveWhenBeyondTheView()
{
    if (!mBoard)
        return;
    const float width = static_cast<float>(mBoard->mWidth);
    const float x = GetWorldPos().x;
    // Any heading within a quarter turn of 0 counts as rightward.
    const bool headingRight = std::fabs(mAngle) < kPi / 2.0f;
    // By default, a right-mover goes once it is 1.5 widths right of the view's left edge, and a
    // left-mover once it is half a width left of it. Either way it is half a view beyond the far
    // side.
    const bool beyond = headingRight ? x > ViewLeft() + GetTuningFloat(0, TUNING_KEY, 1.5f) * width
                                     : x < ViewLeft() + GetTuningFloat(0, TUNING_KEY, -0.5f) * width;
    if (!beyond)
        return;
    // Clearing the loot kinds makes this exit drop nothing.
    mLootKinds.clear();
    SetDead(true);
}

void NautilusSub::ArmWhenPastThePlayer(float previousX)
{
    GameObject* head = Head();
    if (!head)
        return;
    const float playerX = head->GetPos().x;
    const float moved = mPos.x - previousX;
    // The sub arms only while moving, and only once it is beyond the player by the pass distance
    // in its direction of travel. Example: moving left, with the player at x 500 and a pass
    // distance of 250, it arms at x 250 or less.
    if ((moved < 0 && mPos.x <= playerX - mPassDistance) || (moved > 0 && mPos.x >= playerX + mPassDistance))
        mFireArmed = true;
}

GameObject* NautilusSub::FireProjectile()
{
    // This guard holds for every caller: there is no shot before arming and none after the first.
    if (!mFireArmed || mFired)
        return nullptr;
    GameObject* shot = EnemyVehicle::FireProjectile();
    if (!shot)
        return nullptr;
    GameObject* head = Head();
    // Closer heads are missed by more.
    float spread = 0;
    if (head) {
        const Vec2 from = shot->GetWorldPos();
        const Vec2 target = head->GetWorldPos();
        const float distance = std::hypot(target.x - from.x, target.y - from.y);
        // Example: a head 512 pixels away gives 20 - 10 = 10 degrees of spread, and one 1024 away
        // gives 0. Beyond that the spread turns negative before the random sign flip.
        spread = GetTuningFloat(0, TUNING_KEY, 20.0f) - distance / 512.0f * 10.0f;
        if (RandomInt(2) == 0)
            spread = -spread;
    }
    const Vec2 world = GetWorldPos();
    const Vec2 tip = TipOffset();
    // The shot is moved to the anim's tip, wherever the base class made it.
    shot->SetPos({ world.x + tip.x, world.y + tip.y });
    // The spread is in degrees and is converted to radians here. Without a head, the shot keeps
    // the angle the base class gave it.
    if (head)
        shot->SetAngle(shot->AngleTo(head) + spread * kPi / 180.0f);
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
    mFired = true;
    mFireArmed = false;
    return shot;
}

} // namespace AppLib
