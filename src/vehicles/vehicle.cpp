/*
 * Implements the shared behaviour of enemy vehicles on top of Enemy. Update is the hub: after the
 * enemy update, and unless the vehicle is owned, it runs the wobble. For a living vehicle it then
 * runs the one-step turn toward GetTargetPos and either the bubble timer under water or the
 * fall-behind test that calls WrapAhead. ViewLeft and the board's width set every view-relative
 * distance: the speed-up, the wrap line and the wrap target. SetAnim and SetAnimByName both
 * re-place the bubble point and restart the anim. The damage-layer, tip and chunk-burst helpers
 * read objects, markers and labels of that anim.
 */
#include "src/vehicles/vehicle.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The compendium's page of the vehicles.
constexpr int kVehicleCategory = 3;
constexpr int kBubbleDepth = 30;

} // namespace

// mTurnSpeed is about pi/180, one degree per update. The bubble timer starts at the interval, so
// the first bubble comes one interval after the vehicle goes under water.
EnemyVehicle::EnemyVehicle()
    : mTurnSpeed(0.0174533f)
    , mBubbleInterval(GetTuningFloat(0, TUNING_KEY, 0.07f))
    , mBubbleTimer(GetTuningFloat(0, TUNING_KEY, 0.07f))
    , mBubbleScale(GetTuningFloat(0, TUNING_KEY, 0.35f))
{
    SetHitPoints(20);
    mDamage = 20;
    mDifficulty = 15;
    mBaseSpeed = RandomFloatRange(0.54f, 0.66f);
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.05f);
    mFlags |= FLAG_AUTO_FLIP | FLAG_WRAP_AHEAD | FLAG_PAIR_A;
}

void EnemyVehicle::Load() { }

EnemyVehicle* EnemyVehicle::AsEnemyVehicle()
{
    return this;
}

int EnemyVehicle::GetCompendiumCategory()
{
    return kVehicleCategory;
}

float EnemyVehicle::GetRadius()
{
    return mRadius * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

float EnemyVehicle::GetAngle()
{
    return mAngle + mHitWobbleAngle;
}

void EnemyVehicle::SetTurnToTarget(bool turn)
{
    mTurnToTarget = turn;
}

// ---------------------------------------------------------------------------
// Joining the board and steering

void EnemyVehicle::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    if (!mTurnToTarget)
        return;
    SetAngle(AngleToBoardPlayer());
    UpdateFacing(true);
}

float EnemyVehicle::AngleToBoardPlayer()
{
    return AngleTo(mBoard->mPlayer);
}

float EnemyVehicle::ViewLeft() const
{
    // mWidth / 2 is an integer division. Example: width 800 and camera x 300 give -100, clamped to
    // 0; camera x 1000 gives 600.
    return std::max(0.0f, mBoard->mCameraPos.x - static_cast<float>(mBoard->mWidth / 2));
}

Vec2 EnemyVehicle::GetTargetPos()
{
    if (!mBoard || !mBoard->mPlayer)
        return {};
    return mBoard->mPlayer->GetWorldPos();
}

void EnemyVehicle::TurnToPlayer()
{
    if (mBoard && mTurnToTarget)
        SetAngle(AngleToBoardPlayer());
}

void EnemyVehicle::UpdateHeading()
{
    UpdateFacing(false);
    if (!mBoard || !mTurnToTarget || IsShocked())
        return;
    const Vec2 target = GetTargetPos();
    // The sign of the difference picks the direction, and each update moves a full mTurnSpeed.
    // Example: a difference of 0.015 steps to about -0.0025, inside the dead zone, so the heading
    // stops there instead of stepping past and back.
    const float turn = AngleDiff(mAngle, AngleToPoint(target.x, target.y));
    const float deadZone = GetTuningFloat(0, TUNING_KEY, 0.01f);
    if (turn < -deadZone)
        SetAngle(mAngle - mTurnSpeed);
    else if (turn > deadZone)
        SetAngle(mAngle + mTurnSpeed);
}

float EnemyVehicle::GetSpeedMultiplier()
{
    if (!mBoard || !mTurnToTarget)
        return 1.0f;
    const int half = mBoard->mWidth / 2;
    const float left = std::max(0.0f, mBoard->mCameraPos.x - static_cast<float>(half));
    // The centre is truncated to an int before the distance is taken.
    const int centre = static_cast<int>(static_cast<float>(half) + left);
    const float distance = std::fabs(mPos.x - static_cast<float>(centre));
    const int far = GetTuningInt(0, TUNING_KEY, 512);
    const int near = GetTuningInt(0, TUNING_KEY, 170);
    if (distance >= static_cast<float>(far))
        return GetTuningFloat(0, TUNING_KEY, 1.5f);
    // Linear between the two distances. Example: width 800, camera 1000 gives centre 1000; x 1341
    // is 341 away, so the multiplier is 1 + 0.5 × 171 / 342 = 1.25.
    if (distance > static_cast<float>(near)) {
        return 1.0f
            + GetTuningFloat(0, TUNING_KEY, 0.5f) * (distance - static_cast<float>(near))
            / static_cast<float>(far - near);
    }
    return 1.0f;
}

// ---------------------------------------------------------------------------
// Update

void EnemyVehicle::Update()
{
    // The enemy update runs first, even for owned or killed vehicles.
    Enemy::Update();
    // An owned vehicle is moved by its owner.
    if (mOwner)
        return;
    // Runs before the hit-point test, so a killed vehicle still finishes its wobble.
    UpdateWobble();
    // A killed vehicle drifts on along its last heading until it goes.
    if (GetHitPoints() <= 0)
        return;
    UpdateHeading();
    if (mFlags & FLAG_UNDERWATER)
        UpdateBubbles();
    else
        CheckFallenBehind();
}

void EnemyVehicle::UpdateWobble()
{
    // Tested before the count-down: the update in which the timer passes 0
    // still wobbles, the next one is still.
    if (mHitWobbleTimer > 0) {
        mHitWobbleTimer -= StepSeconds();
        // A new random angle every update, within ±0.02 pi, makes the picture shake instead of
        // tilt.
        mHitWobbleAngle = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, -0.02f) * kPi, GetTuningFloat(0, TUNING_KEY, 0.02f) * kPi);
    } else {
        mHitWobbleAngle = 0;
    }
}

void EnemyVehicle::UpdateBubbles()
{
    mBubbleTimer -= StepSeconds();
    if (mBubbleTimer > 0)
        return;
    // The timer is reset rather than added to, so a late update drops the overshoot, and at most
    // one bubble comes per update.
    EmitBubble();
    mBubbleTimer = mBubbleInterval;
}

void EnemyVehicle::CheckFallenBehind()
{
    if (!mBoard || !(mFlags & FLAG_WRAP_AHEAD))
        return;
    const float width = static_cast<float>(mBoard->mWidth);
    // Uses the world position. Example: width 800 and ViewLeft 600 wrap any vehicle left of x 440.
    if (ViewLeft() - GetTuningFloat(0, TUNING_KEY, 0.2f) * width > GetWorldPos().x)
        WrapAhead();
}

void EnemyVehicle::WrapAhead()
{
    if (!mBoard)
        return;
    const Vec2 world = GetWorldPos();
    const float width = static_cast<float>(mBoard->mWidth);
    // With the same numbers the new x is 1560, a fifth of a width past the view's right edge at
    // 1400, so the vehicle comes back into view.
    SetPos({ ViewLeft() + GetTuningFloat(0, TUNING_KEY, 1.2f) * width, world.y });
    Push(0, 0, false);
    SetSpin(0, false);
    if (mTurnToTarget)
        SetAngle(AngleToBoardPlayer());
    if (mFlags & FLAG_SORT_BY_Y)
        mBoard->AvoidSpawnOverlap(this);
}

// ---------------------------------------------------------------------------
// Bubbles

void EnemyVehicle::InitBubbleOffset()
{
    // Negative x puts the point behind the centre along the vehicle's own forward axis.
    mBubbleOffset = { GetTuningFloat(0, TUNING_KEY, -0.75f) * GetRadius(), 0.0f };
}

void EnemyVehicle::EmitBubble()
{
    if (!mBoard)
        return;
    GameObject* bubble = GetObjectFactory().CreateObjectByName("bubble", true, false);
    if (!bubble)
        return;
    if (auto* looks = dynamic_cast<Bubble*>(bubble))
        looks->mOpacity = RandomFloatRange(0.25f, 1.0f);
    Matrix3 local;
    GetLocalTransform(&local, false);
    // Turned and mirrored with the vehicle, so bubbles keep leaving the tail whichever way it
    // faces.
    const Vec2 offset = local.TransformPoint(mBubbleOffset);
    bubble->SetPos({ mPos.x + offset.x, mPos.y + offset.y });
    bubble->SetSpeed(RandomFloatRange(7.0f, 15.0f) / 30.0f);
    // Half a turn from the heading, so bubbles drift backwards.
    bubble->SetAngle(mAngle + kPi);
    bubble->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.2f))
        * mBubbleScale);
    bubble->SetZOrder(kBubbleDepth);
    // Handed to the board; the vehicle keeps no pointer to it.
    mBoard->AddObject(bubble, false);
}

// ---------------------------------------------------------------------------
// Anim

void EnemyVehicle::AnimSound(AnimLib::Anim* /*anim*/, AnimLib::AnimCallbackInfo* info)
{
    // The null test comes first because a std::string cannot be built from a null pointer.
    if (!info->soundName || std::string(info->soundName) != "SOUND_SHOT")
        return;
    info->pan = GetSoundPan();
    info->pitch = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f));
}

void EnemyVehicle::SetAnim(AnimLib::Anim* anim)
{
    Enemy::SetAnim(anim);
    // Runs after the base binding, since the offset reads GetRadius.
    InitBubbleOffset();
    RestartAnim();
}

void EnemyVehicle::SetAnimByName(std::string name)
{
    Enemy::SetAnimByName(std::move(name));
    InitBubbleOffset();
    RestartAnim();
}

void EnemyVehicle::RestartAnim()
{
    if (!mAnim)
        return;
    if (mAnim->mKind == AnimLib::ANIM_KIND_BAKED) {
        // A baked anim without frames is stopped and left; the zero-time update and the centre
        // marker are skipped.
        if (mAnim->GetFrames().empty()) {
            mAnim->Stop();
            return;
        }
        mAnim->mCurFrame = 0;
        mAnim->mPrevFrame = -1.0f;
        mAnim->mLoop = true;
        mAnim->mLabelStart = 0;
        mAnim->mStopped = false;
    } else if (mAnim->mKind == AnimLib::ANIM_KIND_MOVIE) {
        mAnim->Rewind();
    }
    // A zero-length update applies the current frame without advancing it.
    mAnim->Update(0.0f, true);
    mAnim->ApplyCenterMarker();
}

void EnemyVehicle::ShowDamageLayer()
{
    ShowOnlyDamageLayer(ThreeStageDamageLevel(*this));
}

void EnemyVehicle::ShowOnlyDamageLayer(int level)
{
    AppLib::ShowOnlyDamageLayer(mAnim, level);
}

void ShowOnlyDamageLayer(AnimLib::Anim* anim, int level)
{
    if (!anim)
        return;
    // Only indices 0 to 2 are touched, so any other level hides all three.
    for (int i = 0; i < 3; ++i) {
        const std::string name = StrFormat("damage%d", i);
        if (i == level)
            anim->ShowObject(name);
        else
            anim->HideObject(name);
    }
}

void EnemyVehicle::RaiseDamageStage(int& shownStage, int level)
{
    // Only a rise acts. Hits at the shown stage or below replay no wobble, explosion, smoke or
    // label.
    if (level <= shownStage)
        return;
    shownStage = level;
    mHitWobbleTimer = GetTuningFloat(0, TUNING_KEY, 0.4f);
    QueueExplosions(0, GetTuningInt(0, TUNING_KEY, 1));
    EmitSmoke(GetTuningInt(0, TUNING_KEY, 3), nullptr);
    if (mAnim)
        mAnim->PlayLabel(true, StrFormat("damage%d", shownStage));
}

Vec2 EnemyVehicle::TipOffset()
{
    Vec2 offset;
    FindTipOffset(&offset, true);
    return offset;
}

bool EnemyVehicle::FindTipOffset(Vec2* out, bool useAngleOperation)
{
    Matrix3 tip;
    if (!mAnim || !mAnim->GetObjectMatrix("tip", &tip))
        return false;
    // Drawn pictures are placed about the anim's origin: so is the tip.
    const Vec2 origin = GetOrigin();
    Matrix3 local;
    GetLocalTransform(&local, useAngleOperation);
    *out = local.TransformPoint({ tip.m[2] - origin.x, tip.m[5] - origin.y });
    return true;
}

bool EnemyVehicle::AnimObjectOffset(const std::string& name, bool named, const Vec2& point, Vec2* out)
{
    *out = {};
    if (!mAnim)
        return false;
    Matrix3 object;
    const bool found
        = named ? mAnim->GetNamedObjectMatrix(name, &object) : mAnim->GetObjectMatrix(name, &object);
    const Vec2 inAnim = object.TransformPoint(point);
    const Vec2 origin = GetOrigin();
    Matrix3 local;
    GetLocalTransform(&local, false);
    *out = local.TransformPoint({ inAnim.x - origin.x, inAnim.y - origin.y });
    // The offset is written even when the object is missing.
    return found;
}

// ---------------------------------------------------------------------------
// The chunk burst

void EnemyVehicle::BurstIntoChunks(const ChunkBurst& burst)
{
    if (!mBoard || !mAnim)
        return;
    // The "explode" label starts before the chunks are made from the anim.
    PlayAnim("explode", false);
    AppLib::BurstIntoChunks(*this, burst);
}

} // namespace AppLib
