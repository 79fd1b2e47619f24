#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The base of every buddy that swims with the creature.
//
// This is the part the item tables need: the type that makes a class a
// buddy, and its store price. The buddy's own members and operations arrive
// with the buddy classes.
class PlayerBuddy : public GameObject {
public:
    // The base parameters, then "Price" of the info group.
    void LoadParms() override;
};

} // namespace AppLib
