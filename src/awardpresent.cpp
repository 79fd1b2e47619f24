// The award screen's present: it waits, shakes three times with a rattle,
// opens, and bursts into sparkles while the screen turns white; once the
// white is complete the present is gone and the plain award shows.
//
//   waiting   mShakeDelay > 0           the present stands still
//   shaking   mShakeTime > 0            a new random offset every update
//   opening   both timers run out       its anim plays from frame 0
//   burst     mPresentOpened            the white rises to 1
//   finished  mPresentActive cleared    the plain award; the white fades

#include "src/awardscreen.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/animbuttonwidget.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/particle.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kPresentAnim = "images/awardscreen/award_present.m5k";
constexpr const char* kShakeSound = "SOUND_PRESENT_SHAKE";
constexpr const char* kBurstSound = "SOUND_DNA_AWARD";
constexpr const char* kBurstEvent = "poof";
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";
// Objects of the screen animation that show only with the plain award.
constexpr const char* kGlowObject = "glow";
constexpr const char* kButtonObject = "button";

} // namespace

// Builds the present only on the first call, so a second call reuses it and its listener. Each
// call resets the shake count and the first delay. Nothing here sets mPresentActive, and without
// it Update never calls UpdatePresent.
void AwardScreen::StartPresent()
{
    if (!mPresent) {
        mPresent = new GameObject();
        mPresent->SetAnimByName(kPresentAnim);
        // The screen listens to the present's anim so that AnimEvent receives its "poof" event.
        if (AnimLib::Anim* anim = mPresent->GetAnim())
            anim->mListener = this;
    }
    // Shakes still to come, counted down in EndShake. The first one starts only after mShakeDelay
    // runs out.
    mShakesLeft = GetTuningInt(0, TUNING_KEY, 3);
    mShakeDelay = GetTuningFloat(0, TUNING_KEY, 1.0f);
    if (mAnim) {
        mAnim->HideObject(kGlowObject);
        mAnim->HideObject(kButtonObject);
    }
    // The button is null before AddedToManager; CreateDoneButton then hides it itself while
    // mPresentActive is set.
    if (mDoneButton)
        mDoneButton->SetVisible(false);
}

// ---------------------------------------------------------------------------
// The step

void AwardScreen::UpdatePresent()
{
    SystemManager& system = mApp->GetSystem();
    const float dt = StepSeconds();
    // The present is placed again on every update, so it follows the current screen size.
    mPresent->SetPosXY(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(system.GetScreenWidth()),
        GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(system.GetScreenHeight()));
    if (AnimLib::Anim* anim = mPresent->GetAnim())
        anim->Update(dt);

    // Waiting phase: the offset stays zero, so the present stands still until the delay passes
    // zero. With a delay of 1.0 and a dt of about 0.016, that takes about 63 updates.
    if (mShakeDelay > 0.0f) {
        mShakeOffset = {};
        mShakeDelay -= dt;
        if (mShakeDelay <= 0.0f) {
            // The shake's length is drawn and the rattle starts; the next update enters the
            // shaking branch.
            mShakeTime
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.75f));
            // Not auto-released: the screen stops the rattle itself when the
            // shake ends, so the instance must still be its own then.
            mShakeSound = mApp->PlaySound(kShakeSound, 1.0f, false, false, false);
        }
        return;
    }
    if (mShakeTime > 0.0f) {
        mShakeTime -= dt;
        if (mShakeTime > 0.0f) {
            // Each update draws a new offset on each axis, which gives the jitter.
            mShakeOffset = {
                RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -10.0f), GetTuningFloat(0, TUNING_KEY, 10.0f)),
                RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -10.0f), GetTuningFloat(0, TUNING_KEY, 10.0f)),
            };
            return;
        }
        // Runs on the update where the shake time reaches zero. It either queues the next delay or
        // starts the opening.
        EndShake();
        return;
    }
    // After the last shake the present waits for its anim's "poof". BurstPresent sets
    // mPresentOpened, and until then nothing here changes.
    if (!mPresentOpened)
        return;
    // The white rises from BurstPresent's small start value. At a rate of 1.0 it reaches 1 in
    // about one second. Update leaves mFlash alone in this phase.
    mFlash += dt * GetTuningFloat(0, TUNING_KEY, 1.0f);
    // FinishPresent clears mPresentActive, so this method stops being called and Update's fade
    // takes over the white.
    if (mFlash >= 1.0f)
        FinishPresent();
}

// The offset of the last shaking update stays while the present opens.
void AwardScreen::EndShake()
{
    if (mShakeSound) {
        mShakeSound->Release();
        mShakeSound = nullptr;
    }
    // With three shakes, the first two EndShake calls queue a new random delay and the third
    // starts the opening anim at index 0.
    --mShakesLeft;
    if (mShakesLeft > 0)
        mShakeDelay
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    else
        mPresent->PlayAnimIndex(0, false);
}

// Sets the white to exactly 1, so the fade in Update starts from full white. Then it brings back
// the done button and the two hidden animation objects.
void AwardScreen::FinishPresent()
{
    mFlash = 1.0f;
    mPresentActive = false;
    ShowDoneButton();
    if (mAnim) {
        mAnim->ShowObject(kGlowObject);
        mAnim->ShowObject(kButtonObject);
    }
}

// ---------------------------------------------------------------------------
// The burst

void AwardScreen::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // The screen listens to several anims, so only the present's own anim, while the present is
    // active, can trigger the burst.
    if (mPresentActive && mPresent && anim && anim == mPresent->GetAnim() && event == kBurstEvent)
        BurstPresent();
}

void AwardScreen::BurstPresent()
{
    mPresentOpened = true;
    mApp->PlaySound(kBurstSound, 1.0f, false, true, false);
    // The small positive start value makes DrawOverlay draw the white, since it skips values of 0
    // or below. It also lets UpdatePresent start raising it.
    mFlash = GetTuningFloat(0, TUNING_KEY, 0.01f);

    SystemManager& system = mApp->GetSystem();
    const auto width = static_cast<float>(system.GetScreenWidth());
    const auto height = static_cast<float>(system.GetScreenHeight());
    // Scales the burst radius with the screen height: at a height of 768 k is 1, at 1536 it is 2.
    const float k = height / 768.0f;
    const float dt = StepSeconds();
    const Vec2 centre = mPresent->GetPos();
    ImageRef image;
    mApp->GetImage(image, kSparkleImage, true, false);
    const int count = GetTuningInt(0, TUNING_KEY, 100);
    for (int i = 0; i < count; ++i) {
        const float angle = RandomFloat(2.0f * kPi);
        const float squash = GetTuningFloat(0, TUNING_KEY, 0.8f);
        // The factor drawn in -1 to 1 can make the radius negative, which puts the sparkle on the
        // opposite side of the centre. Example: 100 × 1 × 0.5 × 0.8 gives 40 px.
        const float radius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * k
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f))
            * GetTuningFloat(0, TUNING_KEY, 0.8f);
        auto* sparkle = new Particle(image);
        // squash flattens the ring vertically: at 0.8, a sparkle straight up from the centre sits
        // at 80 percent of the radius.
        sparkle->SetPosXY(centre.x + std::cos(angle) * radius, centre.y - squash * std::sin(angle) * radius);
        sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 0) != 0;
        sparkle->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 3.0f), GetTuningFloat(0, TUNING_KEY, 3.5f)));
        sparkle->SetAngle(RandomFloatRange(0.0f, 2.0f * kPi));
        // The rates are multiplied by the step time at the burst, so they stay fixed per update
        // for the sparkle's life.
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)) * dt
            * kPi;
        sparkle->mScaleRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.2f)) * dt;
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.02f), GetTuningFloat(0, TUNING_KEY, -0.005f));
        sparkle->mVelocityFactorRate = RandomFloatRange(
            GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, -0.0005f));
        // The speed is a fraction of the screen width: at 1024 px it lies between about 10 and 15
        // px.
        const float speed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.01f), GetTuningFloat(0, TUNING_KEY, 0.015f))
            * width;
        sparkle->mVelocity = { std::cos(angle) * speed, std::sin(angle) * speed };
        sparkle->SetLifetime(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f)));
        sparkle->mGravity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0001f), GetTuningFloat(0, TUNING_KEY, 0.0001f))
            * height;
        mParticles.Add(sparkle);
        // The optional glow copy shares the sparkle's image and lifetime, so both disappear
        // together.
        if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
            Particle* glow = MakeGlowCopy(*sparkle, image, GetTuningFloat(0, TUNING_KEY, 0.5f));
            glow->SetLifetime(sparkle->GetLifetime());
            mParticles.Add(glow);
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing

void AwardScreen::DrawPresent(IGraphicsDevice* device)
{
    if (!mPresent)
        return;
    mPresent->SetShakeOffset(mShakeOffset, 0.0f);
    mPresent->Draw(device);
}

} // namespace AppLib
