/*
 * Builds the tank boss's hat. Its anim reports back to the hat, which hands anim ends on to a live
 * owner. Around the "smoke" group's drawing it saves the shader and the first eight pixel
 * constants, overrides them, then restores them.
 */
#include "src/bosses/hatobject.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "src/gameapp.h"

#include <cstring>

namespace AppLib {

namespace {

// The multiply and add colour registers, four floats each.
constexpr int kColorFloats = 8;

bool IsSmoke(const AnimLib::AnimCallbackInfo* info)
{
    // A group without a name is never treated as smoke.
    return info->name && std::strcmp(info->name, "smoke") == 0;
}

} // namespace

HatObject::HatObject()
{
    mFlags |= FLAG_NOT_EDIBLE;
    mCollidable = false;
    mClassName = "hat";
}

void HatObject::AnimDone(AnimLib::Anim* anim)
{
    if (GameObject* owner = GetLiveOwner())
        owner->AnimDone(anim);
}

void HatObject::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Without the app, no shader is swapped; EndNamedDraw makes the same check, so it skips the
    // restore to match.
    if (!IsSmoke(info) || !gGameApp)
        return;
    // The saved state lives in the hat, so each smoke group's begin must be followed by its end
    // before another begin.
    mSavedShader = gGameApp->mCurrentShader;
    device->GetPixelShaderConstant(0, mSavedConstants.data(), kColorFloats);
    gGameApp->SetShader(SHADER_BASIC);
    constexpr float kPlain[kColorFloats] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    device->SetPixelShaderConstants(0, kPlain, kColorFloats);
}

void HatObject::EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!IsSmoke(info) || !gGameApp)
        return;
    gGameApp->SetShader(mSavedShader);
    device->SetPixelShaderConstants(0, mSavedConstants.data(), kColorFloats);
}

void HatObject::Load()
{
    SetAnimByName("images/bosses/tankboss/Tankboss_hat.m5k");
    PlayAnimIndex(0, true);
    if (mAnim)
        mAnim->mListener = this;
}

void HatObject::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
