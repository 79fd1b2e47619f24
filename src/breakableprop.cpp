/*
 * Helpers shared by props that only the player can break. They cover the set-up of flags and hit
 * points, the hit test, the spark ring, and the placement and release of a separate bottom piece.
 * PlaceBottomPiece adds the bottom piece to the board. LetBottomPieceGo kills that piece and nulls
 * the caller's pointer to it, so the prop cannot touch it afterwards.
 */
#include "src/breakableprop.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr const char* kSparkImage = "images/explosion/explode_particle";

} // namespace

void SetUpBreakableProp(GameObject& prop, int depth)
{
    prop.mFlags |= GameObject::FLAG_ENEMY | GameObject::FLAG_CLEARABLE | GameObject::FLAG_SORT_BY_Y;
    prop.mCollideFlags = GameObject::FLAG_LIMB;
    prop.mDamageFlags = GameObject::FLAG_LIMB;
    prop.mZOrder = depth;
    prop.mHitPoints = GetTuningInt(0, TUNING_KEY, 20);
    // The maximum equals the starting hit points, so the prop begins at full health.
    prop.mMaxHitPoints = prop.mHitPoints;
    prop.mDamage = 0;
}

bool BreakablePropCanBeHitBy(GameObject& prop, GameObject* attacker)
{
    BaseGame* board = prop.mBoard;
    if (!board || !attacker)
        return false;
    Matrix3 world;
    prop.GetWorldTransform(&world);
    // Only the world origin is tested, so a prop whose origin is off screen cannot be hit even
    // while part of it shows.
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

void PlaceBottomPiece(GameObject& prop, GameObject& bottom, BaseGame& board, const std::string& label,
    const std::string& placement)
{
    Vec2 at;
    Vec2 origin;
    if (AnimLib::Anim* anim = prop.GetAnim()) {
        anim->PlayLabel(false, label);
        // A zero-time update applies the label's first frame, so that the placement can be read at
        // once.
        anim->Update(0.0f, true);
        if (!anim->GetObjectPos(&at, placement))
            at = {};
        origin = *anim->GetOrigin();
    }
    // For example, prop at (100, 200), placement (30, 50) and origin (20, 40) put the bottom at
    // (110, 210).
    bottom.SetPos({ prop.mPos.x + at.x - origin.x, prop.mPos.y + at.y - origin.y });
    board.AddObject(&bottom, false);
}

void LetBottomPieceGo(GameObject*& bottom)
{
    if (!bottom)
        return;
    // Killed as well as hidden, so it disappears at once even before its removal.
    bottom->SetDead(true);
    bottom->SetVisible(false);
    bottom = nullptr;
}

} // namespace AppLib
