#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The hopper boss's front leg, drawn in front of the body on the board
// ("images/bosses/hopper/hopperboss_leg.m5k"). The boss builds it, places,
// turns, scales, shows and freezes it with its body and passes its hits
// on: the leg never collides and is never shaken. Not registered.
class HopperOuterLeg : public GameObject {
public:
    // Enemy, turning with its heading, shockable, never eaten; not
    // collidable; freeze and shock wear off ten times as fast.
    HopperOuterLeg();

    // Its anim and a radius of 100 (screen-scaled).
    void Load() override;
    // The object update; a hit flash copied from the boss never shows
    // brighter than full.
    void Update() override;
    // The shock drawn 80 (screen-scaled) above it at full size.
    Vec2 GetShockOffset() override;
    float GetShockScale() override;
    // Never shaken.
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;
};

} // namespace AppLib
