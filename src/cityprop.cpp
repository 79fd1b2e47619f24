/*
 * Decides from the prop's board, its on-screen origin and the attacker's kind whether a street
 * prop may be hit.
 */
#include "src/cityprop.h"

#include "appframework/matrix3.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"

namespace AppLib {

bool CityPropCanBeHitBy(GameObject& prop, GameObject* attacker)
{
    BaseGame* board = prop.mBoard;
    if (!board || !attacker)
        return false;
    Matrix3 world;
    prop.GetWorldTransform(&world);
    // Only the prop's world origin is tested, so a prop partly on screen counts by that one point
    // alone.
    if (board->IsOffScreen(world.TransformPoint(Vec2 { 0.0f, 0.0f })))
        return false;
    GameObject* head = board->mPlayer;
    if (head && (attacker == head || attacker->mParent == head))
        return true;
    return attacker->IsLarge() || attacker->AsProjectile() != nullptr;
}

} // namespace AppLib
