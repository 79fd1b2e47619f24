#pragma once

#include "src/bubble.h"

namespace AppLib {

// The bubble nuclear enemies release, made by name ("NuclearBubble"): it
// moves and lives as a bubble (Bubble) but keeps no on-screen flag and is
// drawn as it is, without an opacity of its own.
class NuclearBubble : public GameObject {
public:
    NuclearBubble();
    ~NuclearBubble() override;

    // The picture "IMAGE_NUCLEAR_BUBBLE".
    void Load() override;
    // The bubble's motion and lifetime (DriftLikeBubble) alone.
    void Update() override;

    // Seconds left to live.
    float mLifetime = 0;

private:
    BubbleHeading mHeading;
};

} // namespace AppLib
