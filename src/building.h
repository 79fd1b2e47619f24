#pragma once

#include "src/enemy.h"

#include <string>

namespace AppLib {

// The destructible building of the city levels, registered as
// "EnemyBuilding": an enemy that stands on a city block, drawn from one
// animation. The city mode makes each one from the level's building
// records, sets the two flags below, puts it on the board and stands it on
// a block of its own; the level is won once every building is down.
//
// This is the building's least form: it takes hits and is destroyed as any
// enemy is (no damage stages, glass, crater, bulbs or collapse yet). It is
// never pushed, spun or jolted. Main thread only.
class EnemyBuilding : public Enemy {
public:
    // An enemy that sorts by y, is a wall and is not edible, neither pairs
    // with vehicles nor can be shocked, collides with y-sorted objects too,
    // draws at depth 30, brightens only slightly when hit, and is heavy
    // (mass 10): the rolling head stops at it.
    EnemyBuilding();

    // Nothing: the building loads when an animation is set.
    void Load() override;
    // Binds the animation as any object does, listens to it and loads what
    // the new animation carries (particle sequences, damage stages).
    void SetAnim(AnimLib::Anim* anim) override;
    void Push(float dx, float dy, bool add) override;
    void SetSpin(float spin, bool add) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // The level data's attribute "bgtilename" of this object: the ground
    // tile of its block; empty when the level gives none.
    std::string GetBgTileName();

    // The level's final building (the one that carries the award), and a
    // level whose loot is shells; set by the city mode before the building
    // joins the board.
    bool mIsFinalBuilding = false;
    bool mShellLoot = false;
};

} // namespace AppLib
