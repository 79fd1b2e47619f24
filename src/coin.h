#pragma once

#include "appframework/vec2.h"
#include "src/particle.h"

#include <string>

namespace AppLib {

class BaseGame;

// The kind of a pickup that the playing field spawns.
//
// The least form: the kinds the level's end asks for. The whole table of
// pickups, with their pictures, values and counters, comes with the coins.
enum CoinKind : int {
    COIN_GOLD = 1,
};

// The award ball: the object that stands for the item a sublevel awards
// while the level is played, and flies in when the level is won. The board
// makes one for every level it sets up and owns it.
//
// The least form: the switches and the flight values the level's set-up
// and end write, on a particle that stands still and draws nothing. The
// turning helix, the flight towards mTarget, the pop-in and the award's
// icon picture come with the ball itself.
class DNA : public Particle {
public:
    // compact: the ball's small look while the level is played.
    DNA(BaseGame* board, bool compact);

    // Stands still: the particle's fading and lifetime do not apply.
    void Update() override;
    // mFlightSpeedScale, as for every flying pickup.
    float GetSpeedMultiplier() override;

    // Active: the small look of the ball; inactive: the revealed helix.
    void SetActive(bool active);
    // The ball shows the icon of the award; none for an empty name.
    void SetAwardIcon(const std::string& awardName);

    // The award whose icon the ball shows; empty for none.
    std::string mIconAward;
    bool mShowRungs = true;
    bool mShowHelix = true;
    bool mActive = true;
    // The share of the helix drawn, from its middle.
    float mVisibleFraction = 1.0f;
    // Where the ball flies, and the factor on each step of the flight.
    Vec2 mTarget;
    float mFlightSpeedScale = 1.0f;
};

} // namespace AppLib
