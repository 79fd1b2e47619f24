/*
 * Drives two enemy vehicles that switch between an exposed form and a protected form, each through
 * a four-state machine kept in mState. In both, Update counts mStateTimer down by the step time
 * and, at zero, starts a transition animation. AnimDone then settles the next state and rearms the
 * timer; it runs when the animation ends, or directly from Update once a stopped anim is seen.
 * While mShockTime is positive, each vehicle is forced into its opening state and held there. The
 * pillbug steers itself in UpdateHeading and rolls at a boosted speed when balled. The turtle
 * records how far it is out of its shell in mOutFraction, which GetRadius turns into a hit radius,
 * and in either protected state TakeHit refuses every attacker but the board's player.
 */
#include "src/vehicles/minipillbug.h"

#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/shieldsub.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(MiniPillBug);
REGISTER_OBJECT_CLASS(TurtleSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

// What both closing vehicles share from the start.
void SetCommonValues(EnemyVehicle& vehicle)
{
    // Base and target speed start equal at 0.45; every later target speed the pillbug picks is
    // derived from the base.
    vehicle.mBaseSpeed = 0.45f;
    vehicle.mTargetSpeed = 0.45f;
    vehicle.SetHitPoints(60);
    vehicle.mDifficulty = 55;
}

} // namespace

// ---------------------------------------------------------------------------
// The mini pillbug

MiniPillBug::MiniPillBug()
    : mStateTimer(GetTuningFloat(0, TUNING_KEY, 2.0f))
{
    SetCommonValues(*this);
}

void MiniPillBug::PlayOnce(const char* label)
{
    if (mAnim)
        mAnim->PlayLabel(false, label);
}

void MiniPillBug::PickTargetSpeed(float factor)
{
    // The base speed is varied by up to plus or minus mSpeedVariation before the factor applies:
    // with base 0.45, variation 0.05 and factor 8, the result lies between 3.2 and 4.0.
    SetTargetSpeed((mBaseSpeed + RandomFloatRange(-mSpeedVariation, mSpeedVariation)) * factor);
}

void MiniPillBug::Load()
{
    SetAnimByName("images/vehicles/Mech_minipillbug.m5k");
    if (!mAnim)
        return;
    // Rewinding first makes "balled" play from its opening frame, matching the PILLBUG_BALLED
    // state the object starts in.
    mAnim->Rewind();
    PlayOnce("balled");
}

void MiniPillBug::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // Scales the acceleration as it stands after the base joining, by a tuned factor with 2.5 as
    // fallback.
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 2.5f);
}

void MiniPillBug::Update()
{
    EnemyVehicle::Update();
    // Degrees to radians: 4 degrees gives about 0.0698 rad, the most UpdateHeading turns in one
    // call.
    mTurnSpeed = GetTuningFloat(0, TUNING_KEY, 4.0f) * kPi / 180.0f;
    // A shock overrides the timer. The first shocked update restarts "ball out", and later ones
    // return early, so the pillbug stays in PILLBUG_UNROLLING until the shock ends.
    if (mShockTime > 0) {
        if (mState != PILLBUG_UNROLLING) {
            if (mAnim)
                mAnim->Rewind();
            PlayOnce("ball out");
            mState = PILLBUG_UNROLLING;
            mStateTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
        }
        return;
    }
    // Once the shock is over and "ball out" has stopped, the swim is started here directly; with
    // no anim at all, this is the only way out of unrolling.
    if (mState == PILLBUG_UNROLLING && (!mAnim || mAnim->IsStopped())) {
        AnimDone(mAnim);
        return;
    }
    // A timer at or below zero means the current state is ended by an animation, not by time; an
    // owner stops the countdown altogether.
    if (mStateTimer <= 0 || mOwner)
        return;
    mStateTimer -= StepSeconds();
    if (mStateTimer > 0)
        return;
    // The balled timer ran out: the pillbug opens up at the normal varied speed and heads straight
    // at the player again (mRollSide 0).
    if (mState == PILLBUG_BALLED) {
        if (mAnim)
            mAnim->Rewind();
        PlayOnce("ball out");
        mState = PILLBUG_UNROLLING;
        PickTargetSpeed(GetTuningFloat(0, TUNING_KEY, 1.0f));
        mRollSide = 0;
    } else if (mState == PILLBUG_SWIMMING) {
        if (mAnim)
            mAnim->Rewind();
        PlayOnce("ball in");
        mState = PILLBUG_CURLING;
    }
}

void MiniPillBug::AnimDone(AnimLib::Anim* /*anim*/)
{
    // A shock can still be running when "ball out" ends; the pillbug then stays unrolling, and
    // Update retries once the shock is over.
    if (mState == PILLBUG_UNROLLING && mShockTime <= 0) {
        mState = PILLBUG_SWIMMING;
        mStateTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        if (mAnim)
            mAnim->PlayLabel(true, "swim");
    } else if (mState == PILLBUG_CURLING) {
        // Entering the roll picks a side at random, 1 or 2 and never 0, and a target speed of
        // eight times the varied base by fallback.
        mState = PILLBUG_BALLED;
        mStateTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        mRollSide = RandomBool() ? 1 : 2;
        PickTargetSpeed(GetTuningFloat(0, TUNING_KEY, 8.0f));
    }
}

void MiniPillBug::UpdateHeading()
{
    // Facing is refreshed before the shock return too, so a shocked pillbug still faces its
    // current angle.
    UpdateFacing(false);
    if (mShockTime > 0)
        return;
    // With no board or no player, the target angle stays 0.
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    float target = 0;
    if (player) {
        const Vec2 at = player->GetWorldPos();
        target = AngleToPoint(at.x, at.y);
    }
    if (mRollSide == 1)
        target += GetTuningFloat(0, TUNING_KEY, -90.0f) * kPi / 180.0f;
    else if (mRollSide == 2)
        target += GetTuningFloat(0, TUNING_KEY, 90.0f) * kPi / 180.0f;
    // fmod keeps each sign, so the difference can reach plus or minus 4π, and one wrap by 2π gives
    // the short way round. For example, a target of -3.0 and an angle of 3.0 give -6.0, which
    // wraps to about 0.28 instead of nearly a full turn.
    float turn = std::fmod(target, kTwoPi) - std::fmod(mAngle, kTwoPi);
    if (turn >= kPi)
        turn -= kTwoPi;
    else if (turn <= -kPi)
        turn += kTwoPi;
    // The step never exceeds the remaining difference, so the heading settles on the target
    // instead of swinging past it.
    const float step = std::min(std::fabs(turn), mTurnSpeed);
    mAngle += turn < 0 ? -step : step;
    MarkTransformDirty();
    UpdateFacing(false);
}

void MiniPillBug::Freeze(float seconds)
{
    // Freezing is ignored only while balled; a curling or unrolling pillbug still freezes.
    if (mState != PILLBUG_BALLED)
        EnemyVehicle::Freeze(seconds);
}

void MiniPillBug::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The board's player always hits through; anything else striking a balled pillbug only plays
    // the blocked sound and deals no damage.
    if (!IsBoardPlayer(attacker) && mState == PILLBUG_BALLED) {
        PlayBlockedSound(*this);
        return;
    }
    EnemyVehicle::TakeHit(attacker, damage, x, y);
}

void MiniPillBug::SetOwner(GameObject* owner)
{
    EnemyVehicle::SetOwner(owner);
    // Only the closed or closing states are opened. The timer is left as it is, because Update
    // stops counting while an owner is set.
    if (owner && (mState == PILLBUG_BALLED || mState == PILLBUG_CURLING)) {
        PlayOnce("ball out");
        mState = PILLBUG_UNROLLING;
    }
}

void MiniPillBug::Draw(IGraphicsDevice* device)
{
    // Resets the draw colour to opaque white so that a tint left by earlier drawing does not carry
    // into the vehicle.
    device->SetColorRGBA(255, 255, 255, 255);
    EnemyVehicle::Draw(device);
}

void MiniPillBug::DrawDebug(IGraphicsDevice* device)
{
    EnemyVehicle::DrawDebug(device);
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    // Without a player, the mark is drawn at the origin.
    const Vec2 at = player ? player->GetWorldPos() : Vec2 {};
    device->SetColorRGBA(255, 255, 0, 255);
    // A 5 by 5 square centred on the player's position.
    device->FillRect(static_cast<int>(at.x - 2), static_cast<int>(at.y - 2), 5, 5);
    // Restores opaque white so the yellow does not leak into later drawing.
    device->SetColorRGBA(255, 255, 255, 255);
}

// ---------------------------------------------------------------------------
// The turtle sub

TurtleSub::TurtleSub()
{
    SetCommonValues(*this);
}

void TurtleSub::PlayOnce(const std::string& label)
{
    if (mAnim)
        mAnim->PlayLabel(false, label);
}

void TurtleSub::Load()
{
    SetAnimByName("images/vehicles/Mech_SeaTurtle.m5k");
    // Starts in the in-shell idle loop to match TURTLE_HIDDEN.
    PlayOnce("idle while in");
}

float TurtleSub::GetRadius()
{
    const float stored = mRadius * GetTuningFloat(0, TUNING_KEY, 1.0f);
    const float in = stored * GetTuningFloat(0, TUNING_KEY, 0.45f);
    const float out = stored * GetTuningFloat(0, TUNING_KEY, 0.75f);
    // Interpolates between the in-shell and out-of-shell radii by mOutFraction: with a scaled
    // radius of 40, in is 18 and out is 30, so half out (0.5) gives 24.
    return in + (out - in) * mOutFraction;
}

float TurtleSub::LabelProgress(const char* label)
{
    const int frames = mAnim ? mAnim->GetFrameCount(label) : 0;
    // Without the label's frames there is nothing to measure: the label
    // counts as played through rather than dividing by nothing.
    if (frames <= 0)
        return 1.0f;
    const int first = mAnim->FindLabel(label);
    // Frames since the label's first frame, over its length: a label starting at frame 10 with 20
    // frames, shown on frame 15, gives 0.25. The result is not clamped.
    return static_cast<float>(mAnim->GetFrame() - first) / static_cast<float>(frames);
}

void TurtleSub::Update()
{
    EnemyVehicle::Update();
    // mOutFraction follows the state every update, ramping with the anim during "appear" and
    // "hide".
    switch (mState) {
    case TURTLE_HIDDEN:
        mOutFraction = 0;
        break;
    case TURTLE_OUT:
        mOutFraction = 1;
        break;
    case TURTLE_APPEARING:
        mOutFraction = LabelProgress("appear");
        break;
    case TURTLE_HIDING:
        mOutFraction = 1 - LabelProgress("hide");
        break;
    default:
        break;
    }
    // A shock forces the turtle out. mNextState is also set to APPEARING, so a pending hide
    // request is dropped, and AnimDone will not complete the appearance while the shock lasts.
    if (mShockTime > 0) {
        if (mState != TURTLE_APPEARING) {
            PlayOnce("appear");
            mState = TURTLE_APPEARING;
            mNextState = TURTLE_APPEARING;
            mStateTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
        }
        return;
    }
    // After the shock, a stopped "appear" anim (or no anim at all) finishes the appearance here
    // directly.
    if (mState == TURTLE_APPEARING && (!mAnim || mAnim->IsStopped())) {
        AnimDone(mAnim);
        return;
    }
    if (mStateTimer <= 0)
        return;
    // Timer expiry only records a request. The timer then stays spent until AnimDone rearms it on
    // reaching OUT or HIDDEN.
    mStateTimer -= StepSeconds();
    if (mStateTimer > 0)
        return;
    // The change waits for the end of the idle loop in progress.
    if (mState == TURTLE_HIDDEN)
        mNextState = TURTLE_APPEARING;
    else if (mState == TURTLE_OUT)
        mNextState = TURTLE_HIDING;
}

void TurtleSub::AnimDone(AnimLib::Anim* /*anim*/)
{
    switch (mState) {
    case TURTLE_HIDDEN:
    case TURTLE_OUT:
        // With no change requested, the current idle label is played once more, since PlayOnce
        // plays each label a single time.
        if (mNextState == mState) {
            if (mAnim)
                PlayOnce(mAnim->GetCurrentLabel());
            break;
        }
        if (mNextState == TURTLE_APPEARING)
            PlayOnce("appear");
        else if (mNextState == TURTLE_HIDING)
            PlayOnce("hide");
        // mState takes the request directly, so APPEARING or HIDING begins together with its anim.
        mState = mNextState;
        break;
    case TURTLE_APPEARING:
        // While still shocked, the turtle stays appearing; Update calls AnimDone again once the
        // shock ends and the anim has stopped.
        if (mShockTime > 0)
            break;
        // State and request both settle on OUT, so the end of the next idle loop is not read as a
        // change.
        mState = mNextState = TURTLE_OUT;
        mStateTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        PlayOnce("idle while out");
        break;
    case TURTLE_HIDING:
        mState = mNextState = TURTLE_HIDDEN;
        mStateTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        PlayOnce("idle while in");
        break;
    default:
        break;
    }
}

void TurtleSub::BeginNamedDraw(IGraphicsDevice* /*device*/, AnimLib::AnimCallbackInfo* info)
{
    // Acts only while the hit flash runs, and only for the anim part named "shell"; any other
    // part, or missing callback info, draws normally.
    if (mHitFlashTime <= 0 || !info || !info->name || std::strcmp(info->name, "shell") != 0)
        return;
    // The application binds the shader on its own device, the one drawn on.
    gGameApp->SetShader(SHADER_BASIC);
}

void TurtleSub::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    EnemyVehicle::Draw(device);
}

void TurtleSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The board's player always hits through; anything else striking a hidden turtle only plays
    // the blocked sound.
    if (!IsBoardPlayer(attacker) && mState == TURTLE_HIDDEN) {
        PlayBlockedSound(*this);
        return;
    }
    EnemyVehicle::TakeHit(attacker, damage, x, y);
}

} // namespace AppLib
