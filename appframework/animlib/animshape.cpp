// Vector shapes of movie anims: bitmap-filled outlines and their placed
// instances.

#include "appframework/animlib/animsprite.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"

namespace AnimLib {

namespace {

// The colour of outlines drawn in place of images.
const Color kOutlineColor(32, 255, 255);

// Draws the image's rectangle as four lines in world space instead of the image; the corners are
// in order, so (i + 1) % 4 closes the outline from the last corner back to the first.
void DrawOutline(IGraphicsDevice* device, const Image& image, const Matrix3& world)
{
    const float w = static_cast<float>(image.GetWidth());
    const float h = static_cast<float>(image.GetHeight());
    const Vec2 corners[4] = { world.TransformPoint({ 0, 0 }), world.TransformPoint({ w, 0 }),
        world.TransformPoint({ w, h }), world.TransformPoint({ 0, h }) };
    // The device colour is put back afterwards, so the outline colour does not carry into later
    // drawing.
    const Color saved = device->GetColor();
    device->SetColorRGB(kOutlineColor.r, kOutlineColor.g, kOutlineColor.b);
    for (int i = 0; i < 4; ++i) {
        const Vec2& from = corners[i];
        const Vec2& to = corners[(i + 1) % 4];
        device->DrawLine(
            TruncateToInt(from.x), TruncateToInt(from.y), TruncateToInt(to.x), TruncateToInt(to.y));
    }
    device->SetColor(saved);
}

} // namespace

AnimShape::AnimShape(AnimLibrary* library)
    : AnimDrawableObject(library)
{
}

AnimDrawableObject* AnimShape::CreateInstance()
{
    // The caller owns the new instance; MakeChild, for one, wraps it in a unique_ptr.
    return new AnimShapeInstance(mLibrary, this);
}

FRect* AnimShape::GetBounds(FRect* out)
{
    *out = mBounds;
    return out;
}

const std::vector<Vec2>* AnimShape::GetPoints()
{
    // Every call refills this one shared vector, so a pointer from an earlier call sees the later
    // call's points.
    static std::vector<Vec2> gathered;
    gathered.clear();
    for (const std::unique_ptr<ShapePath>& path : mPaths)
        gathered.insert(gathered.end(), path->points.begin(), path->points.end());
    return &gathered;
}

AnimShapeInstance::AnimShapeInstance(AnimLibrary* library, AnimShape* shape)
    : AnimDrawableObject(library)
    , mShape(shape)
{
    if (mShape) {
        mAnim = mShape->mAnim;
        mCharacterId = mShape->GetCharacterId();
        for (const std::unique_ptr<ShapePath>& path : mShape->mPaths)
            mPaths.push_back(std::make_unique<ShapePath>(*path));
        mMatrix = mShape->mMatrix;
    }
    if (!mPaths.empty())
        mMorphPoints = mPaths.front()->points;
    SetRatio(0);
}

uint16_t AnimShapeInstance::GetCharacterId()
{
    return mShape ? mShape->GetCharacterId() : mCharacterId;
}

FRect* AnimShapeInstance::GetBounds(FRect* out)
{
    if (!mShape) {
        *out = { 0, 0, -8, -8 };
        return out;
    }
    return mShape->GetBounds(out);
}

void AnimShapeInstance::SetRatio(float ratio)
{
    mRatio = ratio;
    if (!mShape || !mShape->mIsMorph)
        return;
    mMorphPoints.clear();
    std::vector<std::unique_ptr<ShapePath>>& endPaths = mShape->mEndPaths;
    for (size_t i = 0; i < mShape->mPaths.size() && i < mPaths.size(); ++i) {
        const std::vector<Vec2>& start = mShape->mPaths[i]->points;
        // An end path of another length is made as long as its start path.
        if (endPaths.size() <= i)
            endPaths.push_back(std::make_unique<ShapePath>());
        endPaths[i]->points.resize(start.size());
        mMorphPoints.insert(mMorphPoints.end(), start.begin(), start.end());
        mPaths[i]->points = start;
    }
}

const std::vector<Vec2>* AnimShapeInstance::GetPoints()
{
    // Non-morph shapes give the definition's first path directly; morph shapes and shapeless
    // instances give the instance's own points.
    if (mShape && !mShape->mIsMorph && !mShape->mPaths.empty())
        return &mShape->mPaths.front()->points;
    return &mMorphPoints;
}

void AnimShapeInstance::Draw(IGraphicsDevice* device, const Matrix3* parent, int32_t flag, const char* name)
{
    const Matrix3 base = parent ? *parent : Matrix3();
    for (const std::unique_ptr<ShapePath>& path : mPaths) {
        // The instance's matrix applies inside the parent's; a null parent means the identity.
        const Matrix3 world = base * mMatrix;
        // The image's name, after the instance's name.
        std::string shownName;
        if (path->image && !path->image->GetName().empty())
            shownName = std::string(name ? name : "") + path->image->GetName();
        AnimCallbackInfo info;
        info.name = shownName.empty() ? nullptr : shownName.c_str();
        info.characterId = path->bitmapId;
        info.image = path->image;
        info.points = &mMorphPoints;
        info.anim = mAnim;
        info.matrix = &world;
        info.slot = mSlot;
        if (mAnim)
            mAnim->RecordShape(device, &info);
        // The listener may have put another image in place of the path's.
        Image* image = info.image;
        // Flag 1 draws the image and flag 2 its outline; other values draw nothing but still run
        // the callbacks.
        if (info.mode != AnimCallbackInfo::kSuppress && image && device) {
            if (flag == 1)
                device->DrawImageMatrixAt(image, world, 0, 0);
            else if (flag == 2)
                DrawOutline(device, *image, world);
        }
        // PostDrawChild is given the parent's matrix and the shape's character id, where
        // RecordShape got the world matrix and the path's bitmap id.
        if (!image || !mAnim || !mAnim->mListener)
            continue;
        AnimCallbackInfo after;
        after.name = info.name;
        after.characterId = GetCharacterId();
        after.image = image;
        after.anim = mAnim;
        after.matrix = &base;
        after.slot = mSlot;
        mAnim->mListener->PostDrawChild(device, &after);
    }
}

} // namespace AnimLib
