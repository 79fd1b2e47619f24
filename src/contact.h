#pragma once

#include <cstdint>

namespace AppLib {

class GameObject;

// One collision contact found in a game step: where two objects touch and
// the object touched. The geometry tests fill the point and the other
// object; the board's collision pass fills the two flags, and only in the
// record it hands to the second object of a pair. A new record has every
// field 0, null or false. The other object is not owned.
struct Contact {
    float x = 0;
    float y = 0;
    GameObject* other = nullptr;
    // 0 in every contact the board makes.
    uint32_t reserved = 0;
    // The object given the record can damage the other one.
    bool canDamage = false;
    // The object given the record collides with the other one.
    bool collides = false;
};

} // namespace AppLib
