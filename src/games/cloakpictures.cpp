/*
 * Draws each visible cloaked object's picture ahead of the frame, and hands a picture back later
 * only when the device is in the same state it was drawn in. Prepare walks every bucket of each
 * depth draw list, following the draw chain and each object's children. For each visible cloaked
 * object with an anim, it sets the cloak alpha colour, records the device state and has the object
 * draw into a target tagged by NextTag. Find looks up the object's picture and compares a fresh
 * record of the device with the stored one. Prepare drops the previous frame's pictures first.
 */
#include "src/games/cloakpictures.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "src/gameobject.h"
#include "src/games/depthdrawlist.h"

#include <algorithm>
#include <cstring>

namespace AppLib {

namespace {

// The colour shaders' multiplier and addend registers, which the basic
// shader reads.
constexpr int kColorRegisters = 0;
// This count must match DeviceState::colorRegisters, which both the register read and the memcmp
// in the comparison cover.
constexpr int kColorRegisterFloats = 8;
constexpr int kDrawNormal = 0;
// The prepared pictures' targets stay drawn until the frame's end: their
// tags lie apart from those of the targets others take and draw at once
// (0 and 1: the cloak drawn in the frame, a limb's silhouette and edges, a
// dialog's panel).
constexpr int kFirstTag = 0x10000;

bool SameColor(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

bool CloakPictures::DeviceState::operator==(const DeviceState& other) const
{
    // Every recorded field has to match. Colours are compared channel by channel, and the register
    // floats are compared byte for byte.
    return pixelShader == other.pixelShader && vertexShader == other.vertexShader
        && std::memcmp(colorRegisters, other.colorRegisters, sizeof colorRegisters) == 0
        && drawMode == other.drawMode && SameColor(color, other.color) && SameColor(color2, other.color2)
        && premultiplied == other.premultiplied && clip.x == other.clip.x && clip.y == other.clip.y
        && clip.width == other.clip.width && clip.height == other.clip.height;
}

CloakPictures::DeviceState CloakPictures::StateOf(IGraphicsDevice* device)
{
    DeviceState state;
    state.pixelShader = device->GetPixelShader();
    state.vertexShader = device->GetVertexShader();
    device->GetPixelShaderConstant(kColorRegisters, state.colorRegisters, kColorRegisterFloats);
    state.drawMode = device->GetDrawMode();
    state.color = device->GetColor();
    state.color2 = device->GetColor2();
    state.premultiplied = device->IsPremultipliedAlpha();
    state.clip = device->GetClipRect();
    return state;
}

void CloakPictures::Prepare(IGraphicsDevice* device, const DepthDrawList* lists, int listCount)
{
    mPictures.clear();
    // Only the draw mode and the colour are changed during preparation, so only those two are
    // saved and put back.
    const int savedDrawMode = device->GetDrawMode();
    const Color savedColor = device->GetColor();
    device->SetDrawMode(kDrawNormal);
    for (int list = 0; list < listCount; ++list) {
        for (int bucket = 0; bucket < lists[list].GetBucketCount(); ++bucket) {
            // The objects within a bucket are chained through mDrawNext.
            for (GameObject* object = lists[list].FirstIn(bucket); object; object = object->mDrawNext)
                PrepareTree(device, object);
        }
    }
    device->SetDrawMode(savedDrawMode);
    device->SetColor(savedColor);
}

void CloakPictures::PrepareTree(IGraphicsDevice* device, GameObject* object)
{
    if (!object->mVisible)
        return;
    if ((object->mFlags & GameObject::FLAG_CLOAKED) && object->mAnim) {
        int width = 0;
        int height = 0;
        object->GetCloakPictureSize(&width, &height);
        device->SetColorRGBA(255, 255, 255, object->GetCloakAlpha());
        // The state is recorded after the colour and the normal draw mode are set, so Find matches
        // only when the device is set up that same way as the object draws.
        const DeviceState state = StateOf(device);
        ImageRef target = object->DrawCloakPicture(device, NextTag(width, height));
        // When no target comes back, nothing is stored, and Find later returns null for this
        // object.
        if (target.Get())
            mPictures.push_back({ object, std::move(target), state });
    }
    for (GameObject* child : object->mChildren)
        PrepareTree(device, child);
}

int CloakPictures::NextTag(int width, int height) const
{
    const auto sameSize = [&](const Picture& picture) {
        const Image* image = picture.target.Get();
        return image->GetWidth() == width && image->GetHeight() == height;
    };
    // Only pictures of the same size count toward the tag: with two 64x64 pictures already taken,
    // the next 64x64 target gets kFirstTag + 2.
    return kFirstTag + static_cast<int>(std::count_if(mPictures.begin(), mPictures.end(), sameSize));
}

Image* CloakPictures::Find(const GameObject* object, IGraphicsDevice* device) const
{
    const auto found = std::find_if(
        mPictures.begin(), mPictures.end(), [&](const Picture& picture) { return picture.object == object; });
    // Null comes back both when the object has no picture and when the device's state differs from
    // the recorded one.
    if (found == mPictures.end() || !(found->state == StateOf(device)))
        return nullptr;
    return found->target.Get();
}

} // namespace AppLib
