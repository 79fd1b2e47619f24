#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
#include "appframework/matrix3.h"
#include "appframework/vec2.h"

#include <cstdint>
#include <memory>
#include <vector>

class IGraphicsDevice;
class Image;

namespace AnimLib {

class AnimShapeInstance;

// The base of everything a movie anim draws: sprite and shape definitions
// (held by a template's library under their character ids) and the
// instances made of them. Every operation here does what its comment says
// and nothing more; the kinds override what they need.
class AnimDrawableObject {
public:
    // Without an id (kNoId); the library is not owned.
    explicit AnimDrawableObject(AnimLibrary* library);
    virtual ~AnimDrawableObject() = default;
    AnimDrawableObject(const AnimDrawableObject&) = delete;
    AnimDrawableObject& operator=(const AnimDrawableObject&) = delete;

    // Moves the play head by frames (nothing here).
    virtual void Advance(float /*frames*/, bool /*force*/) { }
    // Draws through the matrix (nothing here).
    virtual void Draw(
        IGraphicsDevice* /*device*/, const Matrix3* /*matrix*/, int32_t /*flag*/, const char* /*name*/)
    {
    }
    // This object as a sprite or shape instance; null for other kinds.
    virtual AnimSpriteInstance* AsSpriteInstance() { return nullptr; }
    virtual AnimShapeInstance* AsShapeInstance() { return nullptr; }
    // Null in every kind.
    virtual void* GetExtra() { return nullptr; }
    virtual void SetParent(AnimDrawableObject* parent) { mParent = parent; }
    virtual void ClearParent() { mParent = nullptr; }
    // A new instance of a definition, owned by the caller; null here.
    virtual AnimDrawableObject* CreateInstance() { return nullptr; }
    virtual uint16_t GetCharacterId() { return mCharacterId; }
    // Fills out with the object's bounds and answers it; (-1, -1, -1, -1)
    // here.
    virtual FRect* GetBounds(FRect* out);
    virtual void SetRatio(float ratio) { mRatio = ratio; }
    virtual void SetAnim(Anim* anim) { mAnim = anim; }

    // Morph ratio.
    float mRatio = 0;
    uint16_t mCharacterId = AnimLibrary::kNoId;
    AnimLibrary* mLibrary;
    AnimDrawableObject* mParent = nullptr;
    // The anim that owns the object.
    Anim* mAnim = nullptr;
    // The display slot that holds the object.
    DisplaySlot* mSlot = nullptr;
};

// A movie clip's definition: the root sprite of a movie anim or a nested
// clip in the library.
class AnimSprite : public AnimDrawableObject {
public:
    using AnimDrawableObject::AnimDrawableObject;
};

// A playing instance of a sprite definition.
class AnimSpriteInstance : public AnimDrawableObject {
public:
    using AnimDrawableObject::AnimDrawableObject;
    AnimSpriteInstance* AsSpriteInstance() override { return this; }
};

// One drawable region of a shape: an outline filled with a bitmap image.
struct ShapePath {
    // Not owned: the library holds it. Null when the bitmap was not found.
    Image* image = nullptr;
    uint16_t bitmapId = AnimLibrary::kNoId;
    // The outline in the shape's space.
    std::vector<Vec2> points;
    // Not used for drawing.
    Color color;
};

// A movie shape as the runtime draws it: the bitmap-filled paths of the
// shape (the start paths of a morph) with the bitmap fill's matrix.
class AnimShape : public AnimDrawableObject {
public:
    explicit AnimShape(AnimLibrary* library);

    FRect* GetBounds(FRect* out) override;
    // The points of every path in path order, gathered into one buffer
    // shared by every shape: valid until the next call of any shape's
    // GetPoints. Main thread only.
    virtual const std::vector<Vec2>* GetPoints();

    std::vector<std::unique_ptr<ShapePath>> mPaths;
    // A morph's end paths, one per start path.
    std::vector<std::unique_ptr<ShapePath>> mEndPaths;
    // The bitmap fill's matrix: maps the image's pixels into the shape's
    // space; a morph's end matrix.
    Matrix3 mMatrix;
    Matrix3 mEndMatrix;
    bool mIsMorph = false;
    // Bounds of the outline points.
    FRect mBounds;
    // Points of the last conversion pass.
    int32_t mPointCount = 0;
};

} // namespace AnimLib
