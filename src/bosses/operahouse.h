#pragma once

#include "src/monument.h"

namespace AppLib {

// The opera house, registered as "OperaHouse": a landmark that ends a city
// level as its boss. It stands in a block of its own at the street's end,
// at the position its level's boss element gives; 1600 hit points, large.
// A hit that takes it to a new damage level shakes it ("damage1shake",
// "damage2shake"); its first damaging hit starts the planes of the
// monument; destroyed, it collapses and the camera stays where it is.
class OperaHouse : public Monument {
public:
    OperaHouse();
    ~OperaHouse() override;

    // "images/bosses/Sydney_collapse.m5k" still at its first frame, its
    // origin at the anim's "center".
    void Load() override;
    // The monument's joining, then its own block at the street's end.
    void AddedToBoard(BaseGame* board) override;
    // The monument's hit; a new damage level plays its shake label once.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The building's destruction (its "collapse"); the camera held.
    void Die(GameObject* killer) override;
};

} // namespace AppLib
