#include "src/retaliationexplosion.h"

#include "src/objectfactory.h"

namespace {

// The medal flag is cleared by the creator, not by a constructor: only
// blasts made by name have it off.
const AppLib::ObjectClassRegistrar sRetaliationExplosionRegistrar(
    "RetaliationExplosion", []() -> AppLib::GameObject* {
        auto* blast = new RetaliationExplosion();
        blast->mCountsForMedal = false;
        return blast;
    });

} // namespace

RetaliationExplosion::~RetaliationExplosion() = default;

void RetaliationExplosion::Load()
{
    SetAnimByName("images/explosion/retaliation.m5k");
    if (mAnim)
        mAnim->SetLoop(false);
}
