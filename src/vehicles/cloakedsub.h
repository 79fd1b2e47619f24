#pragma once

#include "src/vehicles/sub.h"

#include <string>

namespace AppLib {

// A sub that arrives cloaked, registered as "CloakedSub": besides the
// player's nearness, a hit it takes while cloaked starts its decloak fade,
// heard unless the hit killed it.
class CloakedSub : public Sub {
public:
    CloakedSub();

    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // "CloakedSub".
    std::string GetParmsGroup() override;
};

} // namespace AppLib

// The plane arriving cloaked, registered as "CloakedPlane": it reads the
// cloaked sub's parameters but, hit, stays cloaked.
class CloakedPlane : public AppLib::Plane {
public:
    CloakedPlane();

    // "CloakedSub".
    std::string GetParmsGroup() override;
};
