#pragma once

#include "src/legs/lobster.h"

namespace AppLib {

// The t-rex limb, registered as "TRexLeg": a snapping jaw at the tip that
// works as the lobster's pincer does (from "snap" to "unclamp" each enemy
// at the tip is bitten once with "Melee damage", 20 by default), with a
// deeper snap (-10 to -8 semitones) and a ground offset of 40 x screen
// height / 768. It fires nothing.
class TRexLeg : public LobsterLeg {
public:
    TRexLeg();
    ~TRexLeg() override;

    // "images/krel/legs/T_Rex.m5k", as the lobster loads its anim.
    void Load() override;
};

} // namespace AppLib
