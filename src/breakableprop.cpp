#include "src/breakableprop.h"

#include "appframework/matrix3.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr const char* kSparkImage = "images/explosion/explode_particle";

} // namespace

bool BreakablePropCanBeHitBy(GameObject& prop, GameObject* attacker)
{
    BaseGame* board = prop.mBoard;
    if (!board || !attacker)
        return false;
    Matrix3 world;
    prop.GetWorldTransform(&world);
    if (board->IsOffScreen(world.TransformPoint(Vec2 { 0.0f, 0.0f })))
        return false;
    return attacker == board->mPlayer;
}

void EmitDebrisRing(GameObject& prop)
{
    if (prop.mBoard)
        EmitParticleRing(*prop.mBoard, gGameApp->GetImageIfPresent(kSparkImage), prop.GetWorldPos(), prop.GetScale(),
            prop.mZOrder);
}

} // namespace AppLib
