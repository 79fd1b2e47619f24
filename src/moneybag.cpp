/*
 * Gives the HUD chest its anim and a tuned stay-open time, 0.1 by default.
 */
#include "src/moneybag.h"

#include "appframework/tuning.h"

namespace {

constexpr const char* kChestAnim = "images/ui/moneychest.m5k";

} // namespace

MoneyBag::MoneyBag()
{
    // A qualified call, so this class's Load runs during construction.
    MoneyBag::Load();
    PlayAnim("idle", true);
}

MoneyBag::~MoneyBag() = default;

void MoneyBag::Load()
{
    TakeAnim(kChestAnim);
}

float MoneyBag::StayOpenTime()
{
    return GetTuningFloat(0, TUNING_KEY, 0.1f);
}
