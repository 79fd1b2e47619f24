/*
 * A small hopper that slides out from its release point, growing from half size, and drops to the
 * ground. It then waits, crouches with "up", and on that anim's "jump" event leaps toward the
 * player, landing with "down" facing them. Before its first jump it neither hurts nor takes hits
 * while within 115 scaled pixels of the player.
 */
#include "src/bosses/minihopper.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(MiniHopper);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The share of its velocity it moves by each update.
constexpr float kStepFactor = 0.6f;

} // namespace

// The first crouch comes 15–20 frames after it lands.
MiniHopper::MiniHopper()
    : mHopTimer(RandomFloatRange(15, 20) / 60.0f)
{
    mHitPoints = GetTuningInt(0, TUNING_KEY, 60);
    mMaxHitPoints = mHitPoints;
    SetSpeed(0);
    SetTargetSpeed(0);
    mTurnToTarget = false;
}

void MiniHopper::Load()
{
    SetAnimByName("images/bosses/hopper/minihopper.m5k");
    if (mAnim)
        mAnim->mListener = this;
    PlayAnim("idle", true);
}

void MiniHopper::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    SetSpeed(0);
    SetTargetSpeed(0);
    mState = STATE_RELEASED;
    mReleasePos = mPos;
    // Update runs once at the object's current scale, before the scale shrinks to half.
    Update();
    SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 0.5f));
    if (gGameApp && gGameApp->mProfile)
        gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
}

float MiniHopper::GroundY()
{
    return mBoard ? static_cast<float>(mBoard->GetGroundY()) : 0.0f;
}

void MiniHopper::Update()
{
    EnemyVehicle::Update();
    // A shock freezes the state machine. Crouching is left to the "jump" event.
    if (IsShocked())
        return;
    switch (mState) {
    case STATE_RELEASED:
        SlideOut();
        break;
    case STATE_WAITING:
        mHopTimer -= StepSeconds();
        if (mHopTimer <= 0) {
            mHopTimer = RandomFloatRange(20, 40) / 60.0f;
            PlayAnim("up", false);
            if (mAnim)
                mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
            mState = STATE_CROUCHING;
        }
        break;
    case STATE_JUMPING:
        Leap();
        break;
    default:
        break;
    }
}

void MiniHopper::SlideOut()
{
    const float scale = ScreenScale();
    // The slide speed is not screen-scaled. At angle 0 it is +2, and at π it is −2.
    mVelocity.x = std::cos(GetWorldAngle()) * GetTuningFloat(0, TUNING_KEY, 2.0f);
    // It falls only once clear of the door.
    if (std::fabs(mPos.x - mReleasePos.x) > static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * scale)
        mVelocity.y += GetTuningFloat(0, TUNING_KEY, 20.0f) * scale * StepSeconds();
    // It grows by 1 per second, so from half size it reaches full size in half a second unless it
    // lands first.
    SetScaleUniform(std::min(1.0f, GetScale().x + GetTuningFloat(0, TUNING_KEY, 1.0f) * StepSeconds()));
    SetPos({ mPos.x + mVelocity.x * kStepFactor, mPos.y + mVelocity.y * kStepFactor });
    const float ground = GroundY();
    if (mPos.y >= ground) {
        SetPos({ mPos.x, ground });
        SetScaleUniform(1.0f);
        mState = STATE_WAITING;
    }
}

void MiniHopper::Leap()
{
    // The wait before the next crouch also counts down during the flight.
    mHopTimer -= StepSeconds();
    SetPos({ mPos.x + mVelocity.x * kStepFactor, mPos.y + mVelocity.y * kStepFactor });
    const float ground = GroundY();
    if (mPos.y < ground) {
        const bool rising = mVelocity.y < 0;
        // Gravity is 0.125 per update and not time-scaled. A leap starting at −5 reaches its apex
        // after 40 updates, and "falling" plays once, at that crossing.
        mVelocity.y += GetTuningFloat(0, TUNING_KEY, 0.5f) * GetTuningFloat(0, TUNING_KEY, 0.25f);
        if (rising && mVelocity.y >= 0)
            PlayAnim("falling", false);
        return;
    }
    const GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    // It lands facing the player, turning to π when it is to the player's right.
    SetAngle(player && mPos.x > player->mPos.x ? kPi : 0.0f);
    PlayAnim("down", false);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mVelocity = {};
    SetPos({ mPos.x, ground });
    mState = STATE_WAITING;
}

void MiniHopper::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "jump")
        return;
    ++mJumpCount;
    const float scale = ScreenScale();
    // The speeds are scaled to the screen. The negative y speed sends it upward, 4.4 to 5.4 per
    // update.
    mVelocity.x = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.5f), GetTuningFloat(0, TUNING_KEY, 3.0f)) * scale;
    mVelocity.y
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -5.4f), GetTuningFloat(0, TUNING_KEY, -4.4f)) * scale;
    // Toward the head's side; level with it, to the left.
    if (mBoard && mBoard->mPlayer && mPos.x >= mBoard->mPlayer->mPos.x)
        mVelocity.x = -mVelocity.x;
    mState = STATE_JUMPING;
}

void MiniHopper::AnimDone(AnimLib::Anim* anim)
{
    // Only the end of "down" returns it to a looping idle.
    if (!anim || anim->GetCurrentLabel() != "down")
        return;
    PlayAnim("idle", true);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

bool MiniHopper::IsFarFrom(GameObject* other)
{
    // The distance is measured from this object's mPos to the other object's world position.
    const Vec2 at = other->GetWorldPos();
    return std::hypot(mPos.x - at.x, mPos.y - at.y)
        >= GetTuningFloat(0, TUNING_KEY, 115.0f) * ScreenScale();
}

bool MiniHopper::MayStrike()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    // It can strike once it has jumped, when there is no player, or when it is far from the
    // player.
    return mJumpCount > 0 || !player || IsFarFrom(player);
}

void MiniHopper::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (MayStrike())
        EnemyVehicle::TakeHit(attacker, damage, x, y);
}

void MiniHopper::DoDamage(Contact& contact)
{
    if (MayStrike())
        EnemyVehicle::DoDamage(contact);
}

bool MiniHopper::CanDamage(GameObject* other, int flags)
{
    // Before its first jump, and while near the player, it cannot damage the player. It still
    // follows the base rules for anything else.
    if (mJumpCount == 0 && mBoard && other == mBoard->mPlayer && !IsFarFrom(other))
        return false;
    return EnemyVehicle::CanDamage(other, flags);
}

} // namespace AppLib
