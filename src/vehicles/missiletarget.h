#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The bullseye a missile marks its aim point with, registered as
// "MissileTarget": a still marker, drawn low (depth 10), that plays its
// appearing run once and then "pulse" looping until it is marked dead. It
// neither moves nor collides.
class MissileTarget : public GameObject {
public:
    // Speed 0, no flags, never collidable, depth 10.
    MissileTarget();

    // "images/bosses/tankboss/tankboss_bullseye.m5k" from its first frame,
    // once.
    void Load() override;
    // Only its anim runs on, one update's time; it counts as on screen.
    void Update() override;
    // The appearing run is over: "pulse", looping.
    void AnimDone(AnimLib::Anim* anim) override;

protected:
    // The anim of the path from its first frame, once, reporting to the
    // bullseye.
    void LoadBullseye(const std::string& path);
};

} // namespace AppLib
