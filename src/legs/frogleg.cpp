// The frog limb and its tongue: shooting, the chain's update and timing.
//
// One update, in order: the held copy shakes with the head; a shocked limb
// only counts its shock down; the tip probe's radius; the limb's own
// update; the turn since the last update; the tongue's root; a grounded
// limb loses the copy and the tongue at once; with the tongue out, the
// chain is laid from the root (straight while shooting out, each segment
// easing toward its predecessor otherwise), the held copy is placed, and
// the extension moves by its step. The chain uses the length of the
// previous update's extension, so the drawn tongue lags it by an update.

#include "src/legs/frogleg.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/frogattachedobject.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

#include <algorithm>
#include <cmath>

using AppLib::BaseGame;
using AppLib::GameObject;

REGISTER_OBJECT_CLASS(FrogLeg);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr float kRadiansPerDegree = kPi / 180.0f;

// The angle brought into (-pi, pi) by whole turns.
float WrapAngle(float angle)
{
    while (angle >= kPi)
        angle -= kTwoPi;
    while (angle <= -kPi)
        angle += kTwoPi;
    return angle;
}

float RandomDegrees(float low, float high)
{
    return RandomFloatRange(low, high) * kRadiansPerDegree;
}

} // namespace

FrogLeg::FrogLeg()
{
    mHoldFraction = GetTuningFloat(0, TUNING_KEY, 0.25f);
    mTongueSpeed = GetTuningFloat(0, TUNING_KEY, 6.0f);
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 1.8f);
    mMaxSegments = GetTuningFloat(0, TUNING_KEY, 14.0f);
    RandomizeFollowFactor();
    mTipProbe = new GameObject();
    mTipProbe->SetPos(GetPos());
    mTipProbe->AddFlags(FLAG_PLAYER_SHOT | FLAG_SHOCKABLE);
    mTipProbe->SetCollideFlags(FLAG_ENEMY, true);
    AddFlags(FLAG_SHOCKABLE);
    mCollidable = true;
}

FrogLeg::~FrogLeg()
{
    ReleaseHeldObject();
    if (mBoard)
        mBoard->RemoveListener(this);
    delete mTipProbe;
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void FrogLeg::Load()
{
    SetAnimByName("images/krel/legs/tentacle_frog.m5k");
    if (mAnim) {
        mAnim->mListener = this;
        mAnim->PlayLabel(true, mIdleLabel);
        // The stage's size: the frame's own bounds are not measured before
        // the anim's first update.
        const int side = std::max(mAnim->mRect.width, mAnim->mRect.height);
        mFullLength = GetTuningFloat(0, TUNING_KEY, 4.5f) * 0.5f * static_cast<float>(side);
    }
    mTongueStart = GetTongueStart();
    mPreviewScale = { GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f) };
    Krelleg::Load();
}

void FrogLeg::LoadParms()
{
    Krelleg::LoadParms();
    ParmStore& parms = *AppLib::gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    // Its default comes from the anim: a sample made without one (the item
    // tables') would enter a length of 0 for every frog after it.
    if (mAnim)
        parms.GetFloatParm(group, "Tongue length", &mFullLength);
    parms.GetFloatParm(group, "Tongue max segments", &mMaxSegments);
    parms.GetFloatParm(group, "Tongue speed", &mTongueSpeed);
}

void FrogLeg::AddedToBoard(BaseGame* board)
{
    mLastOwnAngle = mAngle;
    mGroundOffset *= GetTuningFloat(0, TUNING_KEY, 1.0f);
    Krelleg::AddedToBoard(board);
    if (mBoard) {
        // Listed exactly once, however often it joins.
        mBoard->RemoveListener(this);
        mBoard->mListeners.push_back(this);
    }
    mLastWorldAngle = GetWorldAngle();
}

void FrogLeg::RemovedFromBoard(BaseGame* board)
{
    ReleaseHeldObject();
    if (board)
        board->RemoveListener(this);
    Krelleg::RemovedFromBoard(board);
}

void FrogLeg::AddChild(GameObject* child)
{
    if (mBoard && mBoard->mPlayer) {
        mBoard->mPlayer->AddChild(child);
        return;
    }
    // Off a board there is no head to take it; kept rather than lost.
    Krelleg::AddChild(child);
}

// ---------------------------------------------------------------------------
// Shooting

GameObject* FrogLeg::Fire()
{
    if (mGrounded)
        return nullptr;
    mExtension = 0;
    mExtensionStep = AppLib::StepSeconds() * mTongueSpeed;
    mCanCatch = true;
    mTongueOut = true;
    // A negative count would size the chain negatively: no segments.
    const float count = std::max(0.0f, std::trunc(mMaxSegments));
    TongueSegment rest;
    rest.angle = GetWorldAngle();
    rest.start = mTongueStart;
    rest.end = mTongueStart;
    mSegments.assign(static_cast<size_t>(count), rest);
    if (mAnim)
        mAnim->PlayLabel(true, "shoot");
    mTongueState = TONGUE_SHOOTING;
    const auto pitch = []() {
        return RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f));
    };
    if (static_cast<int>(RandomInt(GetTuningInt(0, TUNING_KEY, 100))) < GetTuningInt(0, TUNING_KEY, 20))
        PlaySound("SOUND_CROAK", pitch(), false, true);
    PlaySound("sounds/frog_tongue", pitch(), false, true);
    return nullptr;
}

void FrogLeg::AnimDone(AnimLib::Anim* anim)
{
    Krelleg::AnimDone(anim);
    if (mTongueState != TONGUE_CLOSING)
        return;
    if (mAnim)
        mAnim->PlayLabel(false, mIdleLabel);
    mTongueState = TONGUE_AT_REST;
    mExtensionStep = 0;
    mExtension = 0;
}

void FrogLeg::SetAttackEnabled(bool enable)
{
    const bool changed = enable != mAttackEnabled;
    mAttackEnabled = enable;
    if (changed && mAnim)
        mAnim->SetLoop(false);
    if (enable || !mHeldObject)
        return;
    DestroyHeldObject();
    if (mExtension > 0)
        mExtensionStep = -(AppLib::StepSeconds() * mTongueSpeed);
}

int FrogLeg::RandomFrame(int first, int end)
{
    const int limit = first + GetTuningInt(0, TUNING_KEY, 20);
    if (end >= limit)
        end = limit;
    return RandomIntRange(first, end);
}

void FrogLeg::RandomizeFollowFactor()
{
    mFollowFactor
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.4f));
}

// ---------------------------------------------------------------------------
// Update

void FrogLeg::Update()
{
    ShakeHeldWithHead();
    if (mShockTime > 0) {
        mShockTime -= AppLib::StepSeconds();
        return;
    }
    mTipProbe->SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 23)) * AppLib::ScreenScale());
    Krelleg::Update();
    TrackAngles();
    mTongueStart = GetTongueStart();
    if (mGrounded) {
        if (mHeldObject)
            DestroyHeldObject();
        if (mTongueState != TONGUE_AT_REST)
            ResetTongue();
        return;
    }
    if (!mTongueOut) {
        mTongueTip = mTongueStart;
        return;
    }
    if (ShootingOut())
        mFollowFactor = 1.0f;
    else if (RandomFloat(GetTuningFloat(0, TUNING_KEY, 10000.0f)) < 1.0f)
        RandomizeFollowFactor();
    UpdateChain();
    UpdateHeldObject();
    if (mExtension < mHoldFraction || !mHeldObject)
        StepExtension();
}

void FrogLeg::ShakeHeldWithHead()
{
    if (!mHeldObject)
        return;
    mHeldObject->mShakeOffset = mParent ? mParent->GetShakeOffset() : Vec2 {};
    mHeldObject->mShakeOffsetTime = 0;
}

void FrogLeg::TrackAngles()
{
    float turn = std::fmod(mLastOwnAngle, kTwoPi) - std::fmod(mAngle, kTwoPi);
    if (turn >= kPi)
        turn -= kTwoPi;
    else if (turn <= -kPi)
        turn += kTwoPi;
    mAngleDelta = turn;
    mLastOwnAngle = mAngle;
    const float world = GetWorldAngle();
    mWorldAngleDelta = world - mLastWorldAngle;
    mLastWorldAngle = world;
}

void FrogLeg::ResetTongue()
{
    mExtension = 0;
    mExtensionStep = 0;
    mTongueOut = false;
    mSegments.clear();
    mTongueTip = mTongueStart;
    mTongueState = TONGUE_AT_REST;
}

bool FrogLeg::ShootingOut() const
{
    return mExtensionStep > 0 && !mHeldObject;
}

void FrogLeg::UpdateChain()
{
    const bool straight = ShootingOut();
    const size_t count = mSegments.size();
    const size_t probeSegment = count - std::min(count, static_cast<size_t>(GetTuningInt(0, TUNING_KEY, 1)));
    Vec2 tip = mTongueStart;
    for (size_t i = 0; i < count; ++i) {
        TongueSegment& segment = mSegments[i];
        segment.length = mTongueLength / static_cast<float>(count);
        if (i == 0) {
            segment.angle = GetWorldAngle();
            if (mHeldObject)
                segment.angle += RandomDegrees(
                    GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f));
        } else if (straight) {
            segment.angle = mSegments[i - 1].angle;
        } else {
            const float gap = WrapAngle(mSegments[i - 1].angle - segment.angle);
            segment.angle += GetTuningFloat(0, TUNING_KEY, 1.0f) * mFollowFactor * gap
                + RandomDegrees(GetTuningFloat(0, TUNING_KEY, -0.05f), GetTuningFloat(0, TUNING_KEY, 0.05f));
        }
        segment.start = tip;
        tip.x += std::cos(segment.angle) * segment.length;
        tip.y -= std::sin(segment.angle) * segment.length;
        segment.end = tip;
        mTipAngle = segment.angle;
        mTongueTip = tip;
        if (i == probeSegment) {
            mTipProbe->SetPos(tip);
            mTipProbe->SetAngle(segment.angle);
        }
    }
}

void FrogLeg::StepExtension()
{
    mExtension += mExtensionStep;
    if (mExtension >= 1.0f) {
        mExtension = 1.0f;
        if (!mHeldObject) {
            mCanCatch = false;
            mExtensionStep = -mExtensionStep;
            RandomizeFollowFactor();
        }
    } else if (mExtension <= 0) {
        mExtension = 0;
        mExtensionStep = 0;
        mTongueOut = false;
        mSegments.clear();
        if (mAnim)
            mAnim->PlayLabel(false, "close");
        mTongueState = TONGUE_CLOSING;
    }
    mTongueLength = mFullLength * mExtension;
}

// ---------------------------------------------------------------------------
// Geometry

Vec2 FrogLeg::GetTongueStart()
{
    Vec2 start;
    if (mAnim && mAnim->GetObjectPos(&start, "tonguestart")) {
        const Vec2 origin = GetOrigin();
        start = { start.x - origin.x, start.y - origin.y };
    } else {
        start = {};
    }
    Matrix3 world;
    GetWorldTransform(&world);
    return world.TransformPoint(start);
}

void FrogLeg::GetTipPos(Vec2* out, bool local)
{
    if (!mTongueOut) {
        Krelleg::GetTipPos(out, local);
        return;
    }
    *out = mTongueTip;
    if (local) {
        const Vec2 own = GetWorldPos();
        *out = { out->x - own.x, out->y - own.y };
    }
}

Vec2 FrogLeg::GetCollisionPos()
{
    return mHeldObject ? mHeldObject->GetCenterPos() : Krelleg::GetCollisionPos();
}

float FrogLeg::GetCollisionRadius()
{
    return GetTuningFloat(0, TUNING_KEY, 10.0f);
}

bool FrogLeg::GetCollisionBounds(AppLib::CollisionBounds* /*out*/)
{
    return false;
}

int FrogLeg::GetDamagePerSecond()
{
    return 100;
}
