/*
 * Gives the urchin's quill its own anim and keeps it from colliding with or damaging objects
 * flagged FLAG_PICKUP. All other tests are left to Quill.
 */
#include "src/legs/urchinquill.h"

#include "appframework/animlib/anim.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(UrchinQuill);

namespace {

constexpr const char* kQuillAnim = "images/krel/buddies/urchin_quill.m5k";

} // namespace

void UrchinQuill::Load()
{
    // When the anim cannot be found, the quill keeps whatever anim it already had.
    if (AnimLib::Anim* anim = AnimLib::GetAnim(kQuillAnim))
        SetAnim(anim);
}

bool UrchinQuill::CanCollideWith(GameObject* other, int flags)
{
    if (other && (other->mFlags & FLAG_PICKUP))
        return false;
    return Quill::CanCollideWith(other, flags);
}

bool UrchinQuill::CanDamage(GameObject* other, int flags)
{
    if (other && (other->mFlags & FLAG_PICKUP))
        return false;
    return Quill::CanDamage(other, flags);
}

} // namespace AppLib
