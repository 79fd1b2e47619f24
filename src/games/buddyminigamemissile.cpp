/*
 * Implements the homing missile. AddedToBoard gives it a target speed that grows with the wave and
 * turns homing on. Each Update runs the vehicle step, ends homing below a fixed depth, clamps the
 * heading to a cone around straight down, and removes the missile once the shared fall test
 * reports it off the board.
 */
#include "src/games/buddyminigamemissile.h"

#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/buddyminigamefall.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(HomingMissile);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr const char* kMissileAnim = "images/minigames/homingmissile.m5k";
// Homing stops this far down the board (x screen scale).
constexpr float kHomingDepth = 600.0f;
// The heading stays within this many degrees of straight down (270).
constexpr float kStraightDown = 270.0f;
constexpr float kMostOffDown = 35.0f;

} // namespace

HomingMissile::HomingMissile()
{
    mFlags &= ~FLAG_AUTO_FLIP;
    mFlags |= FLAG_PAIR_A;
    mTurnSpeed = 0.3f * kRadiansPerDegree;
    mTurnToTarget = false;
    mHitPoints = 1;
    // Keeps the maximum at no less than the one hit point set above.
    mMaxHitPoints = std::max(mMaxHitPoints, 1);
    mZOrder = 34;
}

HomingMissile::~HomingMissile() = default;

void HomingMissile::Load()
{
    SetAnimByName(kMissileAnim);
}

void HomingMissile::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    if (mTurnToTarget && board) {
        SetAngle(AngleTo(board->mPlayer));
        UpdateFacing(true);
    }
    // The halving is an integer division.
    const int halfWave = (gGameApp->mProfile->GetWaveNum() + 1) / 2;
    // Example: wave 4 gives halfWave 2, so the target speed lies from (0 + 2 + 1) × 0.6 = 1.8 up
    // to 2.4.
    SetTargetSpeed((RandomFloat(1.0f) + static_cast<float>(halfWave) + 1.0f) * 0.6f);
    SetTurnToTarget(true);
}

void HomingMissile::Update()
{
    EnemyVehicle::Update();
    if (GetPos().y > kHomingDepth * ScreenScale())
        SetTurnToTarget(false);
    ClampHeading();
    if (HasFallenOffBoard(*this))
        RemoveFallenHazard(*this);
}

void HomingMissile::ClampHeading()
{
    // fmod keeps the sign of a negative angle, so 360 is added to bring it into 0 to 360 before
    // the clamp: −90 becomes 270 and stays, 10 is raised to 235 and 350 is cut to 305.
    float degrees = std::fmod(mAngle / kRadiansPerDegree, 360.0f);
    if (degrees < 0)
        degrees += 360.0f;
    const float clamped = std::clamp(degrees, kStraightDown - kMostOffDown, kStraightDown + kMostOffDown);
    SetAngle(clamped * kRadiansPerDegree);
}

} // namespace AppLib
