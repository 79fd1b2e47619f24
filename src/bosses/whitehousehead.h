#pragma once

#include "src/bosses/boss.h"

namespace AppLib {

// The walking building's head, a boss of its own on the board that the
// building places, shows and hides while it is attached. For now it only
// rides on the building: it takes no hits, and detaching takes it off the
// board. Not registered: only the building makes it.
class WhiteHouseHead : public Boss {
public:
    // 5000 hit points (6700 in a hard game), no contact damage, shockable,
    // not large, quick to recover from freezes and shocks; a level boss.
    WhiteHouseHead();

    // "images/bosses/whitehouse/head.m5k", then the boss's load.
    void Load() override;
    // Nothing: the head takes no hits.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Unlike other bosses the head can be frozen (with the building).
    void Freeze(float seconds) override;

    // Leaves the board (marked dead) unless it already fights on its own
    // (mHeadState 6 or later).
    void Detach();

    // 0 attached (set by the building), 1 made; 2 and later after the
    // detach.
    int mHeadState = 1;
    // The building died while the head still had hit points.
    bool mBodyDestroyed = false;
};

} // namespace AppLib
