/*
 * Builds, steps and draws banners. Announcement starts one at its slam-in size. Update moves it
 * through its stages using the fields alone. Draw measures the text, draws it in a scaled
 * transform with shaded corner colours and, while flashing, draws it a second time brightened.
 */
#include "src/games/bannermessage.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/rect.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <utility>

namespace AppLib {

namespace {

const Color kWhite { 255, 255, 255, 255 };
constexpr int kDrawNormal = 0;
constexpr float kDesignHeight = 768.0f;

// The corner colour of the device: the colour with every channel scaled by
// the banner's opacity, packed.
uint32_t CornerColor(Color color, float alpha)
{
    color.Scale(alpha);
    return color.ToInt();
}

} // namespace

BannerMessage BannerMessage::Announcement(
    std::string fontId, std::u16string text, Color topColor, Color bottomColor, float x, float y)
{
    BannerMessage banner;
    banner.mScale = GetTuningFloat(0, TUNING_KEY, 4.0f);
    banner.mAlpha = GetTuningFloat(0, TUNING_KEY, 1.0f);
    banner.mFlash = 0.0f;
    banner.mSpeed = 1.0f;
    banner.mX = x;
    banner.mY = y;
    banner.mFontId = std::move(fontId);
    banner.mText = std::move(text);
    banner.mTopColor = topColor;
    banner.mBottomColor = bottomColor;
    return banner;
}

void BannerMessage::Update()
{
    if (mAlpha <= 0.0f)
        return;
    // Every change below is per update interval times mSpeed, so a speed of 2 runs the banner
    // twice as fast.
    const float step = gGameApp->GetSystem().GetUpdateInterval() * mSpeed;
    if (mFlash > 0.0f) {
        // The hold is kept reset while flashing, so it counts down only after the flash has gone.
        mHoldTime = GetTuningFloat(0, TUNING_KEY, 0.25f);
        mFlash -= GetTuningFloat(0, TUNING_KEY, 2.0f) * step;
        if (mFlash <= 0.0f)
            mFlash = 0.0f;
    } else if (mHoldTime > 0.0f) {
        mHoldTime -= step;
    } else if (mScale > GetTuningFloat(0, TUNING_KEY, 1.0f)) {
        // With the default tunings the scale falls from 4 to 1 in 0.375 seconds, and reaching 1
        // starts a full flash.
        mScale += GetTuningFloat(0, TUNING_KEY, -8.0f) * step;
        if (mScale <= GetTuningFloat(0, TUNING_KEY, 1.0f)) {
            mFlash = 1.0f;
            mScale = GetTuningFloat(0, TUNING_KEY, 1.0f);
        }
    } else {
        // After the hold, the default drift takes 4 seconds to bring the scale from 1 down to 0.8,
        // where fading begins.
        mScale += GetTuningFloat(0, TUNING_KEY, -0.05f) * step;
    }

    bool done = mScale <= 0.0f;
    // Fading starts only once the scale is 0.8 or less. A scale that reaches 0 ends the banner at
    // once.
    if (!done && mScale <= GetTuningFloat(0, TUNING_KEY, 0.8f)) {
        mAlpha -= GetTuningFloat(0, TUNING_KEY, 1.0f) * step;
        done = mAlpha <= 0.0f;
    }
    if (done) {
        // With alpha and scale at 0, later updates return early and Draw skips the banner.
        mDone = true;
        mAlpha = 0.0f;
        mScale = 0.0f;
    }
}

void BannerMessage::Draw(IGraphicsDevice* device)
{
    Font* font = gGameApp->GetFont(mFontId);
    if (!font)
        return;
    const int savedLineSpacing = font->GetLineSpacingOffset();
    const int savedCharSpacing = font->GetCharSpacing();
    SystemManager& system = gGameApp->GetSystem();
    // Spacings are given for a 768-pixel-high screen; at 1536 pixels the default character spacing
    // of 3 becomes 6.
    const float screenScale = static_cast<float>(system.GetScreenHeight()) / kDesignHeight;
    device->SetFont(font);
    font->SetCharSpacing(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 3.0f) * screenScale));
    font->SetLineSpacingOffset(static_cast<int>(
        GetTuningFloat(0, TUNING_KEY, 15.0f) * screenScale + static_cast<float>(savedLineSpacing)));

    const Rect measured = device->DrawStringInRectEx(
        mText, Rect(0, 0, system.GetScreenWidth(), system.GetScreenHeight()), true, false, false);
    const float width = static_cast<float>(measured.width);
    const float height = static_cast<float>(measured.height);

    if (mScale > 0.0f && mAlpha > 0.0f) {
        // The point (w, h/2) of the layout box lands on (mX, mY); the text
        // grows and shrinks about it.
        Matrix3 transform;
        transform.Translate(-width, -GetTuningFloat(0, TUNING_KEY, 0.5f) * height);
        transform.Scale(mScale, mScale);
        transform.Translate(mX, mY);
        device->PushTransform(transform, true);

        // Corners 0 and 1 take the top colour and corners 2 and 3 the bottom colour, each faded by
        // alpha.
        device->mUseCornerColors = 1;
        device->mCornerColors[0] = CornerColor(mTopColor, mAlpha);
        device->mCornerColors[1] = CornerColor(mTopColor, mAlpha);
        device->mCornerColors[2] = CornerColor(mBottomColor, mAlpha);
        device->mCornerColors[3] = CornerColor(mBottomColor, mAlpha);
        device->SetDrawMode(kDrawNormal);
        DrawText(device, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * width),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * height));
        device->mUseCornerColors = 0;

        if (mFlash > 0.0f) {
            // The shader is restored afterwards, so the brightening applies only to this white
            // pass; a flash of 0.5 gives an alpha of 127.
            const int savedShader = gGameApp->mCurrentShader;
            gGameApp->SetShader(SHADER_BRIGHTEN);
            device->SetColorRGBA(255, 255, 255, static_cast<int>(mFlash * 255.0f));
            DrawText(device, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * width),
                static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * height));
            gGameApp->SetShader(savedShader);
        }
        device->PopTransform();
        device->SetColor(kWhite);
    }

    // White is set here too, so the device is left white even when the banner is not drawn.
    device->SetColor(kWhite);
    font->SetCharSpacing(savedCharSpacing);
    font->SetLineSpacingOffset(savedLineSpacing);
}

void BannerMessage::DrawText(IGraphicsDevice* device, int width, int height)
{
    device->DrawStringInRectEx(mText, Rect(0, 0, width, height), true, false, true);
}

} // namespace AppLib
