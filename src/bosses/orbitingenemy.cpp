/*
 * Steers an enemy vehicle in orbit round the player's head. After the vehicle's own update, it
 * points the heading at the head plus an offset and mirrors by direction. The offset is a right
 * angle to circle, or slightly less to spiral in. It keeps the vehicle within the outer radius.
 * Hits set a knockback that, while the hit flash lasts, adds to a damped push velocity; shocks
 * clear that velocity and stop the steering.
 */
#include "src/bosses/orbitingenemy.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kRightAngle = 1.570796f;
constexpr float kClosingAngle = 1.500983f;

// The vector scaled to length 1; a zero vector stays zero.
Vec2 Normalised(Vec2 vector)
{
    const float length = std::hypot(vector.x, vector.y);
    if (length == 0)
        return {};
    return { vector.x / length, vector.y / length };
}

} // namespace

OrbitingEnemy::OrbitingEnemy()
    : mOuterRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 500)) * ScreenScale())
    , mInnerRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 250)) * ScreenScale())
{
}

OrbitingEnemy::~OrbitingEnemy() = default;

void OrbitingEnemy::Update()
{
    // The vehicle's own steering would fight the orbit.
    SetTurnToTarget(false);
    if (IsShocked())
        mPushVelocity = {};
    EnemyVehicle::Update();
    // No steering while shocked, stopped, or with no board or player.
    if (IsShocked() || GetSpeed() == 0 || !mBoard || !mBoard->mPlayer)
        return;

    GameObject* player = mBoard->mPlayer;
    const Vec2 centre = player->GetPos();
    const Vec2 position = GetPos();
    const Vec2 fromCentre { position.x - centre.x, position.y - centre.y };
    const float distance = std::hypot(fromCentre.x, fromCentre.y);

    mOrbitSign = mOrbitPositive ? GetTuningFloat(0, TUNING_KEY, 1.0f) : GetTuningFloat(0, TUNING_KEY, -1.0f);
    ChooseHeadingOffset(distance);
    const Vec2 target = player->GetWorldPos();
    SetAngle(AngleToPoint(target.x, target.y) + mHeadingOffset);
    // Whatever SetAngle chose: the direction decides the mirroring.
    mFlipY = !mOrbitPositive;

    if (mOrbitActive)
        ApplyOrbitLimits(centre, fromCentre, distance);
}

void OrbitingEnemy::ChooseHeadingOffset(float distance)
{
    if (!mCloseIn) {
        // Plus or minus a right angle from the bearing to the head: a tangent, so it circles.
        mHeadingOffset = mOrbitSign * kRightAngle;
        return;
    }
    mOffsetTimer -= StepSeconds();
    float magnitude = std::fabs(mHeadingOffset);
    // Re-chosen once a second. Beyond mInnerRadius it is just under a right angle, so each heading
    // leans slightly toward the head and it spirals in; inside, it is a right angle.
    if (mOffsetTimer <= 0) {
        magnitude = distance > mInnerRadius ? kClosingAngle : kRightAngle;
        mOffsetTimer = 1.0f;
    }
    mHeadingOffset = magnitude * mOrbitSign;
}

void OrbitingEnemy::ApplyOrbitLimits(Vec2 centre, Vec2 fromCentre, float distance)
{
    if (mHitFlashTime > 0) {
        const Vec2 towardCentre = Normalised({ -fromCentre.x, -fromCentre.y });
        // The two factors multiply to -0.36: away from the head.
        const float push
            = GetTuningFloat(0, TUNING_KEY, -0.6f) * GetTuningFloat(0, TUNING_KEY, 0.6f) * mKnockback;
        mPushVelocity.x += towardCentre.x * push;
        mPushVelocity.y += towardCentre.y * push;
    }
    const float damping = GetTuningFloat(0, TUNING_KEY, 0.95f);
    mPushVelocity.x *= damping;
    mPushVelocity.y *= damping;
    if (distance >= mOuterRadius) {
        const Vec2 outward = Normalised(fromCentre);
        // At or past the outer radius it is put back on that circle along the same bearing: 600
        // out with a 500 limit lands at 500.
        SetPos({ centre.x + outward.x * mOuterRadius, centre.y + outward.y * mOuterRadius });
    }
}

void OrbitingEnemy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    const int before = GetHitPoints();
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    const int after = GetHitPoints();
    if (!mOrbitActive)
        return;
    // Hit points lost over 20, capped at 3, times 0.4: 50 lost gives 2.5 and then 1.0, while 100
    // lost caps at 3 and gives 1.2.
    const float lost = static_cast<float>(before - after) / GetTuningFloat(0, TUNING_KEY, 20.0f);
    mKnockback = std::min(GetTuningFloat(0, TUNING_KEY, 3.0f), lost) * GetTuningFloat(0, TUNING_KEY, 0.4f);
}

} // namespace AppLib
