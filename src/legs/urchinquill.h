#pragma once

#include "src/legs/porcupine.h"

namespace AppLib {

// The urchin's quill ("UrchinQuill"): the porcupine's quill in the
// urchin's looks, which passes through the minigames' power-up mines
// (FLAG_PICKUP) without touching them.
class UrchinQuill : public Quill {
public:
    // "images/krel/buddies/urchin_quill.m5k".
    void Load() override;
    // Never with a power-up mine; otherwise the object's own test.
    bool CanCollideWith(GameObject* other, int flags) override;
    bool CanDamage(GameObject* other, int flags) override;
};

} // namespace AppLib
