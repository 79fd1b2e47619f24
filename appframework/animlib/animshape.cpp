// Vector shapes of movie anims: bitmap-filled outlines.

#include "appframework/animlib/animsprite.h"

namespace AnimLib {

AnimShape::AnimShape(AnimLibrary* library)
    : AnimDrawableObject(library)
{
}

FRect* AnimShape::GetBounds(FRect* out)
{
    *out = mBounds;
    return out;
}

const std::vector<Vec2>* AnimShape::GetPoints()
{
    static std::vector<Vec2> gathered;
    gathered.clear();
    for (const std::unique_ptr<ShapePath>& path : mPaths)
        gathered.insert(gathered.end(), path->points.begin(), path->points.end());
    return &gathered;
}

} // namespace AnimLib
