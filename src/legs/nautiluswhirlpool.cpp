// The nautilus's whirlpool attack: the dash, the whirlpool that captures
// and pulls, the unwind, the release of the captives and the return.

#include "src/legs/nautilusbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/whirlpoolparticle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;
// The body and the swirl turn by this each step of the whirlpool.
constexpr float kSpinStep = 0.34906584f;
// A held object closes on the centre by this share of its distance a step.
constexpr float kPullShare = 0.03f;
// Pixels (not scaled) within which a held object snaps onto the centre's
// line.
constexpr float kSnapDistance = 10.0f;

Vec2 Lerp(Vec2 from, Vec2 to, float t)
{
    return { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t };
}

} // namespace

// ---------------------------------------------------------------------------
// The attack

void NautilusBuddy::Attack()
{
    if (IsShocked() || mAttackPhase != PHASE_NONE)
        return;
    if (mState == STATE_RECHARGING) {
        // Asleep it only shakes its head (once until the shake ends).
        StartAttack();
        return;
    }
    // The whirlpool lies on the board's screen: off any board there is none.
    if (mState != STATE_AWAKE || !mBoard)
        return;
    mCooldown = mAttackCooldown;
    SetTargetSpeed(0);
    SetSpeed(0);
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    ClearCaptured();
    PlaySound("SOUND_TALLYHO", 0.0f, false, true);
    const float share = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.75f));
    mWhirlpoolPos = WhirlpoolPoint(RandomFloat(share * kPi));
    mStartPos = GetPos();
    mSavedAngle = mAngle;
    SetAttached(false);
    mAttackPhase = PHASE_DASH;
    mGlide = 0;
    mPullTime = GetTuningFloat(0, TUNING_KEY, 1.2f);
    mWhirlMaxRadius = GetTuningFloat(0, TUNING_KEY, 700.0f) * ScreenScale();
    mWhirlRadius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 0));
    // The radius would reach its cap in 4/3 seconds.
    mWhirlGrowth = StepSeconds() * (mWhirlMaxRadius - mWhirlRadius) / 1.3333334f;
}

Vec2 NautilusBuddy::WhirlpoolPoint(float angle)
{
    const float reach = 250.0f * ScreenScale();
    const int halfWidth = mBoard ? mBoard->mWidth / 2 : 0;
    const int halfHeight = mBoard ? mBoard->mHeight / 2 : 0;
    const float cameraX = mBoard ? mBoard->mCameraPos.x : 0.0f;
    const float middleX = std::max(cameraX - static_cast<float>(halfWidth), 0.0f) + static_cast<float>(halfWidth);
    return { middleX + std::cos(angle) * reach, static_cast<float>(halfHeight) - std::sin(angle) * reach };
}

void NautilusBuddy::StepAttack()
{
    switch (mAttackPhase) {
    case PHASE_DASH:
        Dash();
        break;
    case PHASE_WHIRLPOOL:
        Whirl();
        break;
    case PHASE_UNWIND:
        Unwind();
        break;
    case PHASE_RETURN:
        Return();
        break;
    default:
        break;
    }
    if (mAttackPhase != PHASE_NONE && mAttackPhase < PHASE_RETURN)
        PullCaptured();
}

// ---------------------------------------------------------------------------
// Phase 1: the dash

void NautilusBuddy::Dash()
{
    EmitDashBubbles();
    mGlide += GetTuningFloat(0, TUNING_KEY, 4.0f) * StepSeconds();
    if (mGlide < 1.0f) {
        SetPos(Lerp(mStartPos, mWhirlpoolPos, mGlide));
        return;
    }
    SetPos(mWhirlpoolPos);
    mAttackPhase = PHASE_WHIRLPOOL;
    mSwirlFade = 0;
    mSwirl->SetScaleUniform(1.0f);
}

void NautilusBuddy::EmitDashBubbles()
{
    if (!mBoard)
        return;
    const int count = RandomIntRange(GetTuningInt(0, TUNING_KEY, 3), GetTuningInt(0, TUNING_KEY, 5));
    for (int i = 0; i < count; ++i) {
        GameObject* bubble = MakeCreatureBubble(false);
        if (!bubble)
            return;
        const float reach = RandomFloat(GetTuningFloat(0, TUNING_KEY, 10.0f) * ScreenScale());
        const float angle = RandomFloat(kTwoPi);
        const Vec2 at = GetWorldPos();
        bubble->SetPosXY(at.x + std::cos(angle) * reach, at.y - std::sin(angle) * reach);
        ReleaseBubble(*mBoard, *bubble, GetTuningFloat(0, TUNING_KEY, 0.8f), GetTuningFloat(0, TUNING_KEY, 1.5f));
    }
}

// ---------------------------------------------------------------------------
// Phase 2: the whirlpool

void NautilusBuddy::Whirl()
{
    const float step = StepSeconds();
    SetPos(mWhirlpoolPos);
    mSwirl->Update();
    mSwirlFade = std::min(1.0f, mSwirlFade + GetTuningFloat(0, TUNING_KEY, 1.0f) * step);
    mSwirl->SetPos(GetPos());
    mWhirlRadius = std::min(mWhirlRadius + mWhirlGrowth, mWhirlMaxRadius);
    if (mWhirlRadius > GetTuningFloat(0, TUNING_KEY, 50.0f) * ScreenScale())
        EmitWhirlpoolParticle();
    // The body and the swirl spin together.
    mSpinAngle += kSpinStep;
    if (mSpinAngle > kTwoPi)
        mSpinAngle -= kTwoPi;
    mSwirl->SetAngle(mSpinAngle);
    mPullTime -= step;
    if (mPullTime <= 0) {
        mAttackPhase = PHASE_UNWIND;
        mUnwindTime = GetTuningFloat(0, TUNING_KEY, 1.0f);
        return;
    }
    CaptureOnScreen();
}

void NautilusBuddy::EmitWhirlpoolParticle()
{
    auto* particle = new WhirlpoolParticle();
    particle->mOrbitCenter = GetPos();
    const float reach = std::min(mWhirlRadius, GetTuningFloat(0, TUNING_KEY, 250.0f) * ScreenScale());
    // Each particle widens the swirl a little.
    const Vec2 swirlScale = mSwirl->GetScale();
    mSwirl->SetScaleXY(swirlScale.x + GetTuningFloat(0, TUNING_KEY, 0.005f),
        swirlScale.y + GetTuningFloat(0, TUNING_KEY, 0.005f));
    particle->mOrbitRadius = RandomFloat(reach);
    particle->mOrbitSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 2.0f))
        * kPi * StepSeconds();
    particle->mOrbitAngle = RandomFloat(kTwoPi);
    const float size = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    particle->SetScale({ size, size });
    mParticles.Add(particle);
}

void NautilusBuddy::CaptureOnScreen()
{
    for (GameObject* object : mBoard->mObjects) {
        if (!object->mOnScreen || mCaptured.count(object->mId) != 0)
            continue;
        const uint32_t flags = object->mFlags;
        const bool mine = (flags & FLAG_PICKUP) != 0;
        // Ground vehicles (sorted by their y) stay where they are.
        const bool swimmer = object->AsEnemy() && (flags & FLAG_PAIR_A) && !(flags & FLAG_SORT_BY_Y);
        if (!mine && !swimmer)
            continue;
        auto record = std::make_unique<CaptureRecord>();
        record->mId = object->mId;
        record->mObject = object;
        record->mDamageFlags = object->mDamageFlags;
        record->mCollideFlags = object->mCollideFlags;
        record->mCollidable = object->CanCollide(false);
        record->mInvulnerable = object->IsInvulnerable();
        record->mAngle = object->mAngle;
        record->mSpeed = object->GetSpeed();
        record->mTargetSpeed = object->GetTargetSpeed();
        mCaptured[object->mId] = std::move(record);
        // A power-up mine is only pulled.
        if (mine)
            continue;
        object->SetCollideFlags(0, true);
        object->SetDamageFlags(0);
        object->SetCollidable(false);
        object->SetInvulnerable(true);
    }
}

GameObject* NautilusBuddy::CapturedObject(int id)
{
    GameObject* object = FindLiveObject(id);
    return object && object->mBoard ? object : nullptr;
}

void NautilusBuddy::PullCaptured()
{
    const Vec2 centre = GetPos();
    const float step = StepSeconds();
    for (const auto& entry : mCaptured) {
        GameObject* object = CapturedObject(entry.first);
        if (!object)
            continue;
        const float toward = object->AngleToPoint(centre.x, centre.y);
        const Vec2 at = object->GetWorldPos();
        const float distance = std::hypot(centre.x - at.x, centre.y - at.y);
        // On along its own heading, which the last step turned to the
        // centre, by a share of the distance.
        const Vec2 pos = object->GetPos();
        const float heading = object->GetWorldAngle();
        Vec2 next { pos.x + std::cos(heading) * kPullShare * distance,
            pos.y - std::sin(heading) * kPullShare * distance };
        if (centre.x - kSnapDistance < next.x && next.x < centre.x + kSnapDistance)
            next.x = centre.x;
        if (centre.y - kSnapDistance < next.y && next.y < centre.y + kSnapDistance)
            next.y = centre.y;
        // At the centre it faces the player.
        if (distance < GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale())
            object->SetAngle(object->AngleTo(mBoard->mPlayer));
        else
            object->SetAngle(toward);
        object->SetPos(next);
        // Kept shocked: it neither moves nor acts by itself.
        object->ShockFor(std::max(object->GetShockTime(), GetTuningFloat(0, TUNING_KEY, 2.0f) * step));
    }
}

// ---------------------------------------------------------------------------
// Phase 3: the unwind, and the release

void NautilusBuddy::Unwind()
{
    const float step = StepSeconds();
    mSwirlFade = std::max(0.0f, mSwirlFade - GetTuningFloat(0, TUNING_KEY, 2.0f) * step);
    mSwirl->SetAngle(mSwirl->GetAngle() + kSpinStep);
    // The body turns back no further than its heading before the attack.
    const float spin = mSpinAngle + kSpinStep;
    if (spin > mSavedAngle) {
        mSpinAngle = mSavedAngle;
    } else {
        mSpinAngle = spin;
        if (mSpinAngle > kTwoPi)
            mSpinAngle -= kTwoPi;
    }
    mUnwindTime -= step;
    if (mUnwindTime <= 0)
        Release();
}

void NautilusBuddy::Release()
{
    mAttackPhase = PHASE_RETURN;
    SetAngle(mSavedAngle);
    // The return ends where the dash began.
    mWhirlpoolPos = mStartPos;
    mStartPos = GetPos();
    mGlide = 0;
    ReleaseCaptured();
    ClearCaptured();
}

void NautilusBuddy::ReleaseCaptured()
{
    const Vec2 centre = GetPos();
    for (const auto& [id, record] : mCaptured) {
        GameObject* object = CapturedObject(id);
        if (!object)
            continue;
        const float toward = object->AngleToPoint(centre.x, centre.y);
        object->SetDamageFlags(record->mDamageFlags);
        object->SetCollideFlags(record->mCollideFlags, false);
        object->SetCollidable(record->mCollidable);
        // Turned toward the whirlpool first: an auto-flipping object faces
        // it and keeps that facing until its flip cooldown ends, though its
        // old heading is what it goes on with.
        object->SetAngle(toward);
        object->SetInvulnerable(record->mInvulnerable);
        object->SetAngle(record->mAngle);
        // Where the pull left it, at its old speeds.
        object->SetSpeed(record->mSpeed);
        object->SetTargetSpeed(record->mTargetSpeed);
    }
}

void NautilusBuddy::ClearCaptured()
{
    mCaptured.clear();
}

// ---------------------------------------------------------------------------
// Phase 4: the return

void NautilusBuddy::Return()
{
    mGlide += GetTuningFloat(0, TUNING_KEY, 4.0f) * StepSeconds();
    if (mGlide < 1.0f) {
        SetPos(Lerp(mStartPos, mWhirlpoolPos, mGlide));
        return;
    }
    SetPos(mWhirlpoolPos);
    mAttackPhase = PHASE_NONE;
    // In its own minigame it has no head to go back to.
    if (!(mBoard && mBoard->mPlayer == this))
        SetAttached(true);
    FallAsleep();
    PlayAnim(mSwimDir == SWIM_LEFT ? "sleep_swimleft" : "sleep_swimright", true);
}

} // namespace AppLib
