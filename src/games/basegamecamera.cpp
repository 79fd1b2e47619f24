// The playing field's camera, view, ground line and screen shake.
//
// The view is a window of the level as wide and as high as the board; only
// its x moves, with the camera's x as its centre, and it never shows
// anything left of x = 0. Its top edge is always at y = 0.

#include "src/games/basegame.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"

#include <algorithm>

namespace AppLib {

void BaseGame::SetCameraPos(float x, float y)
{
    mCameraPos = { x, y };
}

bool BaseGame::IsCameraScrolling()
{
    return mCameraScrolling;
}

void BaseGame::SetCameraScrolling(bool scrolling)
{
    mCameraScrolling = scrolling;
}

Vec2 BaseGame::GetViewOrigin()
{
    const float left = mCameraPos.x - static_cast<float>(mWidth / 2);
    return { std::max(0.0f, left), 0.0f };
}

Rect BaseGame::GetViewRect()
{
    return Rect(static_cast<int>(GetViewOrigin().x), 0, mWidth, mHeight);
}

bool BaseGame::IsOffScreen(const Vec2& point, bool /*ignored*/)
{
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);
    const int left = static_cast<int>(GetViewOrigin().x - GetTuningFloat(0, TUNING_KEY, 0.05f) * width);
    const int top = static_cast<int>(0.0f - GetTuningFloat(0, TUNING_KEY, 0.05f) * height);
    const int testWidth = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 1.1f) * width);
    const int testHeight = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 1.1f) * height);
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    const bool inside = left <= x && x < left + testWidth && top <= y && y < top + testHeight;
    return !inside;
}

bool BaseGame::IsOffScreen(float x, float y)
{
    return IsOffScreen(Vec2 { x, y });
}

bool BaseGame::IsObjectOutsideView(GameObject* object)
{
    if (!object)
        return true;
    const float x = object->GetPos().x;
    const float radius = object->GetRadius();
    const Rect view = GetViewRect();
    return static_cast<float>(view.x) > x + radius || x - radius > static_cast<float>(view.x + view.width);
}

int BaseGame::GetGroundY()
{
    if (IsUnderwater())
        return static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mHeight));
    const float screenHeight = static_cast<float>(mApp->GetSystem().GetScreenHeight());
    return static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 590)) * screenHeight / 768.0f);
}

int BaseGame::GetGroundY(float /*ignored*/)
{
    return GetGroundY();
}

void BaseGame::ShakeScreen(float magnitude, float duration)
{
    mShakeMagnitude = magnitude;
    mShakeTime = duration;
    mShakeStepTimer = 0.0f;
    mShakeOffset.x = magnitude;
    if (RandomBool()) {
        mShakeOffset.x = -mShakeOffset.x;
        mShakeOffset.y = -mShakeOffset.y;
    }
    mShakeOffset.y = RandomFloatRange(-magnitude, magnitude) * GetTuningFloat(0, TUNING_KEY, 0.0f);
}

void BaseGame::UpdateShake()
{
    if (mShakeTime <= 0.0f) {
        // A shake started with no time left ends here too: the picture
        // never stays off its place.
        mShakeOffset = {};
        mShakeStepTimer = 0.0f;
        return;
    }
    mShakeTime -= StepSeconds();
    if (mShakeTime <= 0.0f) {
        mShakeOffset = {};
        mShakeStepTimer = 0.0f;
        return;
    }
    mShakeStepTimer -= StepSeconds();
    if (mShakeStepTimer > 0.0f)
        return;
    mShakeStepTimer = GetTuningFloat(0, TUNING_KEY, 0.05f);
    mShakeOffset.x = -mShakeOffset.x;
    mShakeOffset.y
        = RandomFloatRange(-mShakeMagnitude, mShakeMagnitude) * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

} // namespace AppLib
