#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A leg of the walking building: it draws nothing of its own, reads its
// anim (and so its collision shape, named by the building) from its parent
// and passes every hit on to the parent. Not registered.
class WhiteHouseLeg : public GameObject {
public:
    // The parent's hit with the same attacker, damage and point; nothing
    // without a parent.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The parent's anim; null without a parent.
    AnimLib::Anim* GetAnim() override;
};

} // namespace AppLib
