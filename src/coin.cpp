#include "src/coin.h"

namespace AppLib {

DNA::DNA(BaseGame* /*board*/, bool /*compact*/)
{
    mClassName = "coin";
    SetActive(true);
}

void DNA::Update() { }

float DNA::GetSpeedMultiplier()
{
    return mFlightSpeedScale;
}

void DNA::SetActive(bool active)
{
    mActive = active;
}

void DNA::SetAwardIcon(const std::string& awardName)
{
    mIconAward = awardName;
}

} // namespace AppLib
