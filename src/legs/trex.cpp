/*
 * Sets the t-rex's tuned snap pitch range and jaw ground offset, then loads its own anim through
 * the lobster limb's LoadKind.
 */
#include "src/legs/trex.h"

#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(TRexLeg);

TRexLeg::TRexLeg()
{
    mSnapPitchLow = GetTuningFloat(0, TUNING_KEY, -10.0f);
    mSnapPitchHigh = GetTuningFloat(0, TUNING_KEY, -8.0f);
    mJawGroundOffset = GetTuningFloat(0, TUNING_KEY, 40.0f);
}

TRexLeg::~TRexLeg() = default;

void TRexLeg::Load()
{
    LoadKind("images/krel/legs/T_Rex.m5k");
}

} // namespace AppLib
