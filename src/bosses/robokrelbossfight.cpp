// The robot creature boss's circling fight: its heading at right angles to
// the player (tilted inward from afar), the turn-abouts, the leash, the
// knock-back of hits, the spinning body, the first leg change, the charge
// timer of its last phase and the hard game's escorts.

#include "src/bosses/robokrelboss.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kDegree = kPi / 180.0f;

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void RoboKrelBoss::KeepNearPlayer()
{
    GameObject* player = Player();
    if (mState <= Descending || !player)
        return;
    const Vec2 centre = player->GetPos();
    const float distance = Distance(centre, mPos);
    if (distance < mLeashDistance || distance <= 0)
        return;
    // A tenth of the excess is taken back each tick.
    const float pulled = distance - GetTuningFloat(0, TUNING_KEY, 0.1f) * (distance - mLeashDistance);
    const float along = pulled / distance;
    SetPos({ centre.x + (mPos.x - centre.x) * along, centre.y + (mPos.y - centre.y) * along });
}

void RoboKrelBoss::UpdateFight()
{
    TurnAbout();
    const float distance = DistanceToPlayer();
    mCloseInTimer -= StepSeconds();
    if (mCloseInTimer <= 0) {
        TiltTowardPlayer(distance);
        mCloseInTimer = 1.0f;
    }
    SetAngle(mHeadingOffset + AngleTo(Player()));
    mLegSwapTimer -= StepSeconds();
    if (mLegSwapTimer <= 0 && mLimbs.size() == 2) {
        mPendingLegs = { "roboshooterleg", "robotentacle", "robotentacle" };
        mState = Retracting;
        mLegScale = 1.0f;
    }
    UpdateSpin();
    KnockBack();
    if (mPhase == 2) {
        mChargeTimer -= StepSeconds();
        if (mChargeTimer <= 0)
            mState = TurningAway;
    }
    if (mBoard && gGameApp->IsHardGame() && mPhase >= 1)
        mEscorts.Update(*mBoard);
}

void RoboKrelBoss::TurnAbout()
{
    mTurnTimer -= StepSeconds();
    // In the last phase it keeps its direction.
    if (mTurnTimer > 0 || mPhase == 2)
        return;
    SetTargetSpeed(-GetTargetSpeed());
    mTurnTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
}

void RoboKrelBoss::TiltTowardPlayer(float distance)
{
    mHeadingOffset = kPi / 2.0f;
    if (distance <= mCloseInDistance)
        return;
    // Toward the player in either direction of travel: it spirals in.
    float tilt = (mPhase == 2 ? GetTuningFloat(0, TUNING_KEY, 25.0f) : GetTuningFloat(0, TUNING_KEY, 8.0f))
        * kDegree;
    if (GetTargetSpeed() > 0)
        tilt = -tilt;
    mHeadingOffset += tilt;
}

void RoboKrelBoss::KnockBack()
{
    GameObject* player = Player();
    if (player) {
        const Vec2 at = player->GetPos();
        const float distance = Distance(mPos, at);
        const Vec2 toward
            = distance > 0 ? Vec2 { (at.x - mPos.x) / distance, (at.y - mPos.y) / distance } : Vec2 {};
        // A hit on either side drives the boss away from the player.
        float push = 0;
        if (mHitFlashTime > 0)
            push += GetTuningFloat(0, TUNING_KEY, -0.6f) * GetTuningFloat(0, TUNING_KEY, 0.6f);
        if (player->mHitFlashTime != 0)
            push += GetTuningFloat(0, TUNING_KEY, -1.0f) * GetTuningFloat(0, TUNING_KEY, 0.6f);
        mPushVelocity.x += toward.x * push;
        mPushVelocity.y += toward.y * push;
    }
    const float damping = GetTuningFloat(0, TUNING_KEY, 0.95f);
    mPushVelocity.x *= damping;
    mPushVelocity.y *= damping;
}

void RoboKrelBoss::UpdateSpin()
{
    const float ease = 0.012f;
    if (mSpinSpeed < mTargetSpinSpeed)
        mSpinSpeed += ease;
    else if (mSpinSpeed > mTargetSpinSpeed)
        mSpinSpeed -= ease;
    float spin = mSpinSpeed;
    if (mPhase < 2)
        spin *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    if (IsFrozen())
        spin *= GetFreezeFactor();
    mSpinAngle += spin * kDegree;
    if (mSpinAngle >= kTwoPi)
        mSpinAngle -= kTwoPi;
    else if (mSpinAngle <= -kTwoPi)
        mSpinAngle += kTwoPi;
}

std::string RoboKrelBoss::ChooseEscort()
{
    if (RandomInt(3) != 0)
        return "sub";
    return mPhase < 2 ? "heavysub" : "megasub";
}

} // namespace AppLib
