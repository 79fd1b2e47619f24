// How a limb is drawn: the head draws every limb twice a frame, the part of
// its anim before the "separator" placement beneath the head's later layers
// and the part from it onward above the whole head. A limb the store has
// selected gets a pulsing yellow glow about its silhouette first, made in
// two shared render targets with the edge ("sobel") and blur shaders.

#include "src/legs/krelleg.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

#include <cmath>
#include <cstring>
#include <string>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kSeparator = "separator";
constexpr int kFloatsPerRegister = 4;
// The blur's sample offsets: a hexagon of radius 1 and one of radius 1.732
// turned by 30 degrees.
constexpr int kBlurOffsetCount = 12;
constexpr float kBlurOffsets[kBlurOffsetCount][2] = {
    { 1.0f, 0.0f },
    { 0.5f, 0.866f },
    { -0.5f, 0.866f },
    { -1.0f, 0.0f },
    { -0.5f, -0.866f },
    { 0.5f, -0.866f },
    { 1.5f, 0.866f },
    { 0.0f, 1.732f },
    { -1.5f, 0.866f },
    { -1.5f, -0.866f },
    { 0.0f, -1.732f },
    { 1.5f, -0.866f },
};
// The blur reads its offsets from c0 onward; c0 and c1 hold the colour
// shaders' multiplier and addend meanwhile, and are put back.
constexpr int kBlurRegisterCount = kBlurOffsetCount;
// The edge shader reads the texture size from c2.
constexpr int kSobelSizeRegister = 2;
// The opacity of the lab's preview limb.
constexpr int kPreviewAlpha = 128;

Matrix3 Translation(float x, float y)
{
    Matrix3 matrix;
    matrix.Translate(x, y);
    return matrix;
}

} // namespace

void Krelleg::DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass)
{
    if (mHidden)
        return;
    mDrawSecondPass = secondPass;
    mPastSeparator = false;
    mDrawingLimb = true;
    if (mSelected && !secondPass && mAnim) {
        DrawSelectionGlow(device, transform);
        // The silhouette's draw went past the separator too.
        mPastSeparator = false;
    }
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        if (mPlacementPreview)
            device->SetColorRGBA(255, 255, 255, kPreviewAlpha);
        GameObject::DrawAt(device, transform);
    }
    mDrawingLimb = false;
}

void Krelleg::DrawSelectionGlow(IGraphicsDevice* device, const Matrix3* transform)
{
    const AnimLib::FRect bounds = mAnim->mBounds;
    const int width = static_cast<int>(bounds.w);
    const int height = static_cast<int>(bounds.h);
    // An anim of no size gives no target to draw the silhouette into.
    if (width <= 0 || height <= 0)
        return;
    ImageRef silhouette = device->GetSharedRenderTarget(width, height, 0);
    ImageRef edges = device->GetSharedRenderTarget(width, height, 1);
    Image* glow = silhouette.Get();
    Image* outline = edges.Get();
    if (!glow || !outline)
        return;

    device->BeginPerfEvent("Drawing selected krelleg");
    Image* savedTarget = device->GetRenderTarget();
    // The targets' pixels are their own: no drawing origin in them.
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->mOriginX = 0;
    device->mOriginY = 0;

    // The silhouette, its top-left corner at the target's origin.
    device->SetRenderTarget(glow);
    device->Clear(0);
    device->SetColorRGBA(255, 255, 255, 255);
    const Matrix3 toCorner = Translation(-bounds.x, -bounds.y);
    mAnim->Draw(device, &toCorner);
    device->EndPerfEvent();

    device->BeginPerfEvent("Drawing final render target sobel style");
    device->SetRenderTarget(outline);
    device->Clear(0);
    // Shader changes are ignored inside a batch: close the open ones.
    int closedBatches = 0;
    while (device->InBatch()) {
        device->DecBatchCount();
        ++closedBatches;
    }
    float savedRegisters[kBlurRegisterCount * kFloatsPerRegister] = {};
    device->GetPixelShaderConstant(0, savedRegisters, kBlurRegisterCount * kFloatsPerRegister);

    gGameApp->SetShader(SHADER_SOBEL);
    const float size[kFloatsPerRegister]
        = { static_cast<float>(glow->GetWidth()), static_cast<float>(glow->GetHeight()), 0.0f, 0.0f };
    device->SetPixelShaderConstants(kSobelSizeRegister, size, kFloatsPerRegister);
    device->DrawImageAt(glow, 0, 0);

    gGameApp->SetShader(SHADER_BLUR);
    const float spread = GetTuningFloat(0, TUNING_KEY, 2.0f);
    float offsets[kBlurOffsetCount * kFloatsPerRegister] = {};
    for (int i = 0; i < kBlurOffsetCount; ++i) {
        offsets[i * kFloatsPerRegister] = kBlurOffsets[i][0] * spread / static_cast<float>(width);
        offsets[i * kFloatsPerRegister + 1] = kBlurOffsets[i][1] * spread / static_cast<float>(height);
    }
    device->SetPixelShaderConstants(0, offsets, kBlurOffsetCount * kFloatsPerRegister);
    device->SetRenderTarget(glow);
    device->DrawImageAt(outline, 0, 0);

    device->SetRenderTarget(savedTarget);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;

    // The halo where the limb is drawn, pulsing once every 100 updates.
    Matrix3 local;
    GetLocalTransform(&local, true);
    const Matrix3 placed = *transform * local * Translation(bounds.x, bounds.y);
    const int period = GetTuningInt(0, TUNING_KEY, 100);
    const float phase
        = static_cast<float>(mLimbUpdateTicks % period) / GetTuningFloat(0, TUNING_KEY, 100.0f) * kPi;
    device->SetColorRGBA(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 0), static_cast<int>(std::sin(phase) * 255.0f));
    device->DrawImageMatrixAt(glow, placed, 0, 0);

    device->SetPixelShaderConstants(0, savedRegisters, kBlurRegisterCount * kFloatsPerRegister);
    gGameApp->SetShader(SHADER_BASIC);
    device->SetColorRGBA(255, 255, 255, 255);
    for (int i = 0; i < closedBatches; ++i)
        device->IncBatchCount();
    device->EndPerfEvent();
}

void Krelleg::BeginNamedDraw(IGraphicsDevice* /*device*/, AnimLib::AnimCallbackInfo* info)
{
    if (info->name && std::strcmp(info->name, kSeparator) == 0)
        mPastSeparator = true;
}

void Krelleg::PreDrawChild(IGraphicsDevice* /*device*/, AnimLib::AnimCallbackInfo* info)
{
    // Drawn outside the head's passes (as a plain child), the limb is whole.
    if (!mDrawingLimb)
        return;
    info->mode = mDrawSecondPass == mPastSeparator ? AnimLib::AnimCallbackInfo::kDraw
                                                   : AnimLib::AnimCallbackInfo::kSuppress;
}

void Krelleg::DrawDebug(IGraphicsDevice* device)
{
    GameObject::DrawDebug(device);
    const Color saved = device->GetColor();
    Vec2 tip;
    GetTipPos(&tip, false);
    const int x = static_cast<int>(tip.x);
    const int y = static_cast<int>(tip.y);
    if (mGrounded)
        device->SetColorRGB(255, 0, 0);
    else
        device->SetColorRGB(0, 255, 0);
    device->FillRect(x - 3, y - 3, 6, 6);
    device->SetFontByName("FONT_DEBUG_SMALL");
    if (device->GetFont()) {
        const std::u16string slot = StringToWString(std::to_string(mSlotIndex));
        device->SetColorRGB(0, 0, 0);
        device->DrawString(slot, x + GetTuningInt(0, TUNING_KEY, 6), y + GetTuningInt(0, TUNING_KEY, 6));
        device->SetColorRGB(0, 255, 0);
        device->DrawString(slot, x + GetTuningInt(0, TUNING_KEY, 5), y + GetTuningInt(0, TUNING_KEY, 5));
    }
    device->SetColor(saved);
}

void Krelleg::StampImage(Image* target)
{
    if (target)
        mStampOffset = { static_cast<float>(-(target->GetWidth() / 2)), 0.0f };
    GameObject::StampImage(target);
}

} // namespace AppLib
