#include "appframework/animlib/animsprite.h"

namespace AnimLib {

AnimDrawableObject::AnimDrawableObject(AnimLibrary* library)
    : mLibrary(library)
{
}

FRect* AnimDrawableObject::GetBounds(FRect* out)
{
    *out = { -1, -1, -1, -1 };
    return out;
}

} // namespace AnimLib
