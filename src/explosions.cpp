/*
 * Registers the three explosion kinds with the object factory and runs their stage machine. The
 * stage timer starts just above zero, so the first Update calls CreateParts(1), which throws the
 * kind's parts onto the board's particle layer and restarts the timer; when that runs out,
 * CreateParts(2) marks the explosion dead. Every part is built by MakePart or MakeAnimatedPart and
 * handed over through AddPart; the baby and daddy kinds replace stage 1 only. A bubble kind slows
 * and rises, and two free functions hold the shared artwork while a board lives.
 */
#include "src/explosions.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(BasicExplosion);
REGISTER_OBJECT_CLASS(BabyExplosion);
REGISTER_OBJECT_CLASS(DaddyExplosion);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

constexpr const char* kFlashImage = "images/explosion/explode01";
constexpr const char* kRingImage = "images/explosion/explode_ring";
constexpr const char* kSparkImage = "images/explosion/explode_particle";
constexpr const char* kFireballAnim = "images/explosion/explosion_rich";
constexpr const char* kBabyAnim = "images/explosion/baby_explosion";
constexpr const char* kDaddyAnim = "images/explosion/daddy_explosion";
// Seconds from stage 1 to stage 2 when tuning gives no other value.
constexpr float kPartsTime = 0.2f;

// What LoadExplosionImages keeps.
std::vector<AnimLib::Anim*> gKeptAnims;
// The images are held by ImageRef, so clearing this drops them; the anims need an explicit
// Release.
std::vector<ImageRef> gKeptImages;

} // namespace

// ---------------------------------------------------------------------------
// The basic explosion

BasicExplosion::BasicExplosion()
{
    SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
    // Purely visual: an explosion takes part in no collisions.
    SetCollidable(false);
}

BasicExplosion::~BasicExplosion() = default;

void BasicExplosion::Load() { }

void BasicExplosion::Update()
{
    // The stage guard stops counting once finished. With speed 2 the 0.2 s between stages takes
    // 0.1 s; with a speed factor of 0 the timer stands still.
    if (mStage < STAGE_FINISHED && mStageTimer > 0) {
        mStageTimer -= StepSeconds() * mSpeedFactor;
        if (mStageTimer <= 0)
            CreateParts(mStage + 1);
    }
    GameObject::Update();
}

void BasicExplosion::Draw(IGraphicsDevice* /*device*/) { }

void BasicExplosion::SetSpeed(float speed)
{
    mSpeedFactor = speed;
}

float BasicExplosion::GetSpeed()
{
    return mSpeedFactor;
}

float BasicExplosion::GetSoundVolume()
{
    return GameObject::GetSoundVolume() * mExplosionVolume;
}

void BasicExplosion::CreateParts(int stage)
{
    // Recorded first, so after stage 2 mStage is STAGE_FINISHED and Update's countdown stops.
    mStage = stage;
    if (stage == STAGE_FINISHED) {
        SetDead(true);
        return;
    }
    // Any stage other than 1 or 2 only records the number.
    if (stage != STAGE_GONE_OFF)
        return;
    // Kind 2 picks the small sound; kind 0 is silenced inside PlaySoundOfKind.
    PlaySoundOfKind(mSoundKind == 2);
    MakeFlash();
    MakeRing();
    MakeSparks();
    MakeClouds();
    // Bubbles only under water, and only with a board to ask.
    if (mBoard && mBoard->IsOceanMode())
        EmitBubbles();
    MakeFireball();
    // Restarting the timer schedules stage 2.
    mStageTimer = GetTuningFloat(0, TUNING_KEY, kPartsTime);
}

void BasicExplosion::PlaySoundOfKind(bool small)
{
    if (mSoundKind != 0)
        PlayExplosionSound(small);
}

Particle* BasicExplosion::MakePart(const std::string& imagePath)
{
    auto* part = new Particle(gGameApp->GetImageIfPresent(imagePath));
    part->SetPos(GetWorldPos());
    part->SetAngle(mAngle);
    part->SetZOrder(mZOrder);
    // Fade and growth start at nothing, so each caller sets only the changes it wants.
    part->mAlphaRate = 0;
    part->mScaleRate = 0;
    return part;
}

Particle* BasicExplosion::MakeAnimatedPart(const std::string& animName, float rate)
{
    AnimLib::Anim* anim = AnimLib::GetAnim(animName);
    // A missing animation gives null, so every caller checks before use.
    if (!anim)
        return nullptr;
    auto* part = new Particle(anim);
    anim->GotoFrame(0, false);
    anim->mSpeed = rate * mSpeedFactor;
    part->SetPos(GetWorldPos());
    part->SetZOrder(mZOrder);
    // No gravity and no delay: the part stays put unless its caller gives it a velocity.
    part->mGravity = 0;
    part->mAlphaRate = 0;
    part->mScaleRate = 0;
    part->mDelay = 0;
    return part;
}

void BasicExplosion::AddPart(Particle* part)
{
    // Off a board the part is deleted here; either way the caller must not touch it after this
    // call.
    if (!mBoard) {
        delete part;
        return;
    }
    mBoard->AddParticle(part, mZOrder);
}

void BasicExplosion::MakeFlash()
{
    Particle* flash = MakePart(kFlashImage);
    flash->mVelocity = mVelocity;
    flash->SetScaleXY(mScale.x * 0.7f, mScale.y * 0.7f);
    flash->mAlpha = 1.0f;
    // Every fade, growth and spin is multiplied by the speed factor, so speed 2 plays the part
    // twice as fast.
    flash->mAlphaRate = -0.02f * mSpeedFactor;
    flash->mScaleRate = 0.05f * ScaleX() * mSpeedFactor;
    AddPart(flash);
}

void BasicExplosion::MakeRing()
{
    // Half the explosions on average get a ring: a roll at or below 0.5 skips it.
    if (RandomFloatRange(0.0f, 1.0f) <= 0.5f)
        return;
    Particle* ring = MakePart(kRingImage);
    ring->mVelocity = mVelocity;
    ring->SetScaleXY(mScale.x * 0.18f, mScale.y * 0.18f);
    ring->mAlpha = RandomFloatRange(0.75f, 1.0f);
    ring->mAlphaRate = RandomFloatRange(-0.05f, -0.025f) * mSpeedFactor;
    ring->mScaleRate = 0.05f * ScaleX() * mSpeedFactor;
    AddPart(ring);
}

void BasicExplosion::MakeSparks()
{
    // Sparks are spaced evenly round the circle, each jittered by up to 0.1 pi either way; five
    // give a spacing of 0.4 pi.
    const int count = GetTuningInt(0, TUNING_KEY, 5);
    const float speed = 10.0f * ScaleX() * mSpeedFactor;
    for (int i = 0; i < count; ++i) {
        const float direction = static_cast<float>(i) * kTwoPi / static_cast<float>(count)
            + RandomFloatRange(-0.1f, 0.1f) * kPi;
        Particle* spark = MakePart(kSparkImage);
        spark->mVelocity
            = { std::cos(direction) * speed + mVelocity.x, -std::sin(direction) * speed + mVelocity.y };
        spark->SetScaleXY(mScale.x * 0.4f, mScale.y * 0.4f);
        spark->mAlpha = 1.5f;
        spark->mAlphaRate = -0.005f * mSpeedFactor;
        spark->mScaleRate = -0.005f * mSpeedFactor;
        spark->SetAngle(direction + 0.0f * kPi);
        spark->mVelocityFactorRate = RandomFloatRange(-0.005f, -0.0025f);
        // One spark a step after the other.
        spark->mDelay = static_cast<float>(i) * StepSeconds() * 1.0f;
        AddPart(spark);
    }
}

void BasicExplosion::MakeClouds()
{
    const int count = GetTuningInt(0, TUNING_KEY, 4);
    // Off a board the width is 0, so every cloud sits exactly on the explosion.
    const float boardWidth = mBoard ? static_cast<float>(mBoard->mWidth) : 0.0f;
    for (int j = 0; j < count; ++j) {
        const float direction = static_cast<float>(j) * kTwoPi / static_cast<float>(count)
            + RandomFloatRange(-0.1f, 0.1f) * kPi;
        // RandomInt(5) + 1 picks one of the five cloud images, 01 to 05, padded to two digits.
        Particle* cloud = MakePart(StrFormat("images/explosion/explode_cloud%02d", RandomInt(5) + 1));
        // Up to 2 % of the board's width either way; a negative distance puts the cloud opposite
        // its direction. On an 800-pixel board that is at most 16 pixels.
        const float distance = RandomFloatRange(-0.02f, 0.02f) * boardWidth;
        const Vec2 at = GetWorldPos();
        cloud->SetPos({ at.x + std::cos(direction) * distance, at.y - std::sin(direction) * distance });
        cloud->mVelocity = mVelocity;
        const float grow = RandomFloatRange(0.8f, 1.2f);
        cloud->SetScaleXY(mScale.x * grow, mScale.y * grow);
        cloud->mAlpha = 0.5f;
        cloud->mAlphaRate = RandomFloatRange(-0.02f, -0.015f) * mSpeedFactor;
        cloud->mScaleRate = StepSeconds() * ScaleX() * mSpeedFactor * 1.0f;
        cloud->SetAngle(RandomFloatRange(0.0f, kTwoPi));
        cloud->mAngularVelocity = RandomFloatRange(-0.002f, 0.002f) * mSpeedFactor * kPi;
        // Clouds start later than the sparks, which wait only whole steps each.
        cloud->mDelay = GetTuningFloat(0, TUNING_KEY, 0.2f);
        AddPart(cloud);
    }
}

void BasicExplosion::MakeFireball()
{
    mAnimName = kFireballAnim;
    // Either of the two fireball animations, at even odds.
    if (RandomInt(2) != 0)
        mAnimName += "2";
    // Without its animation there is no fireball: the rest still shows.
    Particle* fireball = MakeAnimatedPart(mAnimName, 1.0f);
    if (!fireball)
        return;
    fireball->SetAngle(mAngle);
    fireball->SetScaleXY(mScale.x * 1.0f, mScale.y * 1.0f);
    fireball->mVelocity = mVelocity;
    AddPart(fireball);
}

// ---------------------------------------------------------------------------
// The small and the large explosion

BabyExplosion::BabyExplosion()
{
    // Any nonzero kind sounds; a creator setting 0 silences this one too.
    mSoundKind = 2;
}

BabyExplosion::~BabyExplosion() = default;

void BabyExplosion::CreateParts(int stage)
{
    // Only stage 1 differs; stage 2 still goes to the base, which marks the explosion dead.
    if (stage != STAGE_GONE_OFF) {
        BasicExplosion::CreateParts(stage);
        return;
    }
    PlaySoundOfKind(true);
    mAnimName = kBabyAnim;
    if (Particle* blast = MakeAnimatedPart(mAnimName, 1.0f)) {
        blast->SetScaleXY(mScale.x * 1.0f, mScale.y * 1.0f);
        AddPart(blast);
    }
    // The same timer as the basic kind, so stage 2 follows just as late.
    mStageTimer = GetTuningFloat(0, TUNING_KEY, kPartsTime);
}

DaddyExplosion::~DaddyExplosion() = default;

void DaddyExplosion::CreateParts(int stage)
{
    if (stage != STAGE_GONE_OFF) {
        BasicExplosion::CreateParts(stage);
        return;
    }
    PlaySoundOfKind(false);
    mAnimName = kDaddyAnim;
    if (Particle* blast = MakeAnimatedPart(mAnimName, 1.0f)) {
        blast->SetScaleXY(mScale.x * 1.0f, mScale.y * 1.0f);
        AddPart(blast);
    }
    // This is DaddyExplosion's own MakeSparks, which hides the basic one; no flash, ring or clouds
    // are made.
    MakeSparks();
    mStageTimer = GetTuningFloat(0, TUNING_KEY, kPartsTime);
}

void DaddyExplosion::MakeSparks()
{
    // Eight sparks by default at twice the basic speed, starting 5 to 25 screen-scaled pixels out.
    const int count = GetTuningInt(0, TUNING_KEY, 8);
    const float speed = 20.0f * ScaleX() * mSpeedFactor;
    const float screenScale = ScreenScale();
    for (int i = 0; i < count; ++i) {
        const float direction = static_cast<float>(i) * kTwoPi / static_cast<float>(count)
            + RandomFloatRange(-0.2f, 0.2f) * kPi;
        Particle* spark = MakePart(kSparkImage);
        const float distance = RandomFloatRange(5.0f, 25.0f) * screenScale;
        const Vec2 at = GetWorldPos();
        spark->SetPos({ at.x + std::cos(direction) * distance, at.y - std::sin(direction) * distance });
        // Unlike the basic sparks, the explosion's own velocity is not added.
        spark->mVelocity = { std::cos(direction) * speed, -std::sin(direction) * speed };
        spark->SetScaleXY(mScale.x * 0.75f, mScale.y * 0.75f);
        spark->mAlpha = 1.5f;
        spark->mAlphaRate = -RandomFloatRange(0.01f, 0.02f) * mSpeedFactor;
        spark->mScaleRate = -0.005f * mSpeedFactor;
        spark->SetAngle(direction + 0.0f * kPi);
        spark->mVelocityFactorRate = RandomFloatRange(-0.005f, -0.0025f);
        // Each spark waits 5 to 8 step lengths, so the ring does not appear all at once.
        spark->mDelay = RandomFloatRange(5.0f, 8.0f) * StepSeconds();
        AddPart(spark);
    }
}

// ---------------------------------------------------------------------------
// The explosion bubble

SplosionBubble::SplosionBubble()
{
    const float scale = ScreenScale();
    // Negative, so the bubble accelerates upwards, scaled to the screen.
    mRiseAccel = RandomFloatRange(-1.0f * scale, -0.5f * scale);
}

SplosionBubble::~SplosionBubble() = default;

void SplosionBubble::Update()
{
    Bubble::Update();
    // The base update runs first; the speed is then damped, by 3 % each step by default.
    mSpeed *= GetTuningFloat(0, TUNING_KEY, 0.97f);
    MarkTransformDirty();
    // Summed over steps, the step lengths make this per second: after one second with an
    // acceleration of -0.5 the bubble rises 0.5 pixels a step.
    mRiseSpeed += StepSeconds() * mRiseAccel;
    mPos.y += mRiseSpeed;
}

// ---------------------------------------------------------------------------
// The kept artwork

void LoadExplosionImages()
{
    // Loads only when nothing is kept, so a second call before UnloadExplosionImages keeps the
    // first set.
    if (!gKeptAnims.empty() || !gKeptImages.empty())
        return;
    for (const char* name : { "images/explosion/explosion", "images/explosion/explosion_rich",
             "images/explosion/explosion_rich2", "images/explosion/nuke", kBabyAnim, kDaddyAnim }) {
        // Missing animations and images are skipped, not kept as empty entries.
        if (AnimLib::Anim* anim = AnimLib::GetAnim(name))
            gKeptAnims.push_back(anim);
    }
    for (const char* path : { kFlashImage, kRingImage, kSparkImage, "images/explosion/explode_cloud01",
             "images/explosion/explode_cloud02", "images/explosion/explode_cloud03",
             "images/explosion/explode_cloud04", "images/explosion/explode_cloud05" }) {
        ImageRef image = gGameApp->GetImageIfPresent(path);
        if (image.Get())
            gKeptImages.push_back(image);
    }
}

void UnloadExplosionImages()
{
    // With nothing kept this does nothing, so a second unload is harmless.
    for (AnimLib::Anim* anim : gKeptAnims)
        anim->Release();
    gKeptAnims.clear();
    gKeptImages.clear();
}

} // namespace AppLib
