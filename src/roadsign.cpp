/*
 * Draws road signs whose face text is baked into a cached render target. PreDrawChild intercepts
 * each sign-face child and rebuilds the target when there is none or it lost its pixels. It
 * redraws the face through DrawFace only while mFaceDirty is set, then puts the result in place of
 * the plain image. SetText and SetShowArrow set mFaceDirty so that the next draw picks up the
 * change.
 */
#include "src/roadsign.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <strings.h>

namespace AppLib {

namespace {

const Color kWhite { 255, 255, 255, 255 };

// Whether the drawn child is a sign face: its instance name starts with
// "sign", in any case.
bool IsSignFace(const char* name)
{
    return name && strncasecmp(name, "sign", 4) == 0;
}

} // namespace

RoadSign::RoadSign(const std::string& animName)
{
    SetAnimByName(animName);
}

RoadSign::~RoadSign()
{
    delete mFaceImage;
}

void RoadSign::SetText(const std::string& firstLine, const std::string& secondLine)
{
    mTextLines[0] = firstLine;
    mTextLines[1] = secondLine;
    mFaceDirty = true;
}

void RoadSign::SetScrollSpeed(float pixelsPerStep)
{
    mScrollSpeed = pixelsPerStep;
}

void RoadSign::SetShowArrow(bool show)
{
    mShowArrow = show;
    mFaceDirty = true;
}

void RoadSign::Update()
{
    GameObject::Update();
    mPos.x += mScrollSpeed;
    MarkTransformDirty();
    // The sign dies half a board width past the left edge: with a width of 800, it is dead once x
    // is below -400.
    if (mBoard && mPos.x < -static_cast<float>(mBoard->mWidth) / 2.0f)
        SetDead(true);
}

void RoadSign::PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    Image* plainFace = info->image;
    if (!IsSignFace(info->name) || !plainFace)
        return;
    // A render target that lost its pixels is made anew.
    if (mFaceImage && mFaceImage->IsBitsDirty()) {
        delete mFaceImage;
        mFaceImage = nullptr;
        mFaceDirty = true;
    }
    if (!mFaceImage) {
        mFaceImage = new Image(device);
        // The target has the plain face's size, so the copy covers exactly the same area.
        mFaceImage->InitRenderTarget(plainFace->GetWidth(), plainFace->GetHeight(), true);
    }
    if (mFaceDirty)
        DrawFace(device, plainFace);
    info->image = mFaceImage;
}

void RoadSign::DrawFace(IGraphicsDevice* device, Image* plainFace)
{
    Image* savedTarget = device->GetRenderTarget();
    device->SetRenderTarget(mFaceImage);
    device->SetColor(kWhite);
    device->DrawImageAt(plainFace, 0, 0);
    // The origin is zeroed while drawing into the face so that coordinates start at its own
    // corner; the origin and the render target are both restored at the end.
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->mOriginX = 0;
    device->mOriginY = 0;

    const float width = static_cast<float>(mFaceImage->GetWidth());
    const float height = static_cast<float>(mFaceImage->GetHeight());
    if (Font* font = gGameApp->GetFont("FONT_ROADSIGN")) {
        device->SetFont(font);
        const bool oneLine = mTextLines[1].empty();
        // The baseline sits at 0.45 of the face height by default, and a one-line sign moves down
        // by 0.1 radius. For example, height 100 and radius 50 give 45, then 50.
        float y = GetTuningFloat(0, TUNING_KEY, 0.45f) * height;
        if (oneLine)
            y += GetTuningFloat(0, TUNING_KEY, 0.1f) * GetRadius();
        for (int i = 0; i < (oneLine ? 1 : 2); ++i) {
            const std::u16string line = StringToWString(mTextLines[i]);
            const int x = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.5f) * width)
                - device->StringWidth(line) / 2;
            // A grey copy one pixel down and right, with the black text drawn over it, gives a
            // shadow.
            device->SetColorRGB(195, 195, 195);
            device->DrawString(line, x + 1, static_cast<int>(y) + 1);
            device->SetColorRGB(0, 0, 0);
            device->DrawString(line, x, static_cast<int>(y));
            y += GetTuningFloat(0, TUNING_KEY, 0.25f) * GetRadius();
        }
    }
    // The colour is set back to white so the arrow is drawn with no tint.
    device->SetColor(kWhite);
    if (mShowArrow) {
        const ImageRef arrow = gGameApp->GetImageIfPresent("IMAGE_SIGN_ARROW");
        if (arrow.Get()) {
            device->DrawImageAt(arrow.Get(), static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.75f) * width),
                static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.55f) * height));
        }
    }

    device->SetRenderTarget(savedTarget);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
    mFaceDirty = false;
}

} // namespace AppLib
