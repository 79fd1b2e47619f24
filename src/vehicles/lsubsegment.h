#pragma once

#include "src/enemy.h"

namespace AppLib {

// One visible piece of an L-sub (head, body segment or tail), built by the
// L-sub itself on a clone of its anim; not in the factory. It keeps 1 hit
// point and hands every hit to its owner, the L-sub, whose one pool of hit
// points the whole body shares. It cannot be eaten.
class LSubSegment : public Enemy {
public:
    LSubSegment();

    // The owner's hit; nothing without an owner.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Stores the owner. The player's object taking a segment from an
    // L-sub locks the L-sub's shape.
    void SetOwner(GameObject* owner) override;

    // Its place in the L-sub's segments: 0 for the head.
    int mIndex = 0;
};

} // namespace AppLib
