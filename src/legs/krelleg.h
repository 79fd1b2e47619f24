#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The base of every limb of the creature.
//
// This is the part the item tables need: the type that makes a class a
// limb, and its store price. The limb's own members and operations arrive
// with the limb classes.
class Krelleg : public GameObject {
public:
    // The base parameters, then "Price" of the info group.
    void LoadParms() override;
};

} // namespace AppLib
