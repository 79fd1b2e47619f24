/*
 * Plays a balloon sign's animation once, removes the object at its end, and swaps the banner
 * child's picture for a render target it paints itself. PreDrawChild makes the target at the
 * banner's size the first time it sees the banner and repaints it whenever a repaint is flagged.
 * Once the target exists, Update moves the message by the scroll step on a timer, counts a blink
 * and flags a repaint. DrawBanner paints a flat board, the blinking caption, the clipped scrolling
 * message and a grid whose pitch follows the scroll step, then restores the device.
 */
#include "src/vehicles/blimp.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

#include <cstdlib>
#include <strings.h>

namespace AppLib {

REGISTER_OBJECT_CLASS(Blimp);

namespace {

// Whether the drawn child is the banner: its name begins with "textback",
// in any case.
bool IsBanner(const char* name)
{
    // Only the first eight characters are compared, so any suffix matches; a null name never
    // matches.
    return name && strncasecmp(name, "textback", 8) == 0;
}

} // namespace

Blimp::Blimp()
    : mScrollStep(GetTuningInt(0, TUNING_KEY, -3))
{
    mFlags = 0;
    mCollisionType = COLLISION_NONE;
}

Blimp::~Blimp()
{
    delete mRenderTarget;
}

void Blimp::Load()
{
    SetAnimByName("images/vehicles/City_BalloonSign.m5k");
    // Once through from the first frame; an anim without frames only
    // stops.
    if (mAnim)
        mAnim->GotoFrame(0, false);
    mCaption = WStringToString(GetLocalizedString("blimpcaption"));
    mMessage = WStringToString(GetLocalizedString("blimpmessage"));
}

void Blimp::AnimDone(AnimLib::Anim* /*anim*/)
{
    SetDead(true);
}

void Blimp::Update()
{
    GameObject::Update();
    if (!mRenderTarget)
        return;
    mScrollTimer -= StepSeconds();
    if (mScrollTimer > 0)
        return;
    // The timer is reset, not added to, so there is one step per expiry however long the frame.
    // The step is read again so the grid's pitch follows it.
    mScrollTimer = GetTuningFloat(0, TUNING_KEY, 0.05f);
    mScrollStep = GetTuningInt(0, TUNING_KEY, -3);
    mScrollX += mScrollStep;
    ++mBlinkCounter;
    mRedraw = true;
}

// ---------------------------------------------------------------------------
// The banner

void Blimp::PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    Image* banner = info->image;
    if (!IsBanner(info->name) || !banner)
        return;
    if (!mRenderTarget) {
        MakeRenderTarget(device, banner->GetWidth(), banner->GetHeight());
        // The message starts at the banner's right edge, so it scrolls in from outside the clip.
        mScrollX = banner->GetWidth();
    } else if (mRenderTarget->IsBitsDirty()) {
        // The device dropped its pixels: made anew at its size, drawn again.
        MakeRenderTarget(device, mRenderTarget->GetWidth(), mRenderTarget->GetHeight());
        mRedraw = true;
    }
    if (mRedraw)
        DrawBanner(device);
    // The anim draws the render target instead of the original banner picture.
    info->image = mRenderTarget;
}

void Blimp::MakeRenderTarget(IGraphicsDevice* device, int width, int height)
{
    // Drops any old target; mScrollX is left alone here, so a remade target keeps the message
    // where it was.
    delete mRenderTarget;
    mRenderTarget = new Image(device);
    mRenderTarget->SetName("blimp rt");
    mRenderTarget->InitRenderTarget(width, height, false);
}

void Blimp::DrawBanner(IGraphicsDevice* device)
{
    Image* savedTarget = device->GetRenderTarget();
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->SetRenderTarget(mRenderTarget);
    device->mOriginX = 0;
    device->mOriginY = 0;

    const int width = mRenderTarget->GetWidth();
    const int height = mRenderTarget->GetHeight();
    device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0),
        GetTuningInt(0, TUNING_KEY, 0));
    device->FillRect(0, 0, width, height);
    DrawTexts(device, width, height);
    DrawGrid(device, width, height);

    device->SetColorRGBA(255, 255, 255, 255);
    device->SetRenderTarget(savedTarget);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
    mRedraw = false;
}

void Blimp::DrawTexts(IGraphicsDevice* device, int width, int height)
{
    device->SetColorRGB(255, 0, 255);
    device->SetFont(gGameApp->GetFont("FONT_BLIMP"));
    const float w = static_cast<float>(width);
    const int gap = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.1f) * w);
    const int baseline = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(height));
    // With the defaults 10 and 2, the caption shows on counts 3 to 9 of each ten and is hidden on
    // 0 to 2.
    if (mBlinkCounter % GetTuningInt(0, TUNING_KEY, 10) > GetTuningInt(0, TUNING_KEY, 2))
        device->DrawString(StringToWString(mCaption), gap, baseline);
    // The message shows only right of the caption's area, hidden or not.
    const int left = static_cast<int>(static_cast<float>(gap) + GetTuningFloat(0, TUNING_KEY, 0.08f) * w
        + static_cast<float>(device->StringWidthNarrow(mCaption)));
    device->SetClipRect(left, 0, width - left, height);
    // mScrollX only moves by the step, so with a negative step the message, once past the clip's
    // left edge, does not return.
    device->DrawString(StringToWString(mMessage), mScrollX + left, baseline);
    device->ClearClipRect();
}

void Blimp::DrawGrid(IGraphicsDevice* device, int width, int height)
{
    device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0),
        GetTuningInt(0, TUNING_KEY, 0));
    // The grid's pitch is the scroll step: a step of 0 would lay lines
    // forever.
    const int pitch = std::abs(mScrollStep);
    if (pitch < 1)
        return;
    // With the default step of 3, the lines are int(0.4 × 3) = 1 pixel wide, one every 3 pixels.
    const int line = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.4f) * static_cast<float>(pitch));
    // By default, vertical lines start at x 0 and horizontal ones at y 2.
    for (int x = GetTuningInt(0, TUNING_KEY, 0); x < width; x += pitch)
        device->FillRect(x, 0, line, height);
    for (int y = GetTuningInt(0, TUNING_KEY, 2); y < height; y += pitch)
        device->FillRect(0, y, width, line);
}

} // namespace AppLib
