// The head draws its limbs itself, in two passes: their back parts under the
// head, after its webbing, and their front parts over it.

#include "src/krelhead.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/legs/krelleg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace AppLib {

namespace {

// The named groups of the head's anim after which the back parts of the
// limbs are drawn.
constexpr const char* kWebPrefix = "web";

Matrix3 TranslationTo(Vec2 position)
{
    Matrix3 matrix;
    matrix.Translate(position.x, position.y);
    return matrix;
}

} // namespace

void Krelhead::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->SetColorRGBA(255, 255, 255, 255);
    PlayerObject::DrawAt(device, parentTransform);
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->SetVisible(true);
    }
    if (!mDrawArms || !mVisible)
        return;
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->mOriginX += static_cast<int>(mShakeOffset.x);
    device->mOriginY += static_cast<int>(mShakeOffset.y);
    Matrix3 world;
    GetWorldTransform(&world);
    DrawLimbs(device, &world, true);
    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
}

void Krelhead::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!mDrawArms || !info->name || std::strncmp(info->name, kWebPrefix, std::strlen(kWebPrefix)) != 0)
        return;
    // The anim reports the end of a hidden group too: the webbing of the
    // look not shown draws no limbs.
    if (info->anim) {
        const std::vector<std::string>& hidden = info->anim->mHiddenNames;
        if (std::find(hidden.begin(), hidden.end(), info->name) != hidden.end())
            return;
    }
    Matrix3 world;
    GetWorldTransform(&world);
    DrawLimbs(device, &world, false);
    // The plain drawing of the children that follows leaves them out.
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->SetVisible(false);
    }
}

void Krelhead::DrawDebug(IGraphicsDevice* device)
{
    PlayerObject::DrawDebug(device);
    device->SetColorRGB(255, 64, 64);
    const float reach = GetTuningFloat(0, TUNING_KEY, 1.1f) * mHeadRadius;
    const int left = static_cast<int>(mPos.x - reach);
    const int right = static_cast<int>(mPos.x + reach);
    const int top = static_cast<int>(mPos.y - reach);
    const int bottom = static_cast<int>(mPos.y + reach);
    device->DrawLine(left, top, left, bottom);
    device->DrawLine(right, top, right, bottom);
    const Vec2 centre = GetCenterPos();
    device->FillRect(static_cast<int>(centre.x - 5.0f), static_cast<int>(centre.y - 5.0f), 10, 10);
    device->SetColorRGBA(255, 255, 255, 255);
}

void Krelhead::DrawLimbs(IGraphicsDevice* device, const Matrix3* parent, bool secondPass)
{
    for (size_t first : { 0, 1 }) {
        for (size_t slot = first; slot < mLimbs.size(); slot += 2) {
            Krelleg* limb = mLimbs[slot];
            if (!limb)
                continue;
            const Matrix3 placed = *parent * TranslationTo(limb->GetPos());
            limb->SetVisible(true);
            limb->DrawLimb(device, &placed, secondPass);
        }
    }
}

} // namespace AppLib
