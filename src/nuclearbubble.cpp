/*
 * Registers the nuclear bubble by name, gives it a random lifetime and no collisions, and moves it
 * each update with the shared bubble drift.
 */
#include "src/nuclearbubble.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(NuclearBubble);

NuclearBubble::NuclearBubble()
{
    // Lifetime drawn between two tuned bounds, 0.5 and 1 by default.
    mLifetime = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    SetCollidable(false);
}

NuclearBubble::~NuclearBubble() = default;

void NuclearBubble::Load()
{
    SetImage(gGameApp->GetImageIfPresent("IMAGE_NUCLEAR_BUBBLE"));
}

void NuclearBubble::Update()
{
    DriftLikeBubble(*this, mLifetime, mHeading);
}

} // namespace AppLib
