#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

class Krelhead;

// The dolphin limb, registered as "DolphinLeg": it does not attack at all.
// Each dolphin on a head's ring makes the head roll and travel faster (the
// head's mMoveSpeedFactor), and the limb swims ("swim") while the ring
// turns, resting ("idle") otherwise.
class DolphinLeg : public Krelleg {
public:
    ~DolphinLeg() override;

    // "images/krel/legs/tentacle_dolphin.m5k" looping "idle".
    void Load() override;
    // The limb's joining; on a board, a head that carries it rolls 0.33
    // faster. The bonus is given once however often the limb is told it
    // joined (a head's AddChild tells it off the board, the head's own
    // joining tells it again).
    void AddedToBoard(BaseGame* board) override;
    // Takes the bonus back from the head, once, when it was given.
    void RemovedFromBoard(BaseGame* board) override;
    // The limb's update, then "swim" while its world angle changes by more
    // than 0.001 pi an update, "idle" once it no longer does.
    void Update() override;

    // 1 while "swim" plays, 0 while "idle" plays.
    int mSwimming = 0;
    // The world angle at the previous update (radians).
    float mLastWorldAngle = 0;
    // The head's speed carries this limb's bonus.
    bool mSpeedBonusGiven = false;

private:
    // The head carrying the limb, or null.
    Krelhead* CarryingHead();
};

} // namespace AppLib
