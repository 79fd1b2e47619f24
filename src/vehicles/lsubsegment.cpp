/*
 * A segment forwards every hit to its live owner, so damage lands on the L-sub's shared pool; when
 * the board's player takes a segment over from an L-sub, that L-sub locks its shape.
 */
#include "src/vehicles/lsubsegment.h"

#include "src/games/basegame.h"
#include "src/vehicles/lsub.h"

namespace AppLib {

LSubSegment::LSubSegment()
{
    mFlags |= FLAG_NOT_EDIBLE | FLAG_AUTO_FLIP;
    SetHitPoints(1);
}

void LSubSegment::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (GameObject* owner = GetLiveOwner())
        owner->TakeHit(attacker, damage, x, y);
}

void LSubSegment::SetOwner(GameObject* owner)
{
    // The old owner must be read before Enemy::SetOwner replaces it, since the lock applies to the
    // L-sub the segment is leaving.
    GameObject* previous = GetLiveOwner();
    Enemy::SetOwner(owner);
    if (!previous || !owner || !mBoard || owner != mBoard->mPlayer)
        return;
    auto* lsub = dynamic_cast<LSub*>(previous);
    if (lsub && !lsub->mShapeLocked)
        lsub->LockShape();
}

} // namespace AppLib
