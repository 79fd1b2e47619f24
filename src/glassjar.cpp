/*
 * Moves and draws the lab's glass jars and the bubbles rising in them. Each update places the jar,
 * may emit a bubble, turns the bob and sway phases, and moves every bubble. Draw recomputes mScale
 * from the placement, and the next update's fade and vanish heights use that value, so a jar that
 * has not been drawn yet keeps a scale of 1. Jar 0 has no buddy, emits stronger bubbles more
 * often, and is the only jar that draws them.
 */
#include "src/glassjar.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/imageref.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = 2.0f * kPi;
constexpr const char* kBubbleImage = "IMAGE_BUBBLE";

// The phase brought back into [0, 2 pi).
float Wrapped(float phase)
{
    // Adding or subtracting 2 pi once is enough for the small per-step speeds; for example, 6.3
    // becomes 0.017.
    if (phase >= kTwoPi)
        phase -= kTwoPi;
    if (phase < 0.0f)
        phase += kTwoPi;
    return phase;
}

} // namespace

GlassJar::~GlassJar()
{
    for (JarBubble* bubble : mBubbles)
        delete bubble;
    mBubbles.clear();
    delete mBuddy;
}

// ---------------------------------------------------------------------------
// The step

void GlassJar::Update(float dt, const JarSurroundings& around)
{
    Place(dt, around);
    Emit(dt);
    TurnPhases();
    MoveBubbles(dt, around.headRadius);
}

void GlassJar::Place(float dt, const JarSurroundings& around)
{
    AnimLib::Anim* buddyAnim = mBuddy ? mBuddy->GetAnim() : nullptr;
    if (!buddyAnim) {
        // Jar 0, or a buddy without a look: just above the creature.
        mX = around.head.x;
        mY = around.head.y + GetTuningFloat(0, TUNING_KEY, -80.0f) * AppLib::ScreenScale();
        return;
    }
    buddyAnim->Update(dt, false);
    // The marker lies in the scene's coordinates, which start where the
    // scene stands; a scene without the marker leaves the jar in place.
    Vec2 marker;
    if (around.scene && around.scene->GetObjectPos(&marker, mMarkerName)) {
        mX = around.sceneOrigin.x + marker.x;
        mY = around.sceneOrigin.y + marker.y;
    }
}

void GlassJar::Emit(float dt)
{
    mBubbleTimer -= dt;
    if (mBubbleTimer > 0.0f)
        return;
    // The next bubble comes after 1 to 10 steps' worth of time, multiplied by the tuning (3 as
    // written) for other jars. At dt 1/60, jar 0 emits every 1 to 10 steps and other jars every 3
    // to 30.
    mBubbleTimer = dt * RandomFloatRange(1.0f, 10.0f);
    if (mIndex != 0)
        mBubbleTimer *= GetTuningFloat(0, TUNING_KEY, 3.0f);
    mBubbles.push_back(MakeBubble(dt));
}

JarBubble* GlassJar::MakeBubble(float dt)
{
    const bool own = mIndex == 0;
    const float k = own ? 1.0f : GetTuningFloat(0, TUNING_KEY, 0.3f);
    const float s = AppLib::ScreenScale();
    auto* bubble = new JarBubble;
    bubble->mAlpha = own ? 1.0f : GetTuningFloat(0, TUNING_KEY, 0.5f);
    bubble->mScale = GetTuningFloat(0, TUNING_KEY, 0.1f) * k;
    bubble->mVelX = 0.0f;
    bubble->mVelY = -RandomFloatRange(0.5f, 3.0f);
    if (!own) {
        const float slower = GetTuningFloat(0, TUNING_KEY, 0.5f);
        bubble->mVelX *= slower;
        bubble->mVelY *= slower;
    }
    // The offset starts 240 to 300 screen-scaled pixels below the centre, within 150 either side;
    // other jars bring it 0.75 closer.
    bubble->mX = RandomFloatRange(-150.0f, 150.0f) * s;
    bubble->mY = RandomFloatRange(240.0f, 300.0f) * s;
    if (!own) {
        const float closer = GetTuningFloat(0, TUNING_KEY, 0.75f);
        bubble->mX *= closer;
        bubble->mY *= closer;
    }
    ImageRef image;
    AppLib::gGameApp->GetImage(image, kBubbleImage, true, false);
    bubble->mImage = image.Get();
    bubble->mMaxScale = RandomFloatRange(0.25f, 1.0f) * k;
    // Growth is the tuning times dt, added once per update.
    bubble->mGrowth = GetTuningFloat(0, TUNING_KEY, 1.0f) * dt;
    return bubble;
}

void GlassJar::TurnPhases()
{
    mBobSpeed = GetTuningFloat(0, TUNING_KEY, 0.0015f) * kPi;
    mSwaySpeed = GetTuningFloat(0, TUNING_KEY, 0.0025f) * kPi;
    mBobPhase = Wrapped(mBobPhase + mBobSpeed);
    mSwayPhase = Wrapped(mSwayPhase + mSwaySpeed);
}

void GlassJar::MoveBubbles(float dt, float headRadius)
{
    const float radius = 1.1f * headRadius;
    // Heights are relative to the jar's centre, with negative values above it. With headRadius
    // 100, mScale 1 and the tuning as written, the radius is 110. Fading starts above -165, and
    // the bubble vanishes above -495 or once its alpha reaches 0.
    const float vanishAt = GetTuningFloat(0, TUNING_KEY, -4.5f) * radius * mScale;
    const float fadeAt = GetTuningFloat(0, TUNING_KEY, -1.5f) * radius * mScale;
    for (size_t i = 0; i < mBubbles.size();) {
        JarBubble* bubble = mBubbles[i];
        // Movement is scaled by the bubble's current size, so growing bubbles rise faster.
        bubble->mX += bubble->mVelX * bubble->mScale;
        bubble->mY += bubble->mVelY * bubble->mScale;
        bool gone = bubble->mY < vanishAt;
        if (!gone && bubble->mY < fadeAt) {
            bubble->mAlpha -= GetTuningFloat(0, TUNING_KEY, 1.0f) * dt;
            gone = bubble->mAlpha <= 0.0f;
        }
        if (gone) {
            delete bubble;
            // Erasing leaves i in place, so the next bubble, now shifted into slot i, is not
            // skipped.
            mBubbles.erase(mBubbles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        bubble->mScale = std::min(bubble->mMaxScale, bubble->mScale + bubble->mGrowth);
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Drawing

void GlassJar::Draw(IGraphicsDevice* device, const Matrix3& placement)
{
    // For example, a placement scale of 1.0 gives jar 0 a scale of 1.0 and jar 2 a scale of 0.8.
    mScale = placement.m[0] - 0.1f * static_cast<float>(mIndex);
    const float bob = GetTuningFloat(0, TUNING_KEY, 20.0f) * AppLib::ScreenScale();
    if (mBuddy && mShowBuddy) {
        Matrix3 floating;
        // The sway tilts the buddy by up to 0.1 pi (18 degrees) either way. The bob moves it up
        // and down by up to 20 screen-scaled pixels as written.
        floating.Rotate(0.1f * kPi * std::sin(mSwayPhase));
        floating.Scale(mScale, mScale);
        floating.Translate(mX, mY + std::sin(mBobPhase) * bob);
        // Seen through the glass, darker.
        device->SetColorRGBA(100, 100, 100, 255);
        mBuddy->DrawAt(device, &floating);
        device->SetColorRGBA(255, 255, 255, 255);
    }
    if (mIndex == 0)
        DrawBubbles(device);
}

void GlassJar::DrawBubbles(IGraphicsDevice* device)
{
    for (const JarBubble* bubble : mBubbles) {
        Image* image = bubble->mImage;
        if (!image)
            continue;
        // An alpha of 1 maps to 128 of 255, which is half opacity; halving the integer size
        // centres the picture on its point.
        device->SetColorRGBA(255, 255, 255, static_cast<int>(128.0f * bubble->mAlpha));
        const int width = static_cast<int>(static_cast<float>(image->GetWidth()) * bubble->mScale * mScale);
        const int height = static_cast<int>(static_cast<float>(image->GetHeight()) * bubble->mScale * mScale);
        const float x = mX + bubble->mX * mScale;
        const float y = mY + bubble->mY * mScale;
        device->DrawImageStretched(image, static_cast<int>(x - static_cast<float>(width / 2)),
            static_cast<int>(y - static_cast<float>(height / 2)), width, height);
    }
    // The colour is reset to white so later drawing is not tinted.
    device->SetColorRGBA(255, 255, 255, 255);
}
