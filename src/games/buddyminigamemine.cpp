/*
 * Implements the falling mine. Its constructor picks a random spin and draw angle, Update turns
 * the picture after the enemy update and removes the mine once the shared fall test reports it off
 * the board, and speed setting goes through the shared fall helper.
 */
#include "src/games/buddyminigamemine.h"

#include "appframework/mtrandom.h"
#include "src/games/buddyminigamefall.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(MineFalling);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr const char* kMineAnim = "images/minigames/minefalling.m5k";

} // namespace

MineFalling::MineFalling()
    : mSpinRate(0.6f * RandomFloatRange(-0.5f, 0.5f) * kRadiansPerDegree)
    , mDrawAngle(RandomFloat(kPi))
{
    mAngle = 1.5f * kPi;
    mExplosionVolume = 0.8f;
    mFlags |= FLAG_PAIR_A;
}

MineFalling::~MineFalling() = default;

void MineFalling::Load()
{
    SetAnimByName(kMineAnim);
}

void MineFalling::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    SetHitPoints(1);
}

void MineFalling::Update()
{
    Enemy::Update();
    mDrawAngle += mSpinRate;
    if (HasFallenOffBoard(*this))
        RemoveFallenHazard(*this);
}

float MineFalling::GetAngle()
{
    return mDrawAngle;
}

void MineFalling::SetTargetSpeed(float speed)
{
    SetFallSpeed(*this, speed);
}

} // namespace AppLib
