/*
 * A street prop that faces a random side when loaded; when it dies it plays that side's crushed
 * label, makes a crunch and stops colliding.
 */
#include "src/hydrant.h"

#include "appframework/mtrandom.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Hydrant);

Hydrant::Hydrant()
{
    mFlags |= FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_LIMB;
    mHitPoints = 1;
    mMaxHitPoints = 1;
    mDamage = 0;
}

Hydrant::~Hydrant() = default;

void Hydrant::Load()
{
    SetAnimByName("images/city/common/hydrantsmash.m5k");
    mFlipped = RandomBool();
    PlayAnim(mFlipped ? "hydrantleft" : "hydrantright", false);
}

void Hydrant::Die(GameObject* /*killer*/)
{
    // mFlipped, picked in Load, keeps the crushed art on the same side as the standing art.
    PlayAnim(mFlipped ? "crush2" : "crush", false);
    PlaySound("SOUND_CAR_CRUSH", 0.0f, false, true);
    SetCollidable(false);
}

} // namespace AppLib
