#include "src/vehicles/missile.h"

#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Missile);

namespace {

// Touching and damaging the player's limbs and buildings.
constexpr uint32_t kMissileTargets = GameObject::FLAG_LIMB | GameObject::FLAG_WALL;

} // namespace

Missile::Missile()
{
    SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(M_PI));
    SetScaleXY(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // It flies where it was sent, never toward the player.
    mTurnToTarget = false;
    mFlags = FLAG_ENEMY_SHOT;
    mCollideFlags = kMissileTargets;
    SetDamageFlags(kMissileTargets);
}

void Missile::Load()
{
    SetAnimByName("images/minigames/homingmissile.m5k");
}

void Missile::AddedToBoard(BaseGame* board)
{
    Enemy::AddedToBoard(board);
    RestartAnim();
    SetTargetSpeed(GetSpeed());
    mLootKinds.clear();
}

void Missile::Update()
{
    GameObject::Update();
    if (mBoard && mPos.y < GetTuningFloat(0, TUNING_KEY, -1.7f) * static_cast<float>(mBoard->mHeight))
        SetDead(true);
}

} // namespace AppLib
