#pragma once

#include "src/particle.h"

namespace AppLib {

// A drifting speck of matter in the water ("IMAGE_SPECK") that twinkles:
// it stays visible for a while, fades out and fades back in to the opacity
// it had. It never dies by fading; its creator sets its motion, and its
// particle layer removes it once it stays off screen too long.
class WaterSpeck : public Particle {
public:
    // Twinkle states.
    enum : int {
        TWINKLE_WAITING = 0,
        TWINKLE_FADING_OUT = 1,
        TWINKLE_FADING_IN = 3,
    };

    // Opacity capped at 0.75, no fade, no lifetime limit; the first twinkle
    // comes after 1 to 4 seconds.
    WaterSpeck();
    ~WaterSpeck() override;

    // The particle step, then the twinkle.
    void Update() override;

    // Seconds until the next twinkle starts.
    float mTwinkleTimer = 0;
    int mTwinkleState = TWINKLE_WAITING;
};

} // namespace AppLib
