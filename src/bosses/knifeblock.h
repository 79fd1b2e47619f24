#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The tank boss's knife block, registered as "KnifeBlock": a prop on its
// own anim whose throw labels ("launch1" to "launch4") the boss plays; their
// "fire" events make the boss throw its hatchets from the block's
// "firepos0" to "firepos2". The hat sits on its "hat_placement".
class KnifeBlock : public GameObject {
public:
    // Never eaten.
    KnifeBlock();

    // "images/bosses/tankboss/Tankboss_knifeblock.m5k" from frame 0,
    // looping, the block its anim's listener.
    void Load() override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // The boss played a one-shot label; at its end the boss plays "IDLE".
    bool mReturnToIdle = false;
};

} // namespace AppLib
