#pragma once

#include "src/gameobject.h"

namespace AppLib {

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
