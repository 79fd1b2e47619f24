#include "src/vehicles/chainsteering.h"

#include "appframework/tuning.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

} // namespace

float HeadingDifference(float wanted, float heading)
{
    float turn = std::fmod(wanted, kTwoPi) - std::fmod(heading, kTwoPi);
    if (turn >= kPi)
        turn -= kTwoPi;
    else if (turn <= -kPi)
        turn += kTwoPi;
    return turn;
}

float ChainFollowerSpeed(float leaderSpeed, float distance, int spacing)
{
    if (distance > static_cast<float>(2 * spacing))
        return leaderSpeed * GetTuningFloat(0, TUNING_KEY, 1.5f);
    if (distance > static_cast<float>(spacing))
        return leaderSpeed;
    return leaderSpeed * GetTuningFloat(0, TUNING_KEY, 0.5f);
}

} // namespace AppLib
