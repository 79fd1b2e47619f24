#pragma once

#include "appframework/animlib/anim.h"

#include <cstdint>

class IGraphicsDevice;
class Matrix3;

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

} // namespace AnimLib
