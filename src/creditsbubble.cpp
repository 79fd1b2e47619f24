/*
 * Spawns a bubble on the edge of the submarines' spawn box and drifts it outward from the box's
 * center. Each update moves it by its velocity, grows it, pulls it upward in proportion to its
 * size and fades it. InBounds, which uses ImageWidth for its side margin, kills the bubble once it
 * leaves the limits or its alpha reaches 0. Draw tints the whole object by that alpha.
 */
#include "src/creditsbubble.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kBubbleImage = "images/credits/bubble";
// A point on the edge of the box the submarines come out of.
Vec2 PointOnSpawnBox(float x1, float x2, float y1, float y2)
{
    // Half the time the point lies on the left or right edge at a random height, otherwise on the
    // top or bottom edge at a random x, whatever the edges' lengths.
    if (RandomBool())
        return { RandomBool() ? x1 : x2, RandomFloatRange(y1, y2) };
    return { RandomFloatRange(x1, x2), RandomBool() ? y1 : y2 };
}

} // namespace

CreditsBubble::CreditsBubble()
{
    // A missing picture leaves the bubble without an anim, its origin at
    // (0, 0), and 0 wide for its bounds.
    mImage = gGameApp->GetImageIfPresent(kBubbleImage);
    if (const Image* picture = mImage.Get()) {
        SetAnim(AnimLib::GetAnimFromImage(mImage));
        SetAnimOrigin(static_cast<float>(picture->GetWidth() / 2), static_cast<float>(picture->GetHeight() / 2));
    }
    mZOrder = GetTuningInt(0, TUNING_KEY, 10);
    const float s = ScreenScale();
    const float x1 = GetTuningFloat(0, TUNING_KEY, 625.0f) * s;
    const float x2 = GetTuningFloat(0, TUNING_KEY, 760.0f) * s;
    const float y1 = GetTuningFloat(0, TUNING_KEY, 61.0f) * s;
    const float y2 = GetTuningFloat(0, TUNING_KEY, 141.0f) * s;
    const Vec2 at = PointOnSpawnBox(x1, x2, y1, y2);
    SetPos(at);
    const float outwards = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // The velocity is the offset from the box's center times the tuning factor, so edge points
    // push outward: at scale 1, x 625 gives 0.1 * (625 - 692.5) = -6.75 px per update, and y 141
    // gives 0.1 * (141 - 101) = 4.
    mVelocity = { outwards * (at.x - (x1 + x2) / 2.0f), outwards * (at.y - (y1 + y2) / 2.0f) };
    mAlpha = 0.0f;
    SetScaleUniform(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.05f), GetTuningFloat(0, TUNING_KEY, 0.1f)));
}

CreditsBubble::~CreditsBubble() = default;

void CreditsBubble::Update()
{
    GameObject::Update();
    MarkTransformDirty();
    const float dt = StepSeconds();
    const float s = ScreenScale();
    // Moves by the whole velocity each update, not scaled by dt, while growth and upward pull use
    // dt.
    SetPos({ mPos.x + mVelocity.x, mPos.y + mVelocity.y });
    SetScaleUniform(mScale.x + GetTuningFloat(0, TUNING_KEY, 0.3f) * dt);
    // Bigger bubbles rise faster.
    mVelocity.y -= dt * GetTuningFloat(0, TUNING_KEY, 3.0f) * s * mScale.x;
    mAlpha = std::min(1.0f, mAlpha + GetTuningFloat(0, TUNING_KEY, 1.0f) * dt);
    // Past this upward speed both rates apply, so alpha falls by a net 1 per second and InBounds
    // kills the bubble at 0.
    if (mVelocity.y <= GetTuningFloat(0, TUNING_KEY, -0.5f) * s)
        mAlpha = std::max(0.0f, mAlpha - GetTuningFloat(0, TUNING_KEY, 2.0f) * dt);
    if (!InBounds())
        SetDead(true);
}

bool CreditsBubble::InBounds() const
{
    SystemManager& system = gGameApp->GetSystem();
    const float s = ScreenScale();
    const float reach = ImageWidth() * mScale.x;
    return mPos.x >= -reach && mPos.x <= static_cast<float>(system.GetScreenWidth()) + reach
        && mPos.y >= GetTuningFloat(0, TUNING_KEY, -200.0f) * s
        && mPos.y <= static_cast<float>(system.GetScreenHeight()) + GetTuningFloat(0, TUNING_KEY, 50.0f) * s
        && mAlpha > 0.0f;
}

float CreditsBubble::ImageWidth() const
{
    const Image* picture = mImage.Get();
    return picture ? static_cast<float>(picture->GetWidth()) : 0.0f;
}

void CreditsBubble::Draw(IGraphicsDevice* device)
{
    // Alpha 0 to 1 maps to 0 to 255; opaque white is restored after drawing so later draws are not
    // tinted.
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mAlpha * 255.0f));
    GameObject::Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace AppLib
