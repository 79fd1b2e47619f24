#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The player's head, the creature the player steers, registered as
// "Krelhead"; the playing field creates it by name as its player.
//
// The least form: a plain game object, so that a level can be played on
// the board before the creature is built. Its limbs, rolling, attack,
// damage and drawing come with the head itself.
class Krelhead : public GameObject { };

// The base of the helmets the creature's head wears.
//
// This is the part the item tables need: the type that makes a class a
// helmet, and its store price. The helmet's own members and operations
// arrive with the head and its helmet kinds.
class KrelHelmet : public GameObject {
public:
    // The base parameters, then "Price" of the info group.
    void LoadParms() override;
};

} // namespace AppLib
