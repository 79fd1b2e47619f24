/*
 * Helpers that the buddy minigames' falling hazards and pickups call on a single object: a
 * fall-off test against its board's height, a silent removal, a speed setter and an anim rewind.
 * They keep no state of their own.
 */
#include "src/games/buddyminigamefall.h"

#include "appframework/animlib/anim.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"

namespace AppLib {

namespace {

// The share of the board's height below which a falling object is gone.
constexpr float kFallOffShare = 0.9f;

} // namespace

bool HasFallenOffBoard(GameObject& object)
{
    if (!object.mBoard)
        return false;
    // With a board 768 high, an object is gone once its y passes 691.2.
    return object.GetPos().y > kFallOffShare * static_cast<float>(object.mBoard->mHeight);
}

void RemoveFallenHazard(GameObject& hazard)
{
    hazard.mLootKinds.clear();
    hazard.SetDead(true);
}

void SetFallSpeed(GameObject& object, float speed)
{
    object.mSpeed = speed;
    object.mTargetSpeed = speed;
}

void RewindAnim(GameObject& object)
{
    AnimLib::Anim* anim = object.GetAnim();
    if (!anim)
        return;
    anim->Rewind();
    anim->Update(0.0f, true);
    anim->ApplyCenterMarker();
}

} // namespace AppLib
