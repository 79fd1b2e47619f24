/*
 * Shared steering for chained segments: HeadingDifference gives the signed shorter turn, and
 * FollowChainLeader aims a follower at its leader and picks its speed from their distance.
 */
#include "src/vehicles/chainsteering.h"

#include "appframework/tuning.h"
#include "src/gameobject.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

} // namespace

float HeadingDifference(float wanted, float heading)
{
    // fmod keeps the sign: wanted 0.1 and heading 6.2 give -6.1, and adding 2 pi gives about
    // 0.183.
    float turn = std::fmod(wanted, kTwoPi) - std::fmod(heading, kTwoPi);
    if (turn >= kPi)
        turn -= kTwoPi;
    else if (turn <= -kPi)
        turn += kTwoPi;
    return turn;
}

float FollowChainLeader(GameObject& follower, GameObject& leader)
{
    // Truncated to int: radius 30 gives spacing 30, so a distance of 70 (more than 60) gives 1.5
    // times the leader's speed.
    const int spacing = static_cast<int>(follower.GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.0f));
    const Vec2 target = leader.GetPos();
    const Vec2 own = follower.GetWorldPos();
    const float distance = std::hypot(target.x - own.x, target.y - own.y);
    follower.SetAngle(follower.AngleToPoint(target.x, target.y));
    const float leaderSpeed = leader.GetSpeed();
    if (distance > static_cast<float>(2 * spacing))
        return leaderSpeed * GetTuningFloat(0, TUNING_KEY, 1.5f);
    if (distance > static_cast<float>(spacing))
        return leaderSpeed;
    return leaderSpeed * GetTuningFloat(0, TUNING_KEY, 0.5f);
}

} // namespace AppLib
