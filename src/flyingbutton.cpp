/*
 * A button that glides towards a target and can appear late with a sound and a burst of sparkles
 * over it. SetFlight places it at the start and turns gliding on; each Update then moves it a
 * tuned fraction of the way left. ShowAfterDelay hides it and Update counts the delay down; PopIn
 * then shows it, arms the animated button's pop-in and, when the effect was asked for, plays the
 * sound and fills the widget's own particle list. Update steps that list and Draw paints it after
 * the button.
 */
#include "src/flyingbutton.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/particle.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";
constexpr const char* kAppearSound = "SOUND_POINTS";

} // namespace

FlyingButtonWidget::FlyingButtonWidget(int id, AppLib::ButtonListener* listener)
    : AnimButtonWidget(id, listener)
{
}

FlyingButtonWidget::~FlyingButtonWidget() = default;

void FlyingButtonWidget::SetFlight(float startX, float startY, float targetX, float targetY)
{
    mFlightPos = { startX, startY };
    mTarget = { targetX, targetY };
    mFlying = true;
    // The widget moves by whole pixels; the exact place is kept in mFlightPos.
    Move(static_cast<int>(startX), static_cast<int>(startY));
}

void FlyingButtonWidget::ShowAfterDelay(float seconds)
{
    mShowDelay = seconds;
    SetVisible(false);
    mShowWithEffect = true;
}

// ---------------------------------------------------------------------------
// The step

void FlyingButtonWidget::Update()
{
    AnimButtonWidget::Update();
    mParticles.Update();
    // Gliding has no end here: the remaining distance only shrinks by the pull each step.
    if (mFlying)
        Glide();
    // A delay of 0 or below means no show is pending.
    if (mShowDelay > 0.0f) {
        mShowDelay -= AppLib::StepSeconds();
        if (mShowDelay <= 0.0f)
            PopIn();
    }
}

// The exact place keeps its fraction; only the widget's position is
// truncated, so a target reached from below ends a pixel short of it.
void FlyingButtonWidget::Glide()
{
    const float pull = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // With pull 0.1 from 0 to 100 the place runs 10, 19, 27.1, ..., i.e. 100 (1 - 0.9^n): after 22
    // steps it is within 10 pixels.
    mFlightPos.x += (mTarget.x - mFlightPos.x) * pull;
    mFlightPos.y += (mTarget.y - mFlightPos.y) * pull;
    Move(static_cast<int>(mFlightPos.x), static_cast<int>(mFlightPos.y));
}

void FlyingButtonWidget::PopIn()
{
    SetVisible(true);
    // Neither drawn nor clickable until the animated button's own pop-in
    // (its click sound and scale pop) at the end of this short delay.
    mAppearDelay = GetTuningFloat(0, TUNING_KEY, 0.01f);
    mMouseVisible = false;
    SetPulsing(true);
    if (!mShowWithEffect)
        return;
    AppLib::gGameApp->PlaySound(kAppearSound, 1.0f, false, true, false);
    ThrowSparkles();
}

void FlyingButtonWidget::ThrowSparkles()
{
    ImageRef image;
    AppLib::gGameApp->GetImage(image, kSparkleImage, true, false);
    const float dt = AppLib::StepSeconds();
    const float height = static_cast<float>(mHeight);
    // The burst is centred on the button's middle, the halves truncated to whole pixels.
    const auto centreX = static_cast<float>(mWidth / 2);
    const auto centreY = static_cast<float>(mHeight / 2);
    // 200 sparkles by default; with glow copies on, twice as many particles.
    const int count = GetTuningInt(0, TUNING_KEY, 200);
    for (int i = 0; i < count; ++i) {
        auto* sparkle = new AppLib::Particle(image);
        sparkle->mAdditive = GetTuningInt(0, TUNING_KEY, 0) != 0;
        sparkle->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.45f), GetTuningFloat(0, TUNING_KEY, 0.55f)));
        const float angle = RandomFloatRange(0.0f, 2.0f * kPi);
        sparkle->SetAngle(angle);
        // A random spin of up to 3 pi either way, times the step length.
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)) * dt
            * kPi;
        sparkle->mScaleRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.4f), GetTuningFloat(0, TUNING_KEY, 1.0f)) * dt;
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, -0.005f));
        sparkle->mParticleFlags |= AppLib::Particle::FLAG_BOUNCE_ALPHA;
        sparkle->SetLifetime(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 0.0f)));
        // Gravity grows with the button's height, so a taller button's sparkles fall faster.
        sparkle->mGravity = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.00002f),
                                GetTuningFloat(0, TUNING_KEY, 0.00005f))
            * height;
        const float speed
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 2.0f));
        const float dx = std::cos(angle) * speed;
        // The sine is negated so positive angles point up the screen; each sparkle's picture is
        // turned to its direction of travel.
        const float dy = -std::sin(angle) * speed;
        sparkle->mVelocity = { dx, dy };
        // Where it would be after this many steps along its own path.
        const float lead = GetTuningFloat(0, TUNING_KEY, 50.0f);
        // E.g. a speed of 2 and a lead of 50 start the sparkle 100 pixels from the centre, so the
        // burst begins as a ring.
        sparkle->SetPosXY(centreX + lead * dx, centreY + lead * dy);
        mParticles.Add(sparkle);
        // When the tuning switch is on (its default), each sparkle also gets a glow copy made from
        // it.
        if (GetTuningInt(0, TUNING_KEY, 1) != 0)
            mParticles.Add(AppLib::MakeGlowCopy(*sparkle, image, GetTuningFloat(0, TUNING_KEY, 0.5f)));
    }
}

// ---------------------------------------------------------------------------
// Drawing

void FlyingButtonWidget::Draw(IGraphicsDevice* device)
{
    AnimButtonWidget::Draw(device);
    // Painted after the button, so the sparkles lie over it.
    mParticles.Draw(device);
}
