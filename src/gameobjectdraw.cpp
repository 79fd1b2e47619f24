// How a game object draws itself and its children: the tint of a frozen or
// hit object, the cloak's rippling ghost, the sort key of the board's depth
// lists, and the still pictures an object renders of itself.

#include "src/gameobject.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr const char* kCloakNormalMap = "images/shaders/distort_normals";
constexpr const char* kCacheSuffix = " cache rt";

// Registers of the colour shaders (multiplier, addend) and of the cloak
// shader (tint, distortion strength).
constexpr int kMulColorRegister = 0;
constexpr int kTintRegister = 3;
constexpr int kCloakStrengthRegister = 4;
constexpr int kFloatsPerRegister = 4;

// The device's triangle strip.
constexpr int kTriangleStrip = 1;

Matrix3 TranslationTo(Vec2 position)
{
    Matrix3 matrix;
    matrix.Translate(position.x, position.y);
    return matrix;
}

} // namespace

void GameObject::Draw(IGraphicsDevice* device)
{
    const Matrix3 transform = TranslationTo(GetWorldPos());
    DrawAt(device, &transform);
}

void GameObject::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    if (!mVisible)
        return;
    std::vector<GameObject*> children;
    for (GameObject* child : mChildren) {
        if (child->mVisible)
            children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(),
        [](const GameObject* a, const GameObject* b) { return a->mZOrder < b->mZOrder; });

    // Children and the object's own drawing may change the draw mode (a
    // particle leaves it additive); the mode found here is put back after
    // each of them.
    const int entryDrawMode = device->GetDrawMode();
    const int savedOriginX = device->mOriginX;
    const int savedOriginY = device->mOriginY;
    device->mOriginX = static_cast<int>(static_cast<float>(savedOriginX) + mShakeOffset.x);
    device->mOriginY = static_cast<int>(static_cast<float>(savedOriginY) + mShakeOffset.y);

    const int savedShader = gGameApp->mCurrentShader;
    const bool cloaked = (mFlags & FLAG_CLOAKED) != 0;
    bool tinted = false;
    float savedRegisters[2 * kFloatsPerRegister] = {};
    if (cloaked) {
        device->SetColorRGBA(255, 255, 255, GetCloakAlpha());
    } else {
        // The multiplier (c0) and the addend (c1), one after the other.
        float registers[2 * kFloatsPerRegister] = { 1, 1, 1, 1, 0, 0, 0, 0 };
        tinted = WorkOutTint(registers, registers + kFloatsPerRegister);
        if (tinted) {
            device->GetPixelShaderConstant(kMulColorRegister, savedRegisters, 2 * kFloatsPerRegister);
            device->SetPixelShaderConstants(kMulColorRegister, registers, 2 * kFloatsPerRegister);
        }
    }

    Matrix3 local;
    GetLocalTransform(&local, true);
    const Matrix3 transform = (parentTransform ? *parentTransform : Matrix3()) * local;
    const auto drawChildren = [&](bool behind) {
        for (GameObject* child : children) {
            // The object's own anim may hide a child while it draws (the
            // head draws its limbs itself): that child is left out.
            if ((child->mZOrder < 0) != behind || !child->mVisible)
                continue;
            const Matrix3 childTransform = transform * TranslationTo(child->GetPos());
            child->DrawAt(device, &childTransform);
            device->SetDrawMode(entryDrawMode);
        }
    };
    drawChildren(true);
    if (mAnim) {
        if (cloaked)
            DrawCloaked(device, transform);
        else
            DrawOwnAnim(device, transform);
    }
    drawChildren(false);

    device->mOriginX = savedOriginX;
    device->mOriginY = savedOriginY;
    if (tinted) {
        device->SetPixelShaderConstants(kMulColorRegister, savedRegisters, 2 * kFloatsPerRegister);
        gGameApp->SetShader(savedShader);
    }
    device->SetDrawMode(entryDrawMode);
    device->SetColorRGBA(255, 255, 255, 255);
}

bool GameObject::WorkOutTint(float* mul, float* add)
{
    bool tinted = false;
    const float freezeTime = GetFreezeTime();
    if (freezeTime > 0) {
        // Icy blue: red taken out, green and blue added, fading over the
        // last half second of the freeze.
        const float f = std::min(1.0f, freezeTime * GetTuningFloat(0, TUNING_KEY, 2.0f));
        mul[0] = GetTuningFloat(0, TUNING_KEY, 1.0f) - f;
        add[1] = GetTuningFloat(0, TUNING_KEY, 0.5f) * f;
        add[2] = GetTuningFloat(0, TUNING_KEY, 1.0f) * f;
        tinted = true;
    }
    if (mDecloakFade > 0) {
        // A decloak that dropped the flag at once shows the object plain.
        return false;
    }
    if (mHitFlashTime > 0) {
        const float k = mHitFlashPeak > 0 ? mHitFlashTime / mHitFlashPeak : 0.0f;
        const float flash = mHitFlashStrength * k;
        for (int channel = 0; channel < 3; ++channel)
            add[channel] += flash;
        tinted = true;
    }
    return tinted;
}

void GameObject::DrawOwnAnim(IGraphicsDevice* device, const Matrix3& transform)
{
    // A top-level object's picture is drawn as one batch.
    const bool topLevel = mParent == nullptr;
    if (topLevel)
        device->IncBatchCount();
    mAnim->Draw(device, &transform);
    if (topLevel)
        device->DecBatchCount();
}

int GameObject::GetCloakAlpha()
{
    return IsDecloaking() ? 255 : GetTuningInt(0, TUNING_KEY, 146);
}

void GameObject::GetCloakPictureSize(int* width, int* height)
{
    *width = mAnim->mRect.width + GetTuningInt(0, TUNING_KEY, 40);
    *height = mAnim->mRect.height + GetTuningInt(0, TUNING_KEY, 40);
}

ImageRef GameObject::DrawCloakPicture(IGraphicsDevice* device, int tag)
{
    // Without the normal map (or a device that renders off screen) there is
    // no picture: the object is drawn plainly.
    if (!gGameApp->GetImageIfPresent(kCloakNormalMap).Get())
        return ImageRef();
    int width = 0;
    int height = 0;
    GetCloakPictureSize(&width, &height);
    ImageRef target = device->GetSharedRenderTarget(width, height, tag);
    Image* rt = target.Get();
    if (!rt)
        return target;

    // The picture, centred in the shared render target.
    Image* savedTarget = device->GetRenderTarget();
    device->SetRenderTarget(rt);
    device->Clear(0);
    const int shakenOriginX = device->mOriginX;
    const int shakenOriginY = device->mOriginY;
    device->mOriginX = 0;
    device->mOriginY = 0;
    const Matrix3 centred = TranslationTo(
        { static_cast<float>(rt->GetWidth() / 2), static_cast<float>(rt->GetHeight() / 2) });
    mAnim->Draw(device, &centred);
    device->SetRenderTarget(savedTarget);
    device->mOriginX = shakenOriginX;
    device->mOriginY = shakenOriginY;
    return target;
}

void GameObject::DrawCloaked(IGraphicsDevice* device, const Matrix3& transform)
{
    // The picture drawn before the frame when the board has it, else drawn
    // now.
    Image* rt = mBoard ? mBoard->mCloakPictures.Find(this, device) : nullptr;
    ImageRef target;
    if (!rt) {
        target = DrawCloakPicture(device, 0);
        rt = target.Get();
    }
    if (!rt) {
        DrawOwnAnim(device, transform);
        return;
    }
    ImageRef normalMap = gGameApp->GetImageIfPresent(kCloakNormalMap);
    const float halfWidth = static_cast<float>(rt->GetWidth() / 2);
    const float halfHeight = static_cast<float>(rt->GetHeight() / 2);
    const Matrix3 placed = transform * TranslationTo({ -halfWidth, -halfHeight });
    const bool fading = mDecloakFade > 0;
    const float fade = fading ? mDecloakFade / mDecloakFadeStart : 1.0f;
    const float tint = mDecloakSoundPlayed && fading ? fade : 0.0f;

    const int savedShader = gGameApp->mCurrentShader;
    gGameApp->SetShader(SHADER_CLOAK);
    device->SetPixelShaderConstant(kCloakStrengthRegister, GetTuningFloat(0, TUNING_KEY, 0.5f) * fade);
    device->SetSamplerMode(0, false, false);
    device->SetSamplerMode(1, true, true);
    device->SetTextureImage(0, rt);
    device->SetTextureImage(1, normalMap.Get());
    const float tintRegister[kFloatsPerRegister] = { tint, tint, tint, 0 };
    device->SetPixelShaderConstants(kTintRegister, tintRegister, kFloatsPerRegister);

    // The normal map scrolls across once every so many updates.
    const int period = GetTuningInt(0, TUNING_KEY, 200);
    const float u
        = static_cast<float>(period > 0 ? mUpdateCount % period : 0) / GetTuningFloat(0, TUNING_KEY, 200.0f);
    const float a = GetTuningFloat(0, TUNING_KEY, 0.5f) * u;
    const float b = GetTuningFloat(0, TUNING_KEY, 0.5f);
    const float c = GetTuningFloat(0, TUNING_KEY, 1.0f);
    const float width = static_cast<float>(rt->GetWidth());
    const float height = static_cast<float>(rt->GetHeight());
    const struct {
        float x, y, u0, v0, u1, v1;
    } corners[4] = {
        { 0, 0, 0, 0, u, a },
        { width, 0, 1, 0, u + b, a },
        { 0, height, 0, 1, u, a + c },
        { width, height, 1, 1, u + b, a + c },
    };
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = placed.TransformPoint({ corners[i].x, corners[i].y });
        vertices[i].x = at.x - 0.5f + static_cast<float>(device->mOriginX);
        vertices[i].y = at.y - 0.5f + static_cast<float>(device->mOriginY);
        vertices[i].z = 1.0f;
        vertices[i].color = 0xFFFFFFFF;
        vertices[i].u = corners[i].u0;
        vertices[i].v = corners[i].v0;
        vertices[i].s = corners[i].u1;
        vertices[i].t = corners[i].v1;
    }
    device->DrawPrimitiveUP(kTriangleStrip, 2, vertices);
    device->SetSamplerMode(1, false, false);
    gGameApp->SetShader(savedShader);
}

float GameObject::GetSortDepth()
{
    float depth = static_cast<float>(mDepth);
    if (mBoard && (mFlags & FLAG_SORT_BY_Y))
        depth += GetPos().y * mBoard->mInvHeight;
    return depth;
}

void GameObject::StampImage(Image* target)
{
    if (!mAnim || !target)
        return;
    IGraphicsDevice* device = gGameApp->GetSystem().GetGraphicsDevice();
    device->SetPerfMarker("GameObject::StampImage() : beginning");
    Image* savedTarget = device->GetRenderTarget();
    device->SetRenderTarget(target);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetPerfMarker("GameObject::StampImage : drawing anim");
    mAnim->SetFrame(mDisplayValue);
    mAnim->Update(StepSeconds(), false);

    // Scaled by the preview scale, the anim's bounding box at the image's
    // top-left corner.
    Matrix3 placement;
    placement.Scale(mPreviewScale.x, mPreviewScale.y);
    placement.Translate(-mAnim->mBounds.x, -mAnim->mBounds.y);
    if (mFlags & FLAG_CLOAKED)
        device->SetColorRGBA(255, 255, 255, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 128.0f)));
    mAnim->Draw(device, &placement);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetPerfMarker("GameObject::StampImage : restoring old render target");
    target->ReadBackBits();
    device->SetRenderTarget(savedTarget);
    device->SetPerfMarker("GameObject::StampImage : ending");
}

Image* GameObject::CreateCachedImage(IGraphicsDevice* device)
{
    if (!mAnim)
        return nullptr;
    mAnim->Update(StepSeconds(), false);
    auto [width, height] = GetAnimSize();
    // A render target has at least one pixel each way.
    width = std::max(1, width);
    height = std::max(1, height);
    if (!device)
        device = gGameApp->GetSystem().GetGraphicsDevice();
    device->SetPerfMarker("GameObject::CreateCachedImage() : creating rendertarget");
    auto* image = new Image(device);
    image->SetName(GetInfoGroup() + kCacheSuffix);
    image->InitRenderTarget(width, height, true);
    device->SetPerfMarker("GameObject::CreateCachedImage() : calling StampImage");
    StampImage(image);
    return image;
}

void GameObject::CaptureBackground(IGraphicsDevice* /*device*/, Image* /*screen*/)
{
    // The base object keeps no picture of its own to copy the screen into.
    gGameApp->GetSystem().LogLine("Copying render target");
}

} // namespace AppLib
