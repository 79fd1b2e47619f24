// Sprite instances: drawing with colour transforms, bounds, hidden names
// and the searches for named objects.

#include "appframework/animlib/animsprite.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <limits>

namespace AnimLib {

namespace {

// Byte i (r, g, b, a from the low byte up) of a colour word.
int Channel(uint32_t word, int i)
{
    // Byte i counts from the low end: for 0x80FF0000, i = 3 gives 0x80 (128) and i = 2 gives 0xFF
    // (255).
    return static_cast<int>((word >> (8 * i)) & 0xFF);
}

// Maps each channel from 0..255 onto 0..1: 255 gives 1.0 and 128 about 0.502.
void ToConstant(const int (&channels)[4], float (&out)[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<float>(channels[i]) / 255.0f;
}

// The multiplying colour as pixel-shader constant 0: by default every
// channel scaled by its own alpha, the alpha itself left unscaled.
void MulConstant(uint32_t word, float (&out)[4])
{
    int channels[4];
    for (int i = 0; i < 4; ++i)
        channels[i] = Channel(word, i);
    // The alpha is saved before the loop below, because the loop scales the alpha channel too.
    // With a = 128 it would become 128 * 128 / 255 = 64, so the saved value is put back after it.
    const int alpha = channels[3];
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        // Integer scaling truncates: red 200 with alpha 128 gives 25600 / 255 = 100.
        for (int& channel : channels)
            channel = channel * alpha / 255;
    }
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        channels[3] = alpha;
    // A non-zero tuning value replaces the alpha outright.
    if (GetTuningInt(0, TUNING_KEY, 0) != 0)
        channels[3] = GetTuningInt(0, TUNING_KEY, 0);
    ToConstant(channels, out);
}

// The additive colour as pixel-shader constant 1: by default every channel
// scaled by the multiplying colour's alpha (255 without one).
void AddConstant(uint32_t word, int mulAlpha, float (&out)[4])
{
    int channels[4];
    for (int i = 0; i < 4; ++i)
        channels[i] = Channel(word, i);
    const int alpha = channels[3];
    // With the defaults passed here, this alpha scaling is skipped and only the multiplying alpha
    // below applies.
    if (GetTuningInt(0, TUNING_KEY, 0) != 0) {
        for (int& channel : channels)
            channel = channel * alpha / 255;
    }
    if (GetTuningInt(0, TUNING_KEY, 0) != 0)
        channels[3] = alpha;
    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        // Every channel is scaled, the additive alpha included. Red 100 with a multiplying alpha
        // of 128 gives 50, so the added colour fades with the object.
        for (int& channel : channels)
            channel = channel * mulAlpha / 255;
    }
    ToConstant(channels, out);
}

// The box of the rectangle's corners through the matrix.
FRect TransformedBox(const FRect& box, const Matrix3& matrix)
{
    // Starting from the extreme floats lets the first corner set all four limits. All four corners
    // are needed because a rotated matrix can send any of them to an edge.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    for (const Vec2& corner : { Vec2 { box.x, box.y }, Vec2 { box.x + box.w, box.y },
             Vec2 { box.x + box.w, box.y + box.h }, Vec2 { box.x, box.y + box.h } }) {
        const Vec2 p = matrix.TransformPoint(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

} // namespace

void AnimSpriteInstance::Draw(
    IGraphicsDevice* device, const Matrix3* parent, int32_t flag, const char* /*name*/)
{
    const Matrix3 base = parent ? *parent : Matrix3();
    // While this scope lives, drawables cleared by a listener are kept alive until the draw ends.
    const BusyScope busy(*this);
    for (auto& [depth, slot] : mDisplayList)
        DrawSlot(device, base, flag, slot);
}

void AnimSpriteInstance::DrawSlot(
    IGraphicsDevice* device, const Matrix3& parent, int32_t flag, DisplaySlot& slot)
{
    AnimDrawableObject* drawable = slot.drawable.get();
    if (!drawable)
        return;
    if (!slot.name.empty() && IsHidden(slot.name))
        return;
    const char* name = slot.name.empty() ? nullptr : slot.name.c_str();
    const Matrix3 world = parent * slot.matrix;
    // The device colour is restored after the child draws, so one child's colour cannot leak into
    // the next slot.
    const Color saved = device ? device->GetColor() : Color();
    const bool notify = drawable->AsSpriteInstance() && mListener && mCallbacksEnabled;
    // Only nested sprite instances are announced to the listener. An answer of 1 skips the colour
    // setup and the draw, but EndDrawChild is still called.
    const bool skip = notify && mListener->BeginDrawChild(device, this, drawable, name, &world, &slot) == 1;
    float previousMul[4] = {};
    float previousAdd[4] = {};
    if (!skip) {
        if (slot.hasMulColor) {
            float mul[4];
            MulConstant(slot.mulColor, mul);
            // Each register's previous value is read before it is overwritten and is written back
            // after the draw. A nested transform replaces its parent's constants rather than
            // combining with them, and the parent's return when the nested draw ends.
            GetShaderConstant(device, kMulColorRegister, previousMul);
            SetShaderConstant(device, kMulColorRegister, mul);
        }
        if (slot.hasAddColor) {
            float add[4];
            AddConstant(slot.addColor, slot.hasMulColor ? Channel(slot.mulColor, 3) : 255, add);
            GetShaderConstant(device, kAddColorRegister, previousAdd);
            SetShaderConstant(device, kAddColorRegister, add);
        }
        drawable->Draw(device, &world, flag, name);
    }
    if (notify)
        mListener->EndDrawChild(device, this, drawable, name, &world, &slot);
    if (!skip) {
        if (slot.hasMulColor)
            SetShaderConstant(device, kMulColorRegister, previousMul);
        if (slot.hasAddColor)
            SetShaderConstant(device, kAddColorRegister, previousAdd);
    }
    if (device)
        device->SetColor(saved);
}

FRect* AnimSpriteInstance::GetBounds(FRect* out)
{
    *out = { 0, 0, -4, -4 };
    bool first = true;
    for (auto& [depth, slot] : mDisplayList) {
        if (!slot.drawable)
            continue;
        FRect bounds;
        // Child bounds are in the child's space and are taken through the slot matrix only, giving
        // this instance's space.
        const FRect box = TransformedBox(*slot.drawable->GetBounds(&bounds), slot.matrix);
        if (first) {
            *out = box;
            first = false;
            continue;
        }
        // Right and bottom are taken before x and y move. For example, out (0, 0, 10, 10) and box
        // (5, -2, 10, 4) give right 15, bottom 10, and a result of (0, -2, 15, 12).
        const float right = std::max(out->x + out->w, box.x + box.w);
        const float bottom = std::max(out->y + out->h, box.y + box.h);
        out->x = std::min(out->x, box.x);
        out->y = std::min(out->y, box.y);
        out->w = right - out->x;
        out->h = bottom - out->y;
    }
    return out;
}

bool AnimSpriteInstance::IsHidden(const std::string& name) const
{
    // The walk stops at the first parent that is not a sprite instance.
    for (const AnimSpriteInstance* instance = this; instance;
         instance = instance->mParent ? instance->mParent->AsSpriteInstance() : nullptr) {
        const std::vector<std::string>& hidden = instance->mHiddenNames;
        if (std::find(hidden.begin(), hidden.end(), name) != hidden.end())
            return true;
    }
    return false;
}

void AnimSpriteInstance::ShowObject(const std::string& name)
{
    const auto found = std::find(mHiddenNames.begin(), mHiddenNames.end(), name);
    if (found != mHiddenNames.end())
        mHiddenNames.erase(found);
}

void AnimSpriteInstance::HideObject(const std::string& name)
{
    // Removing a copy first keeps repeated hides from stacking duplicates, so one ShowObject
    // always unhides the name.
    ShowObject(name);
    mHiddenNames.push_back(name);
}

DisplaySlot* AnimSpriteInstance::FindObject(const std::string& name, Matrix3* matrix)
{
    for (auto& [depth, slot] : mDisplayList) {
        // Names match even on empty slots, and the search goes depth first: a child's match wins
        // over a later sibling.
        if (slot.name == name) {
            *matrix = *matrix * slot.matrix;
            return &slot;
        }
        AnimSpriteInstance* child = slot.drawable ? slot.drawable->AsSpriteInstance() : nullptr;
        if (!child)
            continue;
        Matrix3 inner;
        if (DisplaySlot* found = child->FindObject(name, &inner)) {
            *matrix = *matrix * slot.matrix * inner;
            return found;
        }
    }
    return nullptr;
}

bool AnimSpriteInstance::FindNamedObjectMatrix(const std::string& name, Matrix3* out)
{
    // FindNamedSlot multiplies onto the matrix it is given, so the identity here makes the result
    // the transform from this instance down to the slot.
    out->LoadIdentity();
    return FindNamedSlot(name, out);
}

bool AnimSpriteInstance::FindNamedSlot(const std::string& name, Matrix3* matrix)
{
    for (auto& [depth, slot] : mDisplayList) {
        if (!slot.drawable)
            continue;
        // m includes this slot's matrix for both the match and the child search. On failure m is
        // dropped, and *matrix stays unchanged for the next sibling.
        Matrix3 m = *matrix * slot.matrix;
        if (slot.name == name) {
            *matrix = m;
            return true;
        }
        AnimSpriteInstance* child = slot.drawable->AsSpriteInstance();
        if (child && child->FindNamedSlot(name, &m)) {
            *matrix = m;
            return true;
        }
    }
    return false;
}

} // namespace AnimLib
