/*
 * Lets a credits building throw short-lived Particle objects, all handed to the owning screen's
 * mPendingObjects and not kept. While mGlassBurst is set, glass pieces fly from where the current
 * anim frame shows a "glass" object, and mLastGlassFrame limits this to one burst per frame.
 * EmitSmoke throws debris cut from the building's own anim at its particle placement labels.
 */
#include "src/creditsbuilding.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/credits.h"
#include "src/gameapp.h"
#include "src/particle.h"

#include <cmath>
#include <cstdint>

namespace AppLib {

namespace {

constexpr const char* kGlassAnim = "images/city/common/glass.m5k";
constexpr uint32_t kGlassLabels = 6;
constexpr int kDamageStep = 33;
constexpr float kPi = static_cast<float>(M_PI);

} // namespace

CreditsBuilding::CreditsBuilding(CreditsScreen* screen)
    : mOwnerScreen(screen)
{
}

CreditsBuilding::~CreditsBuilding() = default;

int CreditsBuilding::CreditsDamageLevel() const
{
    // Integer division: with 100 maximum and 34 left, (100 - 34) / 33 = 2.
    return (mMaxHitPoints - mHitPoints) / kDamageStep;
}

void CreditsBuilding::Update()
{
    GameObject::Update();
    if (mGlassBurst)
        BurstGlass();
}

// At most once per anim frame that shows a "glass" object.
void CreditsBuilding::BurstGlass()
{
    if (!mAnim)
        return;
    const int frame = static_cast<int>(mAnim->GetFrame());
    Matrix3 glass;
    // The frame check comes first; a frame without a glass object leaves mLastGlassFrame
    // untouched, so a later glass frame still fires.
    if (frame == mLastGlassFrame || !mAnim->GetObjectMatrix("glass", &glass))
        return;
    PlaySound(RandomBool() ? "SOUND_GLASS1" : "SOUND_GLASS2",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)), false, true);
    const Vec2 origin = *mAnim->GetOrigin();
    const Vec2 at = glass.TransformPoint({ 0.0f, 0.0f });
    // The glass point is taken relative to the anim origin and scaled by the building: glass at
    // (40, 10), origin (20, 0) and scale 0.5 give an offset of (10, 5) from the building's
    // position.
    const Vec2 offset { (at.x - origin.x) * mScale.x, (at.y - origin.y) * mScale.y };
    SystemManager& system = gGameApp->GetSystem();
    const int pieces = GetTuningInt(0, TUNING_KEY, 10);
    for (int i = 0; i < pieces; ++i)
        ThrowGlass(offset, static_cast<float>(system.GetScreenWidth()), static_cast<float>(system.GetScreenHeight()));
    // Recorded only after throwing, so the same frame seen on the next update is skipped.
    mLastGlassFrame = frame;
}

void CreditsBuilding::ThrowGlass(Vec2 at, float screenWidth, float screenHeight)
{
    const float r = GetRadius();
    auto* glass = new Particle();
    glass->SetAnimByName(kGlassAnim);
    if (AnimLib::Anim* anim = glass->GetAnim())
        anim->PlayLabel(true, StrFormat("%u", RandomInt(kGlassLabels)));
    glass->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.5f));
    glass->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.005f);
    // Pieces start near the glass point, jittered by fractions of the building's radius: ±3%
    // across, and from 7.5% above to 1% below.
    glass->SetPos({ mPos.x + at.x + RandomFloatRange(-0.03f, 0.03f) * r,
        mPos.y + at.y + RandomFloatRange(-0.075f, 0.01f) * r });
    glass->mVelocity = { RandomFloatRange(-0.0005f, 0.001f) * screenWidth,
        RandomFloatRange(-0.001f, 0.001f) * screenHeight };
    glass->SetAngle(RandomFloat(2.0f * kPi));
    glass->mAngularVelocity = RandomFloatRange(-0.01f, 0.01f) * kPi;
    glass->mLifetime = RandomFloatRange(5.0f, 9.0f);
    glass->mGravity = RandomFloatRange(0.00001f, 0.0001f) * screenHeight;
    glass->SetZOrder(mZOrder + 1);
    // A quarter of the default fade: the piece fades out over 4 s.
    glass->mAlphaRate *= GetTuningFloat(0, TUNING_KEY, 0.25f);
    mOwnerScreen->mPendingObjects.push_back(glass);
}

void CreditsBuilding::Draw(IGraphicsDevice* device)
{
    mMirrorX = mMirrored;
    GameObject::Draw(device);
}

void CreditsBuilding::EmitSmoke(int count, const Vec2* at)
{
    // ThrowDebris indexes mParticlePlacements and clones mAnim, so when either is missing, or
    // there is no screen, nothing is thrown.
    if (!mOwnerScreen || mParticlePlacements.empty() || !mAnim)
        return;
    Vec2 from;
    if (at)
        from = *at;
    else
        GetExplosionPoint(&from, 0.0f);
    for (int i = 0; i < count; ++i)
        ThrowDebris(i, count, from);
}

void CreditsBuilding::ThrowDebris(int index, int count, Vec2 at)
{
    const uint32_t sequence = RandomInt(static_cast<uint32_t>(mParticlePlacements.size()));
    AnimLib::Anim* copy = mAnim->Clone();
    auto* piece = new Particle(copy);
    copy->mListener = piece;
    // Each clone plays one randomly chosen placement label with the piece as its listener, apart
    // from the building's own anim.
    copy->PlayLabel(true, mParticlePlacements[sequence]);
    // One still picture of the sequence.
    copy->mSpeed = 0.0f;
    piece->mLifetime = 0.0f;
    piece->mAlpha = 1.0f;
    // Always negative, so each piece fades from full: at 0.0035 per application it is gone after
    // about 286, at 0.0018 after about 556.
    piece->mAlphaRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.0035f), GetTuningFloat(0, TUNING_KEY, -0.0018f));
    // count / 2 truncates: for 5 pieces, indices 0 and 1 go upward between 45° and 135°, and
    // indices 2 to 4 go anywhere from mAngle around a full turn. A single piece takes the second
    // branch.
    const float angle = index < count / 2
        ? RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.75f)) * kPi
        : mAngle + RandomFloatRange(0.0f, GetTuningFloat(0, TUNING_KEY, 2.0f)) * kPi;
    piece->SetAngle(angle);
    piece->mAngularVelocity = RandomFloatRange(-0.05f, 0.05f) * kPi;
    piece->SetPos(at);
    const float speed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 4.5f));
    piece->mVelocity = { std::cos(angle) * speed, -std::sin(angle) * speed };
    piece->SetScaleUniform(RandomFloatRange(0.9f, 1.1f) * mScale.x * GetTuningFloat(0, TUNING_KEY, 1.0f));
    piece->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
    piece->mGravity = RandomFloatRange(0.00008f, 0.00008f) * static_cast<float>(mOwnerScreen->mHeight);
    piece->SetZOrder(mZOrder + 1);
    mOwnerScreen->mPendingObjects.push_back(piece);
}

} // namespace AppLib
