/*
 * Sets up a faint, small credits submarine. Each update fades it in, enlarges it, moves it and
 * copies its mirror flag. Draw tints it by that alpha and then restores opaque white.
 */
#include "src/creditssub.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kSubImage = "images/credits/sub";

} // namespace

CreditsSub::CreditsSub()
{
    // A missing picture leaves the submarine without an anim, its origin
    // at (0, 0): invisible, but it still swims, grows and blows up.
    const ImageRef image = gGameApp->GetImageIfPresent(kSubImage);
    if (const Image* picture = image.Get()) {
        SetAnim(AnimLib::GetAnimFromImage(image));
        // Halved widths truncate: a 101-pixel picture gets origin x 50.
        SetAnimOrigin(static_cast<float>(picture->GetWidth() / 2), static_cast<float>(picture->GetHeight() / 2));
    }
    SetScaleUniform(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.2f), GetTuningFloat(0, TUNING_KEY, 0.25f)));
    mAlpha = GetTuningFloat(0, TUNING_KEY, 0.1f);
    mZOrder = GetTuningInt(0, TUNING_KEY, 20);
    mSpeed = GetTuningFloat(0, TUNING_KEY, 1.5f);
}

CreditsSub::~CreditsSub() = default;

void CreditsSub::Update()
{
    const float dt = StepSeconds();
    // From 0.1 at 1 per second, full opacity comes after 0.9 s.
    mAlpha = std::min(1.0f, mAlpha + GetTuningFloat(0, TUNING_KEY, 1.0f) * dt);
    // Scale rises linearly by 0.25 a second, so a start of 0.2 reaches 1.0 after 3.2 s.
    SetScaleUniform(mScale.x + GetTuningFloat(0, TUNING_KEY, 0.25f) * dt);
    Move();
    mMirrorX = mMirrored;
}

void CreditsSub::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, static_cast<int>(mAlpha * 255.0f));
    GameObject::Draw(device);
    device->SetColorRGBA(255, 255, 255, 255);
}

float CreditsSub::GetAngle()
{
    return 0.0f;
}

} // namespace AppLib
